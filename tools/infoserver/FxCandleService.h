#pragma once

#include "tools/infoserver/RequestTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace larkspan {

// The FX N-minute candle family: a request is answered with its reply, a snapshot of the current FX day
// and then a live candle at the given rate until the end request. Acknowledgements are logged.
class FxCandleService : public QObject {
    Q_OBJECT

public:
    explicit FxCandleService(double rate);
    ~FxCandleService() override;
    void Register(RequestTable& table);
    // The connections that asked for FX candles, for the FX day roll.
    const QList<QPointer<QObject>>& Sessions() const { return sessions_; }

private:
    class Feed;

    void StartFeed(const brindle::StandardData& request, InfoSession& session);
    void StopFeed(const brindle::StandardData& request);

    double rate_;
    QList<QPointer<Feed>> feeds_;
    QList<QPointer<QObject>> sessions_;
};

} // namespace larkspan
