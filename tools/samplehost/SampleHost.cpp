#include "tools/samplehost/SampleHost.h"

#include "tools/samplehost/FrameWindow.h"

#include "larkspan/contracts/DdeTopicContract.h"
#include "larkspan/contracts/FacadeDispatchTable.h"
#include "platform/core/NumberedError.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <cstdio>

namespace larkspan {

using platform::AutomationMember;
using platform::AutomationType;

namespace {

// Hosts wait long: the client may show a message box before it replies.
constexpr int CallTimeout = 3600 * 1000;
// How long a released client may take to save its settings and end.
constexpr int ShutdownWait = 30 * 1000;
// How long a started client may take to connect.
constexpr int ConnectWait = 60 * 1000;
// How often the host that waits for a load asks whether the client's main window is still loaded.
constexpr int LoadWatchInterval = 250;

QString Text(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

void WriteLine(FILE* stream, const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// A facade error as "NUMBER<TAB>description", the number in 8 hex digits.
QString ErrorText(const platform::NumberedError& error)
{
    const QString number = QStringLiteral("%1").arg(uint32_t(error.Number()), 8, 16, QChar(u'0')).toUpper();
    return number + u'\t' + error.Description();
}

} // namespace

SampleHost::SampleHost(HostOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), methods_(FacadeDispatchTable::MakeMethodInterface()),
      sink_(FacadeDispatchTable::MakeEventInterface()), server_(sink_, FacadeDispatchTable::EventObjectPath),
      mailbox_(options_.DdeTakeDelay)
{
    BindSink();
    loadWatch_.setInterval(LoadWatchInterval);
    connect(&loadWatch_, &QTimer::timeout, this, &SampleHost::CheckLoad);
    connect(&mailbox_, &DdeTopicServer::Poked, this, &SampleHost::LogOrderLine);
    connect(&server_, &platform::AutomationServer::ClientConnected, this, &SampleHost::OnConnected);
    connect(&server_.Client(), &QProcess::finished, this, &SampleHost::OnClientFinished);
    // The client's own output goes to stderr so that stdout holds only the host's lines.
    server_.Client().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&server_.Client(), &QProcess::readyReadStandardOutput, this, [this] {
        const QByteArray bytes = server_.Client().readAllStandardOutput();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    });
}

// The client's process, ended with the server below, reports its end no more: its handler would run on a host
// half gone, and end the application's event loops (QCoreApplication::exit) for whoever runs next.
SampleHost::~SampleHost()
{
    disconnect(&server_.Client(), nullptr, this, nullptr);
}

void SampleHost::BindSink()
{
    for (const AutomationMember& event : sink_.Members())
        sink_.Bind(event.Name, [this, &event](QVariantList& args) { return Answer(event, args); });
}

// The line shows the arguments as the host leaves them: by-reference ones carry what it answered.
QVariant SampleHost::Answer(const AutomationMember& event, QVariantList& args)
{
    // A load's end counts as soon as it is heard: the watch of the load, which may run while this handler waits,
    // must not take a session that loaded and then ended for one whose load failed.
    if (event.Name == u"InfoLoadEnd")
        ++loadEnds_;
    // A slow or busy host: the answer leaves only after the delay, while other calls go on.
    if (const int delay = options_.AnswerDelays.value(event.Name); delay > 0) {
        ++busy_;
        QEventLoop wait;
        QTimer::singleShot(delay, &wait, &QEventLoop::quit);
        wait.exec();
        --busy_;
    }
    // A host that ends the session from inside an event's handler, while the client waits for the answer.
    // Until loading has ended only InfoLoadEnd's handler does so: the windows the run is about are open then.
    if (loadEnds_ > 0 && options_.UnloadIn.contains(event.Name) && server_.IsConnected()) {
        WriteLine(stdout, QStringLiteral("UNLOAD in ") + event.Name);
        Unload();
    }
    const QVariantList answers = options_.Answers.value(event.Name);
    qsizetype next = 0;
    for (qsizetype i = 0; i < args.size() && next < answers.size(); ++i) {
        if (event.Parameters[i].ByRef)
            args[i] = answers[next++];
    }
    QString line = QStringLiteral("EVENT ") + event.Name;
    for (const QVariant& arg : args)
        line += u'\t' + Text(arg);
    WriteLine(stdout, line);
    emit EventLogged(line);
    if (event.Name == u"InfoLoadEnd")
        QTimer::singleShot(0, this, &SampleHost::OnLoadEnded);
    return {};
}

void SampleHost::LogOrderLine(const QString& item, const QString& line)
{
    const QString text = QStringLiteral("DDE ") + item + u'\t' + line;
    WriteLine(stdout, text);
    emit EventLogged(text);
}

bool SampleHost::Start()
{
    if (options_.Frame) {
        frame_ = std::make_unique<FrameWindow>(*this);
        connect(this, &SampleHost::EventLogged, frame_.get(), &FrameWindow::AppendEvent);
        frame_->show();
    }
    if (!server_.StartClient(options_.ClientPath)) {
        WriteLine(stderr, QStringLiteral("samplehost: cannot start %1: %2").arg(options_.ClientPath, server_.LastError()));
        return false;
    }
    QTimer::singleShot(ConnectWait, this, [this] {
        if (!connected_ && server_.Client().state() != QProcess::NotRunning) {
            WriteLine(stderr, QStringLiteral("samplehost: %1 did not connect").arg(options_.ClientPath));
            server_.Client().kill();
        }
    });
    return true;
}

bool SampleHost::Call(const AutomationMember& method, const QVariantList& args)
{
    const std::optional<QVariantList> outs = Invoke(method, args);
    if (!outs) {
        failed_ = true;
        return false;
    }
    if (!outs->isEmpty()) {
        QString line = QStringLiteral("RESULT ") + method.Name;
        for (const QVariant& out : *outs)
            line += u'\t' + Text(out);
        WriteLine(stdout, line);
    }
    return true;
}

// The call's out values; none, with the error on stderr, when it failed. Counted as busy while its local loop runs.
std::optional<QVariantList> SampleHost::Invoke(const AutomationMember& method, const QVariantList& args)
{
    ++busy_;
    const auto done = qScopeGuard([this] { --busy_; });
    try {
        return server_.Call(methods_, FacadeDispatchTable::ObjectPath, method, args, CallTimeout);
    } catch (const platform::NumberedError& error) {
        lastError_ = ErrorText(error);
        WriteLine(stderr, QStringLiteral("ERROR ") + method.Name + u'\t' + lastError_);
        return std::nullopt;
    }
}

// The lines around the call show when it was made and where it returned among the events the unload raised.
void SampleHost::Unload()
{
    WriteLine(stdout, QStringLiteral("CALL UnloadMain"));
    if (Call(*methods_.Find(u"UnloadMain"), {}))
        WriteLine(stdout, QStringLiteral("RETURNED UnloadMain"));
}

void SampleHost::OnConnected()
{
    connected_ = true;
    server_.Connection().registerObject(DdeTopicContract::ObjectPath, &mailbox_, QDBusConnection::ExportAllSlots);
    if (shuttingDown_) {
        server_.Release();
        return;
    }
    const qlonglong frame = frame_ ? qlonglong(frame_->winId()) : 0;
    const bool ok = Call(*methods_.Find(u"SetConfigPath"), {options_.ConfigPath})
                    && Call(*methods_.Find(u"SetLarkspanMainWindowHandle"), {frame})
                    && LoadMain({options_.CustCD, options_.AuthCD});
    if (!ok) {
        Shutdown();
        return;
    }
    startupDone_ = true;
    RunCalls();
}

void SampleHost::OnLoadEnded()
{
    RunCalls();
    ExitIfLoaded();
}

void SampleHost::RunCalls()
{
    if (!startupDone_ || loadEnds_ == 0 || callsRan_ || shuttingDown_)
        return;
    callsRan_ = true;
    RunAfter(options_.CallDelay, &SampleHost::MakeCalls);
}

// A delay of 0 runs `action` at once, not from the next pass of the event loop.
void SampleHost::RunAfter(int delayMs, void (SampleHost::*action)())
{
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, action);
    else
        (this->*action)();
}

void SampleHost::MakeCalls()
{
    if (shuttingDown_)
        return;
    for (const HostCall& call : options_.Calls) {
        if (call.Method->Name == u"LoadMain")
            LoadMain(call.Args);
        else
            Call(*call.Method, call.Args);
    }
    callsDone_ = true;
    ExitIfLoaded();
}

// Calls LoadMain. The host that exits after loading then waits for the end of the load it started, which ends
// with an InfoLoadEnd of its own (that may come while this or a later call waits). A LoadMain while a main window
// is loaded leaves that window as it is and loads nothing, and a refused one starts nothing: neither is waited for.
bool SampleHost::LoadMain(const QVariantList& args)
{
    const bool loads = options_.ExitAfterLoad && MainWindowHandle() == 0;
    const int end = loadEnds_ + 1;
    if (!Call(*methods_.Find(u"LoadMain"), args))
        return false;
    if (loads) {
        exitAfterLoadEnds_ = end;
        WatchLoad();
    }
    return true;
}

// Asks the client for its main window's handle, 0 when none is loaded, without a line on stdout (the event
// log); no value (and the error on stderr) when the call fails.
std::optional<qlonglong> SampleHost::MainWindowHandle()
{
    const std::optional<QVariantList> outs = Invoke(*methods_.Find(u"GetMainWindowHandle"), {});
    if (!outs)
        return std::nullopt;
    return outs->value(0).toLongLong();
}

// The client does not tell its host when it ends its session by itself (a refused or lost connection, a refused
// login, an error): its main window is simply gone. A load that will not end is seen so.
void SampleHost::WatchLoad()
{
    unloadedAnswers_ = 0;
    loadWatch_.start();
}

// Asks only between the host's own calls, whose local loops it would otherwise enter. An answer of no main window
// counts once a second check finds none either: an InfoLoadEnd the client sent before that answer may still wait
// in the host's queue behind it.
void SampleHost::CheckLoad()
{
    if (shuttingDown_ || loadEnds_ >= exitAfterLoadEnds_) {
        loadWatch_.stop();
        return;
    }
    if (busy_ > 0 || !server_.IsConnected())
        return;
    const std::optional<qlonglong> handle = MainWindowHandle();
    if (!handle)
        return;
    unloadedAnswers_ = *handle == 0 ? unloadedAnswers_ + 1 : 0;
    if (unloadedAnswers_ < 2 || shuttingDown_ || loadEnds_ >= exitAfterLoadEnds_)
        return;
    loadWatch_.stop();
    endedBeforeLoad_ = true;
    WriteLine(stderr, QStringLiteral("samplehost: the client's session ended before its loading did"));
    Shutdown();
}

// The host that exits after loading does so once its calls have returned and the last load they started has
// ended.
void SampleHost::ExitIfLoaded()
{
    if (!options_.ExitAfterLoad || !callsDone_ || exitScheduled_ || loadEnds_ < exitAfterLoadEnds_)
        return;
    exitScheduled_ = true;
    RunAfter(options_.ExitDelay, &SampleHost::Shutdown);
}

void SampleHost::Shutdown()
{
    if (shuttingDown_)
        return;
    shuttingDown_ = true;
    loadWatch_.stop();
    const bool unloaded = server_.IsConnected();
    if (unloaded)
        Unload();
    // A client that ends meanwhile finishes the host then.
    if (unloaded && options_.ReleaseDelay > 0)
        QTimer::singleShot(options_.ReleaseDelay, this, &SampleHost::Release);
    else
        Release();
}

// Lets the client go and waits for it to end, killing it when it takes too long.
void SampleHost::Release()
{
    server_.Release();
    QProcess& client = server_.Client();
    if (!connected_)
        client.terminate();
    if (client.state() == QProcess::NotRunning) {
        Finish(ExitStatus());
        return;
    }
    QTimer::singleShot(ShutdownWait, this, [&client] {
        if (client.state() != QProcess::NotRunning)
            client.kill();
    });
}

void SampleHost::OnClientFinished(int exitCode, QProcess::ExitStatus status)
{
    if (!connected_) {
        WriteLine(stderr, QStringLiteral("samplehost: %1 ended before connecting").arg(options_.ClientPath));
        Finish(ClientFailed);
        return;
    }
    // Ended by a signal (an abort, a crash, or killed for taking too long to end) is a failure even while
    // the host lets it go: its settings and last requests may be lost.
    if (status == QProcess::CrashExit) {
        WriteLine(stderr, QStringLiteral("samplehost: %1 ended by a signal").arg(options_.ClientPath));
        Finish(ClientFailed);
        return;
    }
    Finish(failed_ || shuttingDown_ ? ExitStatus() : exitCode);
}

// The host's own status once it let the client go: a failed call, then a session that ended before its load.
int SampleHost::ExitStatus() const
{
    if (failed_)
        return CallFailed;
    return endedBeforeLoad_ ? SessionEnded : 0;
}

void SampleHost::Finish(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

} // namespace larkspan
