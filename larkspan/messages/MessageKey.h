#pragma once

#include "larkspan/messages/MessageText.h"
#include "platform/core/FoldedKey.h"

#include <QByteArrayView>

namespace larkspan {

// The codes of a keyed message run together, in the folded form a keyed collection looks keys up by:
// exchange, market and product code, then the SCO code and the contract month when the message carries
// them. The key is
// built once per message on the stack from the received bytes, so keying a push costs no allocation while
// its codes are short ASCII. Product() is the key of the three product codes alone.
class MessageKey {
public:
    template <typename M>
    explicit MessageKey(const M& message)
    {
        message.ToriCDField().AppendTo(key_);
        message.ShiCDField().AppendTo(key_);
        message.ShnCDField().AppendTo(key_);
        productLength_ = key_.Size();
        if constexpr (requires { message.SCOCDField(); })
            message.SCOCDField().AppendTo(key_);
        if constexpr (requires { message.GenField(); })
            message.GenField().AppendTo(key_);
    }

    QByteArrayView Folded() const noexcept { return key_.Bytes(); }
    QByteArrayView Product() const noexcept { return key_.Bytes().first(productLength_); }

private:
    platform::FoldedKey key_;
    qsizetype productLength_ = 0;
};

} // namespace larkspan
