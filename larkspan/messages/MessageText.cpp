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
    text_ = Decoded();
    bytes_ = nullptr;
}

QString MessageText::Decoded() const
{
    return platform::Cp932Codec::Decode({bytes_, size_});
}

void MessageText::CopyTo(QString& dest) const
{
    if (!bytes_)
        dest = text_;
    else if (!AssignAscii(dest, {bytes_, size_}))
        dest = Decoded();
}

void MessageText::AppendDecodedTo(platform::FoldedKey& key) const
{
    key.Append(bytes_ ? Decoded() : text_);
}

qsizetype MessageText::EncodedLength() const
{
    return platform::Cp932Codec::ByteLength(text_);
}

bool MessageText::Equals(QStringView text) const
{
    if (!bytes_)
        return text_ == text;
    if (!IsAscii({bytes_, size_}))
        return Decoded() == text;
    if (text.size() != size_)
        return false;
    for (int32_t i = 0; i < size_; ++i) {
        if (text[i].unicode() != static_cast<unsigned char>(bytes_[i]))
            return false;
    }
    return true;
}

bool MessageText::IsAscii(QByteArrayView bytes) noexcept
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// CP932 keeps the ASCII range as it is, so these bytes are their own characters.
bool MessageText::AssignAscii(QString& dest, QByteArrayView bytes)
{
    if (!IsAscii(bytes))
        return false;
    dest.resize(bytes.size());
    QChar* out = dest.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])));
    return true;
}

} // namespace larkspan
