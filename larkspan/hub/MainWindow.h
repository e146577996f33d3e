#pragma once

#include "brindle/transport/TcpControl.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/ConnectParent.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/MessageWindowParent.h"
#include "larkspan/hub/MessageDispatcher.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace larkspan {

class ConfigUtil;
class ConnectWindow;
class HistoryWindow;
class InfoFacade;
class MessageWindow;
class CheckAuthInfoReply;
class GetAllMasterReply;

// The client's hub: a hidden window that owns the connection to the information server, logs in, takes the
// masters, dispatches every incoming message, watches the connection (ping, silence) and the host (liveness),
// keeps the main settings and the shortcut keys, and shuts the client down when anything goes wrong.
// It never becomes visible.
class MainWindow : public QWidget,
                   public HubWindow,
                   public ConnectParent,
                   public MessageWindowParent,
                   public ConfigTarget,
                   public CommonShortCutKeyParent {
    Q_OBJECT
    Q_PROPERTY(QString HostAddress READ HostAddress WRITE SetHostAddress)
    Q_PROPERTY(QString HostPort READ HostPort WRITE SetHostPort)
    Q_PROPERTY(int BackColor MEMBER BackColor_)
    Q_PROPERTY(int Width MEMBER Width_)
    Q_PROPERTY(int Height MEMBER Height_)
    Q_PROPERTY(int Top MEMBER Top_)
    Q_PROPERTY(int Left MEMBER Left_)
    Q_PROPERTY(QString TileLeft READ TileLeft WRITE SetTileLeft)
    Q_PROPERTY(QString TileTop READ TileTop WRITE SetTileTop)
    Q_PROPERTY(QString TileRight READ TileRight WRITE SetTileRight)
    Q_PROPERTY(QString TileBottom READ TileBottom WRITE SetTileBottom)
    Q_PROPERTY(QString ShowDailys MEMBER ShowDailys_)
    Q_PROPERTY(QString ShowCandles MEMBER ShowCandles_)
    Q_PROPERTY(QString ShowOneDays MEMBER ShowOneDays_)
    Q_PROPERTY(QString ShowInheritances MEMBER ShowInheritances_)
    Q_PROPERTY(QString ShowItas MEMBER ShowItas_)
    Q_PROPERTY(QString ShowItaSCOs MEMBER ShowItaSCOs_)
    Q_PROPERTY(QString ShowNedans MEMBER ShowNedans_)
    Q_PROPERTY(QString ShowFxDailys MEMBER ShowFxDailys_)
    Q_PROPERTY(QString ShowFxCandles MEMBER ShowFxCandles_)
    Q_PROPERTY(QString ShowFxOneDays MEMBER ShowFxOneDays_)
    Q_PROPERTY(QString ShowFxInheritances MEMBER ShowFxInheritances_)
    Q_PROPERTY(QString ShowFxNedans MEMBER ShowFxNedans_)
    Q_PROPERTY(bool ShowFavNedan MEMBER ShowFavNedan_)
    Q_PROPERTY(QString ProcessMode MEMBER ProcessMode_)
    Q_PROPERTY(QString ErrorHtml MEMBER ErrorHtml_)
    Q_PROPERTY(QString FavNedanWindowSpreadFontName MEMBER FavNedanWindowSpreadFontName_)
    Q_PROPERTY(QString FavNedanWindowSpreadFontSize MEMBER FavNedanWindowSpreadFontSize_)

public:
    static constexpr int32_t PingInterval = 5000;
    static constexpr int32_t CheckInterval = 1000;
    static constexpr int32_t AliveInterval = 1000;
    static constexpr int64_t SilenceLimit = 120000;
    static constexpr int32_t ConnectionRefused = 10061;
    static constexpr int32_t StateConnected = 7;
    static const QString DefaultHostAddress;   // "localhost"
    static const QString DefaultHostPort;      // "11752"

    // A monotonic clock in milliseconds; the silence check reads it.
    using Clock = std::function<int64_t()>;

    MainWindow();
    ~MainWindow() override;

    InfoFacade* Facade() const;
    void SetFacade(InfoFacade* facade);
    const QString& CustCD() const { return custCD_; }
    void SetCustCD(const QString& value) { custCD_ = value; }
    const QString& AuthCD() const { return authCD_; }
    void SetAuthCD(const QString& value) { authCD_ = value; }

    // The window's load: settings, liveness timer, connect window (which starts the connection).
    void Load();
    // The window's unload: lists of windows, child windows, settings, timers, socket. Runs once.
    void Unload();
    bool IsLoaded() const { return loaded_; }
    // True once Ready has run for this connection.
    bool IsReady() const { return readyRan_; }

    // ConnectParent
    void ConnectStart() override;
    void StartUp() override;

    void CheckAuth(const QString& custCD, const QString& authCD);
    // Sends a message; a failed send ends the client and is not passed on.
    void SendInfoData(const std::shared_ptr<brindle::StandardData>& message);

    // HubWindow
    void EndApplicationWithError(const QString& message) override;

    void ShowMessageWindow(const QString& message, const QString& caption = {});
    void LockMainWindow() { ++lockCount_; }
    void UnlockMainWindow() override { --lockCount_; }
    bool IsLockMainWindow() const { return lockCount_ > 0; }
    int32_t LockCount() const { return lockCount_; }

    void UpdateInfoPongTime();
    void PingInfoStart();
    void PingInfoStop();
    void CheckPongInfoStart();
    void CheckPongInfoStop();
    void LoadConnectWindow();
    void DebugAppend(const QString& text);
    void SendInfoLoadEnd();

    // The handler of every message the connection cuts; null for a frame the parser rejected.
    void conInfo_DataArrival(const std::shared_ptr<brindle::StandardData>& objData);
    void SetFxPreCondition(int32_t FxStartTime);
    void Ready();
    void UnloadChildForms();
    void UnloadChildForm(QPointer<QWidget>& window);

    // Settings (section "MainWindow").
    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;
    QString HostAddress() const;
    void SetHostAddress(const QString& value);
    QString HostPort() const;
    void SetHostPort(const QString& value);
    QString TileLeft() const { return QString::number(tile_[0]); }
    void SetTileLeft(const QString& value) { tile_[0] = TileValue(value); }
    QString TileTop() const { return QString::number(tile_[1]); }
    void SetTileTop(const QString& value) { tile_[1] = TileValue(value); }
    QString TileRight() const { return QString::number(tile_[2]); }
    void SetTileRight(const QString& value) { tile_[2] = TileValue(value); }
    QString TileBottom() const { return QString::number(tile_[3]); }
    void SetTileBottom(const QString& value) { tile_[3] = TileValue(value); }
    void SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize);
    QString GetFavNedanWindowSpreadFont() const { return FavNedanWindowSpreadFontSize_; }
    void SetFunctionKey(int32_t KeyUri, int32_t KeyKai, int32_t KeyZen, int32_t KeyReLoad, int32_t KeyShnLoad);

    // CommonShortCutKeyParent
    int32_t GetItaKeyUri() override { return itaKeyUri_; }
    int32_t GetItaKeyKai() override { return itaKeyKai_; }
    int32_t GetItaKeyZen() override { return itaKeyZen_; }
    int32_t GetReLoadKey() override { return reLoadKey_; }
    int32_t GetShnLoadKey() override { return shnLoadKey_; }
    bool UseFunctionKey() override { return useFunctionKey_; }

    // Window families add their rows here.
    MessageDispatcher& Dispatcher() { return dispatcher_; }
    brindle::TcpControl& Connection() { return conInfo; }
    ConfigUtil& Settings() { return *config_; }
    ConnectWindow* ConnectionWindow() const;
    QTimer& PingTimer() { return tmrInfoPing; }
    QTimer& CheckTimer() { return tmrInfoCheck; }
    QTimer& AliveTimer() { return checkAlive; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

private:
    void AddDispatchRows();
    void ConnectSocketEvents();
    void OnCheckAuthInfoReply(const CheckAuthInfoReply& reply);
    void OnGetAllMasterReply(const GetAllMasterReply& reply);
    void OnSocketError(int32_t number, const QString& description);
    void tmrInfoPing_Timer();
    void tmrInfoCheck_Timer();
    void checkAlive_Timer();
    void KeepOnScreen();
    static int32_t TileValue(const QString& value);

    brindle::TcpControl conInfo;
    QTimer tmrInfoPing;
    QTimer tmrInfoCheck;
    QTimer checkAlive;

    QPointer<InfoFacade> facade_;
    QString custCD_;
    QString authCD_;
    std::unique_ptr<ConfigUtil> config_;
    MessageDispatcher dispatcher_;
    Clock clock_;
    int64_t infoPongTime_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    bool loginAccepted_ = false;
    bool readyRan_ = false;
    int32_t lockCount_ = 0;

    // Single windows. The objects stay until the main window goes: an unload may run inside one of their
    // own handlers.
    QPointer<QWidget> connectWindow_;
    QPointer<QWidget> historyWindow_;
    QPointer<MessageWindow> messageWindow_;
    std::vector<std::unique_ptr<QWidget>> ownedWindows_;

    int32_t BackColor_ = int32_t(0x8000000F);
    int32_t Width_ = 5610;
    int32_t Height_ = 4740;
    int32_t Top_ = 450;
    int32_t Left_ = 60;
    int32_t tile_[4] = {0, 0, 0, 0};
    QString ShowDailys_;
    QString ShowCandles_;
    QString ShowOneDays_;
    QString ShowInheritances_;
    QString ShowItas_;
    QString ShowItaSCOs_;
    QString ShowNedans_;
    QString ShowFxDailys_;
    QString ShowFxCandles_;
    QString ShowFxOneDays_;
    QString ShowFxInheritances_;
    QString ShowFxNedans_;
    bool ShowFavNedan_ = false;
    QString ProcessMode_;
    QString ErrorHtml_;
    QString FavNedanWindowSpreadFontName_;
    QString FavNedanWindowSpreadFontSize_;

    int32_t itaKeyUri_ = 0;
    int32_t itaKeyKai_ = 0;
    int32_t itaKeyZen_ = 0;
    int32_t reLoadKey_ = 0;
    int32_t shnLoadKey_ = 0;
    bool useFunctionKey_ = false;
};

} // namespace larkspan
