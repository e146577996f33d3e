#pragma once

#include "larkspan/hub/HostSink.h"
#include "larkspan/orderbook/CheckAnswer.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace larkspan {

// The road from the order books to the host that the plain and the SCO books share: events raised with
// their arguments, an order raised after its quantity, and the two events both kinds raise alike (the
// double-click check and the "個別" order). Without a host attached nothing is raised and a line goes to
// the error log.
class HostOrderRelay {
public:
    using SinkSource = std::function<HostSink*()>;
    // The bound of the wait for the host's CheckOrderEnabled answer.
    static constexpr int CheckOrderTimeout = 1000;

    explicit HostOrderRelay(SinkSource sink);

    // Quantity default: an empty quantity or one whose leading number is 0 becomes "1".
    static QString DefaultMaisu(const QString& Maisu);

    void RaiseCheckOrderEnabled(bool& IsOrder);
    // The same question, saying whether the host had its say; without it IsOrder is True.
    CheckAnswer AskCheckOrderEnabled(bool& IsOrder);
    void OrderSashineRC();

protected:
    // Raises one event inside the facade's error boundary; false, with a line in the error log, when no
    // host is attached. By-reference answers come back in args.
    bool RaiseEvent(const char* method, QStringView event, QVariantList& args);
    bool RaiseEvent(const char* method, QStringView event, const QStringList& texts);
    // The quantity event, then the order event; the order goes only when the host took the quantity, and
    // not after a quantity whose wait an end of the session ended.
    bool Order(const char* method, QStringView quantityEvent, QStringView event, const QStringList& key,
               const QStringList& rest, const QString& Maisu);
    // Raises key + {value}; the host's answer comes back in value.
    void Ask(const char* method, QStringView event, const QStringList& key, QString& value);
    // Raises the open-quantity question: key, Sashine, UriMai, KaiMai; the last two come back.
    void AskOpenQuantities(const char* method, QStringView event, const QStringList& key, const QString& Sashine,
                           QString& UriMai, QString& KaiMai);

    static QVariantList Args(const QStringList& texts);

private:
    bool Raise(const char* method, QStringView event, QVariantList& args);

    SinkSource sink_;
};

} // namespace larkspan
