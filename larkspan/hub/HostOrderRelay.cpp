#include "larkspan/hub/HostOrderRelay.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/hub/LeadingNumber.h"

namespace larkspan {

namespace {

void LogLine(const char* method, const QString& text)
{
    Common::WriteErrorLog(QStringLiteral("InfoFacade.") + QString::fromLatin1(method) + QStringLiteral(": ") + text);
}

} // namespace

HostOrderRelay::HostOrderRelay(SinkSource sink) : sink_(std::move(sink)) {}

QString HostOrderRelay::DefaultMaisu(const QString& Maisu)
{
    return Maisu.isEmpty() || LeadingNumber::Read(Maisu) == 0.0 ? QStringLiteral("1") : Maisu;
}

QVariantList HostOrderRelay::Args(const QStringList& texts)
{
    QVariantList args;
    args.reserve(texts.size());
    for (const QString& text : texts)
        args.append(text);
    return args;
}

bool HostOrderRelay::Raise(const char* method, QStringView event, QVariantList& args)
{
    HostSink* sink = sink_ ? sink_() : nullptr;
    if (!sink) {
        LogLine(method, QStringLiteral("ホストが接続されていないため、") + event.toString() +
                            QStringLiteral("を送りませんでした。"));
        return false;
    }
    return sink->Raise(event, args);
}

bool HostOrderRelay::RaiseEvent(const char* method, QStringView event, QVariantList& args)
{
    return EventBoundary::RunAndRaise("InfoFacade", method, [&] { return Raise(method, event, args); });
}

bool HostOrderRelay::RaiseEvent(const char* method, QStringView event, const QStringList& texts)
{
    QVariantList args = Args(texts);
    return RaiseEvent(method, event, args);
}

bool HostOrderRelay::Order(const char* method, QStringView quantityEvent, QStringView event, const QStringList& key,
                           const QStringList& rest, const QString& Maisu)
{
    return EventBoundary::RunAndRaise("InfoFacade", method, [&] {
        HostSink* sink = sink_ ? sink_() : nullptr;
        if (!sink) {
            LogLine(method, QStringLiteral("ホストが接続されていないため、注文を送りませんでした。"));
            return false;
        }
        QVariantList quantity = Args(key + QStringList{DefaultMaisu(Maisu)});
        // A quantity the host never saw, or may not have seen yet, must not go with an order.
        const HostSink::Outcome taken = sink->Ask(quantityEvent, quantity, -1);
        if (taken == HostSink::Outcome::NoAnswer) {
            LogLine(method, QStringLiteral("ホストが数量を受け取らなかったため、注文を送りませんでした。"));
            return false;
        }
        if (taken == HostSink::Outcome::Ended) {
            LogLine(method, QStringLiteral("終了処理が始まったため、ホストの数量の応答を待たずに注文を送りませんでした。"));
            return false;
        }
        QVariantList order = Args(key + rest);
        return sink->Raise(event, order);
    });
}

void HostOrderRelay::Ask(const char* method, QStringView event, const QStringList& key, QString& value)
{
    QVariantList args = Args(key + QStringList{value});
    if (RaiseEvent(method, event, args))
        value = args.value(key.size()).toString();
}

void HostOrderRelay::AskOpenQuantities(const char* method, QStringView event, const QStringList& key,
                                       const QString& Sashine, QString& UriMai, QString& KaiMai)
{
    QVariantList args = Args(key + QStringList{Sashine, UriMai, KaiMai});
    if (RaiseEvent(method, event, args)) {
        UriMai = args.value(key.size() + 1).toString();
        KaiMai = args.value(key.size() + 2).toString();
    }
}

void HostOrderRelay::RaiseCheckOrderEnabled(bool& IsOrder)
{
    AskCheckOrderEnabled(IsOrder);
}

// A host that answers takes the decision; a sink that refuses the event at once leaves IsOrder as it was;
// no answer in time (no host, a slow or busy one), or a wait that an end of the session ended, blocks the
// double click's orders. That is no failure: the line goes to the trace, and the book shows why its double
// click ordered nothing.
CheckAnswer HostOrderRelay::AskCheckOrderEnabled(bool& IsOrder)
{
    return EventBoundary::RunAndRaise("InfoFacade", "RaiseCheckOrderEnabled", [&] {
        HostSink* sink = sink_ ? sink_() : nullptr;
        QVariantList args{IsOrder};
        const HostSink::Outcome outcome =
            sink ? sink->Ask(u"CheckOrderEnabled", args, CheckOrderTimeout) : HostSink::Outcome::NoAnswer;
        if (outcome == HostSink::Outcome::Answered)
            IsOrder = args.value(0).toBool();
        if (outcome == HostSink::Outcome::Answered || outcome == HostSink::Outcome::Refused)
            return CheckAnswer::Answered;
        IsOrder = true;
        const bool ended = outcome == HostSink::Outcome::Ended;
        if (HubWindow* main = Common::FindMainWindow())
            main->DebugAppend(QStringLiteral("InfoFacade.RaiseCheckOrderEnabled: ") +
                              (ended ? QStringLiteral("終了処理が始まったため、ホストの応答を待たずに")
                                     : QStringLiteral("ホストの応答がなかったため、")) +
                              QStringLiteral("ダブルクリックの注文を止めました。"));
        return ended ? CheckAnswer::Ended : CheckAnswer::NoAnswer;
    });
}

// The "個別" order carries nothing: the host takes it from its own state, and no quantity goes first.
void HostOrderRelay::OrderSashineRC()
{
    RaiseEvent("OrderSashineRC", u"OrderSashineFromItaRC", QStringList{});
}

} // namespace larkspan
