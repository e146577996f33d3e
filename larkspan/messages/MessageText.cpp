#include "larkspan/messages/MessageText.h"

#include "platform/core/Cp932Codec.h"

namespace larkspan {

QString MessageText::Text() const
{
    Settle();
    return text_;
}

void MessageText::Settle() const
{
    if (!bytes_)
        return;
    text_ = platform::Cp932Codec::Decode({bytes_, size_});
    bytes_ = nullptr;
}

} // namespace larkspan
