#pragma once

#include "larkspan/messages/MessageText.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace larkspan {

// The codes of a keyed message run together: exchange, market and product code, then the contract month
// when the message carries one. The key is built once per message on the stack from the received bytes and
// read as a view, so keying a push costs no allocation while its codes are short ASCII. Product() is the
// key of the three product codes alone.
class MessageKey {
public:
    template <typename M>
    explicit MessageKey(const M& message)
    {
        message.ToriCDField().AppendTo(chars_);
        message.ShiCDField().AppendTo(chars_);
        message.ShnCDField().AppendTo(chars_);
        productLength_ = chars_.size();
        if constexpr (requires { message.GenField(); })
            message.GenField().AppendTo(chars_);
    }

    QStringView View() const noexcept { return {chars_.constData(), chars_.size()}; }
    QStringView Product() const noexcept { return View().first(productLength_); }
    QString ToString() const { return View().toString(); }

private:
    QVarLengthArray<QChar, 64> chars_;
    qsizetype productLength_ = 0;
};

} // namespace larkspan
