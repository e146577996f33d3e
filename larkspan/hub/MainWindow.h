#pragma once

#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/MessageWindowParent.h"
#include "larkspan/hub/ConnectionSession.h"
#include "larkspan/hub/DispatchHost.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/NedanHub.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace larkspan {

class CandleChartHub;
class DdeWindow;
class ChooserHub;
class CircuitBreakerHub;
class IntradayChartHub;
class DailyBarChartHub;
class FxCandleChartHub;
class ConnectWindow;
class InfoFacade;
class MessageWindow;
class OrderBookHub;
class ScoOrderBookHub;

// The client's hub: the hidden window that owns the client's windows and coordinates its parts: the settings
// of section "MainWindow", the session with the information server, and the table of incoming messages.
// It loads and unloads them in order, opens the connect and message windows and shuts the client down when
// anything goes wrong. It never becomes visible.
class MainWindow : public QWidget, public HubWindow, public MessageWindowParent, public DispatchHost {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    InfoFacade* Facade() const;
    void SetFacade(InfoFacade* facade);

    // The window's load: settings, liveness timer, connect window (which starts the connection).
    void Load();
    // The window's unload: lists of windows, child windows, settings, timers, socket. Runs once, from the main
    // loop: callers below a nested loop post it (platform::NestedLoop).
    void Unload();
    bool IsLoaded() const { return loaded_; }
    // From the moment an end of the session is asked for: no window opens any more, and the waits for the
    // host's mailbox give up, so that the end comes once the nested loops have returned.
    void MarkEnding();
    bool IsEnding() const override { return ending_ || unloading_; }
    // Runs `action` once the unload has run (at its end, whatever failed on the way), or at once when the
    // window is not loaded: what waits for an end already under way, and for nothing after it.
    void WhenUnloaded(std::function<void()> action);
    // True once Ready has run for this connection.
    bool IsReady() const { return readyRan_; }

    // HubWindow
    void EndApplicationWithError(const QString& message) override;
    bool RebuildsSavedLists() const override { return unloading_; }

    void ShowMessageWindow(const QString& message, const QString& caption = {});
    void LockMainWindow() { ++lockCount_; }
    void UnlockMainWindow() override { --lockCount_; }
    bool IsLockMainWindow() const { return lockCount_ > 0; }
    int32_t LockCount() const { return lockCount_; }

    void LoadConnectWindow();
    void LoadTileRectWindow();
    // The hidden order link to the host's mailbox; loaded during Ready.
    void LoadDdeWindow();
    DdeWindow* OrderLink() const;
    QWidget* TileRectangleWindow() const { return tileRectWindow_; }
    void SendInfoLoadEnd();
    void Ready();
    void UnloadChildForms();
    void UnloadChildForm(QPointer<QWidget>& window);

    // DispatchHost
    bool IsDebugShown() const override;
    void DebugAppend(const QString& text) override;
    void DeliveryFailed(QWidget* window, const QString& message) override;

    MainWindowSettings& Settings() { return settings_; }
    // Window families add their rows here.
    MessageDispatcher& Dispatcher() { return dispatcher_; }
    ConnectionSession& Session() { return session_; }
    NedanHub& Boards() { return nedanHub_; }
    brindle::TcpControl& Connection() { return session_.Connection(); }
    ConnectWindow* ConnectionWindow() const;
    CandleChartHub& CandleCharts() { return *candleCharts_; }
    OrderBookHub& OrderBooks() { return *orderBooks_; }
    ScoOrderBookHub& ScoOrderBooks() { return *scoOrderBooks_; }
    ChooserHub& Choosers() { return *choosers_; }
    CircuitBreakerHub& CircuitBreakers() { return *circuitBreakers_; }
    IntradayChartHub& IntradayCharts() { return *intradayCharts_; }
    DailyBarChartHub& DailyBarCharts() { return *dailyBarCharts_; }
    // The FX candle charts; the chooser's AppendFxCandleChartWindow opens through it.
    FxCandleChartHub& FxCandleCharts() { return *fxCandleCharts_; }

private:
    void ConnectSession();
    void WireChoosers();
    void WireChartChoosers();
    void WireSiblingCharts();
    void AskParentAlive();
    void RunAfterUnload();
    // The end EndApplicationWithError asks for: the unload, then the box.
    void EndWithError(const QString& message);
    void CloseFaulted(QWidget* window, const QString& message);

    MainWindowSettings settings_;
    MessageDispatcher dispatcher_;
    ConnectionSession session_;
    std::unique_ptr<CandleChartHub> candleCharts_;
    std::unique_ptr<OrderBookHub> orderBooks_;
    std::unique_ptr<ScoOrderBookHub> scoOrderBooks_;
    std::unique_ptr<IntradayChartHub> intradayCharts_;
    std::unique_ptr<DailyBarChartHub> dailyBarCharts_;
    std::unique_ptr<FxCandleChartHub> fxCandleCharts_;
    NedanHub nedanHub_;
    std::unique_ptr<ChooserHub> choosers_;
    std::unique_ptr<CircuitBreakerHub> circuitBreakers_;

    QPointer<InfoFacade> facade_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool ending_ = false;
    bool readyRan_ = false;
    // The saved lists whose kind Ready has reopened whole: only those are rebuilt from the open windows at the
    // unload; the others keep what was loaded, so an end during the start forgets none of the user's windows.
    QSet<QString> reopenedLists_;
    std::vector<std::function<void()>> afterUnload_;
    int32_t lockCount_ = 0;

    // Single windows. The objects stay until the main window goes: an unload may run inside one of their
    // own handlers.
    QPointer<QWidget> connectWindow_;
    QPointer<QWidget> tileRectWindow_;
    QPointer<QWidget> ddeWindow_;
    QPointer<QWidget> historyWindow_;
    QPointer<MessageWindow> messageWindow_;
    std::vector<std::unique_ptr<QWidget>> ownedWindows_;
};

} // namespace larkspan
