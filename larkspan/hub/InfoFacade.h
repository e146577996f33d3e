#pragma once

#include "larkspan/hub/OrderBookFacade.h"
#include "larkspan/hub/ScoOrderBookFacade.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class AutomationInterface;
}

namespace larkspan {

class HostSink;
class MainWindow;
class TimerTarget;

// What the host creates and drives: loads and unloads the hidden main window, hands it the configuration
// folder, the host's frame and the customer's codes, reports the end of loading, and asks the host every second
// whether it is alive, ending the process when it is not. It finds the main window on every call.
class InfoFacade : public QObject {
    Q_OBJECT
public:
    static constexpr int32_t AliveInterval = 1000;
    static constexpr int32_t NotConnected = int32_t(0x80040201);

    // Ends the process at once after a failed liveness question. Tests replace it.
    using ExitFunction = std::function<void()>;
    // Makes the main window that LoadMain loads. Tests replace it.
    using MainWindowFactory = std::function<std::unique_ptr<MainWindow>()>;

    // The facade's creation: process globals, a fresh master pool, and the liveness question every second.
    explicit InfoFacade(HostSink* sink, QObject* parent = nullptr);
    ~InfoFacade() override;

    HostSink* Sink() const { return sink_; }
    void SetExitFunction(ExitFunction exit) { exit_ = std::move(exit); }
    void SetMainWindowFactory(MainWindowFactory factory) { factory_ = std::move(factory); }

    // Binds the methods built so far into the automation table.
    void Bind(platform::AutomationInterface& methods);

    void SetConfigPath(const QString& pathName);
    void SetLarkspanMainWindowHandle(int64_t hWnd);
    void LoadMain(const QString& CustCD, const QString& AuthCD);
    void UnloadMain();
    int64_t GetMainWindowHandle();
    void GetVersionInfo(int32_t& Major, int32_t& Minor, int32_t& Revision);
    void NormalizeStateWindows();
    void SendInfoLoadEnd();

    // Refused with NotConnected without a loaded main window; LoadNedanWindow also until it has its masters.
    void LoadNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                         const QString& ShnMei);
    void LoadTileRectWindow();
    // The product choosers.
    void LoadDailyShnMasterWindow();
    void LoadCandleShnMasterWindow();
    void LoadOneDayShnMasterWindow();
    void LoadInheritanceShnMasterWindow();
    void LoadItaShnMasterWindow();
    void LoadItaSCOShnMasterWindow();
    void LoadNedanShnMasterWindow();
    void LoadFavNedanShnMasterWindow();
    // Opens the favourites board and marks it to reopen at the next start.
    void LoadFavNedanWindow();
    void SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize);
    QString GetFavNedanWindowSpreadFontSize();

    // The order books: the opener, the host's pushes into them, and their road to the host.
    void LoadItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                       const QString& ShnMei);
    void SetItaShnMaisu();
    void SetItaFunctionKeyCaption();
    void SetFunctionKey(int32_t KeyUri, int32_t KeyKai, int32_t KeyZen, int32_t KeyReLoad, int32_t KeyShnLoad);
    void ReloadUncontractItaList();
    void UNItaNehabaDataForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    void PaintTimerForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    void SetUncontractListForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& list);
    OrderBookFacade& OrderBooks() { return orderBooks_; }

    // The SCO order books: the opener, the host's pushes and their road to the host.
    void LoadItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                          const QString& Gen, const QString& ShnMei);
    void SetItaSCOShnMaisu();
    void SetItaSCOFunctionKeyCaption();
    void PaintTimerForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                             const QString& Gen);
    void SetUncontractListForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen, const QString& list);
    ScoOrderBookFacade& ScoOrderBooks() { return scoOrderBooks_; }

    // Asks the host whether it is alive; anything but True unloads the main window and ends the process.
    void RaiseCheckParentAlive();
    // The host released the facade. Like UnloadMain, the unload waits for the nested loops to return.
    void Terminate();

    bool IsAliveTimerRunning() const;
    // The loaded main window of the process, or null.
    static MainWindow* FindLoadedMainWindow();

private:
    // The frame of the openers and the font methods: the loaded main window (for an opener, one that has
    // its masters), or the NotConnected error for the host, with no log and no box.
    static MainWindow& LoadedMainWindow(bool ready);

    void ReleaseEndedMainWindows();
    void UnloadMainNow();
    void Unloaded(MainWindow* window);
    void EndProcess();
    void MarkMainWindowEnding();
    void BeginAliveTimer();
    void EndAliveTimer();

    HostSink* sink_;
    OrderBookFacade orderBooks_;
    ScoOrderBookFacade scoOrderBooks_;
    ExitFunction exit_;
    MainWindowFactory factory_;
    std::shared_ptr<TimerTarget> PrivateTimer;
    // Main windows made by LoadMain: the loaded one and those unloaded since the last LoadMain.
    std::vector<std::unique_ptr<MainWindow>> mainWindows_;
    bool asking_ = false;
    bool ended_ = false;
};

} // namespace larkspan
