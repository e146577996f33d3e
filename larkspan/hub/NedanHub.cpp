#include "larkspan/hub/NedanHub.h"

#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"

namespace larkspan {

namespace {

void BringForward(QWidget* window)
{
    window->setWindowState(Qt::WindowNoState);
    window->raise();
    window->activateWindow();
}

} // namespace

NedanHub::NedanHub(MainWindowSettings& settings, Sender send, MessageShower showMessage)
    : settings_(settings),
      showMessage_(std::move(showMessage)),
      subscriptions_(std::move(send), {"NedanParent_GetNedan", "NedanParent_EndGetNedan", "SetNedanPool"})
{
}

NedanHub::~NedanHub()
{
    for (NedanWindow* window : nedanWindows_.Windows())
        delete window;
}

void NedanHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    dispatcher.Add<NedanData>([this](const NedanData& data, const MessageDispatcher::MessagePtr& message) {
        auto typed = std::static_pointer_cast<NedanData>(message);
        SetNedanPool(typed);
        MessageDispatcher::Plain(
            [this](const NedanData& push) { return GetNedanWindow(push.ToriCD(), push.ShiCD(), push.ShnCD()); },
            [&typed](NedanWindow& board, const NedanData&) { board.ShowNedanData(typed); })(data);
    });
    dispatcher.Add<RegetNedanShnMasterReply>([this](const RegetNedanShnMasterReply& reply) { RefreshBoards(reply); });
}

// ---- Registry and openers -----------------------------------------------------------------------------

NedanWindow* NedanHub::GetNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) const
{
    return nedanWindows_.Find(ToriCD + ShiCD + ShnCD);
}

void NedanHub::AppendNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& ShnMei, const QString& Gens)
{
    TraceGuard trace("MainWindow", "AppendNedanWindow");
    const QString key = ToriCD + ShiCD + ShnCD;
    if (NedanWindow* open = nedanWindows_.Find(key)) {
        BringForward(open);
        return;
    }
    auto* window = new NedanWindow();
    window->SetParent(this, &settings_);
    nedanWindows_.Add(key, window);
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->ShnMei = ShnMei;
    window->Gens = Gens;
    if (const auto failure = window->Load()) {
        LoadFailed(window, key, *failure);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// A board whose start-up failed is closed and forgotten, so that the next request opens it afresh; the
// message window says why, and the client goes on.
void NedanHub::LoadFailed(NedanWindow* window, const QString& key, const platform::NumberedError& error)
{
    window->Discard();
    nedanWindows_.Remove(key);
    window->deleteLater();
    if (showMessage_)
        showMessage_(MessageDispatcher::FailureText(error));
}

void NedanHub::AppendNedanWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    const auto masters = MasterPool::Current().GetNedanMasters();
    if (!masters)
        return;
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    if (!record || !*record)
        return;
    AppendNedanWindow(ToriCD, ShiCD, ShnCD, (*record)->ShnMei(), (*record)->Gens().join(u','));
}

void NedanHub::Reopen(const QString& ShowNedans)
{
    for (const QStringList& codes : OpenWindowList::Entries(ShowNedans, 3))
        AppendNedanWindowByKey(codes[0], codes[1], codes[2]);
}

QString NedanHub::UnloadWindows(const std::function<void(QWidget*)>& unload)
{
    // Each unload lets pending events run, which may delete a board that closed meanwhile.
    QList<QPointer<NedanWindow>> boards;
    for (NedanWindow* window : nedanWindows_.Windows())
        boards.push_back(window);
    QString list;
    for (const QPointer<NedanWindow>& window : boards) {
        if (!window)
            continue;
        list = OpenWindowList::Append(list, {window->ToriCD, window->ShiCD, window->ShnCD});
        unload(window);
    }
    return list;
}

void NedanHub::RefreshBoards(const RegetNedanShnMasterReply& reply)
{
    MasterPool::Current().StoreReply(reply);
    for (const auto& record : reply.NedanShnMasterDatas()) {
        if (!record)
            continue;
        NedanWindow* board = nullptr;
        {
            TolerantBlock block;
            block.Try([&] { board = GetNedanWindow(record->ToriCD(), record->ShiCD(), record->ShnCD()); });
        }
        if (MessageDispatcher::IsOpen(board))
            board->RegetNedanData(record->Gens().join(u','));
    }
}

// ---- NedanParent --------------------------------------------------------------------------------------

void NedanHub::TileNedanWindow()
{
    TraceGuard trace("MainWindow", "NedanParent_TileNedanWindow");
    nedanWindows_.Tile(GdiRect{settings_.TileLeft().toInt(), settings_.TileTop().toInt(), settings_.TileRight().toInt(),
                               settings_.TileBottom().toInt()});
}

void NedanHub::GetNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                        NedanClient& Client)
{
    subscriptions_.Get(ToriCD, ShiCD, ShnCD, Gen, Client);
}

void NedanHub::EndGetNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                           NedanClient&)
{
    subscriptions_.End(ToriCD, ShiCD, ShnCD, Gen);
}

void NedanHub::RemoveNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString&)
{
    TraceGuard trace("MainWindow", "NedanParent_RemoveNedanWindow");
    const QString key = ToriCD + ShiCD + ShnCD;
    if (NedanWindow* window = nedanWindows_.Find(key)) {
        nedanWindows_.Remove(key);
        window->deleteLater();
    }
}

bool NedanHub::SendNariyukiFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, const QString& B2Kbn)
{
    return links_.sendOrderLine && links_.sendOrderLine(QStringList{ToriCD, ShiCD, ShnCD, Gen, B2Kbn}.join(u':'));
}

bool NedanHub::SendSashineFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, const QString& B2Kbn, const QString& Nedan)
{
    return links_.sendOrderLine
           && links_.sendOrderLine(QStringList{ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan}.join(u':'));
}

void NedanHub::AppendItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    if (links_.appendItaWindow)
        links_.appendItaWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void NedanHub::AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen)
{
    if (links_.appendDailyChartWindow)
        links_.appendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void NedanHub::LoadNedanShnMasterWindow()
{
    if (links_.loadNedanShnMasterWindow)
        links_.loadNedanShnMasterWindow();
}

void NedanHub::LoadFavNedanShnMasterWindow()
{
    if (links_.loadFavNedanShnMasterWindow)
        links_.loadFavNedanShnMasterWindow();
}

void NedanHub::GetFavNedanWindowSpreadFont(QString&, QString& FontSize)
{
    FontSize = settings_.GetFavNedanWindowSpreadFont();
}

} // namespace larkspan
