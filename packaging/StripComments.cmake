# Run by CPack on the staged tree, after its own strip: removes what Debian's dh_strip removes from
# programs as well, the compilers' version strings in .comment and the .note section (the build ID
# has a section of its own and stays).
file(GLOB programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_BCG_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot strip ${program}: ${status}")
  endif()
endforeach()
