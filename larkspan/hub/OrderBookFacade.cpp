#include "larkspan/hub/OrderBookFacade.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/hub/FacadeBinder.h"
#include "larkspan/hub/LeadingNumber.h"

namespace larkspan {

namespace {

QVariantList Args(const QStringList& texts)
{
    QVariantList args;
    args.reserve(texts.size());
    for (const QString& text : texts)
        args.append(text);
    return args;
}

void LogLine(const char* method, const QString& text)
{
    Common::WriteErrorLog(QStringLiteral("InfoFacade.") + QString::fromLatin1(method) + QStringLiteral(": ") + text);
}

} // namespace

OrderBookFacade::OrderBookFacade(SinkSource sink) : sink_(std::move(sink)) {}

void OrderBookFacade::Bind(platform::AutomationInterface& methods)
{
    FacadeBinder<OrderBookFacade> bind(methods, *this);
    bind.Add<&OrderBookFacade::OrderNariyuki>(u"OrderNariyuki");
    bind.Add<&OrderBookFacade::OrderNariyukiRightClick>(u"OrderNariyukiRightClick");
    bind.Add<&OrderBookFacade::OrderSashine>(u"OrderSashine");
    bind.Add<&OrderBookFacade::OrderSashineRightClick>(u"OrderSashineRightClick");
    bind.Add<&OrderBookFacade::OrderOrderButtonClick>(u"OrderOrderButtonClick");
    bind.Add<&OrderBookFacade::SetItaMaisu>(u"SetItaMaisu");
    bind.Add<&OrderBookFacade::SetItaMaxMaisu>(u"SetItaMaxMaisu");
    bind.Add<&OrderBookFacade::GetMaisu>(u"GetMaisu");
    bind.Add<&OrderBookFacade::GetMaxMaisu>(u"GetMaxMaisu");
    bind.Add<&OrderBookFacade::RaiseCheckOrderEnabled>(u"RaiseCheckOrderEnabled");
    bind.Add<&OrderBookFacade::OrderCancelFromButton>(u"OrderCancelFromButton");
    bind.Add<&OrderBookFacade::OrderNariyukiCenterClick>(u"OrderNariyukiCenterClick");
    bind.Add<&OrderBookFacade::OrderSashineCenterClick>(u"OrderSashineCenterClick");
    bind.Add<&OrderBookFacade::OrderSashineRC>(u"OrderSashineRC");
    bind.Add<&OrderBookFacade::GetUIMaisu>(u"GetUIMaisu");
    bind.Add<&OrderBookFacade::OrderCancel>(u"OrderCancel");
    bind.Add<&OrderBookFacade::GetUncontractItaListData>(u"GetUncontractItaListData");
    bind.Add<&OrderBookFacade::WStartUncontractItaList>(u"WStartUncontractItaList");
    bind.Add<&OrderBookFacade::WEndUncontractItaList>(u"WEndUncontractItaList");
    bind.Add<&OrderBookFacade::WStartItaNehaba>(u"WStartItaNehaba");
    bind.Add<&OrderBookFacade::WEndItaNehaba>(u"WEndItaNehaba");
}

QString OrderBookFacade::DefaultMaisu(const QString& Maisu)
{
    return Maisu.isEmpty() || LeadingNumber::Read(Maisu) == 0.0 ? QStringLiteral("1") : Maisu;
}

bool OrderBookFacade::Raise(const char* method, QStringView event, QVariantList& args)
{
    HostSink* sink = sink_ ? sink_() : nullptr;
    if (!sink) {
        LogLine(method, QStringLiteral("ホストが接続されていないため、") + event.toString() +
                            QStringLiteral("を送りませんでした。"));
        return false;
    }
    return sink->Raise(event, args);
}

bool OrderBookFacade::Order(const char* method, QStringView event, const QStringList& key, const QStringList& rest,
                            const QString& Maisu)
{
    return EventBoundary::RunAndRaise("InfoFacade", method, [&] {
        HostSink* sink = sink_ ? sink_() : nullptr;
        if (!sink) {
            LogLine(method, QStringLiteral("ホストが接続されていないため、注文を送りませんでした。"));
            return false;
        }
        QVariantList quantity = Args(key + QStringList{DefaultMaisu(Maisu)});
        // A quantity the host never saw must not go with an order.
        if (sink->Ask(u"SetMaisuFromIta", quantity, -1) == HostSink::Outcome::NoAnswer) {
            LogLine(method, QStringLiteral("ホストが数量を受け取らなかったため、注文を送りませんでした。"));
            return false;
        }
        QVariantList order = Args(key + rest);
        return sink->Raise(event, order);
    });
}

void OrderBookFacade::OrderNariyuki(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    Order("OrderNariyuki", u"OrderNariyukiFromIta", {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn}, Maisu);
}

void OrderBookFacade::OrderNariyukiRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    Order("OrderNariyukiRightClick", u"OrderNariyukiFromItaRightClick", {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn},
                 Maisu);
}

void OrderBookFacade::OrderSashine(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                   const QString& Maisu)
{
    Order("OrderSashine", u"OrderSashineFromIta", {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn, Nedan}, Maisu);
}

void OrderBookFacade::OrderSashineRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                             const QString& Maisu)
{
    Order("OrderSashineRightClick", u"OrderSashineFromItaRightClick", {ToriCD, ShiCD, ShnCD, Gen},
                 {B2Kbn, Nedan}, Maisu);
}

void OrderBookFacade::OrderOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& Gen, const QString& B2Kbn,
                                            const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                                            const QString& Maisu)
{
    Order("OrderOrderButtonClick", u"OrderFromItaOrderButtonClick", {ToriCD, ShiCD, ShnCD, Gen},
                 {B2Kbn, pOrderTypeCode, pOrderConditionCode}, Maisu);
}

void OrderBookFacade::SetItaMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, const QString& Maisu)
{
    EventBoundary::RunAndRaise("InfoFacade", "SetItaMaisu", [&] {
        QVariantList args = Args({ToriCD, ShiCD, ShnCD, Gen, DefaultMaisu(Maisu)});
        Raise("SetItaMaisu", u"SetMaisuFromIta", args);
    });
}

void OrderBookFacade::SetItaMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, const QString& Maisu)
{
    EventBoundary::RunAndRaise("InfoFacade", "SetItaMaxMaisu", [&] {
        QVariantList args = Args({ToriCD, ShiCD, ShnCD, Gen, Maisu});
        Raise("SetItaMaxMaisu", u"SetMaxMaisuFromIta", args);
    });
}

void OrderBookFacade::GetMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, QString& Maisu)
{
    EventBoundary::RunAndRaise("InfoFacade", "GetMaisu", [&] {
        QVariantList args = Args({ToriCD, ShiCD, ShnCD, Gen, Maisu});
        if (Raise("GetMaisu", u"LoadEventFromIta", args))
            Maisu = args.value(4).toString();
    });
}

void OrderBookFacade::GetMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, QString& Maisu)
{
    EventBoundary::RunAndRaise("InfoFacade", "GetMaxMaisu", [&] {
        QVariantList args = Args({ToriCD, ShiCD, ShnCD, Gen, Maisu});
        if (Raise("GetMaxMaisu", u"GetMaxMaisu", args))
            Maisu = args.value(4).toString();
    });
}

// A host that answers takes the decision; a sink that refuses the event at once leaves IsOrder as it was;
// no answer in time (no host, a slow or busy one) blocks the double click's orders.
void OrderBookFacade::RaiseCheckOrderEnabled(bool& IsOrder)
{
    EventBoundary::RunAndRaise("InfoFacade", "RaiseCheckOrderEnabled", [&] {
        HostSink* sink = sink_ ? sink_() : nullptr;
        QVariantList args{IsOrder};
        const HostSink::Outcome outcome =
            sink ? sink->Ask(u"CheckOrderEnabled", args, CheckOrderTimeout) : HostSink::Outcome::NoAnswer;
        if (outcome == HostSink::Outcome::Answered) {
            IsOrder = args.value(0).toBool();
        } else if (outcome == HostSink::Outcome::NoAnswer) {
            IsOrder = true;
            LogLine("RaiseCheckOrderEnabled",
                    QStringLiteral("ホストの応答がなかったため、ダブルクリックの注文を止めました。"));
        }
    });
}

void OrderBookFacade::OrderNariyukiCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    Order("OrderNariyukiCenterClick", u"OrderNariyukiFromItaCenterClick", {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn},
          Maisu);
}

void OrderBookFacade::OrderSashineCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                              const QString& Maisu)
{
    Order("OrderSashineCenterClick", u"OrderSashineFromItaCenterClick", {ToriCD, ShiCD, ShnCD, Gen},
          {B2Kbn, Nedan}, Maisu);
}

// The "個別" order carries nothing: the host takes it from its own state, and no quantity goes first.
void OrderBookFacade::OrderSashineRC()
{
    EventBoundary::RunAndRaise("InfoFacade", "OrderSashineRC", [&] {
        QVariantList args;
        Raise("OrderSashineRC", u"OrderSashineFromItaRC", args);
    });
}

void OrderBookFacade::GetUIMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& Sashine, QString& UriMai, QString& KaiMai)
{
    EventBoundary::RunAndRaise("InfoFacade", "GetUIMaisu", [&] {
        QVariantList args = Args({ToriCD, ShiCD, ShnCD, Gen, Sashine, UriMai, KaiMai});
        if (Raise("GetUIMaisu", u"GetUncontractItaMaisu", args)) {
            UriMai = args.value(5).toString();
            KaiMai = args.value(6).toString();
        }
    });
}

void OrderBookFacade::OrderCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                  const QString& ShnCD, const QString& Gen, const QString& Sashine)
{
    EventBoundary::RunAndRaise("InfoFacade", "OrderCancel", [&] {
        QVariantList args = Args({B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine});
        Raise("OrderCancel", u"OrderCancelFromIta", args);
    });
}

void OrderBookFacade::KobetsuCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                    const QString& ShnCD, const QString& Gen, const QString& Sashine,
                                    const QString& SashineU, const QString& SashineL)
{
    EventBoundary::RunAndRaise("InfoFacade", "KobetsuCancel", [&] {
        QVariantList args = Args({B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine, SashineU, SashineL});
        Raise("KobetsuCancel", u"KobetsuCancelFromIta", args);
    });
}

void OrderBookFacade::OrderCancelFromButton(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                            const QString& ShnCD, const QString& Gen)
{
    EventBoundary::RunAndRaise("InfoFacade", "OrderCancelFromButton", [&] {
        QVariantList args = Args({B2Kbn, ToriCD, ShiCD, ShnCD, Gen});
        Raise("OrderCancelFromButton", u"OrderCancelFromItaButton", args);
    });
}

#define LARK_KEYED_EVENT(Method, Event)                                                                          \
    void OrderBookFacade::Method(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,             \
                                 const QString& Gen)                                                           \
    {                                                                                                          \
        EventBoundary::RunAndRaise("InfoFacade", #Method, [&] {                                                \
            QVariantList args = Args({ToriCD, ShiCD, ShnCD, Gen});                                             \
            Raise(#Method, u"" Event, args);                                                                   \
        });                                                                                                    \
    }

LARK_KEYED_EVENT(GetUncontractItaListData, "GetStartUncontractItaList")
LARK_KEYED_EVENT(WStartUncontractItaList, "WatchStartUncontractItaList")
LARK_KEYED_EVENT(WEndUncontractItaList, "WatchEndUncontractItaList")
LARK_KEYED_EVENT(WStartItaNehaba, "WatchStartItaNehaba")
LARK_KEYED_EVENT(WEndItaNehaba, "WatchEndItaNehaba")

#undef LARK_KEYED_EVENT

} // namespace larkspan
