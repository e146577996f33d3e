/*
 * Declares the hub that owns the SCO order book windows of the main window and stands as their
 * ItaSCOParent, so every call a book makes about tiling, subscriptions, orders, quantities,
 * cancels or its own removal lands here. A book is addressed by the five codes ToriCD, ShiCD,
 * ShnCD, SCOCD and Gen that nearly every method takes, and the open books are held in windows_.
 * Outgoing data leaves through the Sender callback, while host-bound events go through relay_ and
 * sharedRelay_, whose targets come from the two source callbacks given to the constructor. The
 * host's pushes enter through the public Set and Paint methods, and links to other window families
 * are set afterwards through SetLinks.
 */
#pragma once

#include "larkspan/hub/BookRegistry.h"
#include "larkspan/hub/HostRelay.h"
#include "larkspan/hub/ScoOrderBookFacade.h"
#include "larkspan/scobook/ItaSCOParent.h"
#include "larkspan/scobook/ItaSCOWindow.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace brindle {
// Only named through the shared_ptr parameter of Sender, so a declaration is enough here.
class StandardData;
}

namespace larkspan {

// Held only by reference in keys_, so the full type is not needed in this header.
class CommonShortCutKeyParent;
// Only passed by reference to AddDispatchRows.
class MessageDispatcher;

// The SCO order books of the main window: their registry in opening order, the opener, the relay of their
// subscriptions to the server and of their orders, quantities and watches to the host, the host's pushes
// into them and the dispatcher row of their data.
class ScoOrderBookHub : public QObject, public ItaSCOParent {
    Q_OBJECT
public:
    using Sender = std::function<void(const std::shared_ptr<brindle::StandardData>&)>;
    // The plain books' facade carries the two events both kinds raise alike.
    using SharedFacadeSource = std::function<HostOrderRelay*()>;
    // What the books open of other families; an unset link does nothing.
    struct Links {
        // A default-constructed std::function is empty, so this stays unset until SetLinks
        // supplies it.
        std::function<void()> loadItaSCOShnMasterWindow;
    };

    // keys_ is a reference member, so the object passed as keys must outlive the hub; the two
    // source callbacks feed the two relays, and send is how data reaches the server.
    ScoOrderBookHub(CommonShortCutKeyParent& keys, Sender send, HostRelay<ScoOrderBookFacade>::Source facade,
                    SharedFacadeSource shared);
    // Defined out of line, where the member types used only by pointer or callback are complete.
    ~ScoOrderBookHub() override;

    // Replaces every link at once; a link left out of the new Links becomes unset.
    void SetLinks(Links links) { links_ = std::move(links); }
    // Registers the hub's rows with the dispatcher, so it must run before messages for the books
    // are dispatched.
    void AddDispatchRows(MessageDispatcher& dispatcher);

    // The opener: brings an open book of the key forward, or opens a new one showing ShnMei.
    void AppendItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                            const QString& Gen, const QString& ShnMei);
    // The same with the short name of the product's SCO master; nothing for a product not listed.
    void AppendItaSCOWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& SCOCD, const QString& Gen);
    // Public lookup by the five codes; LoadedWindow is the private lookup the hub uses for itself.
    ItaSCOWindow* GetItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& SCOCD, const QString& Gen) const;
    QList<ItaSCOWindow*> Windows() const { return windows_.Windows(); }
    // Reopens the books of the saved list "ShowItaSCOs".
    void Reopen(const QString& ShowItaSCOs);
    // The saved list of the open books, in opening order; then closes them.
    QString UnloadWindows(const std::function<void(QWidget*)>& unload);

    // The host's pushes.
    void SetItaSCOShnMaisu();
    // Like SetItaSCOShnMaisu, takes no key, so it concerns the books as a whole rather than one of
    // them.
    void SetItaSCOFunctionKeyCaption();
    // Keyed by the same five codes as the books, so it reaches only the book with that key.
    void PaintTimerForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                             const QString& Gen);
    // list carries the uncontracted orders as one string for the book with this key.
    void SetUncontractListForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen, const QString& list);

    // ItaSCOParent
    void TileItaSCOWindow() override;
    // Called by a book to start receiving its data; EndGetItaSCO is its counterpart.
    void GetItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                   const QString& Gen) override;
    // Stops what GetItaSCO started for the same five codes.
    void EndGetItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                      const QString& Gen) override;
    // Called from a book's unload, so the registry stops holding that book.
    void RemoveItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                            const QString& Gen) override;
    // B2Kbn and Maisu travel as strings, and the bool result goes back to the calling book.
    bool SendNariyukiFromItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                const QString& Maisu) override;
    // Same arguments as SendNariyukiFromItaSCO; only the click that raised it differs.
    bool SendNariyukiFromItaSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                          const QString& Maisu) override;
    // Same arguments again, for the centre click.
    bool SendNariyukiFromItaSCOCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                           const QString& Maisu) override;
    // Adds Nedan, the price, to the arguments the Nariyuki sends take.
    bool SendSashineFromItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& SCOCD, const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                               const QString& Maisu) override;
    // Right-click form of SendSashineFromItaSCO, with the same arguments.
    bool SendSashineFromItaSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                         const QString& Nedan, const QString& Maisu) override;
    // Centre-click form, with the same arguments.
    bool SendSashineFromItaSCOCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                          const QString& Nedan, const QString& Maisu) override;
    // Takes no codes at all, unlike every other send.
    bool SendSashineFromItaSCORC() override;
    // Passes the order type and condition codes through as given, next to the side and quantity.
    bool SendOrderFromItaSCOOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                             const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                                             const QString& Maisu) override;
    // Maisu is a string here and in the getters, as the book passes it.
    bool SetItaSCOMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                        const QString& Gen, const QString& Maisu) override;
    // The upper bound that pairs with SetItaSCOMaisu.
    bool SetItaSCOMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                           const QString& Gen, const QString& Maisu) override;
    // The opening of another window family, which goes through links_ rather than through the hub
    // itself.
    void LoadItaSCOShnMasterWindow() override;
    // Answers through the Maisu out-parameter rather than a return value.
    void GetMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                     const QString& Gen, QString& Maisu) override;
    // Out-parameter counterpart of SetItaSCOMaxMaisu.
    void GetMaxMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                        const QString& Gen, QString& Maisu) override;
    // Start and end calls come as a pair for the same five codes.
    void WStartUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen) override;
    void WEndUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& SCOCD, const QString& Gen) override;
    // Fills both the sell and buy quantities at the price Sashine.
    void GetUIMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                       const QString& Gen, const QString& Sashine, QString& UriMai, QString& KaiMai) override;
    // Cancels by side and price for the book with this key.
    void OrderCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                        const QString& SCOCD, const QString& Gen, const QString& Sashine) override;
    // The button form has no price argument.
    void OrderCancelFromButtonSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                  const QString& ShnCD, const QString& SCOCD, const QString& Gen) override;
    void GetUncontractItaSCOListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& SCOCD, const QString& Gen) override;
    // SashineU and SashineL are passed along with Sashine.
    void KobetsuCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                          const QString& SCOCD, const QString& Gen, const QString& Sashine,
                          const QString& SashineU, const QString& SashineL) override;
    // Sizes are int32_t, the width and height the book reports.
    void SetSizeForItaSCOWindows(int32_t Width, int32_t Height) override;
    // Returns a CheckAnswer and reports through IsOrder, so callers read both.
    CheckAnswer CheckOrderEnabledSCO(bool& IsOrder) override;

private:
    // The shared sending path for messages whose only content is the five codes; M is the message
    // type.
    template <typename M>
    void SendKeyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                   const QString& Gen);
    // Const lookup by the five codes.
    ItaSCOWindow* LoadedWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& SCOCD, const QString& Gen) const;

    // Referenced, not owned.
    CommonShortCutKeyParent& keys_;
    // The way data leaves for the server.
    Sender send_;
    // Relays to the SCO book facade.
    HostRelay<ScoOrderBookFacade> relay_;
    // Relays to the facade shared with the plain books, for the events both raise alike.
    HostRelay<HostOrderRelay> sharedRelay_;
    // Set through SetLinks; empty until then.
    Links links_;
    // The open books in opening order, at most one per key.
    BookRegistry<ItaSCOWindow> windows_;
};

} // namespace larkspan
