/*
 * Holds one indicator's named parameters in insertion order, capped at MaxParameters, and looks
 * them up by position.
 */
#include "larkspan/charts/indicators/TechnicalChartConfig.h"

#include "platform/core/NumberedError.h"

namespace larkspan {

void TechnicalChartConfig::AddParameter(const QString& LineName, int32_t Param)
{
    // The check runs before appending, so the list never grows past MaxParameters.
    if (parameters_.size() >= MaxParameters)
        throw platform::NumberedError::IndexOutOfRange(QStringLiteral("TechnicalChartConfig"));
    parameters_.append(std::make_shared<TechnicalChartConfigParameter>(TechnicalChartConfigParameter{LineName, Param}));
}

std::shared_ptr<TechnicalChartConfigParameter> TechnicalChartConfig::GetParameter(int32_t index) const
{
    // Positions are checked by hand, so a negative index or one past the end gives null rather
    // than indexing the list.
    return index >= 0 && index < parameters_.size() ? parameters_[index] : nullptr;
}

} // namespace larkspan
