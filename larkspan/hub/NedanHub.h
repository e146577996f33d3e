#pragma once

#include "larkspan/boards/FxNedanClient.h"
#include "larkspan/boards/FxNedanParent.h"
#include "larkspan/boards/NedanClient.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/hub/PriceSubscription.h"
#include "larkspan/hub/WindowRegistry.h"
#include "larkspan/messages/boards/EndGetFxNedanRequest.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/NedanData.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace larkspan {

class FavNedanWindow;
class FxNedanWindow;
class MainWindowSettings;
class MessageDispatcher;
class NedanWindow;
class RegetNedanShnMasterReply;

// Each key's latest push notes the board of its product.
using NedanSubscription = PriceSubscription<NedanData, GetNedan, EndGetNedanRequest, NedanClient,
                                            &NedanClient::ShowNedanDataFromCache,
                                            WindowRegistry<NedanWindow>::NotedFind>;
using FxNedanSubscription = PriceSubscription<FxNedanData, GetFxNedan, EndGetFxNedanRequest, FxNedanClient,
                                              &FxNedanClient::ShowFxNedanDataFromCache,
                                              WindowRegistry<FxNedanWindow>::NotedFind>;

// The price boards' side of the hub: the registries of the exchange and FX boards and their openers, the
// shared subscriptions with the latest push of every contract, the boards' parent operations and the
// dispatcher rows of the price-board pushes.
class NedanHub : public QObject, public NedanParent, public FxNedanParent {
    Q_OBJECT
public:
    using Sender = std::function<void(const std::shared_ptr<brindle::StandardData>&)>;
    using MessageShower = std::function<void(const QString& message)>;
    using ContractAction = std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen)>;
    // What the boards open of other window families and hand on to the host, wired by the main window as
    // those families come; an unset link does nothing (an order returns false).
    struct Links {
        ContractAction appendItaWindow;
        ContractAction appendDailyChartWindow;
        std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)> appendFxDailyChartWindow;
        std::function<void()> loadNedanShnMasterWindow;
        std::function<void()> loadFavNedanShnMasterWindow;
        std::function<bool(const QString& line)> sendOrderLine;
    };

    NedanHub(MainWindowSettings& settings, Sender send, MessageShower showMessage);
    ~NedanHub() override;

    void SetLinks(Links links) { links_ = std::move(links); }
    void AddDispatchRows(MessageDispatcher& dispatcher);

    // Openers.
    void AppendNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                           const QString& ShnMei, const QString& Gens);
    // The same with the name and months of the product's master; nothing for a product not listed.
    void AppendNedanWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD);
    NedanWindow* GetNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) const;

    void AppendFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                             const QString& ShnMei);
    // The same with the name of the product's FX master; nothing for a product not listed.
    void AppendFxNedanWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD);
    FxNedanWindow* GetFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) const;

    // The one favourites board: made on the first request, loaded, brought forward and shown. False when its
    // start-up failed: the board is unloaded again and the message window says why.
    bool LoadFavNedanWindow();
    // Opens the favourites board and adds the contract; a full board leaves the list as it is and the
    // message window says why. False when the contract was refused.
    bool AppendFavNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                        const QString& ShnMei);
    FavNedanWindow* GetFavNedanWindow() const { return favNedanWindow_.get(); }
    // Passes the host's font size to the favourites board when there is one, loaded or not.
    void SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize);

    // Reopens the favourites board when it was open at the last end.
    void ReopenFavNedanWindow();
    // Reopens the boards of a saved list, in its order.
    void ReopenNedanWindows(const QString& ShowNedans);
    void ReopenFxNedanWindows(const QString& ShowFxNedans);
    // Closes every board of a kind; the list of the boards that were open, in the order they were opened.
    QString UnloadWindows(const std::function<void(QWidget*)>& unload);
    QString UnloadFxWindows(const std::function<void(QWidget*)>& unload);

    void SetNedanPool(const std::shared_ptr<NedanData>& data) { subscriptions_.Store(data); }
    void SetFxNedanPool(const std::shared_ptr<FxNedanData>& data) { fxSubscriptions_.Store(data); }
    void RefreshBoards(const RegetNedanShnMasterReply& reply);

    // NedanParent
    void TileNedanWindow() override;
    void GetNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                  NedanClient& Client) override;
    void EndGetNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                     NedanClient& Client) override;
    void RemoveNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                           const QString& Gens) override;
    bool SendNariyukiFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, const QString& B2Kbn) override;
    bool SendSashineFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                              const QString& Gen, const QString& B2Kbn, const QString& Nedan) override;
    void AppendItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                         const QString& Gen) override;
    void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen) override;
    void LoadNedanShnMasterWindow() override;
    void LoadFavNedanShnMasterWindow() override;
    void GetFavNedanWindowSpreadFont(QString& FontName, QString& FontSize) override;

    // FxNedanParent
    void TileFxNedanWindow() override;
    void GetFxNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, FxNedanClient& Client) override;
    void EndGetFxNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                       FxNedanClient& Client) override;
    void RemoveFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void LoadFxNedanShnMasterWindow() override;

    const NedanSubscription& NedanSubscriptions() const { return subscriptions_; }
    const FxNedanSubscription& FxNedanSubscriptions() const { return fxSubscriptions_; }

private:
    // Keeps a price push as its contract's latest, shows it on the open board of its product and then
    // hands it, with its key, to `then`.
    template <typename Subscription, typename Window, typename Data, typename Then>
    static void Deliver(Subscription& subscriptions, const WindowRegistry<Window>& boards,
                        const std::shared_ptr<brindle::StandardData>& message,
                        void (Window::*show)(const std::shared_ptr<Data>&, const MessageKey&), Then then);
    // A board whose start-up failed is closed and forgotten, so that the next request opens it afresh; the
    // message window says why, and the client goes on.
    template <typename Window, typename Registry>
    void LoadFailed(Window* window, Registry& registry, const QString& key, const platform::NumberedError& error);
    GdiRect TileRect() const;

    MainWindowSettings& settings_;
    MessageShower showMessage_;
    Links links_;
    NedanSubscription subscriptions_;
    FxNedanSubscription fxSubscriptions_;
    WindowRegistry<NedanWindow> nedanWindows_;
    WindowRegistry<FxNedanWindow> fxNedanWindows_;
    std::unique_ptr<FavNedanWindow> favNedanWindow_;
};

} // namespace larkspan
