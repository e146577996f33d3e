#pragma once

#include "larkspan/charts/indicators/TechnicalChartConfig.h"

#include <QList>
#include <memory>

namespace larkspan {

// What the indicator settings window asks of the chart that opened it.
class TechnicalChartConfigSettingParent {
public:
    virtual ~TechnicalChartConfigSettingParent();
    // Element i holds indicator i's current settings.
    virtual QList<std::shared_ptr<TechnicalChartConfig>> GetTechnicalChartConfigs() = 0;
    virtual std::shared_ptr<TechnicalChartConfig> GetTechnicalChartConfig(int32_t index) = 0;
    // Each record replaces the current one of its index; the chart rebuilds and redraws those indicators.
    virtual void ReflectTechnicalChartConfig(const TechnicalChartConfig::Collection& ModifiedTecConfs) = 0;
    // The settings window is closing.
    virtual void RemoveTechnicalChartConfigSettingWindow() = 0;
};

} // namespace larkspan
