/*
 * Builds numbered errors. The constructor keeps the number, the texts and the help context, and
 * composes what() as "number: description" in UTF-8. The five factories pair each general number
 * with the runtime's Japanese text from GeneralDescription and take an optional source.
 */
#include "platform/core/NumberedError.h"

namespace platform {

// what_ reads the members number_ and description_, not the moved-from argument. This works
// because members initialize in declaration order and what_ is declared last. For example, number
// 6 gives "6: " followed by the overflow text.
NumberedError::NumberedError(int32_t number, QString description, QString source, QString helpFile,
                             int32_t helpContext)
    : number_(number), description_(std::move(description)), source_(std::move(source)),
      helpFile_(std::move(helpFile)), helpContext_(helpContext),
      what_(QStringLiteral("%1: %2").arg(number_).arg(description_).toUtf8())
{
}

QString NumberedError::GeneralDescription(int32_t number)
{
    switch (number) {
    case ErrorNumber::InvalidCall: return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case ErrorNumber::Overflow: return QStringLiteral("オーバーフローしました。");
    case ErrorNumber::IndexOutOfRange: return QStringLiteral("インデックスが有効範囲にありません。");
    case ErrorNumber::DivisionByZero: return QStringLiteral("0 で除算しました。");
    case ErrorNumber::DuplicateKey: return QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。");
    // Any other number, such as a library error, gets an empty text, so the factories are the only
    // callers that get a non-empty one.
    default: return {};
    }
}

NumberedError NumberedError::Overflow(const QString& source)
{
    return {ErrorNumber::Overflow, GeneralDescription(ErrorNumber::Overflow), source};
}

NumberedError NumberedError::IndexOutOfRange(const QString& source)
{
    return {ErrorNumber::IndexOutOfRange, GeneralDescription(ErrorNumber::IndexOutOfRange), source};
}

NumberedError NumberedError::DivisionByZero(const QString& source)
{
    return {ErrorNumber::DivisionByZero, GeneralDescription(ErrorNumber::DivisionByZero), source};
}

NumberedError NumberedError::InvalidCall(const QString& source)
{
    return {ErrorNumber::InvalidCall, GeneralDescription(ErrorNumber::InvalidCall), source};
}

NumberedError NumberedError::DuplicateKey(const QString& source)
{
    return {ErrorNumber::DuplicateKey, GeneralDescription(ErrorNumber::DuplicateKey), source};
}

} // namespace platform
