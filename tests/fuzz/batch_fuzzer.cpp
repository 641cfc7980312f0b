// A batch file's bytes, split into its lines, and the `--name text` rule applied to each line.
//
// Properties: the lines are exactly the input's non-blank lines, each once, in order, with its
// own number ("\n", "\r\n" or "\r" endings, a last line without one, a byte-order mark dropped); and
// every name made from a well-formed line is a plain name of the output folder: not empty, at
// most the folder's name limit, no separator, no control character, none of * ? < > | : " \ , not
// hidden, "." or "..", not opening with '-', not a Windows device name (CON, NUL, COM1...),
// well-formed UTF-8 ending in the extension, the text itself with only those characters turned
// to '_', cut only where one more character (as the text spells it) would not fit. The name is created in a scratch
// folder and must be found there, as a file.

#include "FuzzSupport.h"

#include "BatchLines.h"
#include "FileNames.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Line {
    int number;
    std::string text;
};

// The input's lines byte by byte: a line ends at "\n", "\r\n" or a lone "\r".
std::vector<Line> ExpectedLines(std::string_view input)
{
    if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF")
        input.remove_prefix(3);
    std::vector<Line> lines;
    std::string current;
    int number = 1;
    const auto end = [&] {
        if (!current.empty())
            lines.push_back({number, current});
        current.clear();
        ++number;
    };
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n')
            ++i;
        if (input[i] == '\n' || input[i] == '\r')
            end();
        else
            current += input[i];
    }
    if (!current.empty())
        end();
    return lines;
}

// Length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t CharacterLength(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    if (s.empty())
        return 0;
    if (b(0) < 0x80)
        return 1;
    if (b(0) >= 0xC2 && b(0) <= 0xDF && cont(1))
        return 2;
    if (b(0) >= 0xE0 && b(0) <= 0xEF && cont(1) && cont(2)) {
        const char32_t cp = char32_t(b(0) & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if (b(0) >= 0xF0 && b(0) <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        const char32_t cp = char32_t(b(0) & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 | char32_t(b(2) & 0x3F) << 6 |
                            (b(3) & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

bool WellFormed(std::string_view s)
{
    while (!s.empty()) {
        const std::size_t n = CharacterLength(s);
        if (n == 0)
            return false;
        s.remove_prefix(n);
    }
    return true;
}

// Characters a name may not hold: path separators, C0 and C1 controls, DEL, and what a Windows
// share refuses.
bool Unsafe(std::string_view ch)
{
    const auto c = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1)
        return c < 0x20 || c == 0x7F || std::string_view("/\\*?<>|:\"").find(ch[0]) != std::string_view::npos;
    return ch.size() == 2 && c == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

// A Windows device name: CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-9 and COM with a superscript
// 1, 2 or 3, the same for LPT, before any dot, spaces after it ignored, in any case.
bool Device(std::string_view stem)
{
    std::string device(stem.substr(0, stem.find('.')));
    while (!device.empty() && device.back() == ' ')
        device.pop_back();
    for (char& c : device)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    for (const char* name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (device == name)
            return true;
    for (const char* port : {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"})
        if (device == std::string("COM") + port || device == std::string("LPT") + port)
            return true;
    return device.size() == 4 && (device.substr(0, 3) == "COM" || device.substr(0, 3) == "LPT") && device[3] >= '0' &&
           device[3] <= '9';
}

void CheckName(const std::string& text, const std::string& extension, std::size_t limit)
{
    const std::string name = cli::TextName(text, extension, limit);
    const std::string suffix = "." + extension;
    FUZZ_CHECK(!name.empty() && name.size() <= limit, "'%s' gives a name of %zu bytes, limit %zu", text.c_str(),
               name.size(), limit);
    FUZZ_CHECK(name.size() > suffix.size() && name.ends_with(suffix), "'%s' gives '%s'", text.c_str(), name.c_str());
    FUZZ_CHECK(name != "." && name != ".." && name[0] != '.', "'%s' gives '%s'", text.c_str(), name.c_str());
    FUZZ_CHECK(WellFormed(name), "'%s' gives a name that is not UTF-8", text.c_str());

    FUZZ_CHECK(name[0] != '-' && !Device(std::string_view(name).substr(0, name.size() - suffix.size())),
               "'%s' gives '%s'", text.c_str(), name.c_str());

    // The stem is the text, character by character, with only unsafe characters, opening dots
    // and an opening '-' turned to '_', and a device name's first letter, up to where the next
    // character would not fit.
    const std::string_view stem = std::string_view(name).substr(0, name.size() - suffix.size());
    std::string_view rest = text;
    std::size_t at = 0;
    bool opening = true;
    std::string placed; // the next character as the name holds it
    std::size_t spelt = 0; // and as the text spells it
    while (!rest.empty()) {
        const std::string_view ch = rest.substr(0, CharacterLength(rest));
        spelt = ch.size();
        placed = Unsafe(ch) || (opening && ch == ".") || (at == 0 && ch == "-") ? "_" : std::string(ch);
        if (at == 0 && placed.size() == 1 && !stem.empty() && stem[0] == '_' && Device(placed + std::string(stem.substr(1))))
            placed = "_";
        if (at + placed.size() > stem.size())
            break;
        FUZZ_CHECK(stem.substr(at, placed.size()) == placed, "'%s': the name '%s' differs at byte %zu", text.c_str(),
                   name.c_str(), at);
        opening = opening && ch == ".";
        at += placed.size();
        rest.remove_prefix(ch.size());
    }
    // Nothing of the text fits: the name is "_" and the extension.
    const bool nothingFits = at == 0 && stem == "_";
    FUZZ_CHECK(at == stem.size() || nothingFits, "'%s' gives '%s': more than the text", text.c_str(), name.c_str());
    // A replaced character may be judged by the bytes it had: the cut may come one character
    // early, never late.
    if (!rest.empty())
        FUZZ_CHECK(at + std::max(placed.size(), spelt) + suffix.size() > limit, "'%s' cut short at %zu bytes of %zu",
                   text.c_str(), at, limit);

    // Made in a folder, the name is a file of that folder and nothing else.
    const std::string path = fuzz::ScratchFolder() + "/" + name;
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    FUZZ_CHECK(fd >= 0, "'%s' cannot be created", name.c_str());
    ::close(fd);
    DIR* dir = ::opendir(fuzz::ScratchFolder().c_str());
    int found = 0, others = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view entry = e->d_name;
        if (entry == "." || entry == "..")
            continue;
        (entry == name ? found : others) += 1;
    }
    ::closedir(dir);
    FUZZ_CHECK(found == 1 && others == 0, "'%s' made %d entries of that name and %d others", name.c_str(), found,
               others);
    ::unlink(path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    static const std::array<std::string, 5> kExtensions = {"png", "svg", "pdf", "gif", "bmp"};
    const std::string& extension = in.PickValueInArray(kExtensions);
    // A folder's limit is usually 255 bytes; small ones make every cut show.
    const std::size_t limit = in.ConsumeBool() ? 255 : in.ConsumeIntegralInRange<std::size_t>(6, 40);
    const std::string input = in.ConsumeRemainingBytesAsString();

    const std::vector<cli::BatchLine> lines = cli::SplitBatchLines(input);
    const std::vector<Line> expected = ExpectedLines(input);
    FUZZ_CHECK(lines.size() == expected.size(), "%zu lines, not %zu", lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].number == expected[i].number && lines[i].text == expected[i].text,
                   "line %zu is number %d '%s', not %d '%s'", i, lines[i].number, lines[i].text.c_str(),
                   expected[i].number, expected[i].text.c_str());
        FUZZ_CHECK(surface::Text::fromUtf8(lines[i].text).has_value() == WellFormed(lines[i].text), "line %d: UTF-8 judged wrongly",
                   lines[i].number);
        if (WellFormed(lines[i].text))
            CheckName(lines[i].text, extension, limit);
    }
    return 0;
}
