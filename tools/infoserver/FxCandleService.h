#pragma once

#include "tools/infoserver/RequestTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace larkspan {

class PriceModel;

// The FX N-minute candle family, priced by the price model: a request is answered with its reply, the candles
// of the current FX day up to the model's present and then the live candle at the given rate until the end
// request. Acknowledgements are logged.
class FxCandleService : public QObject {
    Q_OBJECT

public:
    FxCandleService(double rate, std::shared_ptr<const PriceModel> model);
    ~FxCandleService() override;
    void Register(RequestTable& table);
    // The connections that asked for FX candles, for the FX day roll.
    const QList<QPointer<QObject>>& Sessions() const { return sessions_; }

private:
    class Feed;

    void StartFeed(const brindle::StandardData& request, InfoSession& session);
    void StopFeed(const brindle::StandardData& request);

    double rate_;
    std::shared_ptr<const PriceModel> model_;
    QList<QPointer<Feed>> feeds_;
    QList<QPointer<QObject>> sessions_;
};

} // namespace larkspan
