#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// An intraday request or push: its key and the number of days requested, or of the request it answers.
template <typename Key>
class NissuuMessage : public Key {
    LARK_MESSAGE_PROPERTY(uint8_t, Nissuu)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Key::Fields(),
                              std::tuple{MessageField<&NissuuMessage::Nissuu_>{"(取得日数)", "Nissuu"}});
    }

protected:
    NissuuMessage() = default;
};

} // namespace larkspan
