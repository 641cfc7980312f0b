#pragma once

#include "TempFolder.h"

#include <QProcess>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

// A print service of the test's own: cupsd in a temporary folder, reached on a private socket
// (CUPS_SERVER), never the system's. Its queues are raw, each sending its jobs to a listener of
// the test's own on loopback (socket://127.0.0.1:PORT, as a network label printer is reached).
namespace cupstest {

class CupsServer {
public:
    // Queues: "zebra" (idle, the default), "office" (idle) and "stopped" (stopped, "Out of labels").
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Whether cupsd is running and answering; why not when it is not.
    bool running() const { return running_; }
    const std::string& problem() const { return problem_; }
    // What CUPS_SERVER must be for a client to reach it.
    QString server() const;
    // The bytes of the next job the printers received, waiting up to `timeout` for them.
    std::optional<std::string> received(std::chrono::milliseconds timeout = std::chrono::seconds(15));

private:
    testsupport::TempFolder folder_;
    QProcess cupsd_;
    int listener_ = -1;
    int port_ = 0;
    bool running_ = false;
    std::string problem_;
};

} // namespace cupstest
