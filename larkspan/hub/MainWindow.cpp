/*
 * Builds the client's hub, which owns every window family hub, the settings, the session and the
 * message dispatcher, and runs the client's life from load to unload. The constructor creates each
 * family hub, lets it add its rows to the dispatcher and then links the hubs to one another so
 * that choosers and sibling buttons open windows of other families. Session signals drive the
 * start: the connect window follows the connection, and the first arrival of masters runs Ready,
 * which reopens the saved windows kind by kind. An end, asked for from anywhere, is posted to the
 * main loop, unloads every child window while it rebuilds the saved lists of the kinds Ready
 * reopened, saves the settings, closes the session and then runs the actions that waited for the
 * unload.
 */
#include "larkspan/hub/MainWindow.h"

#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/PriceBoardWindow.h"
#include "larkspan/circuitbreaker/CircuitBreakerNotifyWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConnectWindow.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/HistoryWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MessageWindow.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/ChartClearRows.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/CircuitBreakerHub.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/DdeWindow.h"
#include "larkspan/hub/FxCandleChartHub.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/IntradayChartHub.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/hub/TileRectWindow.h"
#include "platform/automation/AutomationObject.h"
#include "platform/core/NestedLoop.h"
#include "platform/dialogs/MessageBox.h"

#include <QCoreApplication>
#include <functional>
#include <utility>

namespace larkspan {

namespace {

// Message boxes break lines at LF only.
QString BoxText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

bool IsMinimized(const QWidget* window)
{
    return window->windowState().testFlag(Qt::WindowMinimized);
}

void UnloadForm(QWidget* window)
{
    // Each known window kind ends through its own Unload, and exactly one branch runs per window;
    // any other widget is just closed.
    if (auto* board = qobject_cast<PriceBoardWindow*>(window))
        board->Unload();
    else if (auto* tileRect = qobject_cast<TileRectWindow*>(window))
        tileRect->Unload();
    else if (auto* orderLink = qobject_cast<DdeWindow*>(window))
        orderLink->Unload();
    else if (auto* connect = qobject_cast<ConnectWindow*>(window))
        connect->Unload();
    else if (auto* history = qobject_cast<HistoryWindow*>(window))
        history->Unload();
    else if (auto* message = qobject_cast<MessageWindow*>(window))
        message->Unload();
    else if (auto* notice = qobject_cast<CircuitBreakerNotifyWindow*>(window))
        notice->Unload();
    else
        window->close();
}

} // namespace

// Members are built in declaration order, so settings_ and dispatcher_ exist before session_ takes
// them; the lambdas given to nedanHub_ only reach session_ when they are called.
MainWindow::MainWindow()
    : settings_(*this),
      session_(*this, settings_, dispatcher_),
      nedanHub_(
          settings_, [this](const auto& message) { session_.SendInfoData(message); },
          [this](const QString& message) { ShowMessageWindow(message); })
{
    TraceGuard trace("MainWindow", "MDIForm_Initialize");
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(Common::ApplicationTitle());
    // Each hub adds its dispatch rows right after it is made; WireChoosers needs every hub it
    // links to already built, so it comes after all of them.
    dispatcher_.SetHost(this);
    candleCharts_ = std::make_unique<CandleChartHub>(*this);
    candleCharts_->AddDispatchRows(dispatcher_);
    intradayCharts_ = std::make_unique<IntradayChartHub>(*this);
    intradayCharts_->AddDispatchRows(dispatcher_);
    dailyBarCharts_ = std::make_unique<DailyBarChartHub>(*this);
    dailyBarCharts_->AddDispatchRows(dispatcher_);
    fxCandleCharts_ = std::make_unique<FxCandleChartHub>(*this);
    fxCandleCharts_->AddDispatchRows(dispatcher_);
    ChartClearRows::Add(dispatcher_, *this);
    nedanHub_.AddDispatchRows(dispatcher_);
    // The facade getter is read at each call and yields null until SetFacade has set a facade, so
    // the order book hub can be built before the host provides one.
    orderBooks_ = std::make_unique<OrderBookHub>(
        settings_, [this](const auto& message) { session_.SendInfoData(message); },
        [this]() -> OrderBookFacade* { return facade_ ? &facade_->OrderBooks() : nullptr; });
    orderBooks_->AddDispatchRows(dispatcher_);
    scoOrderBooks_ = std::make_unique<ScoOrderBookHub>(
        settings_, [this](const auto& message) { session_.SendInfoData(message); },
        [this]() -> ScoOrderBookFacade* { return facade_ ? &facade_->ScoOrderBooks() : nullptr; },
        [this]() -> HostOrderRelay* { return facade_ ? &facade_->OrderBooks() : nullptr; });
    scoOrderBooks_->AddDispatchRows(dispatcher_);
    choosers_ = std::make_unique<ChooserHub>(*this);
    choosers_->AddDispatchRows(dispatcher_);
    WireChoosers();
    // The circuit-breaker hub takes no part in the wiring, so it is built after WireChoosers.
    circuitBreakers_ =
        std::make_unique<CircuitBreakerHub>([this](const auto& message) { session_.SendInfoData(message); });
    circuitBreakers_->AddDispatchRows(dispatcher_);
    // The session signals are connected last, once every hub they reach exists.
    ConnectSession();
}

MainWindow::~MainWindow()
{
    // Takes the window out of the loaded forms even when Unload never ran.
    LoadedForms::Unload(this);
}

InfoFacade* MainWindow::Facade() const
{
    return facade_;
}

void MainWindow::SetFacade(InfoFacade* facade)
{
    facade_ = facade;
}

// The choosers' targets, the windows' chooser keys and the charts' sibling buttons, as far as their families
// exist. The exchange contract-life chart joins as its family comes.
void MainWindow::WireChoosers()
{
    // Every lambda here captures this and reads the hub pointer when it is called, so it relies on
    // the hubs living as long as the main window, which owns them.
    choosers_->GetLinks().appendCandleChartWindow = [this](const QString& ToriCD, const QString& ShiCD,
                                                           const QString& ShnCD, const QString& Gen,
                                                           const QString& ShnMei, const QString& NedanKbn,
                                                           int16_t Range) {
        candleCharts_->AppendCandleChartWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn, Range);
    };
    choosers_->GetLinks().appendDailyChartWindow = [this](const QString& ToriCD, const QString& ShiCD,
                                                          const QString& ShnCD, const QString& Gen,
                                                          const QString& ShnMei, const QString& NedanKbn,
                                                          int16_t Nissuu) {
        intradayCharts_->AppendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn, Nissuu);
    };
    choosers_->GetLinks().appendFxDailyChartWindow = [this](const QString& ToriCD, const QString& ShiCD,
                                                            const QString& ShnCD, const QString& ShnMei,
                                                            const QString& NedanKbn, int16_t Nissuu) {
        intradayCharts_->AppendFxDailyChartWindow(ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Nissuu);
    };
    intradayCharts_->GetLinks().loadDailyShnMasterWindow = [this] { choosers_->LoadDailyShnMasterWindow(); };
    choosers_->GetLinks().appendOneDayChartWindow = [this](const QString& ToriCD, const QString& ShiCD,
                                                           const QString& ShnCD, const QString& Gen,
                                                           const QString& ShnMei, const QString& NedanKbn,
                                                           int16_t Range) {
        dailyBarCharts_->AppendOneDayChartWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn, Range);
    };
    intradayCharts_->GetLinks().appendOneDayChartWindow = [this](const QString& ToriCD, const QString& ShiCD,
                                                                 const QString& ShnCD, const QString& Gen) {
        dailyBarCharts_->AppendOneDayChartWindowByKey(ToriCD, ShiCD, ShnCD, Gen);
    };
    choosers_->GetLinks().appendItaWindow = [this](const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                   const QString& Gen, const QString& ShnMei) {
        orderBooks_->LoadItaWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei);
    };
    // The order book links are built apart and handed over whole, whereas the chooser and chart
    // links are filled in place through GetLinks.
    OrderBookHub::Links bookLinks;
    bookLinks.appendDailyChartWindow = [this](const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen) {
        intradayCharts_->AppendDailyChartWindowByKey(ToriCD, ShiCD, ShnCD, Gen);
    };
    bookLinks.loadItaShnMasterWindow = [this] { choosers_->LoadItaShnMasterWindow(); };
    orderBooks_->SetLinks(std::move(bookLinks));
    choosers_->GetLinks().appendItaSCOWindow = [this](const QString& ToriCD, const QString& ShiCD,
                                                      const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                                      const QString& ShnMei) {
        scoOrderBooks_->AppendItaSCOWindow(ToriCD, ShiCD, ShnCD, SCOCD, Gen, ShnMei);
    };
    scoOrderBooks_->SetLinks({[this] { choosers_->LoadItaSCOShnMasterWindow(); }});
    WireChartChoosers();
    WireSiblingCharts();
    NedanHub::Links boardLinks;
    boardLinks.appendDailyChartWindow = [this](const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen) {
        intradayCharts_->AppendDailyChartWindowByKey(ToriCD, ShiCD, ShnCD, Gen);
    };
    boardLinks.appendFxDailyChartWindow = [this](const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) {
        intradayCharts_->AppendFxDailyChartWindowByKey(ToriCD, ShiCD, ShnCD);
    };
    boardLinks.appendItaWindow = [this](const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen) { orderBooks_->LoadItaWindowByKey(ToriCD, ShiCD, ShnCD, Gen); };
    boardLinks.loadNedanShnMasterWindow = [this] { choosers_->LoadNedanShnMasterWindow(); };
    boardLinks.loadFavNedanShnMasterWindow = [this] { choosers_->LoadFavNedanShnMasterWindow(); };
    // Gives false until Ready has loaded the order link, or when the link's send reports failure.
    boardLinks.sendOrderLine = [this](const QString& line) {
        DdeWindow* link = OrderLink();
        return link && link->SendOrderLine(DdeWindow::Channel::Nedan, line);
    };
    nedanHub_.SetLinks(std::move(boardLinks));
}

// The chooser rows of the FX N-minute and daily-bar kinds, and the chooser keys of those charts.
void MainWindow::WireChartChoosers()
{
    ChooserHub::Links& links = choosers_->GetLinks();
    FxCandleChartHub* fxCandles = fxCandleCharts_.get();
    DailyBarChartHub* bars = dailyBarCharts_.get();
    // bind_front binds the raw hub pointers; they stay valid because the unique_ptr members keep
    // the hubs until the main window goes.
    links.appendFxCandleChartWindow = std::bind_front(&FxCandleChartHub::AppendFxCandleChartWindow, fxCandles);
    links.appendInheritanceChartWindow = std::bind_front(&DailyBarChartHub::AppendInheritanceChartWindow, bars);
    links.appendFxInheritanceChartWindow = std::bind_front(&DailyBarChartHub::AppendFxInheritanceChartWindow, bars);
    links.appendFxOneDayChartWindow = std::bind_front(&DailyBarChartHub::AppendFxOneDayChartWindow, bars);
    fxCandles->GetLinks().loadCandleShnMasterWindow = [this] { choosers_->LoadCandleShnMasterWindow(); };
    bars->GetLinks().loadInheritanceShnMasterWindow = [this] { choosers_->LoadInheritanceShnMasterWindow(); };
    bars->GetLinks().loadOneDayShnMasterWindow = [this] { choosers_->LoadOneDayShnMasterWindow(); };
}

// The charts' buttons that open the same product's other chart kinds, each through the target's opener by key.
void MainWindow::WireSiblingCharts()
{
    IntradayChartHub* intraday = intradayCharts_.get();
    DailyBarChartHub* bars = dailyBarCharts_.get();
    FxCandleChartHub* fxCandles = fxCandleCharts_.get();
    CandleChartHub::Links& candle = candleCharts_->GetLinks();
    candle.appendDailyChartWindow = std::bind_front(&IntradayChartHub::AppendDailyChartWindowByKey, intraday);
    candle.appendInheritanceChartWindow = std::bind_front(&DailyBarChartHub::AppendInheritanceChartWindowByKey, bars);
    FxCandleChartHub::Links& fxCandle = fxCandles->GetLinks();
    fxCandle.appendFxDailyChartWindow = std::bind_front(&IntradayChartHub::AppendFxDailyChartWindowByKey, intraday);
    fxCandle.appendFxOneDayChartWindow = std::bind_front(&DailyBarChartHub::AppendFxOneDayChartWindowByKey, bars);
    fxCandle.appendFxInheritanceChartWindow =
        std::bind_front(&DailyBarChartHub::AppendFxInheritanceChartWindowByKey, bars);
    IntradayChartHub::Links& daily = intraday->GetLinks();
    daily.appendInheritanceChartWindow = std::bind_front(&DailyBarChartHub::AppendInheritanceChartWindowByKey, bars);
    daily.appendFxCandleChartWindow = std::bind_front(&FxCandleChartHub::AppendFxCandleChartWindowByKey, fxCandles);
    daily.appendFxOneDayChartWindow = std::bind_front(&DailyBarChartHub::AppendFxOneDayChartWindowByKey, bars);
    daily.appendFxInheritanceChartWindow =
        std::bind_front(&DailyBarChartHub::AppendFxInheritanceChartWindowByKey, bars);
    DailyBarChartHub::Links& fxOneDay = bars->GetLinks();
    fxOneDay.appendFxDailyChartWindow = std::bind_front(&IntradayChartHub::AppendFxDailyChartWindowByKey, intraday);
    fxOneDay.appendFxCandleChartWindow = std::bind_front(&FxCandleChartHub::AppendFxCandleChartWindowByKey, fxCandles);
}

void MainWindow::ConnectSession()
{
    // The connect window is reached through a QPointer, so these handlers do nothing once it has
    // been deleted.
    connect(&session_, &ConnectionSession::Connected, this, [this] {
        if (ConnectWindow* window = ConnectionWindow())
            window->InfoConnected();
    });
    connect(&session_, &ConnectionSession::StartingUp, this, [this] {
        if (ConnectWindow* window = ConnectionWindow()) {
            window->hide();
            window->Unload();
        }
    });
    // Masters may arrive again for the same connection; Ready runs only the first time, and it
    // checks readyRan_ itself as well.
    connect(&session_, &ConnectionSession::MastersArrived, this, [this] {
        if (!readyRan_)
            Ready();
    });
    connect(&session_, &ConnectionSession::AliveCheckDue, this, &MainWindow::AskParentAlive);
}

// ---- Life ---------------------------------------------------------------------------------------------

void MainWindow::Load()
{
    // A main window loads once: after its unload it stays unloaded.
    if (loaded_ || unloading_)
        return;
    TraceGuard trace("MainWindow", "MDIForm_Load");
    // The flag is set before anything else, so a second Load made while this one is still running
    // returns at once.
    loaded_ = true;
    LoadedForms::Load(this);
    settings_.Load();
    // The session is activated and the liveness timer started before the connect window is loaded,
    // because loading that window starts the connection.
    session_.SetActive(true);
    session_.StartAliveCheck();
    LoadConnectWindow();
}

void MainWindow::LoadConnectWindow()
{
    // The connect window is made once; ownedWindows_ keeps the object while connectWindow_ only
    // observes it, so a later call reloads the same window.
    if (!connectWindow_) {
        auto window = std::make_unique<ConnectWindow>();
        window->SetParent(&session_);
        connectWindow_ = window.get();
        ownedWindows_.push_back(std::move(window));
    }
    ConnectWindow* window = ConnectionWindow();
    window->Load();
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::LoadTileRectWindow()
{
    TraceGuard trace("MainWindow", "LoadTileRectWindow");
    const auto* open = qobject_cast<TileRectWindow*>(tileRectWindow_.data());
    // Once an end is under way no new tile window opens; only one that is already loaded is
    // brought to the front again.
    if (!(open && open->IsLoaded()) && IsEnding())
        return;
    if (!tileRectWindow_) {
        auto window = std::make_unique<TileRectWindow>(settings_);
        tileRectWindow_ = window.get();
        ownedWindows_.push_back(std::move(window));
    }
    auto* window = qobject_cast<TileRectWindow*>(tileRectWindow_.data());
    window->Load();
    window->raise();
    window->activateWindow();
    window->show();
}

void MainWindow::LoadDdeWindow()
{
    TraceGuard trace("MainWindow", "LoadDdeWindow");
    if (!ddeWindow_) {
        // Without a facade, or without a sink from it, the order link is built with a null
        // mailbox.
        HostSink* sink = facade_ ? facade_->Sink() : nullptr;
        auto window = std::make_unique<DdeWindow>(sink ? sink->Mailbox() : nullptr);
        ddeWindow_ = window.get();
        ownedWindows_.push_back(std::move(window));
    }
    // Runs for both a new and an existing link, so each call loads it again.
    OrderLink()->Load();
}

DdeWindow* MainWindow::OrderLink() const
{
    return qobject_cast<DdeWindow*>(ddeWindow_.data());
}

ConnectWindow* MainWindow::ConnectionWindow() const
{
    return qobject_cast<ConnectWindow*>(connectWindow_.data());
}

void MainWindow::Unload()
{
    // Runs only between Load and the end of the first unload; unloading_ is never cleared, so a
    // later Load or Unload both return.
    if (!loaded_ || unloading_)
        return;
    TraceGuard trace("MainWindow", "MDIForm_UnLoad");
    unloading_ = true;
    // From here IsEnding and RebuildsSavedLists hold, so the windows closed below give their list
    // text and no new window opens.
    session_.SetActive(false);
    // Whatever fails on the way, the session ends (after what the unload sent has left), the window leaves the
    // loaded forms and what waited for the unload runs.
    struct Finish {
        MainWindow* window;
        // The destructor runs both on a normal return and while an exception unwinds, after the
        // settings have been saved; loaded_ is cleared before the waiting actions run.
        ~Finish()
        {
            window->session_.Close();
            window->loaded_ = false;
            LoadedForms::Unload(window);
            window->RunAfterUnload();
        }
    } finish{this};
    UnloadChildForms();
    // Saved after the child forms, so the lists they rebuilt are the ones written.
    settings_.Save();
}

void MainWindow::WhenUnloaded(std::function<void()> action)
{
    // Before Load, or once the unload has finished, the action runs at once; while the window is
    // loaded, including during the unload itself, it is queued.
    if (!loaded_) {
        action();
        return;
    }
    afterUnload_.push_back(std::move(action));
}

// Each action is let go as soon as it has run: a host's reply it holds leaves then. This runs at the end of the
// unload, also while a failure of the unload unwinds, so a failing action is only logged.
void MainWindow::RunAfterUnload()
{
    // The queue is taken out first, so an action that calls WhenUnloaded sees loaded_ false and
    // runs its new action at once instead of adding to a list being walked.
    std::vector<std::function<void()>> actions = std::exchange(afterUnload_, {});
    for (std::function<void()>& action : actions) {
        try {
            std::exchange(action, nullptr)();
        } catch (...) {
            // A failing action is turned into a numbered error and written to the error log under
            // the unload's name, and the next action still runs.
            const platform::NumberedError error = EventBoundary::ToNumberedError(std::current_exception());
            Common::WriteErrorLog(QStringLiteral("MainWindow.MDIForm_UnLoad: ") + error.Description());
        }
    }
}

void MainWindow::UnloadChildForms()
{
    TraceGuard trace("MainWindow", "UnloadChildForms");
    // These members are passed directly, so UnloadChildForm sets them to null.
    UnloadChildForm(connectWindow_);
    UnloadChildForm(tileRectWindow_);
    UnloadChildForm(historyWindow_);
    // Ends a send still waiting for the host's mailbox.
    QPointer<QWidget> orderLink = ddeWindow_;
    // A copy is passed so that ddeWindow_ keeps the object and OrderLink still finds it after this
    // unload.
    UnloadChildForm(orderLink);
    choosers_->UnloadAll();
    // The notice and favourites windows come from other hubs, so local pointers are built to hand
    // to UnloadChildForm.
    QPointer<QWidget> notice = circuitBreakers_->Window();
    UnloadChildForm(notice);
    QPointer<QWidget> favourites = nedanHub_.GetFavNedanWindow();
    UnloadChildForm(favourites);
    // Each kind's windows are closed in the order they were opened, the kinds in a fixed order, and the list
    // of each kind is rebuilt from them. A list takes the rebuilt text only once Ready has reopened its kind;
    // before that it keeps what was loaded, so a failed start does not forget the user's windows.
    const auto unload = [this](QWidget* window) {
        // Gives the order book and board hubs a way to unload each of their windows through
        // UnloadChildForm, with its restore and event pass.
        QPointer<QWidget> form = window;
        UnloadChildForm(form);
    };
    using Family = DailyBarChartHub::Family;
    const struct {
        const char* list;
        std::function<QString()> close;
    } kinds[] = {
        {"ShowDailys", [this] { return intradayCharts_->CloseAll(); }},
        {"ShowCandles", [this] { return candleCharts_->CloseAll(); }},
        {"ShowOneDays", [this] { return dailyBarCharts_->CloseAll(Family::OneDay); }},
        {"ShowInheritances", [this] { return dailyBarCharts_->CloseAll(Family::Inheritance); }},
        {"ShowItas", [&] { return orderBooks_->UnloadWindows(unload); }},
        {"ShowItaSCOs", [&] { return scoOrderBooks_->UnloadWindows(unload); }},
        {"ShowNedans", [&] { return nedanHub_.UnloadWindows(unload); }},
        {"ShowFxNedans", [&] { return nedanHub_.UnloadFxWindows(unload); }},
        {"ShowFxDailys", [this] { return intradayCharts_->CloseAllFx(); }},
        {"ShowFxCandles", [this] { return fxCandleCharts_->CloseAll(); }},
        {"ShowFxOneDays", [this] { return dailyBarCharts_->CloseAll(Family::FxOneDay); }},
        {"ShowFxInheritances", [this] { return dailyBarCharts_->CloseAll(Family::FxInheritance); }},
    };
    for (const auto& kind : kinds) {
        // Every kind is closed, but its rebuilt text replaces the saved list only when Ready
        // reopened that kind; for example, if an end comes after only "ShowNedans" and
        // "ShowDailys" were reopened, just those two lists change.
        const QString list = kind.close();
        if (reopenedLists_.contains(QLatin1String(kind.list)))
            settings_.setProperty(kind.list, list);
    }
    // The forms are copied first because unloading changes the loaded forms; any form already gone
    // from that set is skipped, and so is the main window itself.
    const QList<QWidget*> others = LoadedForms::Forms();
    for (QWidget* form : others) {
        if (form == this || !LoadedForms::Contains(form))
            continue;
        QPointer<QWidget> window = form;
        UnloadChildForm(window);
    }
}

void MainWindow::UnloadChildForm(QPointer<QWidget>& window)
{
    TraceGuard trace("MainWindow", "UnloadChildForm");
    // A null pointer, because the window was never made or is already gone, does nothing.
    if (!window)
        return;
    // A minimized window is restored first, before it is unloaded.
    if (IsMinimized(window))
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    QWidget* form = window;
    // The caller's pointer is cleared before the unload, so a call made again from inside the
    // window's unload finds nothing to do.
    window = nullptr;
    UnloadForm(form);
    // Pending events from the close are handled here, inside a nested-loop scope, before the next
    // window is unloaded.
    const platform::NestedLoop::Scope nested;
    QCoreApplication::processEvents();
}

// Once an end is under way nobody asks: the host that asked for it is alive, and an end of the client's own
// asks nothing after it. A slow answer would only hold up the unload.
void MainWindow::AskParentAlive()
{
    if (!facade_ || IsEnding())
        return;
    try {
        // A failure of the host call is reported through Common::HandleError and does not leave
        // the timer's handler.
        facade_->RaiseCheckParentAlive();
    } catch (...) {
        Common::HandleError(EventBoundary::ToNumberedError(std::current_exception()));
    }
}

// ---- Shut-down and messages ---------------------------------------------------------------------------

// The end is asked for from anywhere (a socket event, a failed send inside a window's load, a timer inside a
// host call's wait), so it is carried out from the main loop: the code that asked goes on with every window
// it holds, and the unload comes once it, and every nested loop, has returned. The first reason is the one shown.
// Asked for inside a host's call, the call's reply leaves after the unload and the box.
void MainWindow::EndApplicationWithError(const QString& message)
{
    TraceGuard trace("MainWindow", "EndApplicationWithError");
    // Only the first request while loaded counts; later ones and ones made before Load are
    // ignored, which keeps the first reason as the one shown.
    if (IsEnding() || !loaded_)
        return;
    // The ending mark is set at once, before the posted work runs, so everything that checks
    // IsEnding stops meanwhile.
    MarkEnding();
    platform::NestedLoop::Post(
        [window = QPointer<MainWindow>(this), message, reply = platform::AutomationObject::HoldReply()] {
            if (window)
                window->EndWithError(message);
        },
        platform::NestedLoop::Work::End);
}

void MainWindow::EndWithError(const QString& message)
{
    EventBoundary::Run("MainWindow", "EndApplicationWithError", [&] {
        // Checked again because the window may have been unloaded between the request and this
        // posted run.
        if (unloading_ || !loaded_)
            return;
        // Unload comes before the box, so the session is already closed and the lists saved when
        // the box shows.
        Unload();
        // The session is over: the box holds nothing back, so a session the host loads meanwhile runs, and
        // ends, as if the box were not there.
        platform::MessageBox::Request box;
        box.Text = BoxText(message);
        box.Title = Common::ApplicationTitle();
        box.IconKind = platform::MessageBox::Icon::Critical;
        // The box is marked as shown after the session is done.
        box.Caller = platform::NestedLoop::Caller::Done;
        platform::MessageBox::Show(box);
    });
}

void MainWindow::MarkEnding()
{
    // ending_ is not cleared anywhere in this class, so every later window open and host call
    // stays blocked.
    ending_ = true;
    // The order link is unloaded at once, not at the unload, so any wait for the host's mailbox
    // ends now.
    if (DdeWindow* link = OrderLink())
        link->Unload();
}

void MainWindow::ShowMessageWindow(const QString& message, const QString& caption)
{
    TraceGuard trace("MainWindow", "ShowMessageWindow");
    if (IsEnding())
        return;
    // Each message window adds one to the lock count, and UnlockMainWindow, the
    // MessageWindowParent override, takes one off; IsLockMainWindow stays true while any remains.
    LockMainWindow();
    // A new window is made for each message, and messageWindow_ follows only the latest of them.
    auto* window = new MessageWindow();
    messageWindow_ = window;
    window->SetParent(this);
    window->SetMessage(message);
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    window->Load();
    window->show();
    window->raise();
    window->activateWindow();
}

bool MainWindow::IsDebugShown() const
{
    auto* history = qobject_cast<HistoryWindow*>(historyWindow_.data());
    return history && history->IsLoaded();
}

void MainWindow::DebugAppend(const QString& text)
{
    // Text reaches the history window only while it is loaded; otherwise it is dropped.
    if (IsDebugShown())
        qobject_cast<HistoryWindow*>(historyWindow_.data())->DebugAppend(text);
}

// A push may fail inside a nested loop, with the window's own code below it; the window closes once that
// has returned. Pushes that fail again before it closes add nothing.
void MainWindow::DeliveryFailed(QWidget* window, const QString& message)
{
    platform::NestedLoop::RunOrPost([self = QPointer<MainWindow>(this), form = QPointer<QWidget>(window), message] {
        // Three conditions must hold: the main window still exists, the window still exists and it
        // is still among the loaded forms; a failure that comes after the window has closed is
        // dropped.
        if (self && form && LoadedForms::Contains(form))
            self->CloseFaulted(form, message);
    });
}

void MainWindow::CloseFaulted(QWidget* window, const QString& message)
{
    TolerantBlock block;
    // A chart closed by its data keeps its place in the saved lists: the layout is the trader's.
    block.Try([&] {
        // The chart hubs are asked in turn and the first that owns the window stops the chain; a
        // window no chart hub owns falls through, and the result is discarded.
        static_cast<void>(candleCharts_->KeepFaultClosed(window, message)
                          || fxCandleCharts_->KeepFaultClosed(window, message)
                          || intradayCharts_->KeepFaultClosed(window, message)
                          || dailyBarCharts_->KeepFaultClosed(window, message));
    });
    // Each of the three steps runs in its own Try, so the window is still unloaded and the message
    // still shown when an earlier step throws.
    block.Try([&] { UnloadForm(window); });
    block.Try([&] { ShowMessageWindow(message); });
}

void MainWindow::SendInfoLoadEnd()
{
    // Without a facade, or once an end is under way, the host is not told that loading has
    // finished.
    if (facade_ && !IsEnding())
        facade_->SendInfoLoadEnd();
}

void MainWindow::Ready()
{
    TraceGuard trace("MainWindow", "Ready");
    if (IsEnding() || readyRan_)
        return;
    // The flag is set before any window opens, because a nested loop inside the reopening may see
    // masters arrive again.
    readyRan_ = true;
    // The order link is loaded first, so boards reopened below can send order lines.
    LoadDdeWindow();
    // The pruned candle list is written back before the loop below reads "ShowCandles", so the
    // reopen uses the pruned list.
    settings_.setProperty("ShowCandles", candleCharts_->PruneSaved());
    // The favourites board, then the saved windows kind by kind, each list in its order. Each step may spin a
    // local loop in which an end is asked for, so the next one runs only while the session goes on.
    nedanHub_.ReopenFavNedanWindow();
    if (IsEnding())
        return;
    using Family = DailyBarChartHub::Family;
    const struct {
        const char* list;
        std::function<void(const QString&)> reopen;
    } kinds[] = {
        {"ShowNedans", [this](const QString& list) { nedanHub_.ReopenNedanWindows(list); }},
        {"ShowDailys", [this](const QString& list) { intradayCharts_->ReopenSaved(list, QString()); }},
        {"ShowCandles", [this](const QString& list) { candleCharts_->ReopenSaved(list); }},
        {"ShowOneDays", [this](const QString& list) { dailyBarCharts_->ReopenSaved(Family::OneDay, list); }},
        {"ShowInheritances", [this](const QString& list) { dailyBarCharts_->ReopenSaved(Family::Inheritance, list); }},
        {"ShowItas", [this](const QString& list) { orderBooks_->Reopen(list); }},
        {"ShowItaSCOs", [this](const QString& list) { scoOrderBooks_->Reopen(list); }},
        {"ShowFxNedans", [this](const QString& list) { nedanHub_.ReopenFxNedanWindows(list); }},
        {"ShowFxDailys", [this](const QString& list) { intradayCharts_->ReopenSaved(QString(), list); }},
        {"ShowFxCandles", [this](const QString& list) { fxCandleCharts_->ReopenSaved(list); }},
        {"ShowFxOneDays", [this](const QString& list) { dailyBarCharts_->ReopenSaved(Family::FxOneDay, list); }},
        {"ShowFxInheritances",
         [this](const QString& list) { dailyBarCharts_->ReopenSaved(Family::FxInheritance, list); }},
    };
    for (const auto& kind : kinds) {
        // Each kind reads its saved list from the settings, and only kinds whose reopen returned
        // with no end under way join reopenedLists_, which the unload uses to decide which lists
        // it may rebuild.
        kind.reopen(settings_.property(kind.list).toString());
        if (IsEnding())
            return;
        reopenedLists_.insert(QLatin1String(kind.list));
    }
    // The circuit-breaker notice window loads last.
    if (!circuitBreakers_->IsLoaded())
        circuitBreakers_->LoadCircuitBreakerNotifyWindow();
    if (IsEnding())
        return;
    // Only a start that got through every step without an end tells the host that loading has
    // finished.
    SendInfoLoadEnd();
}

} // namespace larkspan
