#pragma once

#include "larkspan/messages/masters/ChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the N-minute candle chart family.
class CandleShnMaster final : public ChartShnMasterRecord<CandleShnMaster, 0x20502> {};

} // namespace larkspan
