#pragma once

#include "larkspan/messages/masters/ShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the circuit-breaker notices.
class CircuitBreakerShnMaster final : public ShnMasterRecord<CircuitBreakerShnMaster, 0x20802> {};

} // namespace larkspan
