/*
 * Declares the hub that every order book of the main window calls back into as its ItaParent.
 * Server messages leave through the Sender given at construction, host-bound calls go through a
 * HostRelay typed on OrderBookFacade, and the open books are kept in a BookRegistry of ItaWindow.
 * Links to other window families are set later with SetLinks, and the dispatcher rows are added to
 * a MessageDispatcher passed by reference.
 */
#pragma once

#include "larkspan/hub/BookRegistry.h"
#include "larkspan/hub/HostRelay.h"
#include "larkspan/hub/OrderBookFacade.h"
#include "larkspan/orderbook/ItaParent.h"
#include "larkspan/orderbook/ItaWindow.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace brindle {
// Only named here, since the header needs it just as the element type of the shared pointer in
// Sender.
class StandardData;
}

namespace larkspan {

// These two are forward-declared, as the header uses them only by reference.
class CommonShortCutKeyParent;
class MessageDispatcher;

// The order books of the main window: their registry in opening order, the opener, the relay of their
// subscriptions to the server and of their orders, quantities and watches to the host, the host's pushes
// into them and the dispatcher rows of the snapshots and price-limit replies.
class OrderBookHub : public QObject, public ItaParent {
    Q_OBJECT
public:
    using Sender = std::function<void(const std::shared_ptr<brindle::StandardData>&)>;
    using FacadeSource = std::function<OrderBookFacade*()>;
    using ContractAction = std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen)>;
    // What the books open of other families, wired as those families come; an unset link does nothing.
    struct Links {
        // Takes the four codes of the contract the book shows, in the same order as
        // AppendDailyChartWindow receives them.
        ContractAction appendDailyChartWindow;
        // Takes no arguments, matching LoadItaShnMasterWindow.
        std::function<void()> loadItaShnMasterWindow;
    };

    // keys is held by reference in keys_, so the object passed must outlive the hub; send and
    // facade are taken by value.
    OrderBookHub(CommonShortCutKeyParent& keys, Sender send, FacadeSource facade);
    // Overrides QObject's virtual destructor, so deleting the hub through a QObject pointer runs
    // it.
    ~OrderBookHub() override;

    // Replaces both links at once: a link left empty in the new Links becomes unset again,
    // whatever an earlier call set.
    void SetLinks(Links links) { links_ = std::move(links); }
    // Takes the dispatcher by reference; the rows are added to it, and no dispatcher is kept among
    // the hub's members.
    void AddDispatchRows(MessageDispatcher& dispatcher);

    // The opener: brings an open book of the contract forward, or opens a new one.
    void LoadItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                       const QString& ShnMei);
    // The same with the name of the product's order-book master; nothing for a product not listed.
    void LoadItaWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    // A const lookup by the same four codes that key every book.
    ItaWindow* GetItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                            const QString& Gen) const;
    // Returns the list by value, so the caller's copy does not follow books opened or closed after
    // the call.
    QList<ItaWindow*> Windows() const { return windows_.Windows(); }
    // Reopens the books of the saved list "ShowItas".
    void Reopen(const QString& ShowItas);
    // The saved list of the open books, in opening order; then closes them.
    QString UnloadWindows(const std::function<void(QWidget*)>& unload);

    // The host's pushes.
    void SetItaShnMaisu();
    void SetItaFunctionKeyCaption();
    void ReloadUncontractItaList();
    void UNItaNehabaDataForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    void PaintTimerForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    void SetUncontractListForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& list);

    // ItaParent
    void TileItaWindow() override;
    void GetIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen) override;
    void EndGetIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen) override;
    void RemoveItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                         const QString& Gen) override;
    bool SendNariyukiFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                             const QString& B2Kbn, const QString& Maisu) override;
    bool SendNariyukiFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& Gen, const QString& B2Kbn, const QString& Maisu) override;
    bool SendSashineFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                            const QString& B2Kbn, const QString& Nedan, const QString& Maisu) override;
    bool SendSashineFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                      const QString& Maisu) override;
    bool SendOrderFromItaOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& Gen, const QString& B2Kbn, const QString& pOrderTypeCode,
                                          const QString& pOrderConditionCode, const QString& Maisu) override;
    bool SetItaMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                     const QString& Maisu) override;
    bool SetItaMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                        const QString& Maisu) override;
    void LoadItaShnMasterWindow() override;
    void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen) override;
    // Writes its answer into the out parameter Maisu instead of returning it; GetMaxMaisu does the
    // same.
    void GetMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                  QString& Maisu) override;
    void GetMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                     QString& Maisu) override;
    void WStartUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) override;
    void WEndUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen) override;
    // Unlike most calls here, B2Kbn comes before the four codes; OrderCancel and KobetsuCancel
    // keep that order too.
    void OrderCancelFromButton(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                               const QString& ShnCD, const QString& Gen) override;
    void GetUncontractItaListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen) override;
    bool SendNariyukiFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen, const QString& B2Kbn, const QString& Maisu) override;
    bool SendSashineFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                       const QString& Maisu) override;
    // The only send call here that takes no arguments.
    bool SendSashineFromItaRC() override;
    // Fills the two out parameters UriMai and KaiMai for the Sashine given.
    void GetUIMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                    const QString& Sashine, QString& UriMai, QString& KaiMai) override;
    void OrderCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                     const QString& Gen, const QString& Sashine) override;
    // Takes Sashine plus SashineU and SashineL after the four codes, two more texts than
    // OrderCancel.
    void KobetsuCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                       const QString& Gen, const QString& Sashine, const QString& SashineU,
                       const QString& SashineL) override;
    // Takes the size as two fixed-width 32-bit integers rather than a QSize.
    void SetSizeForItaWindows(int32_t Width, int32_t Height) override;
    // Returns a CheckAnswer and also reports through IsOrder, a reference the caller must supply.
    CheckAnswer CheckOrderEnabled(bool& IsOrder) override;
    void GetItaNehabaData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                          const QString& Gen) override;
    void WStartItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                         const QString& Gen) override;
    void WEndItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                       const QString& Gen) override;

private:
    // Templated on the message type M and keyed by the four codes the public calls use.
    template <typename M>
    void SendKeyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    // Private and const, with the same key as GetItaWindow.
    ItaWindow* LoadedWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                            const QString& Gen) const;

    // A reference, so the hub cannot be rebound to another key parent after construction.
    CommonShortCutKeyParent& keys_;
    // Invoking it while it holds no callable throws std::bad_function_call.
    Sender send_;
    // The host side, typed on OrderBookFacade, the type FacadeSource yields pointers to.
    HostRelay<OrderBookFacade> relay_;
    // Held by value; both fields stay empty until SetLinks.
    Links links_;
    // Declared last, so it is built after, and destroyed before, links_, relay_, send_ and keys_;
    // moving it up changes that order.
    BookRegistry<ItaWindow> windows_;
};

} // namespace larkspan
