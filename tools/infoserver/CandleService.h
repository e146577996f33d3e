#pragma once

#include "tools/infoserver/RequestTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace larkspan {

// The N-minute candle family: a pre-history request is answered with its reply and one push of older
// candles, a candle request with the seven previous closes, a snapshot of the shown days and then a live
// candle at the given rate until the end request. Acknowledgements are logged. ClearAll sends the daily clear
// notice to every connection that asked for candles.
class CandleService : public QObject {
    Q_OBJECT

public:
    struct Settings {
        double Rate = 1.0;  // live pushes a second; 0 sends none
    };

    explicit CandleService(Settings settings);
    ~CandleService() override;
    void Register(RequestTable& table);
    void ClearAll();

private:
    class Feed;

    void StartFeed(const brindle::StandardData& request, InfoSession& session);
    void StopFeed(const brindle::StandardData& request, InfoSession& session);
    static void SendPreHistory(const brindle::StandardData& request, InfoSession& session);

    Settings settings_;
    QList<QPointer<Feed>> feeds_;
    QList<QPointer<QObject>> sessions_;
};

} // namespace larkspan
