#include "larkspan/hub/MainWindow.h"

#include "brindle/contract/FastDataCrypter.h"
#include "larkspan/contracts/ConnectionKey.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/ConnectWindow.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/HistoryWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MessageWindow.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/LeadingNumber.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/boards/NedanDataClearNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/messages/masters/GetAllMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <chrono>

namespace larkspan {

const QString MainWindow::DefaultHostAddress = QStringLiteral("localhost");
const QString MainWindow::DefaultHostPort = QStringLiteral("11752");

namespace {

constexpr int32_t TwipsPerPixel = 15;

// Kept for the process: a main window loaded later starts from the values the last one held.
QString& HostAddressValue()
{
    static QString value = MainWindow::DefaultHostAddress;
    return value;
}

QString& HostPortValue()
{
    static QString value = MainWindow::DefaultHostPort;
    return value;
}

const QString& NotConnectedText()
{
    static const QString text = QStringLiteral("情報サーバーに接続できませんでした。終了します。");
    return text;
}

int32_t ToLong(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= double(std::numeric_limits<int32_t>::min()) && rounded <= double(std::numeric_limits<int32_t>::max())))
        throw platform::NumberedError::Overflow();
    return int32_t(rounded);
}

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
    if (auto* connect = qobject_cast<ConnectWindow*>(window))
        connect->Unload();
    else if (auto* history = qobject_cast<HistoryWindow*>(window))
        history->Unload();
    else if (auto* message = qobject_cast<MessageWindow*>(window))
        message->Unload();
    else
        window->close();
}

} // namespace

MainWindow::MainWindow()
{
    TraceGuard trace("MainWindow", "MDIForm_Initialize");
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(Common::ApplicationTitle());
    config_ = std::make_unique<ConfigUtil>();
    // Whole milliseconds of a monotonic clock (the GuiLogic stamps carry four decimal places).
    clock_ = [] { return std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count(); };

    tmrInfoPing.setInterval(0);
    tmrInfoCheck.setInterval(0);
    checkAlive.setInterval(AliveInterval);
    connect(&tmrInfoPing, &QTimer::timeout, this, [this] {
        EventBoundary::Run("MainWindow", "tmrInfoPing_Timer", [this] { tmrInfoPing_Timer(); });
    });
    connect(&tmrInfoCheck, &QTimer::timeout, this, [this] {
        EventBoundary::Run("MainWindow", "tmrInfoCheck_Timer", [this] { tmrInfoCheck_Timer(); });
    });
    connect(&checkAlive, &QTimer::timeout, this, [this] { checkAlive_Timer(); });
    ConnectSocketEvents();
    AddDispatchRows();
}

MainWindow::~MainWindow()
{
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

void MainWindow::ConnectSocketEvents()
{
    connect(&conInfo, &brindle::TcpControl::SocketConnected, this, [this] {
        EventBoundary::Run("MainWindow", "conInfo_SocketConnected", [this] {
            if (auto* window = ConnectionWindow(); window && !unloading_)
                window->InfoConnected();
        });
    });
    connect(&conInfo, &brindle::TcpControl::SocketClosed, this, [this] {
        EventBoundary::Run("MainWindow", "conInfo_SocketClosed", [this] {
            EndApplicationWithError(QStringLiteral(" サーバーとの接続が、切断されました。"));
        });
    });
    connect(
        &conInfo, &brindle::TcpControl::SocketError, this,
        [this](int32_t number, QString* description, int32_t, const QString&, const QString&, int32_t, bool*) {
            const QString text = description ? *description : QString();
            EventBoundary::Run("MainWindow", "conInfo_SocketError", [&] { OnSocketError(number, text); });
        },
        Qt::DirectConnection);
    connect(&conInfo, &brindle::TcpControl::DataArrival, this,
            [this](const std::shared_ptr<brindle::StandardData>& objData) { conInfo_DataArrival(objData); },
            Qt::DirectConnection);
}

void MainWindow::AddDispatchRows()
{
    dispatcher_.Add<PongInfo>([](const PongInfo&) {});
    dispatcher_.Add<CheckAuthInfoReply>([this](const CheckAuthInfoReply& reply) { OnCheckAuthInfoReply(reply); });
    dispatcher_.Add<GetAllMasterReply>([this](const GetAllMasterReply& reply) { OnGetAllMasterReply(reply); });
    dispatcher_.Add<NedanDataClearNotify>(
        [this](const NedanDataClearNotify&) { SendInfoData(std::make_shared<RegetNedanShnMaster>()); });
    dispatcher_.Add<CircuitBreakerDataClearNotify>(
        [this](const CircuitBreakerDataClearNotify&) { SendInfoData(std::make_shared<GetCircuitBreakerShnMaster>()); });
    dispatcher_.Add<RegetNedanShnMasterReply>(
        [](const RegetNedanShnMasterReply& reply) { MasterPool::Current().StoreReply(reply); });
    dispatcher_.Add<GetCircuitBreakerShnMasterReply>(
        [](const GetCircuitBreakerShnMasterReply& reply) { MasterPool::Current().StoreReply(reply); });
}

// ---- Life ---------------------------------------------------------------------------------------------

void MainWindow::Load()
{
    // A main window loads once: after its unload it stays unloaded.
    if (loaded_ || unloading_)
        return;
    TraceGuard trace("MainWindow", "MDIForm_Load");
    loaded_ = true;
    LoadedForms::Load(this);
    config_->Load(this);
    KeepOnScreen();
    checkAlive.start();
    LoadConnectWindow();
}

void MainWindow::KeepOnScreen()
{
    int32_t width = 0;
    int32_t height = 0;
    GuiLogic::GetMaximizedSize(width, height);
    if (Left_ < 0 || int64_t(Left_) > int64_t(width) * TwipsPerPixel)
        Left_ = 0;
    if (Top_ < 0 || int64_t(Top_) > int64_t(height) * TwipsPerPixel)
        Top_ = 0;
}

void MainWindow::LoadConnectWindow()
{
    if (!connectWindow_) {
        auto window = std::make_unique<ConnectWindow>();
        window->SetParent(this);
        connectWindow_ = window.get();
        ownedWindows_.push_back(std::move(window));
    }
    ConnectWindow* window = ConnectionWindow();
    window->Load();
    window->show();
    window->raise();
    window->activateWindow();
}

ConnectWindow* MainWindow::ConnectionWindow() const
{
    return qobject_cast<ConnectWindow*>(connectWindow_.data());
}

void MainWindow::Unload()
{
    if (!loaded_ || unloading_)
        return;
    TraceGuard trace("MainWindow", "MDIForm_UnLoad");
    unloading_ = true;
    // Whatever fails on the way, the timers stop, the socket closes and the window leaves the loaded forms.
    struct Finish {
        MainWindow* window;
        ~Finish()
        {
            window->CheckPongInfoStop();
            window->PingInfoStop();
            window->checkAlive.stop();
            TolerantBlock block;
            block.Try([this] { window->conInfo.SocketClose(); });
            window->loaded_ = false;
            LoadedForms::Unload(window);
        }
    } finish{this};
    UnloadChildForms();
    config_->Save(this);
}

void MainWindow::UnloadChildForms()
{
    TraceGuard trace("MainWindow", "UnloadChildForms");
    UnloadChildForm(connectWindow_);
    UnloadChildForm(historyWindow_);
    // The lists of windows to reopen are rebuilt from the registries only once Ready has reopened the saved
    // windows; before that they keep what was loaded, so a failed start does not forget the user's windows.
    // The window families rebuild their own lists here as their registries come.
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
    if (!window)
        return;
    if (IsMinimized(window))
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    QWidget* form = window;
    window = nullptr;
    UnloadForm(form);
    QCoreApplication::processEvents();
}

// ---- Connection ---------------------------------------------------------------------------------------

void MainWindow::ConnectStart()
{
    TraceGuard trace("MainWindow", "ConnectParent_ConnectStart");
    if (unloading_ || !loaded_)
        return;
    conInfo.SetRemoteHost(HostAddress());
    conInfo.SetRemotePort(ToLong(LeadingNumber::Read(HostPort())));
    conInfo.SetVirtual(false);
    conInfo.SetDebugMode(false);
    conInfo.SetDataParser(std::make_shared<InfoDataParser>());

    QString reason;
    const QByteArray key = ConnectionKey::Parse(config_->GetKeyProperty(QStringLiteral("CryptKey"), GetConfigName()), reason);
    if (key.isEmpty()) {
        Common::WriteErrorLog(QStringLiteral("No connection to the information server: ") + reason);
        EndApplicationWithError(NotConnectedText());
        return;
    }
    auto crypter = std::make_shared<brindle::FastDataCrypter>();
    crypter->SetCryptKey(key);
    conInfo.SetDataCrypter(std::move(crypter));

    bool opened = false;
    {
        TolerantBlock block;
        opened = block.Try([this] { conInfo.SocketOpen(); });
    }
    if (!opened)
        EndApplicationWithError(NotConnectedText());
}

void MainWindow::StartUp()
{
    TraceGuard trace("MainWindow", "ConnectParent_StartUp");
    if (unloading_)
        return;
    PingInfoStart();
    CheckPongInfoStart();
    if (ConnectWindow* window = ConnectionWindow()) {
        window->hide();
        window->Unload();
    }
    CheckAuth(custCD_, authCD_);
}

void MainWindow::CheckAuth(const QString& custCD, const QString& authCD)
{
    TraceGuard trace("MainWindow", "CheckAuth");
    auto login = std::make_shared<CheckAuthInfo>();
    login->SetCustCD(custCD);
    login->SetAuthCD(authCD);
    SendInfoData(login);
}

void MainWindow::OnSocketError(int32_t number, const QString& description)
{
    if (number == ConnectionRefused) {
        EndApplicationWithError(NotConnectedText());
        return;
    }
    EndApplicationWithError(QStringLiteral("情報サーバーとの接続にエラーが発生しました。終了します。\r\nエラーコード = ")
                            + QString::number(number) + QStringLiteral(", エラーメッセージ = ") + description);
}

void MainWindow::SendInfoData(const std::shared_ptr<brindle::StandardData>& message)
{
    TraceGuard trace("MainWindow", "SendInfoData");
    bool sent = false;
    {
        TolerantBlock block;
        sent = block.Try([&] { conInfo.SendData(message); });
    }
    if (!sent)
        EndApplicationWithError(QStringLiteral("サーバーとの接続が、切断されました。"));
}

// ---- Timers -------------------------------------------------------------------------------------------

void MainWindow::UpdateInfoPongTime()
{
    infoPongTime_ = clock_();
}

void MainWindow::PingInfoStart()
{
    tmrInfoPing.setInterval(PingInterval);
    tmrInfoPing.start();
}

void MainWindow::PingInfoStop()
{
    tmrInfoPing.stop();
    tmrInfoPing.setInterval(0);
}

void MainWindow::CheckPongInfoStart()
{
    UpdateInfoPongTime();
    tmrInfoCheck.setInterval(CheckInterval);
    tmrInfoCheck.start();
}

void MainWindow::CheckPongInfoStop()
{
    tmrInfoCheck.stop();
    tmrInfoCheck.setInterval(0);
}

void MainWindow::tmrInfoPing_Timer()
{
    if (conInfo.State() != StateConnected)
        return;
    TolerantBlock block;
    block.Try([this] { SendInfoData(std::make_shared<PingInfo>()); });
}

void MainWindow::tmrInfoCheck_Timer()
{
    if (clock_() - infoPongTime_ > SilenceLimit)
        EndApplicationWithError(QStringLiteral("タイムアウトが発生しました。サーバーとの接続が、切断されました。"));
}

void MainWindow::checkAlive_Timer()
{
    if (!facade_)
        return;
    try {
        facade_->RaiseCheckParentAlive();
    } catch (...) {
        Common::HandleError(EventBoundary::ToNumberedError(std::current_exception()));
    }
}

// ---- Shut-down and messages ---------------------------------------------------------------------------

void MainWindow::EndApplicationWithError(const QString& message)
{
    TraceGuard trace("MainWindow", "EndApplicationWithError");
    if (unloading_ || !loaded_)
        return;
    Unload();
    platform::MessageBox::Show(BoxText(message), Common::ApplicationTitle(), platform::MessageBox::Icon::Critical);
}

void MainWindow::ShowMessageWindow(const QString& message, const QString& caption)
{
    TraceGuard trace("MainWindow", "ShowMessageWindow");
    if (unloading_)
        return;
    LockMainWindow();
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

void MainWindow::DebugAppend(const QString& text)
{
    if (auto* history = qobject_cast<HistoryWindow*>(historyWindow_.data()); history && history->IsLoaded())
        history->DebugAppend(text);
}

void MainWindow::SendInfoLoadEnd()
{
    if (facade_ && !unloading_)
        facade_->SendInfoLoadEnd();
}

// ---- Incoming messages --------------------------------------------------------------------------------

void MainWindow::conInfo_DataArrival(const std::shared_ptr<brindle::StandardData>& objData)
{
    // Frames still queued when the client began to end itself reach no window.
    if (unloading_ || !loaded_)
        return;
    EventBoundary::Run("MainWindow", "conInfo_DataArrival", [&] {
        if (!objData)
            return;
        UpdateInfoPongTime();
        dispatcher_.Dispatch(objData);
    });
}

void MainWindow::OnCheckAuthInfoReply(const CheckAuthInfoReply& reply)
{
    if (!reply.Result()) {
        EndApplicationWithError(QStringLiteral("情報サーバーへの認証に失敗しました。"));
        return;
    }
    // The masters are asked for once per connection.
    if (loginAccepted_)
        return;
    loginAccepted_ = true;
    SendInfoData(std::make_shared<GetAllMaster>());
}

void MainWindow::OnGetAllMasterReply(const GetAllMasterReply& reply)
{
    MasterPool::Current().SetMasters(&reply);
    SetFxPreCondition(reply.FxStartTime());
    if (!readyRan_)
        Ready();
}

void MainWindow::SetFxPreCondition(int32_t FxStartTime)
{
    TraceGuard trace("MainWindow", "SetFxPreCondition");
    Common::SetFxDayHours(FxStartTime);
}

void MainWindow::Ready()
{
    TraceGuard trace("MainWindow", "Ready");
    if (unloading_ || readyRan_)
        return;
    readyRan_ = true;
    // The windows of the last run are reopened here by their families (DDE link, favourites, the twelve
    // lists, circuit-breaker notices) as those families come; each may spin a local loop, so check again.
    if (unloading_)
        return;
    SendInfoLoadEnd();
}

// ---- Settings -----------------------------------------------------------------------------------------

QString MainWindow::GetConfigName()
{
    return QStringLiteral("MainWindow");
}

QStringList MainWindow::GetConfigPropertyNames()
{
    QStringList names{QStringLiteral("HostAddress"), QStringLiteral("HostPort"), QStringLiteral("BackColor")};
    if (!windowState().testFlag(Qt::WindowMaximized))
        names << QStringLiteral("Width") << QStringLiteral("Height") << QStringLiteral("Top") << QStringLiteral("Left");
    names << QStringLiteral("TileLeft") << QStringLiteral("TileTop") << QStringLiteral("TileBottom")
          << QStringLiteral("TileRight") << QStringLiteral("ShowDailys") << QStringLiteral("ShowCandles")
          << QStringLiteral("ShowOneDays") << QStringLiteral("ShowInheritances") << QStringLiteral("ShowItas")
          << QStringLiteral("ShowItaSCOs") << QStringLiteral("ShowNedans") << QStringLiteral("ShowFxDailys")
          << QStringLiteral("ShowFxCandles") << QStringLiteral("ShowFxOneDays")
          << QStringLiteral("ShowFxInheritances") << QStringLiteral("ShowFxNedans") << QStringLiteral("ShowFavNedan")
          << QStringLiteral("ProcessMode") << QStringLiteral("ErrorHtml")
          << QStringLiteral("FavNedanWindowSpreadFontName") << QStringLiteral("FavNedanWindowSpreadFontSize");
    return names;
}

QString MainWindow::HostAddress() const
{
    return HostAddressValue();
}

void MainWindow::SetHostAddress(const QString& value)
{
    HostAddressValue() = value.isEmpty() ? DefaultHostAddress : value;
}

QString MainWindow::HostPort() const
{
    return HostPortValue();
}

void MainWindow::SetHostPort(const QString& value)
{
    const double number = LeadingNumber::Read(value);
    HostPortValue() = number == 0 ? DefaultHostPort : QString::number(number, 'g', 15);
}

int32_t MainWindow::TileValue(const QString& value)
{
    return ToLong(LeadingNumber::Read(value));
}

void MainWindow::SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize)
{
    TraceGuard trace("MainWindow", "SetFavNedanWindowSpreadFont");
    Q_UNUSED(FontName);
    FavNedanWindowSpreadFontSize_ = FontSize;
    config_->SaveKeyProperty(FavNedanWindowSpreadFontSize_, QStringLiteral("FavNedanWindowSpreadFontSize"),
                             GetConfigName());
}

void MainWindow::SetFunctionKey(int32_t KeyUri, int32_t KeyKai, int32_t KeyZen, int32_t KeyReLoad, int32_t KeyShnLoad)
{
    TraceGuard trace("MainWindow", "SetFunctionKey");
    itaKeyUri_ = KeyUri;
    itaKeyKai_ = KeyKai;
    itaKeyZen_ = KeyZen;
    reLoadKey_ = KeyReLoad;
    shnLoadKey_ = KeyShnLoad;
    useFunctionKey_ = KeyUri < 124 || KeyKai < 124 || KeyZen < 124 || KeyReLoad < 124 || KeyShnLoad < 124;
    config_->Save(this);
}

} // namespace larkspan
