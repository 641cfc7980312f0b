#include "Destination.h"

#include "Printable.h"
#include "Renderer.h"

#include <cstdio>

namespace cli {

Destination::Destination(const Settings& settings)
    : settings_(settings), file_(nullptr, settings.force ? files::Existing::Replace : files::Existing::Keep)
{
}

std::optional<std::string> Destination::open(std::string_view title)
{
    if (!settings_.printJob) {
        files::FileError failure;
        if (!file_.open(settings_.output, failure))
            return FailureText(settings_.output, failure);
        return std::nullopt;
    }
    // The queue shows the job by its name, of which IPP keeps 255 bytes: a long one is cut at a
    // character's start.
    std::string name = "barcodegen " + std::string(title);
    if (name.size() > 200) {
        std::size_t cut = 200;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    const bool zpl = settings_.format == Format::Zpl;
    std::string refused;
    if (!job_.open(settings_.printer, name, zpl ? printing::kRaw : printing::kPdf, zpl ? 1 : settings_.copies, refused))
        return refused;
    return std::nullopt;
}

bool Destination::write(const char* data, std::size_t size)
{
    if (settings_.printJob)
        return job_.write(data, size);
    file_.write(data, size);
    return !file_.failed();
}

bool Destination::failed() const { return settings_.printJob ? job_.failed() : file_.failed(); }

std::string Destination::unwritten() const
{
    return settings_.printJob ? std::string("nothing printed") : Printable(settings_.output) + " not written";
}

std::optional<std::string> Destination::finish()
{
    if (!settings_.printJob) {
        files::FileError failure;
        if (!file_.commit(failure))
            return FailureText(settings_.output, failure);
        return std::nullopt;
    }
    std::string refused;
    const std::optional<int> id = job_.finish(refused);
    if (!id)
        return refused;
    // The job's id on its queue, for lpstat and cancel.
    std::printf("request id is %s-%d\n", job_.printer().c_str(), *id);
    return std::nullopt;
}

} // namespace cli
