#pragma once

// CUPS's client library, loaded the first time a run asks the print service anything. A run that
// prints nothing (nearly every one) then never loads it, nor the libraries it brings with it
// (its TLS, Kerberos and DNS-SD stacks, some twenty), which took 2.4 ms of every start.

#include <cups/cups.h>

#include <string>

namespace printing::detail {

// The functions used here, each with its own type from CUPS's headers.
struct Cups {
#define BCG_CUPS_FUNCTIONS(X)                                                                                          \
    X(cupsAddOption) X(cupsCancelJob2) X(cupsCreateJob) X(cupsDoRequest) X(cupsEncryption) X(cupsFinishDocument)     \
    X(cupsFreeDests) X(cupsFreeOptions) X(cupsGetDefault2) X(cupsGetDests2) X(cupsGetOption) X(cupsLastError)        \
    X(cupsLastErrorString) X(cupsServer) X(cupsStartDocument) X(cupsWriteRequestData) X(httpAssembleURIf) X(httpClose) \
    X(httpConnect2) X(ippAddString) X(ippAddStrings) X(ippDelete) X(ippErrorString) X(ippFindAttribute)              \
    X(ippGetBoolean) X(ippGetCount) X(ippGetInteger) X(ippGetString) X(ippNewRequest) X(ippPort)
#define BCG_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    BCG_CUPS_FUNCTIONS(BCG_CUPS_POINTER)
#undef BCG_CUPS_POINTER
};

// The library's functions, loaded once a process; nullptr, and `error` says why, when the library
// or one of its functions is not there.
const Cups* LoadedCups(std::string& error);

} // namespace printing::detail
