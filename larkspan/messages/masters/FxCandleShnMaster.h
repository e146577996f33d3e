#pragma once

#include "larkspan/messages/masters/FxChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the FX N-minute candle chart family.
class FxCandleShnMaster final : public FxChartShnMasterRecord<FxCandleShnMaster, 0x21102> {};

} // namespace larkspan
