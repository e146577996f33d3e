#include "larkspan/foundation/FontTable.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using larkspan::FontTable;

TEST(FontTableTest, JapaneseFacesMapToInstalledFonts)
{
    EXPECT_EQ(FontTable::Family(QStringLiteral("ＭＳ ゴシック")), QStringLiteral("IPAGothic"));
    EXPECT_EQ(FontTable::Family(QStringLiteral("ＭＳ Ｐゴシック")), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(FontTable::Family(QStringLiteral("Arial")), QStringLiteral("Arial"));

    const QFont font = FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 12, true);
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
    // The fixed-pitch face stays fixed-pitch: chart labels are measured by their character count.
    const QFontMetrics metrics(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9));
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("i")), metrics.horizontalAdvance(QStringLiteral("W")));
    EXPECT_EQ(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9).pixelSize(), 12);

    // A QFont made with the original name alone finds the same face through Qt's substitutions.
    FontTable::Install();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family(), QStringLiteral("IPAGothic"));
}
