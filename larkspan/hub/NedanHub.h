#pragma once

#include "larkspan/boards/NedanClient.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/hub/PriceSubscription.h"
#include "larkspan/hub/WindowRegistry.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/NedanData.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace larkspan {

class MainWindowSettings;
class MessageDispatcher;
class NedanWindow;
class RegetNedanShnMasterReply;

using NedanSubscription = PriceSubscription<NedanData, GetNedan, EndGetNedanRequest, NedanClient,
                                            &NedanClient::ShowNedanDataFromCache>;

// The price boards' side of the hub: the registry of the exchange boards and their opener, the shared
// subscriptions with the latest push of every contract, the board's parent operations and the dispatcher
// rows of the price-board pushes.
class NedanHub : public QObject, public NedanParent {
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

    // Reopens the boards of the saved list, in its order.
    void Reopen(const QString& ShowNedans);
    // Closes every board; the list of the boards that were open, in the order they were opened.
    QString UnloadWindows(const std::function<void(QWidget*)>& unload);

    void SetNedanPool(const std::shared_ptr<NedanData>& data) { subscriptions_.Store(data); }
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

    const NedanSubscription& NedanSubscriptions() const { return subscriptions_; }

private:
    void LoadFailed(NedanWindow* window, const QString& key, const platform::NumberedError& error);

    MainWindowSettings& settings_;
    MessageShower showMessage_;
    Links links_;
    NedanSubscription subscriptions_;
    WindowRegistry<NedanWindow> nedanWindows_;
};

} // namespace larkspan
