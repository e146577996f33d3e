#pragma once

#include "tests/support/ConfigFolder.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/resource.h>
#include <sys/types.h>

namespace larkspan {

// What PeerRun::Start passes on: the server's options, the host's options, and settings lines after the
// connection's.
struct RunOptions {
    QStringList server = {};
    QStringList host = {};
    QStringList settings = {};
};

// One end-to-end run: the sample information server, a configuration folder written for it, and the sample
// host that starts the client. Everything started is ended when the run goes out of scope.
class PeerRun {
public:
    static constexpr const char* Key = "6c61726b7370616e2d73616d706c652d6b65792d30303031";

    PeerRun();
    ~PeerRun();

    // Starts the server, writes the settings for its port and starts the host; the port, or 0 (and no host)
    // when the server did not come up.
    uint16_t Start(const RunOptions& options = {});

    // Starts the server with the test key and returns its port (0 when it did not come up).
    uint16_t StartServer(const QStringList& extra = {});
    // Writes the settings for the server at `port` with the test key, then `more` lines.
    void WriteSettings(uint16_t port, const QStringList& more = {});
    const test::ConfigFolder& Config() const { return config_; }

    // Starts the host with the client, the configuration folder and the customer's codes, then `extra`.
    void StartHost(const QStringList& extra = {});
    // The host started next, and the client it starts, may write no file beyond `bytes` (as on a full disk).
    void LimitFileSize(rlim_t bytes);
    // The host started next starts the client on the X display `display` (":N"), where the client's message
    // boxes wait for an answer as a trader's do.
    void ShowOnDisplay(const QString& display);
    // Waits until the host's standard output or its standard error (which carries the client's) holds `text`.
    bool WaitForOutput(const QString& text, int timeoutMs);
    bool WaitForError(const QString& text, int timeoutMs);
    // Waits for the host to end; its exit code, or -1 when it is still running after the timeout.
    int WaitForHostExit(int timeoutMs);

    // The client's process, found as the host's child; 0 when there is none.
    pid_t ClientPid() const;
    static bool WaitForProcessEnd(pid_t pid, int timeoutMs);
    void KillHost();
    // Ends the host with SIGTERM, as a user's kill does; it does not unload the client first.
    void TerminateHost();
    void KillServer();

    const QString& Out() const { return out_; }
    const QString& Err() const { return err_; }
    // The server's log since its first line.
    const QString& ServerLog();

private:
    template <typename Done>
    bool Pump(Done done, int timeoutMs);
    void Read();

    test::ConfigFolder config_;
    QProcess server_;
    QProcess host_;
    QString out_;
    QString err_;
    QString serverLog_;
};

} // namespace larkspan
