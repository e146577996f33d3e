#pragma once

#include "tools/infoserver/RequestTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace larkspan {

class GetCandlePre;
class PriceModel;

// The N-minute candle family, priced by the price model: a pre-history request is answered with its reply and
// one push of older candles, a candle request with the seven previous closes, the candles of the latest day up
// to the model's present and then the live candle at the given rate until the end request. Acknowledgements are logged. ClearAll sends the daily clear
// notice to every connection that asked for candles.
class CandleService : public QObject {
    Q_OBJECT

public:
    struct Settings {
        double Rate = 1.0;  // live pushes a second; 0 sends none
    };

    CandleService(Settings settings, std::shared_ptr<const PriceModel> model);
    ~CandleService() override;
    void Register(RequestTable& table);
    void ClearAll();

private:
    class Feed;

    void StartFeed(const brindle::StandardData& request, InfoSession& session);
    void StopFeed(const brindle::StandardData& request, InfoSession& session);
    void SendPreHistory(const GetCandlePre& request, InfoSession& session) const;

    Settings settings_;
    std::shared_ptr<const PriceModel> model_;
    QList<QPointer<Feed>> feeds_;
    QList<QPointer<QObject>> sessions_;
};

} // namespace larkspan
