#include "larkspan/foundation/NarrowText.h"

#include <QHash>

namespace larkspan {

namespace {

// Built once from the character database: every half-width form names the full-width character it stands
// for, and every full-width ASCII form names its ASCII character.
QHash<char16_t, QString> BuildTable()
{
    QHash<char16_t, QString> table;
    table.insert(u'\u3000', QStringLiteral(" "));
    for (char16_t c = 0xFF01; c <= 0xFF5E; ++c)
        table.insert(c, QString(QChar(c - 0xFF01 + 0x21)));
    for (char16_t half = 0xFF61; half <= 0xFF9F; ++half) {
        const QChar narrow(half);
        if (narrow.decompositionTag() != QChar::Narrow)
            continue;
        const QString full = narrow.decomposition();
        if (full.size() == 1 && !table.contains(full[0].unicode()))
            table.insert(full[0].unicode(), QString(narrow));
    }
    // The voiced marks left over once a voiced katakana is decomposed.
    table.insert(u'\u3099', QStringLiteral("\uFF9E"));
    table.insert(u'\u309A', QStringLiteral("\uFF9F"));
    table.insert(u'\u309B', QStringLiteral("\uFF9E"));
    table.insert(u'\u309C', QStringLiteral("\uFF9F"));
    return table;
}

} // namespace

QString NarrowText::Convert(const QString& text)
{
    static const QHash<char16_t, QString> table = BuildTable();
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x3000) {
            result += c;
            continue;
        }
        if (const auto it = table.constFind(c.unicode()); it != table.cend()) {
            result += *it;
            continue;
        }
        // A voiced katakana: its base letter and its mark, each narrowed.
        const QString parts = c.decompositionTag() == QChar::Canonical ? c.decomposition() : QString();
        if (parts.size() == 2 && table.contains(parts[0].unicode()) && table.contains(parts[1].unicode()))
            result += table.value(parts[0].unicode()) + table.value(parts[1].unicode());
        else
            result += c;
    }
    return result;
}

} // namespace larkspan
