#include "larkspan/hub/InfoFacade.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TimerTarget.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/Version.h"
#include "platform/automation/AutomationInterface.h"

#include <cstdio>
#include <unistd.h>

namespace larkspan {

namespace {

void EndProcessNow()
{
    std::fflush(nullptr);
    ::_exit(0);
}

} // namespace

InfoFacade::InfoFacade(HostSink* sink, QObject* parent) : QObject(parent), sink_(sink), exit_(EndProcessNow)
{
    Common::InitializeOsInfo();
    Common::InitializeGlobals();
    MasterPool::Release();
    MasterPool::Current();
    BeginAliveTimer();
}

InfoFacade::~InfoFacade()
{
    EndAliveTimer();
    for (auto& window : mainWindows_) {
        if (window)
            window->SetFacade(nullptr);
    }
}

void InfoFacade::Bind(platform::AutomationInterface& methods)
{
    methods.Bind(u"SetConfigPath", [this](QVariantList& args) {
        SetConfigPath(args.at(0).toString());
        return QVariant();
    });
    methods.Bind(u"SetLarkspanMainWindowHandle", [this](QVariantList& args) {
        SetLarkspanMainWindowHandle(args.at(0).toLongLong());
        return QVariant();
    });
    methods.Bind(u"LoadMain", [this](QVariantList& args) {
        LoadMain(args.at(0).toString(), args.at(1).toString());
        return QVariant();
    });
    methods.Bind(u"UnloadMain", [this](QVariantList&) {
        UnloadMain();
        return QVariant();
    });
    methods.Bind(u"GetMainWindowHandle", [this](QVariantList&) { return QVariant(qlonglong(GetMainWindowHandle())); });
    methods.Bind(u"GetVersionInfo", [this](QVariantList& args) {
        int32_t major = args.at(0).toInt();
        int32_t minor = args.at(1).toInt();
        int32_t revision = args.at(2).toInt();
        GetVersionInfo(major, minor, revision);
        args[0] = major;
        args[1] = minor;
        args[2] = revision;
        return QVariant();
    });
    methods.Bind(u"NormalizeStateWindows", [this](QVariantList&) {
        NormalizeStateWindows();
        return QVariant();
    });
    methods.Bind(u"SendInfoLoadEnd", [this](QVariantList&) {
        SendInfoLoadEnd();
        return QVariant();
    });
}

MainWindow* InfoFacade::FindLoadedMainWindow()
{
    return dynamic_cast<MainWindow*>(LoadedForms::FindMainWindow());
}

// ---- Liveness -----------------------------------------------------------------------------------------

void InfoFacade::BeginAliveTimer()
{
    if (!PrivateTimer) {
        PrivateTimer = TimerTarget::Create();
        connect(PrivateTimer.get(), &TimerTarget::TimerProc, this, [this] {
            try {
                RaiseCheckParentAlive();
            } catch (...) {
                Common::HandleError(EventBoundary::ToNumberedError(std::current_exception()));
            }
        });
    }
    PrivateTimer->BeginTimer(AliveInterval);
}

void InfoFacade::EndAliveTimer()
{
    if (PrivateTimer && PrivateTimer->IsBeginTimer())
        PrivateTimer->EndTimer();
}

bool InfoFacade::IsAliveTimerRunning() const
{
    return PrivateTimer && PrivateTimer->IsBeginTimer();
}

void InfoFacade::RaiseCheckParentAlive()
{
    // One question at a time: a tick while the host has not answered yet is skipped.
    if (asking_ || ended_)
        return;
    asking_ = true;
    QVariantList args{false};
    const bool answered = sink_ && sink_->Raise(u"CheckParentAlive", args);
    asking_ = false;
    if (answered && args.value(0).toBool())
        return;
    ended_ = true;
    EndAliveTimer();
    UnloadMain();
    exit_();
}

// ---- Life cycle ---------------------------------------------------------------------------------------

void InfoFacade::SetConfigPath(const QString& pathName)
{
    EventBoundary::RunAndRaise("InfoFacade", "SetConfigPath", [&] {
        Common::SetConfigFolder(pathName);
        Common::SetErrorLogPath(Common::GetErrorLogPath());
    });
}

void InfoFacade::SetLarkspanMainWindowHandle(int64_t hWnd)
{
    Common::SetHostWindowHandle(quint64(hWnd));
}

void InfoFacade::LoadMain(const QString& CustCD, const QString& AuthCD)
{
    // A failed load reaches the host as an error after the error handler has run.
    EventBoundary::RunAndRaise("InfoFacade", "LoadMain", [&] {
        if (!FindLoadedMainWindow()) {
            std::unique_ptr<MainWindow> window = factory_ ? factory_() : std::make_unique<MainWindow>();
            window->SetFacade(this);
            window->SetCustCD(CustCD);
            window->SetAuthCD(AuthCD);
            MainWindow* created = window.get();
            mainWindows_.push_back(std::move(window));
            created->Load();
        }
        EndAliveTimer();
    });
}

void InfoFacade::UnloadMain()
{
    EventBoundary::Run("InfoFacade", "UnloadMain", [&] {
        EndAliveTimer();
        if (MainWindow* window = FindLoadedMainWindow()) {
            window->Unload();
            window->SetFacade(nullptr);
        }
        MasterPool::Release();
    });
}

void InfoFacade::Terminate()
{
    EventBoundary::Run("InfoFacade", "Class_Terminate", [&] {
        EndAliveTimer();
        UnloadMain();
    });
    ended_ = true;
}

int64_t InfoFacade::GetMainWindowHandle()
{
    MainWindow* window = FindLoadedMainWindow();
    return window ? int64_t(window->winId()) : 0;
}

void InfoFacade::GetVersionInfo(int32_t& Major, int32_t& Minor, int32_t& Revision)
{
    EventBoundary::RunAndRaise("InfoFacade", "GetVersionInfo", [&] {
        Major = Version::Major;
        Minor = Version::Minor;
        Revision = Version::Revision;
    });
}

void InfoFacade::NormalizeStateWindows()
{
    for (QWidget* form : LoadedForms::Forms()) {
        if (form && form->windowState().testFlag(Qt::WindowMinimized))
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    }
}

void InfoFacade::SendInfoLoadEnd()
{
    EventBoundary::RunAndRaise("InfoFacade", "SendInfoLoadEnd", [&] {
        QVariantList args;
        if (sink_)
            sink_->Raise(u"InfoLoadEnd", args);
    });
}

} // namespace larkspan
