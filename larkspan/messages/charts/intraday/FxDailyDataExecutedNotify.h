#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Acknowledges one applied FxDailyData.
class FxDailyDataExecutedNotify final : public ProductKeyMessage<FxDailyDataExecutedNotify, 0x20906> {};

} // namespace larkspan
