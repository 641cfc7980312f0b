#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Print jobs through CUPS, at the server the CUPS client is pointed at (the system's, or
// CUPS_SERVER's). Every failure carries CUPS's own words for it.
namespace printing {

// One queue as the server describes it.
struct Queue {
    std::string name;
    std::string description;  // printer-info
    std::string makeAndModel; // printer-make-and-model; empty or "Local Raw Printer" for a raw queue
    std::string device;       // device-uri, where the server shows it
    std::string state;        // idle, printing or stopped
    std::string stateMessage; // why it is stopped, when its administrator said
    bool accepting = true;
    bool isDefault = false;
    bool raw() const { return makeAndModel.empty() || makeAndModel == "Local Raw Printer"; }
};

// The server's queues; nothing, and `error` says why, when the server cannot be asked.
std::optional<std::vector<Queue>> Queues(std::string& error);

// --printer-list: a line a queue, the default marked; a line saying there is none.
std::string QueueList(const std::vector<Queue>& queues);

// The document types a job carries.
inline constexpr const char* kPdf = "application/pdf";
inline constexpr const char* kRaw = "application/vnd.cups-raw"; // bytes for the printer as they are (ZPL)

// One job of one document, its bytes written as they are made, so a long run takes no more
// memory than a short one. One object is used by one thread at a time.
class Job {
public:
    Job() = default;
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Opens a job on `printer` (empty: the server's default) of `copies` copies. Refused, with
    // CUPS's reason, when the queue is unknown, stopped or not accepting jobs.
    bool open(const std::string& printer, const std::string& title, const char* format, int copies, std::string& error);
    // False once a write failed; finish() then says why.
    bool write(const char* data, std::size_t size);
    // Sends the end of the document: the job's id, or nothing and `error` says why.
    std::optional<int> finish(std::string& error);
    // Withdraws an open job (nothing worth printing was made).
    void cancel();
    const std::string& printer() const { return printer_; }
    bool failed() const { return failed_; }

private:
    void close();

    void* http_ = nullptr; // the connection, an http_t
    std::string printer_;
    int id_ = 0;
    bool failed_ = false;
    std::string error_;
};

} // namespace printing
