#pragma once

#include "tools/infoserver/RequestTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>

namespace larkspan {

class PriceModel;

// The intraday family, exchange and FX, priced by the price model: a request is answered with its reply (the
// exchange one with the seven previous closes), one push of the points of the shown days up to the model's
// present and then, at the given rate, the live point whenever the present has moved on, until the end request. Acknowledgements are counted and logged. ClearAll sends
// the intraday clear notice to every connection that asked for intraday data.
class IntradayService : public QObject {
    Q_OBJECT

public:
    struct Settings {
        double Rate = 1.0;  // live pushes a second; 0 sends none
    };

    IntradayService(Settings settings, std::shared_ptr<const PriceModel> model);
    ~IntradayService() override;
    void Register(RequestTable& table);
    void ClearAll();
    // The connections that asked for intraday data, for the FX day roll.
    const QList<QPointer<QObject>>& Sessions() const { return sessions_; }
    int64_t Acknowledged() const { return acknowledged_; }

private:
    class Feed;

    void Start(const brindle::StandardData& request, InfoSession& session, bool fx);
    void Stop(const QString& key);
    void Acknowledge(const QString& key);

    Settings settings_;
    std::shared_ptr<const PriceModel> model_;
    QList<QPointer<Feed>> feeds_;
    QList<QPointer<QObject>> sessions_;
    int64_t acknowledged_ = 0;
};

} // namespace larkspan
