#pragma once

#include "tools/infoserver/RequestTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace larkspan {

class PriceModel;

// The daily-bar families: exchange daily bars, FX daily bars and the FX contract-life chart. A request is
// answered with one push of the days of the months asked for (22 trading days a month, dated backwards over
// weekdays from today, so they cross month ends), each the day of the product's walk in the price model, then
// the newest day again at the given rate, up to the model's present, until the end request. Acknowledgements
// are logged. The contract-life clear notice goes to every connection that asked for daily bars.
class DailyBarService : public QObject {
    Q_OBJECT

public:
    struct Settings {
        double Rate = 1.0;  // live pushes a second; 0 sends none
    };

    DailyBarService(Settings settings, std::shared_ptr<const PriceModel> model);
    ~DailyBarService() override;
    void Register(RequestTable& table);
    // The contract-life clear notice, which restarts the contract-life charts and the exchange daily bars.
    void ClearOneDay();
    // The connections that asked for daily bars, for the FX day roll.
    const QList<QPointer<QObject>>& Sessions() const { return sessions_; }

private:
    class Feed;

    template <typename Request, typename Push>
    void Start(const brindle::StandardData& request, InfoSession& session);
    template <typename End>
    void Stop(const brindle::StandardData& request);
    template <typename Ack>
    void Acknowledged(const char* family, const brindle::StandardData& ack);
    int64_t acknowledgements_ = 0;  // of every family, for the log

    Settings settings_;
    std::shared_ptr<const PriceModel> model_;
    QList<QPointer<Feed>> feeds_;
    QList<QPointer<QObject>> sessions_;
};

} // namespace larkspan
