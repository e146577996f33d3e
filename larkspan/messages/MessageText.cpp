/*
 * Out-of-line half of MessageText: decoding a pending CP932 view into text_ once, and the slower
 * copy, key and compare paths its inline fast paths fall back to.
 */
#include "larkspan/messages/MessageText.h"

#include "platform/core/Cp932Codec.h"

namespace larkspan {

QString MessageText::Text() const
{
    Settle();
    return text_;
}

void MessageText::DropText() noexcept
{
    text_ = QString();
}

void MessageText::Settle() const
{
    if (!bytes_)
        return;
    // Decode before clearing bytes_, since Decoded reads it; the cleared pointer marks the value
    // settled, so later reads return text_ alone.
    text_ = Decoded();
    bytes_ = nullptr;
}

QString MessageText::Decoded() const
{
    return platform::Cp932Codec::Decode({bytes_, size_});
}

void MessageText::CopyOtherTo(QString& dest) const
{
    dest = bytes_ ? Decoded() : text_;
}

void MessageText::AppendDecodedTo(platform::FoldedKey& key) const
{
    key.Append(bytes_ ? Decoded() : text_);
}

qsizetype MessageText::EncodedLength() const
{
    return platform::Cp932Codec::ByteLength(text_);
}

bool MessageText::EqualsOther(QStringView text) const
{
    if (!bytes_)
        return text_ == text;
    // ASCII decodes to one unit per byte, so ASCII bytes of another length can never equal text.
    if (IsAscii({bytes_, size_}))
        return false;  // ASCII bytes come here only when their length differs
    return Decoded() == text;
}

} // namespace larkspan
