#include "designer/CommandLine.h"

#include <algorithm>

namespace designer {

std::string ShellWord(std::string_view word)
{
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-_./:=@%+,").find(c) != std::string_view::npos;
    });
    if (plain)
        return std::string(word);
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandLineOf(const LabelRun& run)
{
    std::vector<std::string> words{"barcodegen", "--template", run.document};
    const auto add = [&words](std::initializer_list<std::string> more) { words.insert(words.end(), more); };
    if (run.kind == LabelRun::Kind::Sheet) {
        if (!run.rows.empty())
            add({"--batch", run.rows});
        else if (run.count != 1)
            add({"--count", std::to_string(run.count)});
        add({"--sheet", run.sheet});
        if (run.skip > 0)
            add({"--skip", std::to_string(run.skip)});
        if (run.outline)
            add({"--outline"});
        if (run.start != 1)
            add({"--start", std::to_string(run.start)});
        if (run.step != 1)
            add({"--step", std::to_string(run.step)});
    } else {
        for (const auto& [name, value] : run.values)
            add({"--set", name + "=" + value});
        if (run.start != 1)
            add({"--start", std::to_string(run.start)});
        add({"-f", run.kind == LabelRun::Kind::Png ? "png" : run.kind == LabelRun::Kind::Svg ? "svg" : "pdf"});
    }
    add({"--dpi", std::to_string(run.dpi), "-o", run.output});
    std::string line;
    for (const std::string& w : words)
        line += (line.empty() ? "" : " ") + ShellWord(w);
    return line;
}

} // namespace designer
