#include "larkspan/hub/InfoFacade.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TimerTarget.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/FacadeBinder.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/Version.h"
#include "platform/automation/AutomationInterface.h"
#include "platform/automation/AutomationObject.h"
#include "platform/core/NestedLoop.h"

#include <QPointer>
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

InfoFacade::InfoFacade(HostSink* sink, QObject* parent)
    : QObject(parent), sink_(sink), orderBooks_([this] { return sink_; }),
      scoOrderBooks_([this] { return sink_; }), exit_(EndProcessNow)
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

// Each binding names the codes checked before its method runs (FacadeArguments): the login codes, stored and
// sent at login; the codes an opener keys its window, its saved-list entry and its requests with; the codes a
// push sends to the server. The rest is taken as it comes: a price board opens on its product whatever month
// and name come with it, an order book only shows its name, a push that only finds a book by its key finds
// nothing with a bad one, the relays hand everything to the host unchanged, and the settings file refuses by
// itself a font size it cannot hold.
void InfoFacade::Bind(platform::AutomationInterface& methods)
{
    using enum CodeText::Kind;
    FacadeBinder<InfoFacade> bind(methods, *this);
    bind.Add<&InfoFacade::SetConfigPath>(u"SetConfigPath");
    bind.Add<&InfoFacade::SetLarkspanMainWindowHandle>(u"SetLarkspanMainWindowHandle");
    bind.Add<&InfoFacade::LoadMain>(u"LoadMain", {{u"CustCD", Login}, {u"AuthCD", Login}});
    bind.Add<&InfoFacade::UnloadMain>(u"UnloadMain");
    bind.Add<&InfoFacade::GetMainWindowHandle>(u"GetMainWindowHandle");
    bind.Add<&InfoFacade::GetVersionInfo>(u"GetVersionInfo");
    bind.Add<&InfoFacade::NormalizeStateWindows>(u"NormalizeStateWindows");
    bind.Add<&InfoFacade::SendInfoLoadEnd>(u"SendInfoLoadEnd");
    bind.Add<&InfoFacade::LoadNedanWindow>(u"LoadNedanWindow",
                                          {{u"ToriCD", Code}, {u"ShiCD", Code}, {u"ShnCD", Code}});
    bind.Add<&InfoFacade::LoadTileRectWindow>(u"LoadTileRectWindow");
    bind.Add<&InfoFacade::LoadDailyShnMasterWindow>(u"LoadDailyShnMasterWindow");
    bind.Add<&InfoFacade::LoadCandleShnMasterWindow>(u"LoadCandleShnMasterWindow");
    bind.Add<&InfoFacade::LoadOneDayShnMasterWindow>(u"LoadOneDayShnMasterWindow");
    bind.Add<&InfoFacade::LoadInheritanceShnMasterWindow>(u"LoadInheritanceShnMasterWindow");
    bind.Add<&InfoFacade::LoadItaShnMasterWindow>(u"LoadItaShnMasterWindow");
    bind.Add<&InfoFacade::LoadItaSCOShnMasterWindow>(u"LoadItaSCOShnMasterWindow");
    bind.Add<&InfoFacade::LoadNedanShnMasterWindow>(u"LoadNedanShnMasterWindow");
    bind.Add<&InfoFacade::LoadFavNedanShnMasterWindow>(u"LoadFavNedanShnMasterWindow");
    bind.Add<&InfoFacade::LoadFavNedanWindow>(u"LoadFavNedanWindow");
    bind.Add<&InfoFacade::SetFavNedanWindowSpreadFont>(u"SetFavNedanWindowSpreadFont");
    bind.Add<&InfoFacade::GetFavNedanWindowSpreadFontSize>(u"GetFavNedanWindowSpreadFontSize");
    bind.Add<&InfoFacade::LoadItaWindow>(u"LoadItaWindow",
                                        {{u"ToriCD", Code}, {u"ShiCD", Code}, {u"ShnCD", Code}, {u"Gen", Code}});
    bind.Add<&InfoFacade::LoadItaSCOWindow>(
        u"LoadItaSCOWindow", {{u"ToriCD", Code}, {u"ShiCD", Code}, {u"ShnCD", Code}, {u"SCOCD", Code}, {u"Gen", Code}});
    bind.Add<&InfoFacade::SetItaSCOShnMaisu>(u"SetItaSCOShnMaisu");
    bind.Add<&InfoFacade::SetItaSCOFunctionKeyCaption>(u"SetItaSCOFunctionKeyCaption");
    bind.Add<&InfoFacade::PaintTimerForItaSCO>(u"PaintTimerForItaSCO");
    bind.Add<&InfoFacade::SetUncontractListForItaSCO>(u"SetUncontractListForItaSCO");
    bind.Add<&InfoFacade::SetItaShnMaisu>(u"SetItaShnMaisu");
    bind.Add<&InfoFacade::SetItaFunctionKeyCaption>(u"SetItaFunctionKeyCaption");
    bind.Add<&InfoFacade::SetFunctionKey>(u"SetFunctionKey");
    bind.Add<&InfoFacade::ReloadUncontractItaList>(u"ReloadUncontractItaList");
    bind.Add<&InfoFacade::UNItaNehabaDataForIta>(u"UNItaNehabaDataForIta");
    bind.Add<&InfoFacade::PaintTimerForIta>(u"PaintTimerForIta");
    bind.Add<&InfoFacade::SetUncontractListForIta>(u"SetUncontractListForIta");
    orderBooks_.Bind(methods);
    scoOrderBooks_.Bind(methods);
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
    const HostSink::Outcome outcome = sink_ ? sink_->Ask(u"CheckParentAlive", args, -1) : HostSink::Outcome::NoAnswer;
    asking_ = false;
    if (outcome == HostSink::Outcome::Answered && args.value(0).toBool())
        return;
    // An end asked for while the question waited (the host's UnloadMain from inside its handler, say) ended
    // the wait: the host has not failed, and that end is on its way.
    const bool cut = outcome == HostSink::Outcome::Ended
                     || (outcome == HostSink::Outcome::NoAnswer && platform::NestedLoop::EndWaiting());
    if (cut)
        return;
    ended_ = true;
    EndAliveTimer();
    // The process ends after the unload, which waits for the nested loops the tick may have come in, and after
    // the work posted before its end has run: a host that called meanwhile (its UnloadMain among it) hears back.
    MarkMainWindowEnding();
    platform::NestedLoop::RunOrPost(
        [this] {
            UnloadMainNow();
            platform::NestedLoop::Post([this] { EndProcess(); });
        },
        platform::NestedLoop::Work::End);
}

// The replies the host's calls were given leave before the process goes.
void InfoFacade::EndProcess()
{
    if (sink_)
        sink_->Settle();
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
        // Once the process's end began (a failed liveness question, the host's release) nothing opens: the
        // call may come while that end lets the host's last calls in before the process goes.
        if (ended_)
            return;
        if (!FindLoadedMainWindow()) {
            ReleaseEndedMainWindows();
            std::unique_ptr<MainWindow> window = factory_ ? factory_() : std::make_unique<MainWindow>();
            window->SetFacade(this);
            window->Session().SetCustomer(CustCD, AuthCD);
            MainWindow* created = window.get();
            mainWindows_.push_back(std::move(window));
            created->Load();
        }
        EndAliveTimer();
    });
}

// A main window that ended itself may still be inside one of its handlers (under a box, say), so it goes once
// the event loop is back above that handler.
void InfoFacade::ReleaseEndedMainWindows()
{
    for (auto& window : mainWindows_) {
        window->SetFacade(nullptr);
        platform::NestedLoop::DeleteLater(window.release());
    }
    mainWindows_.clear();
}

// The host's call returns once the unload has run, its events (the books' ends of watching among them) raised,
// and never waits for the user:
// - with nothing loaded (the client ended its session by itself, its box may be up) it answers at once;
// - an end already under way unloads the window without the user: the call answers once that unload has run,
//   not after what follows it (the box of an end of the client's own), and the waits for the host's answers
//   running now end, as for a call that asks for the end;
// - otherwise the call asks for the end. The host may call from inside its handler of an event the client waits
//   on: that wait then ends, and the unload comes once every nested loop has returned.
void InfoFacade::UnloadMain()
{
    MainWindow* window = FindLoadedMainWindow();
    if (!window) {
        UnloadMainNow();
        return;
    }
    if (window->IsEnding()) {
        window->WhenUnloaded(
            [this, window = QPointer<MainWindow>(window), reply = platform::AutomationObject::HoldReply()] {
                EventBoundary::Run("InfoFacade", "UnloadMain", [&] { Unloaded(window); });
            });
        // The host may call from inside its handler of an event that unload waits on.
        platform::NestedLoop::EndRunningWaits();
        return;
    }
    window->MarkEnding();
    platform::NestedLoop::RunOrPost([this, reply = platform::AutomationObject::HoldReply()] { UnloadMainNow(); },
                                    platform::NestedLoop::Work::End);
}

void InfoFacade::UnloadMainNow()
{
    EventBoundary::Run("InfoFacade", "UnloadMain", [&] {
        EndAliveTimer();
        MainWindow* window = FindLoadedMainWindow();
        if (window)
            window->Unload();
        Unloaded(window);
    });
}

// After the main window's unload: nobody asks whether the host lives, nothing more is relayed to it, and the
// masters go.
void InfoFacade::Unloaded(MainWindow* window)
{
    EndAliveTimer();
    if (window)
        window->SetFacade(nullptr);
    MasterPool::Release();
}

void InfoFacade::MarkMainWindowEnding()
{
    if (MainWindow* window = FindLoadedMainWindow())
        window->MarkEnding();
}

void InfoFacade::Terminate()
{
    ended_ = true;
    MarkMainWindowEnding();
    platform::NestedLoop::RunOrPost(
        [this] {
            EventBoundary::Run("InfoFacade", "Class_Terminate", [&] {
                EndAliveTimer();
                UnloadMainNow();
            });
        },
        platform::NestedLoop::Work::End);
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

// ---- Openers ------------------------------------------------------------------------------------------

// Before the masters have arrived nothing can be opened: a window would subscribe on a connection that is
// not logged in yet. The host hears so, and the client goes on.
MainWindow& InfoFacade::LoadedMainWindow(bool ready)
{
    MainWindow* window = FindLoadedMainWindow();
    if (!window || (ready && !window->IsReady()) || window->IsEnding())
        throw platform::NumberedError(NotConnected, QStringLiteral("情報サーバーに接続されていません。"),
                                      QStringLiteral("InfoFacade"));
    return *window;
}

void InfoFacade::LoadNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString&,
                                 const QString&)
{
    MainWindow& window = LoadedMainWindow(true);
    EventBoundary::RunAndRaise("InfoFacade", "LoadNedanWindow",
                               [&] { window.Boards().AppendNedanWindowByKey(ToriCD, ShiCD, ShnCD); });
}

void InfoFacade::LoadTileRectWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadTileRectWindow", [&] { window.LoadTileRectWindow(); });
}

void InfoFacade::LoadDailyShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadDailyShnMasterWindow",
                               [&] { window.Choosers().LoadDailyShnMasterWindow(); });
}

void InfoFacade::LoadCandleShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadCandleShnMasterWindow",
                               [&] { window.Choosers().LoadCandleShnMasterWindow(); });
}

void InfoFacade::LoadOneDayShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadOneDayShnMasterWindow",
                               [&] { window.Choosers().LoadOneDayShnMasterWindow(); });
}

void InfoFacade::LoadInheritanceShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadInheritanceShnMasterWindow",
                               [&] { window.Choosers().LoadInheritanceShnMasterWindow(); });
}

void InfoFacade::LoadItaShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadItaShnMasterWindow",
                               [&] { window.Choosers().LoadItaShnMasterWindow(); });
}

void InfoFacade::LoadItaSCOShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadItaSCOShnMasterWindow",
                               [&] { window.Choosers().LoadItaSCOShnMasterWindow(); });
}

void InfoFacade::LoadNedanShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadNedanShnMasterWindow",
                               [&] { window.Choosers().LoadNedanShnMasterWindow(); });
}

void InfoFacade::LoadFavNedanShnMasterWindow()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "LoadFavNedanShnMasterWindow",
                               [&] { window.Choosers().LoadFavNedanShnMasterWindow(); });
}

void InfoFacade::LoadFavNedanWindow()
{
    MainWindow& window = LoadedMainWindow(true);
    EventBoundary::RunAndRaise("InfoFacade", "LoadFavNedanWindow", [&] {
        // A board that failed to load is not marked to reopen.
        if (window.Boards().LoadFavNedanWindow())
            window.Settings().SetShowFavNedan(true);
    });
}

void InfoFacade::SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize)
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "SetFavNedanWindowSpreadFont", [&] {
        window.Settings().SetFavNedanWindowSpreadFont(FontName, FontSize);
        window.Boards().SetFavNedanWindowSpreadFont(FontName, FontSize);
    });
}

QString InfoFacade::GetFavNedanWindowSpreadFontSize()
{
    MainWindow& window = LoadedMainWindow(false);
    return EventBoundary::RunAndRaise("InfoFacade", "GetFavNedanWindowSpreadFontSize",
                                      [&] { return window.Settings().GetFavNedanWindowSpreadFont(); });
}

// ---- Order books --------------------------------------------------------------------------------------

void InfoFacade::LoadItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                               const QString& ShnMei)
{
    MainWindow& window = LoadedMainWindow(true);
    EventBoundary::RunAndRaise("InfoFacade", "LoadItaWindow",
                               [&] { window.OrderBooks().LoadItaWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei); });
}

void InfoFacade::SetItaShnMaisu()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "SetItaShnMaisu", [&] { window.OrderBooks().SetItaShnMaisu(); });
}

void InfoFacade::SetItaFunctionKeyCaption()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "SetItaFunctionKeyCaption",
                               [&] { window.OrderBooks().SetItaFunctionKeyCaption(); });
}

void InfoFacade::SetFunctionKey(int32_t KeyUri, int32_t KeyKai, int32_t KeyZen, int32_t KeyReLoad,
                                int32_t KeyShnLoad)
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "SetFunctionKey", [&] {
        window.Settings().SetFunctionKey(KeyUri, KeyKai, KeyZen, KeyReLoad, KeyShnLoad);
    });
}

void InfoFacade::ReloadUncontractItaList()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "ReloadUncontractItaList",
                               [&] { window.OrderBooks().ReloadUncontractItaList(); });
}

// The keyed pushes do nothing, quietly, without a loaded main window or book.
void InfoFacade::UNItaNehabaDataForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& Gen)
{
    EventBoundary::RunAndRaise("InfoFacade", "UNItaNehabaDataForIta", [&] {
        if (MainWindow* window = FindLoadedMainWindow())
            window->OrderBooks().UNItaNehabaDataForIta(ToriCD, ShiCD, ShnCD, Gen);
    });
}

void InfoFacade::PaintTimerForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen)
{
    EventBoundary::RunAndRaise("InfoFacade", "PaintTimerForIta", [&] {
        if (MainWindow* window = FindLoadedMainWindow())
            window->OrderBooks().PaintTimerForIta(ToriCD, ShiCD, ShnCD, Gen);
    });
}

void InfoFacade::SetUncontractListForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen, const QString& list)
{
    EventBoundary::RunAndRaise("InfoFacade", "SetUncontractListForIta", [&] {
        if (MainWindow* window = FindLoadedMainWindow())
            window->OrderBooks().SetUncontractListForIta(ToriCD, ShiCD, ShnCD, Gen, list);
    });
}

// ---- SCO order books ----------------------------------------------------------------------------------

void InfoFacade::LoadItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& SCOCD, const QString& Gen, const QString& ShnMei)
{
    MainWindow& window = LoadedMainWindow(true);
    EventBoundary::RunAndRaise("InfoFacade", "LoadItaSCOWindow", [&] {
        window.ScoOrderBooks().AppendItaSCOWindow(ToriCD, ShiCD, ShnCD, SCOCD, Gen, ShnMei);
    });
}

void InfoFacade::SetItaSCOShnMaisu()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "SetItaSCOShnMaisu", [&] { window.ScoOrderBooks().SetItaSCOShnMaisu(); });
}

void InfoFacade::SetItaSCOFunctionKeyCaption()
{
    MainWindow& window = LoadedMainWindow(false);
    EventBoundary::RunAndRaise("InfoFacade", "SetItaSCOFunctionKeyCaption",
                               [&] { window.ScoOrderBooks().SetItaSCOFunctionKeyCaption(); });
}

void InfoFacade::PaintTimerForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& SCOCD, const QString& Gen)
{
    EventBoundary::RunAndRaise("InfoFacade", "PaintTimerForItaSCO", [&] {
        if (MainWindow* window = FindLoadedMainWindow())
            window->ScoOrderBooks().PaintTimerForItaSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
    });
}

void InfoFacade::SetUncontractListForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& SCOCD, const QString& Gen, const QString& list)
{
    EventBoundary::RunAndRaise("InfoFacade", "SetUncontractListForItaSCO", [&] {
        if (MainWindow* window = FindLoadedMainWindow())
            window->ScoOrderBooks().SetUncontractListForItaSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, list);
    });
}

} // namespace larkspan
