#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The FX day roll: the clock hour at which the new FX trading day begins and its date as text.
class FxDailyDataClearNotify final : public Message<FxDailyDataClearNotify, 0x20908> {
    LARK_MESSAGE_PROPERTY(uint8_t, FxStartTime)
    LARK_MESSAGE_PROPERTY(QString, Hiduke)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&FxDailyDataClearNotify::FxStartTime_>{"(FX開始時間)", "FxStartTime"},
                          MessageField<&FxDailyDataClearNotify::Hiduke_>{"(日付)", "Hiduke"}};
    }
};

} // namespace larkspan
