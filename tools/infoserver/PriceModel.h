#pragma once

#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/PriceWalk.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace larkspan {

// The one source of prices of the sample server: every service asks it for the walk of a product and month
// and for the moment to read it at, so that a product's board, books and charts show the same prices. A
// product's price class comes from the chart masters of the fixtures (FX products without one take "5",
// exchange products "1"); an exchange product's continuation (no month) follows its nearest listed month.
// Time runs from the middle of the current trading day, `Speed` trading seconds a second, and stops at the
// day's close, the start of its last minute.
class PriceModel {
public:
    // Milliseconds since the model was made; the monotonic clock unless a test gives its own.
    using Clock = std::function<int64_t()>;

    static constexpr int32_t ExchangeDaySeconds = 79200;  // 22 trading hours
    static constexpr int32_t FxDaySeconds = 86400;
    static constexpr int32_t DefaultSpeed = 5;

    explicit PriceModel(std::shared_ptr<const MasterFixtures> fixtures, int32_t speed = DefaultSpeed,
                        Clock clock = {});

    PriceWalk Of(const QString& toriCD, const QString& shiCD, const QString& shnCD, const QString& gen = {}) const;
    // The present second of the walk's trading day.
    int64_t Now(const PriceWalk& walk) const;

    static bool IsFx(const QString& toriCD) { return toriCD == u"99"; }

private:
    void Learn(const QString& key, const QString& nedanKbn, const QStringList& gens);

    QHash<QString, QString> classes_;     // price class by product key
    QHash<QString, QString> leadMonths_;  // nearest listed month by product key
    int32_t speed_;
    Clock clock_;
};

} // namespace larkspan
