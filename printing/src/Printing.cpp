#include "printing/Printing.h"

#include "Cups.h"

#include <cerrno>
#include <cstring>

namespace printing {

namespace {

// The library's functions, for what only a run that has loaded it reaches (Connect, Job::open).
const detail::Cups& C()
{
    std::string ignored;
    return *detail::LoadedCups(ignored);
}

std::string LastError()
{
    const char* text = C().cupsLastErrorString();
    return text && *text ? text : C().ippErrorString(C().cupsLastError());
}

bool Failed() { return C().cupsLastError() > IPP_STATUS_OK_CONFLICTING; }

// A connection to the print service, or why there is none in CUPS's words. Asked for first, so a
// service that is not there is told as such and not as the failure of a request on no connection.
http_t* Connect(std::string& error)
{
    if (!detail::LoadedCups(error))
        return nullptr;
    const detail::Cups& c = C();
    http_t* http = c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1, 30000, nullptr);
    if (!http)
        error = "cannot reach the print service at " + std::string(C().cupsServer()) + ": " + LastError();
    return http;
}

std::string Option(const cups_dest_t& dest, const char* name)
{
    const char* value = C().cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

std::string StateName(int state)
{
    switch (state) {
    case IPP_PSTATE_IDLE: return "idle";
    case IPP_PSTATE_PROCESSING: return "printing";
    case IPP_PSTATE_STOPPED: return "stopped";
    }
    return "unknown";
}

// What the server says of a queue: its state, why, and whether it takes jobs.
struct Status {
    int state = IPP_PSTATE_IDLE;
    std::string message;
    bool accepting = true;
};

std::optional<Status> StatusOf(http_t* http, const std::string& name, std::string& error)
{
    char uri[HTTP_MAX_URI];
    C().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", C().ippPort(), "/printers/%s",
                     name.c_str());
    ipp_t* request = C().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    C().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kAttributes[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                              "printer-is-accepting-jobs"};
    C().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, kAttributes);
    ipp_t* response = C().cupsDoRequest(http, request, "/");
    if (!response || Failed()) {
        error = "printer '" + name + "': " + LastError();
        C().ippDelete(response);
        return std::nullopt;
    }
    Status status;
    if (ipp_attribute_t* a = C().ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        status.state = C().ippGetInteger(a, 0);
    if (ipp_attribute_t* a = C().ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        status.accepting = C().ippGetBoolean(a, 0);
    if (ipp_attribute_t* a = C().ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        if (const char* text = C().ippGetString(a, 0, nullptr))
            status.message = text;
    // Without a message of its administrator's, the reasons the server keeps ("paused").
    if (status.message.empty())
        if (ipp_attribute_t* a = C().ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
            for (int i = 0; i < C().ippGetCount(a); ++i)
                if (const char* reason = C().ippGetString(a, i, nullptr); reason && std::strcmp(reason, "none") != 0)
                    status.message += (status.message.empty() ? "" : ", ") + std::string(reason);
    C().ippDelete(response);
    return status;
}

} // namespace

std::optional<std::vector<Queue>> Queues(std::string& error)
{
    http_t* http = Connect(error);
    if (!http)
        return std::nullopt;
    cups_dest_t* dests = nullptr;
    const int count = C().cupsGetDests2(http, &dests);
    if (count == 0 && Failed()) {
        error = "cannot ask the print service at " + std::string(C().cupsServer()) + ": " + LastError();
        C().httpClose(http);
        return std::nullopt;
    }
    std::vector<Queue> queues;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance)
            continue; // an lpoptions instance of a queue listed already
        Queue q;
        q.name = d.name;
        q.description = Option(d, "printer-info");
        q.makeAndModel = Option(d, "printer-make-and-model");
        q.device = Option(d, "device-uri");
        const std::string state = Option(d, "printer-state");
        q.state = StateName(state.empty() ? IPP_PSTATE_IDLE : std::atoi(state.c_str()));
        q.stateMessage = Option(d, "printer-state-message");
        // The list leaves out why a queue is stopped; the queue itself says.
        if (q.state == "stopped" && q.stateMessage.empty()) {
            std::string ignored;
            if (const std::optional<Status> status = StatusOf(http, q.name, ignored))
                q.stateMessage = status->message;
        }
        q.accepting = Option(d, "printer-is-accepting-jobs") != "false";
        q.isDefault = d.is_default != 0;
        queues.push_back(std::move(q));
    }
    C().cupsFreeDests(count, dests);
    C().httpClose(http);
    return queues;
}

std::string QueueList(const std::vector<Queue>& queues)
{
    if (queues.empty())
        return "no printer queues (lpadmin or the desktop's printer settings add one)\n";
    std::string out;
    for (const Queue& q : queues) {
        out += q.name + (q.isDefault ? " (default)" : "") + "  " + q.state;
        if (!q.stateMessage.empty())
            out += " (" + q.stateMessage + ")";
        out += q.accepting ? ", accepting jobs" : ", not accepting jobs";
        out += q.raw() ? ", raw: takes ZPL (-f zpl)" : ", " + q.makeAndModel + ": takes PDF";
        if (!q.description.empty())
            out += "; " + q.description;
        out += "\n";
    }
    return out;
}

Job::~Job() { cancel(); }

void Job::close()
{
    if (http_)
        C().httpClose(static_cast<http_t*>(http_));
    http_ = nullptr;
}

bool Job::open(const std::string& printer, const std::string& title, const char* format, int copies, std::string& error)
{
    http_t* http = Connect(error);
    if (!http)
        return false;
    http_ = http;
    printer_ = printer;
    if (printer_.empty()) {
        const char* fallback = C().cupsGetDefault2(http);
        if (!fallback) {
            error = "no default printer (--printer NAME names one; --printer-list shows the queues)";
            close();
            return false;
        }
        printer_ = fallback;
    }
    const std::optional<Status> status = StatusOf(http, printer_, error);
    if (!status) {
        close();
        return false;
    }
    if (status->state == IPP_PSTATE_STOPPED || !status->accepting) {
        error = "printer '" + printer_ + "' is " + (status->state == IPP_PSTATE_STOPPED ? "stopped" : "not accepting jobs") +
                (status->message.empty() ? "" : ": " + status->message);
        close();
        return false;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    if (copies > 1)
        count = C().cupsAddOption("copies", std::to_string(copies).c_str(), count, &options);
    id_ = C().cupsCreateJob(http, printer_.c_str(), title.c_str(), count, options);
    C().cupsFreeOptions(count, options);
    if (id_ == 0) {
        error = "printer '" + printer_ + "': " + LastError();
        close();
        return false;
    }
    if (C().cupsStartDocument(http, printer_.c_str(), id_, title.c_str(), format, 1) != HTTP_STATUS_CONTINUE) {
        error = "printer '" + printer_ + "': " + LastError();
        cancel();
        return false;
    }
    return true;
}

bool Job::write(const char* data, std::size_t size)
{
    if (!http_ || failed_)
        return false;
    if (C().cupsWriteRequestData(static_cast<http_t*>(http_), data, size) != HTTP_STATUS_CONTINUE) {
        failed_ = true;
        error_ = LastError();
    }
    return !failed_;
}

std::optional<int> Job::finish(std::string& error)
{
    if (!http_) {
        error = "no job";
        return std::nullopt;
    }
    http_t* http = static_cast<http_t*>(http_);
    const ipp_status_t status = C().cupsFinishDocument(http, printer_.c_str());
    if (failed_ || status > IPP_STATUS_OK_CONFLICTING) {
        error = "printer '" + printer_ + "': " + (failed_ ? error_ : LastError());
        C().cupsCancelJob2(http, printer_.c_str(), id_, 0);
        close();
        id_ = 0;
        return std::nullopt;
    }
    const int id = id_;
    id_ = 0;
    close();
    return id;
}

void Job::cancel()
{
    if (!http_)
        return;
    http_t* http = static_cast<http_t*>(http_);
    if (id_ != 0) {
        C().cupsFinishDocument(http, printer_.c_str());
        C().cupsCancelJob2(http, printer_.c_str(), id_, 0);
    }
    id_ = 0;
    close();
}

} // namespace printing
