#include "larkspan/messages/MessageText.h"

#include "platform/core/Cp932Codec.h"

namespace larkspan {

MessageText MessageText::View(QByteArrayView bytes) noexcept
{
    MessageText value;
    // An empty text reads as the null string, exactly as an eager read gives it: nothing to decode later.
    if (!bytes.isEmpty()) {
        value.bytes_ = bytes.data();
        value.size_ = static_cast<int32_t>(bytes.size());
    }
    return value;
}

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
