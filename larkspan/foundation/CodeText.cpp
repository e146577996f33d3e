/*
 * Checks a code, month or login text against the limits of its kind and returns the first reason
 * it fails. The cheap per-character rules run before any CP932 conversion.
 */
#include "larkspan/foundation/CodeText.h"

#include "platform/core/Cp932Codec.h"

namespace larkspan {

namespace {

qsizetype MaxBytes(CodeText::Kind kind)
{
    switch (kind) {
    case CodeText::Kind::Code: return CodeText::MaxCodeBytes;
    case CodeText::Kind::Login: return CodeText::MaxLoginBytes;
    }
    // Reached only for a value outside the enumerators; a limit of 0 then refuses every non-empty
    // text.
    return 0;
}

// Only codes and months have separators; a login gets an empty set, which contains nothing.
QStringView Separators(CodeText::Kind kind)
{
    return kind == CodeText::Kind::Code ? QStringView(u",:.]") : QStringView();
}

} // namespace

QString CodeText::Fault(Kind kind, QStringView text)
{
    const qsizetype limit = MaxBytes(kind);
    const auto tooLong = [limit] { return QStringLiteral("more than %1 bytes").arg(limit); };
    // Every character takes at least one byte: a longer text is refused before anything is converted.
    if (text.size() > limit)
        return tooLong();
    // The first offending character decides the message, and a control character is reported
    // before a separator.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("a control character");
        if (Separators(kind).contains(c))
            return QStringLiteral("the separator \"%1\"").arg(c);
    }
    if (kind == Kind::Code && (text.startsWith(u' ') || text.endsWith(u' ')))
        return QStringLiteral("a blank at an end");
    if (!platform::Cp932Codec::CanHold(text))
        return QStringLiteral("a character CP932 cannot hold");
    if (platform::Cp932Codec::ByteLength(text) > limit)
        return tooLong();
    return {};
}

QString CodeText::Fault(const QStringList& codes)
{
    // Positions count from 1, so the code at index 3 is reported as "code 4".
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString fault = Fault(Kind::Code, codes[i]);
        if (!fault.isEmpty())
            return QStringLiteral("code %1: ").arg(i + 1) + fault;
    }
    return {};
}

} // namespace larkspan
