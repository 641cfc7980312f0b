#include "CupsServer.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace cupstest {

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

} // namespace

CupsServer::CupsServer()
{
    if (!std::filesystem::exists(kCupsd)) {
        problem_ = "no cupsd here (Debian's cups, installed by scripts/setup.sh)";
        return;
    }
    // The printers' end: a listener on a free loopback port.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        problem_ = "no loopback listener";
        return;
    }
    port_ = ntohs(address.sin_port);

    // Run as root, cupsd runs its backends as lp, who must reach the spool below the folder.
    const std::filesystem::path root = folder_.path();
    ::chmod(root.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
        std::filesystem::create_directories(root / sub);
    const std::string r = root.string();
    Write(root / "cups-files.conf", "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nCacheDir " + r +
                                        "/cache\nStateDir " + r + "/state\nTempDir " + r + "/tmp\nErrorLog " + r +
                                        "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r +
                                        "/log/page_log\n");
    Write(root / "cupsd.conf", "Listen " + r + "/cups.sock\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                               "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    const std::string device = "socket://127.0.0.1:" + std::to_string(port_);
    Write(root / "printers.conf",
          "<DefaultPrinter zebra>\nInfo Label printer\nDeviceURI " + device +
              "\nState Idle\nAccepting Yes\n</DefaultPrinter>\n"
              "<Printer office>\nInfo Office printer\nDeviceURI " + device + "\nState Idle\nAccepting Yes\n</Printer>\n"
              "<Printer stopped>\nInfo Out of labels\nDeviceURI " + device +
              "\nState Stopped\nStateMessage Out of labels\nAccepting Yes\n</Printer>\n");
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(kCupsd, {"-f", "-c", QString::fromStdString(r + "/cupsd.conf"), "-s",
                          QString::fromStdString(r + "/cups-files.conf")});
    if (!cupsd_.waitForStarted(5000)) {
        problem_ = "cupsd does not start";
        return;
    }
    // Up once its socket takes connections.
    const std::string socketPath = r + "/cups.sock";
    for (int i = 0; i < 200 && !running_; ++i) {
        if (cupsd_.state() != QProcess::Running)
            break;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        std::snprintf(to.sun_path, sizeof to.sun_path, "%s", socketPath.c_str());
        running_ = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!running_)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (!running_)
        problem_ = "cupsd did not answer: " + cupsd_.readAll().toStdString();
}

CupsServer::~CupsServer()
{
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(2000);
        }
    }
    if (listener_ >= 0)
        ::close(listener_);
}

QString CupsServer::server() const { return QString::fromStdString(folder_.path().string() + "/cups.sock"); }

std::optional<std::string> CupsServer::received(std::chrono::milliseconds timeout)
{
    // The printer's connection waits in the listener's backlog, its bytes in the socket's
    // buffer, until it is taken here: no thread of the test's own runs beside the programs.
    const auto until = std::chrono::steady_clock::now() + timeout;
    const auto left = [&] {
        return int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count()));
    };
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, left()) <= 0)
        return std::nullopt;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        pollfd in{connection, POLLIN, 0};
        if (::poll(&in, 1, left()) <= 0) {
            ::close(connection);
            return std::nullopt; // the job never ended
        }
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    ::close(connection);
    return bytes;
}

} // namespace cupstest
