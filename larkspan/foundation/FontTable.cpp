/*
 * Maps Windows Japanese face names to installed families and builds QFonts from them. Install
 * hands each table entry, with its family and fallback, to Qt's substitutions. Family reads the
 * same table. Font installs first, so the substitution is in place whichever call comes first.
 */
#include "larkspan/foundation/FontTable.h"

#include "platform/core/Rounding.h"

#include <QStringList>
#include <array>

namespace larkspan {

namespace {

struct Substitute {
    const char16_t* face;
    const char* family;
    const char* fallback;
};

// Fixed-pitch faces map to fixed-pitch families, proportional ("Ｐ", "UI") to proportional ones.
constexpr std::array<Substitute, 8> Substitutes{{
    {u"ＭＳ ゴシック", "IPAGothic", "Noto Sans Mono CJK JP"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"},
    {u"ＭＳ 明朝", "IPAMincho", "Noto Serif CJK JP"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho", "Noto Serif CJK JP"},
    {u"MS UI Gothic", "IPAPGothic", "Noto Sans CJK JP"},
    {u"MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP"},
    {u"MS PGothic", "IPAPGothic", "Noto Sans CJK JP"},
    {u"MS Sans Serif", "IPAPGothic", "Noto Sans CJK JP"},
}};

} // namespace

void FontTable::Install()
{
    // A function-local static runs its initialiser once, even with concurrent callers, so repeated
    // Install calls add nothing twice.
    static const bool installed = [] {
        for (const Substitute& entry : Substitutes) {
            QFont::insertSubstitutions(QString::fromUtf16(entry.face),
                                       {QString::fromLatin1(entry.family), QString::fromLatin1(entry.fallback)});
        }
        return true;
    }();
    Q_UNUSED(installed);
}

QString FontTable::Family(const QString& face)
{
    for (const Substitute& entry : Substitutes) {
        if (face == QString::fromUtf16(entry.face))
            return QString::fromLatin1(entry.family);
    }
    return face;
}

QFont FontTable::Font(const QString& face, double pointSize, bool bold)
{
    Install();
    const QString family = Family(face);
    QFont font(family);
    // The installed family is tried first and the original name after it, so Qt's substitution of
    // the original name still applies.
    font.setFamilies({family, face});
    // 96 pixels per 72 points: 9 pt gives 12 px, 10.5 pt gives 14 px.
    font.setPixelSize(platform::Rounding::ToInteger<int>(pointSize * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

} // namespace larkspan
