#pragma once

#include "tools/samplehost/DdeTopicServer.h"
#include "tools/samplehost/HostOptions.h"

#include "platform/automation/AutomationInterface.h"
#include "platform/automation/AutomationServer.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

namespace larkspan {

class FrameWindow;

// Runs the peer server, starts the client, answers and logs every event, hands the client its configuration,
// frame and codes, and makes the command line's calls once loading has ended.
class SampleHost : public QObject {
    Q_OBJECT
public:
    // Exit codes besides the client's own.
    static constexpr int ClientFailed = 2;   // the client did not start, ended before connecting or by a signal
    static constexpr int CallFailed = 3;     // a facade call returned an error
    static constexpr int SessionEnded = 4;   // exiting after loading: the client's session ended before its load did

    explicit SampleHost(HostOptions options, QObject* parent = nullptr);
    ~SampleHost() override;

    // Starts the client. False (with the reason on stderr) when it cannot.
    bool Start();

    // Calls a facade method, writing its out values as "RESULT" or its error as "ERROR". False on an error.
    bool Call(const platform::AutomationMember& method, const QVariantList& args);
    // The number (8 hex digits) and description of the last call that failed, tab-separated.
    const QString& LastError() const noexcept { return lastError_; }
    // Unloads and, after the release delay, releases the client, then waits for it to end.
    void Shutdown();

signals:
    // One "EVENT Name<TAB>arg…" line as printed.
    void EventLogged(const QString& line);

private:
    void BindSink();
    void Unload();
    void Release();
    QVariant Answer(const platform::AutomationMember& event, QVariantList& args);
    void OnConnected();
    void LogOrderLine(const QString& item, const QString& line);
    void OnLoadEnded();
    void RunCalls();
    void MakeCalls();
    void RunAfter(int delayMs, void (SampleHost::*action)());
    void ExitIfLoaded();
    std::optional<QVariantList> Invoke(const platform::AutomationMember& method, const QVariantList& args);
    bool LoadMain(const QVariantList& args);
    std::optional<qlonglong> MainWindowHandle();
    void WatchLoad();
    void CheckLoad();
    int ExitStatus() const;
    void OnClientFinished(int exitCode, QProcess::ExitStatus status);
    void Finish(int exitCode);

    HostOptions options_;
    platform::AutomationInterface methods_;
    platform::AutomationInterface sink_;
    platform::AutomationServer server_;
    std::unique_ptr<FrameWindow> frame_;
    DdeTopicServer mailbox_;
    QString lastError_;
    bool connected_ = false;
    bool startupDone_ = false;
    // InfoLoadEnd events so far, and how many the host that exits after loading waits for (one more than it had
    // seen when it called LoadMain).
    int loadEnds_ = 0;
    int exitAfterLoadEnds_ = 0;
    // While the host that exits after loading waits for a load, it asks the client now and then whether a main
    // window is still loaded: the client does not tell when its session ends by itself.
    QTimer loadWatch_;
    int unloadedAnswers_ = 0;
    bool endedBeforeLoad_ = false;
    // Local event loops of the host running now (its calls, its delayed answers): the watch asks nothing inside one.
    int busy_ = 0;
    bool callsRan_ = false;
    bool callsDone_ = false;
    bool exitScheduled_ = false;
    bool shuttingDown_ = false;
    bool failed_ = false;
};

} // namespace larkspan
