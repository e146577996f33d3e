#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// One named period of an indicator, as the settings window shows it beside its slider.
struct TechnicalChartConfigParameter {
    QString ParameterName;
    int32_t Parameter = 0;
};

} // namespace larkspan
