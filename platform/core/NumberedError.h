#pragma once

#include <QString>
#include <QByteArray>
#include <cstdint>
#include <exception>

namespace platform {

// General error numbers of the runtime that the system's errors share with the library's own.
namespace ErrorNumber {
constexpr int32_t InvalidCall = 5;          // invalid procedure call or argument (also a missing collection key)
constexpr int32_t Overflow = 6;             // value outside the range of its type or field
constexpr int32_t IndexOutOfRange = 9;      // read or copy beyond an array
constexpr int32_t DivisionByZero = 11;
constexpr int32_t DuplicateKey = 457;       // key already in a keyed collection
}

// A numbered error: raised where the system raises one, caught at the event boundary and handed to the
// central error handler. The number is 32 bits wide so library errors such as 0x80040201 travel intact.
class NumberedError : public std::exception {
public:
    NumberedError(int32_t number, QString description, QString source = {}, QString helpFile = {},
                  int32_t helpContext = 0);

    int32_t Number() const noexcept { return number_; }
    const QString& Description() const noexcept { return description_; }
    const QString& Source() const noexcept { return source_; }
    const QString& HelpFile() const noexcept { return helpFile_; }
    int32_t HelpContext() const noexcept { return helpContext_; }

    const char* what() const noexcept override { return what_.constData(); }

    // The general errors with the runtime's own Japanese texts.
    static NumberedError Overflow(const QString& source = {});
    static NumberedError IndexOutOfRange(const QString& source = {});
    static NumberedError DivisionByZero(const QString& source = {});
    static NumberedError InvalidCall(const QString& source = {});
    static NumberedError DuplicateKey(const QString& source = {});

    // Text of a general error number, or an empty string for numbers the runtime has no text for.
    static QString GeneralDescription(int32_t number);

private:
    int32_t number_;
    QString description_;
    QString source_;
    QString helpFile_;
    int32_t helpContext_;
    QByteArray what_;
};

} // namespace platform
