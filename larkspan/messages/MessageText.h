#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace larkspan {

// The value of a text field. A received message keeps where its text lies in the body and decodes it from
// CP932 on the first read, so a push whose texts nobody reads costs no string; a value set in code is
// held as given. The view points into the body the message owns: the message decodes every pending view
// (Settle) before it lets go of that body. The first read of a pending view writes the decoded text back,
// so one message is not to be read from two threads at once.
class MessageText {
public:
    MessageText() = default;
    MessageText(QString text) noexcept : text_(std::move(text)) {}

    // A text still to be decoded from bytes that outlive this value (the owning message's body).
    static MessageText View(QByteArrayView bytes) noexcept
    {
        MessageText value;
        // An empty text reads as the null string, as an eager read gives it: nothing to decode later.
        if (!bytes.isEmpty()) {
            value.bytes_ = bytes.data();
            value.size_ = static_cast<int32_t>(bytes.size());
        }
        return value;
    }

    QString Text() const;
    bool IsPending() const noexcept { return bytes_ != nullptr; }
    // Decodes a pending view now: the bytes it points into are about to go.
    void Settle() const;

private:
    mutable QString text_;
    mutable const char* bytes_ = nullptr;
    int32_t size_ = 0;
};

} // namespace larkspan
