/*
 * Keeps the Nedan and FxNedan boards and the favourites board. The boards live in registries keyed
 * by ToriCD+ShiCD+ShnCD. Boards are opened on request, from master records or from saved lists,
 * and unloaded into saved lists. AddDispatchRows connects a dispatcher, so that pushed NedanData
 * and FxNedanData pass through the subscription sets to the matching boards, and master replies
 * refresh the open boards. Each subscription set is built with the sender and its own three names.
 * Order lines and other windows are reached through the optional links_ callbacks, and every call
 * checks that the callback is set.
 */
#include "larkspan/hub/NedanHub.h"

#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/MessageKey.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "platform/core/NestedLoop.h"

namespace larkspan {

namespace {

void BringForward(QWidget* window)
{
    // Clearing the window state restores a minimised or maximised board before it is raised and
    // activated.
    window->setWindowState(Qt::WindowNoState);
    window->raise();
    window->activateWindow();
}

void Show(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Copies of the registry's windows that notice a window deleted while another one unloads.
template <typename Window>
QList<QPointer<Window>> Guarded(const QList<Window*>& windows)
{
    // Each QPointer turns null if its window is deleted, so callers skip windows that are already
    // gone.
    QList<QPointer<Window>> guarded;
    for (Window* window : windows)
        guarded.push_back(window);
    return guarded;
}

} // namespace

NedanHub::NedanHub(MainWindowSettings& settings, Sender send, MessageShower showMessage)
    : settings_(settings),
      showMessage_(std::move(showMessage)),
      subscriptions_(send, {"NedanParent_GetNedan", "NedanParent_EndGetNedan", "SetNedanPool"}),
      fxSubscriptions_(send, {"FxNedanParent_GetFxNedan", "FxNedanParent_EndGetFxNedan", "SetFxNedanPool"})
{
}

NedanHub::~NedanHub()
{
    // Only the registered boards are deleted here; favNedanWindow_ is a unique_ptr and frees
    // itself.
    for (NedanWindow* window : nedanWindows_.Windows())
        delete window;
    for (FxNedanWindow* window : fxNedanWindows_.Windows())
        delete window;
}

// The push's key is made once and looked up once: the subscription's key is the contract, and the board of
// its product is noted beside the contract's latest push until the registry changes. The boards are given
// the pushed object (they read it and keep nothing), held here: a board's handler may let events run, and a
// push stored meanwhile replaces or evicts the cache's entry. A malformed push goes nowhere.
template <typename Subscription, typename Window, typename Data, typename Then>
void NedanHub::Deliver(Subscription& subscriptions, const WindowRegistry<Window>& boards,
                       const MessageDispatcher::MessagePtr& message,
                       void (Window::*show)(const std::shared_ptr<Data>&, const MessageKey&), Then then)
{
    // The static_cast relies on the dispatcher calling this only with the row's own class.
    const Data& data = static_cast<const Data&>(*message);
    if (subscriptions.IsMalformed(data))
        return;
    const MessageKey key(data);
    const std::shared_ptr<Data> typed = std::static_pointer_cast<Data>(message);
    typename WindowRegistry<Window>::NotedFind unkept;
    // Store returns null when the push is not kept. In that case a local NotedFind serves this one
    // delivery.
    typename Subscription::Latest* latest = subscriptions.Store(key, typed);
    auto& noted = latest ? latest->noted : unkept;
    // The board is found by the key's product through the noted find, and only a loaded board
    // counts. The show handler receives the shared pointer held in typed, so the push outlives any
    // cache eviction during the handler.
    MessageDispatcher::Plain([&](const Data&) { return boards.FindFolded(key.Product(), noted); },
                             [&](Window& board, const Data&) { (board.*show)(typed, key); })(data);
    // The follow-up runs whether or not a product board was found.
    then(typed, key);
}

void NedanHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    // The NedanData row takes the message pointer as well, so Deliver can keep the push alive. The
    // favourites board gets the push after the product board does.
    dispatcher.Add<NedanData>([this](const NedanData&, const MessageDispatcher::MessagePtr& message) {
        Deliver(subscriptions_, nedanWindows_, message, &NedanWindow::ShowNedanData,
                [this](const std::shared_ptr<NedanData>& typed, const MessageKey& key) {
                    // The favourites board is found without a search, so it needs no guarded find.
                    if (FavNedanWindow* board = favNedanWindow_.get(); MessageDispatcher::IsOpen(board))
                        board->ShowNedanData(typed, key);
                });
    });
    dispatcher.Add<FxNedanData>([this](const FxNedanData&, const MessageDispatcher::MessagePtr& message) {
        // FX pushes have no favourites step, so the follow-up does nothing.
        Deliver(fxSubscriptions_, fxNedanWindows_, message, &FxNedanWindow::ShowFxNedanData,
                [](const std::shared_ptr<FxNedanData>&, const MessageKey&) {});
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
    // The key is the plain concatenation, so ToriCD "T", ShiCD "S" and ShnCD "123" give "TS123". A
    // board already open under that key is brought forward rather than opened twice.
    if (NedanWindow* open = nedanWindows_.Find(key)) {
        BringForward(open);
        return;
    }
    // The refusal check applies only to new boards, not to bringing an open one forward.
    if (WindowOpening::Refused())
        return;
    auto* window = new NedanWindow();
    window->SetParent(this, &settings_);
    // The board is registered before Load, so lookups made while it loads find it. On failure,
    // LoadFailed removes it again.
    nedanWindows_.Add(key, window);
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->ShnMei = ShnMei;
    window->Gens = Gens;
    // Load yields an error on failure and nothing on success.
    if (const auto failure = window->Load())
        LoadFailed(window, nedanWindows_, key, *failure);
    else
        Show(window);
}

template <typename Window, typename Registry>
void NedanHub::LoadFailed(Window* window, Registry& registry, const QString& key, const platform::NumberedError& error)
{
    // The failed board is discarded and unregistered first, and only then scheduled for deferred
    // deletion, so nothing can find it afterwards. The failure text is shown when a message shower
    // was given.
    window->Discard();
    registry.Remove(key);
    platform::NestedLoop::DeleteLater(window);
    if (showMessage_)
        showMessage_(MessageDispatcher::FailureText(error));
}

FxNedanWindow* NedanHub::GetFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) const
{
    return fxNedanWindows_.Find(ToriCD + ShiCD + ShnCD);
}

void NedanHub::AppendFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "AppendFxNedanWindow");
    const QString key = ToriCD + ShiCD + ShnCD;
    if (FxNedanWindow* open = fxNedanWindows_.Find(key)) {
        BringForward(open);
        return;
    }
    if (WindowOpening::Refused())
        return;
    auto* window = new FxNedanWindow();
    window->SetParent(this, &settings_);
    fxNedanWindows_.Add(key, window);
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->ShnMei = ShnMei;
    if (const auto failure = window->Load())
        LoadFailed(window, fxNedanWindows_, key, *failure);
    else
        Show(window);
}

void NedanHub::AppendFxNedanWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    // Without a master set or a non-null record for the key, nothing opens.
    const auto masters = MasterPool::Current().GetFxNedanMasters();
    if (!masters)
        return;
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    if (!record || !*record)
        return;
    AppendFxNedanWindow(ToriCD, ShiCD, ShnCD, (*record)->ShnMei());
}

void NedanHub::AppendNedanWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    const auto masters = MasterPool::Current().GetNedanMasters();
    if (!masters)
        return;
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    if (!record || !*record)
        return;
    // The contract months are joined with commas, so {"A","B"} becomes "A,B".
    AppendNedanWindow(ToriCD, ShiCD, ShnCD, (*record)->ShnMei(), (*record)->Gens().join(u','));
}

bool NedanHub::LoadFavNedanWindow()
{
    TraceGuard trace("MainWindow", "LoadFavNedanWindow");
    // A loaded board is just shown. An unloaded one reuses the existing object, so the UserClosed
    // connection is made only once.
    if (favNedanWindow_ && favNedanWindow_->IsLoaded()) {
        Show(favNedanWindow_.get());
        return true;
    }
    if (WindowOpening::Refused())
        return false;
    if (!favNedanWindow_) {
        favNedanWindow_ = std::make_unique<FavNedanWindow>();
        favNedanWindow_->SetParent(this, &settings_);
        // When the user closes the board, ShowFavNedan is cleared, and SetShowFavNedan writes that
        // change to the file at once.
        connect(favNedanWindow_.get(), &FavNedanWindow::UserClosed, this,
                [this] { settings_.SetShowFavNedan(false); });
    }
    FavNedanWindow* board = favNedanWindow_.get();
    // A board whose start-up failed is unloaded again, so the next request loads it afresh.
    if (const auto failure = board->Load()) {
        board->Discard();
        if (showMessage_)
            showMessage_(MessageDispatcher::FailureText(*failure));
        // The failed board stays as an object and is not shown.
        return false;
    }
    Show(board);
    return true;
}

bool NedanHub::AppendFavNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                              const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "AppendFavNedan");
    if (!LoadFavNedanWindow())
        return false;
    // AddNedan returning false is taken as the list being full, and the message states
    // FavNedanList::Limit.
    if (favNedanWindow_->AddNedan(ToriCD, ShiCD, ShnCD, Gen, ShnMei))
        return true;
    if (showMessage_)
        showMessage_(QStringLiteral("お気に入り値段表に追加できるお気に入りは%1件までです。").arg(FavNedanList::Limit));
    return false;
}

void NedanHub::SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize)
{
    if (favNedanWindow_)
        favNedanWindow_->SetSpreadFont(FontName, FontSize);
}

void NedanHub::ReopenFavNedanWindow()
{
    // The flag is read through the Qt property ShowFavNedan, that is, the value loaded from the
    // section.
    if (settings_.property("ShowFavNedan").toBool())
        LoadFavNedanWindow();
}

void NedanHub::ReopenNedanWindows(const QString& ShowNedans)
{
    // Each entry carries three codes. Reopening goes through the master lookup, so products
    // missing from the masters are skipped.
    for (const QStringList& codes : OpenWindowList::Entries(ShowNedans, 3))
        AppendNedanWindowByKey(codes[0], codes[1], codes[2]);
}

void NedanHub::ReopenFxNedanWindows(const QString& ShowFxNedans)
{
    for (const QStringList& codes : OpenWindowList::Entries(ShowFxNedans, 3))
        AppendFxNedanWindowByKey(codes[0], codes[1], codes[2]);
}

QString NedanHub::UnloadWindows(const std::function<void(QWidget*)>& unload)
{
    // Each unload lets pending events run, which may delete a board that closed meanwhile.
    QString list;
    for (const QPointer<NedanWindow>& window : Guarded(nedanWindows_.Windows())) {
        if (!window)
            continue;
        // The entry is appended before unload runs, so the board is listed even if the unload
        // deletes it.
        list = OpenWindowList::Append(list, {window->ToriCD, window->ShiCD, window->ShnCD});
        unload(window);
    }
    return list;
}

QString NedanHub::UnloadFxWindows(const std::function<void(QWidget*)>& unload)
{
    QString list;
    for (const QPointer<FxNedanWindow>& window : Guarded(fxNedanWindows_.Windows())) {
        if (!window)
            continue;
        list = OpenWindowList::Append(list, {window->ToriCD, window->ShiCD, window->ShnCD});
        unload(window);
    }
    return list;
}

void NedanHub::RefreshBoards(const RegetNedanShnMasterReply& reply)
{
    // The reply is stored in the pool first, so boards opened by key afterwards see the new
    // masters.
    MasterPool::Current().StoreReply(reply);
    for (const auto& record : reply.NedanShnMasterDatas()) {
        if (!record)
            continue;
        NedanWindow* board = nullptr;
        {
            TolerantBlock block;
            // A failing lookup inside the TolerantBlock leaves board null, and that record is
            // skipped.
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
    nedanWindows_.Tile(TileRect());
}

GdiRect NedanHub::TileRect() const
{
    // The tile edges are read back from the settings' text properties, which hold whole numbers.
    return GdiRect{settings_.TileLeft().toInt(), settings_.TileTop().toInt(), settings_.TileRight().toInt(),
                   settings_.TileBottom().toInt()};
}

void NedanHub::GetNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                        NedanClient& Client)
{
    // A subscription is keyed by all four parts; the FX calls pass an empty Gen.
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
        // The board leaves the registry at once, so later finds miss it, and it is deleted later.
        nedanWindows_.Remove(key);
        platform::NestedLoop::DeleteLater(window);
    }
}

bool NedanHub::SendNariyukiFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, const QString& B2Kbn)
{
    // Returns false when no order-line callback is set. The parts are joined with colons, for
    // example "T:S:123:G:1".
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
    TraceGuard trace("MainWindow", "NedanParent_AppendItaWindow");
    if (links_.appendItaWindow)
        links_.appendItaWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void NedanHub::AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen)
{
    TraceGuard trace("MainWindow", "NedanParent_AppendDailyChartWindow");
    if (links_.appendDailyChartWindow)
        links_.appendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void NedanHub::LoadNedanShnMasterWindow()
{
    TraceGuard trace("MainWindow", "NedanParent_LoadNedanShnMasterWindow");
    if (links_.loadNedanShnMasterWindow)
        links_.loadNedanShnMasterWindow();
}

void NedanHub::LoadFavNedanShnMasterWindow()
{
    TraceGuard trace("MainWindow", "NedanParent_LoadFavNedanShnMasterWindow");
    if (links_.loadFavNedanShnMasterWindow)
        links_.loadFavNedanShnMasterWindow();
}

void NedanHub::GetFavNedanWindowSpreadFont(QString&, QString& FontSize)
{
    TraceGuard trace("MainWindow", "NedanParent_GetFavNedanWindowSpreadFont");
    // Only the size is filled in; the font name argument is left untouched.
    FontSize = settings_.GetFavNedanWindowSpreadFont();
}

// ---- FxNedanParent ------------------------------------------------------------------------------------

void NedanHub::TileFxNedanWindow()
{
    TraceGuard trace("MainWindow", "FxNedanParent_TileFxNedanWindow");
    fxNedanWindows_.Tile(TileRect());
}

void NedanHub::GetFxNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, FxNedanClient& Client)
{
    fxSubscriptions_.Get(ToriCD, ShiCD, ShnCD, QString(), Client);
}

void NedanHub::EndGetFxNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, FxNedanClient&)
{
    fxSubscriptions_.End(ToriCD, ShiCD, ShnCD, QString());
}

void NedanHub::RemoveFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxNedanParent_RemoveFxNedanWindow");
    const QString key = ToriCD + ShiCD + ShnCD;
    if (FxNedanWindow* window = fxNedanWindows_.Find(key)) {
        fxNedanWindows_.Remove(key);
        platform::NestedLoop::DeleteLater(window);
    }
}

void NedanHub::AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxNedanParent_AppendFxDailyChartWindow");
    if (links_.appendFxDailyChartWindow)
        links_.appendFxDailyChartWindow(ToriCD, ShiCD, ShnCD);
}

// The FX boards open the exchange chooser, which lists the FX products too.
void NedanHub::LoadFxNedanShnMasterWindow()
{
    TraceGuard trace("MainWindow", "FxNedanParent_LoadFxNedanShnMasterWindow");
    if (links_.loadNedanShnMasterWindow)
        links_.loadNedanShnMasterWindow();
}

} // namespace larkspan
