#pragma once

#include "tools/infoserver/RequestTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <cstdint>

namespace larkspan {

// The intraday family, exchange and FX: a request is answered with its reply (the exchange one with the
// seven closing prices), one push of the points of the shown days up to the middle of today and then a
// live point at the given rate until the end request. Acknowledgements are counted and logged. ClearAll sends
// the intraday clear notice to every connection that asked for intraday data.
class IntradayService : public QObject {
    Q_OBJECT

public:
    struct Settings {
        double Rate = 1.0;  // live pushes a second; 0 sends none
    };

    explicit IntradayService(Settings settings);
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
    QList<QPointer<Feed>> feeds_;
    QList<QPointer<QObject>> sessions_;
    int64_t acknowledged_ = 0;
};

} // namespace larkspan
