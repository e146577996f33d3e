/*
 * Turns the line options into the named text parameters a draw method reads: colours as
 * hexadecimal tags, flags as True or False, and widths as decimal numbers.
 */
#include "larkspan/charts/common/ChartLineOptions.h"

namespace larkspan {

namespace {

QString Flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void ChartLineOptions::AddTo(ChartDrawMethod::ParamContext& context, bool hasVolume) const
{
    context.Add(QStringLiteral("NEDANLINECOLOR"), ColorTag(ColorTags[NedanColor]));
    context.Add(QStringLiteral("DEKILINECOLOR"), ColorTag(ColorTags[DekiColor]));
    context.Add(QStringLiteral("PENLINECOLOR"), ColorTag(ColorTags[PenColor]));
    context.Add(QStringLiteral("NEDANSHOW"), Flag(NedanShow));
    // Volume counts as shown only when the kind has volume and the option is on.
    context.Add(QStringLiteral("DEKISHOW"), Flag(hasVolume && DekiShow));
    context.Add(QStringLiteral("PENSHOW"), Flag(PenShow));
    context.Add(QStringLiteral("NEDANLINEWIDTH"), QString::number(NedanWidth));
    context.Add(QStringLiteral("DEKILINEWIDTH"), QString::number(DekiWidth));
    context.Add(QStringLiteral("PENLINEWIDTH"), QString::number(PenWidth));
}

QString ChartLineOptions::ColorTag(uint32_t color)
{
    // Six hex digits, zero-padded and upper-cased after the &H prefix: 0x009900 becomes "&H009900"
    // and 0xFF becomes "&H0000FF".
    return QStringLiteral("&H") + QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace larkspan
