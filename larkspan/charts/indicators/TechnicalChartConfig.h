#pragma once

#include "larkspan/charts/indicators/TechnicalChartConfigParameter.h"
#include "platform/core/KeyedCollection.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace larkspan {

// The settings of one indicator: its number (0 moving averages, 1 Ichimoku; as text its indicator key),
// its name in the list, whether it is shown and its named periods in order.
class TechnicalChartConfig {
public:
    using Collection = platform::KeyedCollection<std::shared_ptr<TechnicalChartConfig>>;
    static constexpr int32_t MaxParameters = 11;

    int32_t TechnicalChartIndex = 0;
    QString TechnicalChartName;
    bool IsShow = false;

    // Beyond eleven parameters raises 9.
    void AddParameter(const QString& LineName, int32_t Param);
    // Null at a position not filled.
    std::shared_ptr<TechnicalChartConfigParameter> GetParameter(int32_t index) const;
    const QList<std::shared_ptr<TechnicalChartConfigParameter>>& GetParameters() const { return parameters_; }
    QString Key() const { return QString::number(TechnicalChartIndex); }

private:
    QList<std::shared_ptr<TechnicalChartConfigParameter>> parameters_;
};

} // namespace larkspan
