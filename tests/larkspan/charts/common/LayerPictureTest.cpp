#include "larkspan/charts/common/LayerPicture.h"

#include "platform/core/NumberedError.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <optional>

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <functional>

namespace larkspan {
namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Blue = 0xFF0000;

// The picture as rows of characters: '.' for white, '#' for the given colour, '?' for any other.
QStringList Rows(const LayerPicture& picture, uint32_t ink)
{
    QStringList rows;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        QString row;
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const uint32_t pixel = picture.Pixel(x, y);
            row += pixel == White ? u'.' : pixel == ink ? u'#' : u'?';
        }
        rows << row;
    }
    return rows;
}

LayerPicture Blank()
{
    return LayerPicture(12, 12);
}

TEST(LayerPictureTest, LinesLeaveOutTheirEndPixel)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        QStringList expected;  // the first three rows
    };
    const Case cases[] = {
        {"rightwards", 1, 1, 5, 1, {"............", ".####.......", "............"}},
        {"leftwards", 5, 1, 1, 1, {"............", "..####......", "............"}},
        {"diagonal", 0, 0, 3, 3, {"#...........", ".#..........", "..#........."}},
        {"both ends equal", 4, 1, 4, 1, {"............", "............", "............"}},
    };
    for (const Case& c : cases) {
        LayerPicture picture = Blank();
        picture.SelectPen({Red, 1, ChartPicture::PenStyle::Solid});
        picture.Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Rows(picture, Red).mid(0, 3), c.expected) << c.name;
        EXPECT_EQ(picture.CurrentPosition(), QPoint(c.x2, c.y2)) << c.name;
    }
}

TEST(LayerPictureTest, JoinedLinesContinueFromTheCurrentPosition)
{
    LayerPicture picture = Blank();
    picture.SelectPen({Red, 1, ChartPicture::PenStyle::Solid});
    picture.MoveTo(1, 1);
    picture.LineTo(4, 1);
    picture.LineTo(4, 4);
    const QStringList rows = Rows(picture, Red);
    EXPECT_EQ(rows[1], ".####.......");
    EXPECT_EQ(rows[2], "....#.......");
    EXPECT_EQ(rows[3], "....#.......");
    EXPECT_EQ(rows[4], "............");
}

TEST(LayerPictureTest, DottedLineStartsOnItsFirstPixelAndWidePensSpread)
{
    LayerPicture picture = Blank();
    picture.SelectPen({Red, 1, ChartPicture::PenStyle::Dot});
    picture.Line(0, 0, 7, 0);
    picture.SelectPen({Red, 3, ChartPicture::PenStyle::Solid});
    picture.Line(2, 5, 5, 5);
    const QStringList rows = Rows(picture, Red);
    EXPECT_EQ(rows[0], "#.#.#.#.....");
    EXPECT_EQ(rows[3], "............");
    EXPECT_EQ(rows[4], ".#####......");
    EXPECT_EQ(rows[5], ".#####......");
    EXPECT_EQ(rows[6], ".#####......");
    EXPECT_EQ(rows[7], "............");
}

// A dotted line along a row or a column dots every other pixel from its start, whichever way it runs and
// wherever its start lies, the layer's edge, the clip or a wide pen cutting it.
TEST(LayerPictureTest, DottedLinesAlongARowOrAColumnDotEveryOtherPixelFromTheirStart)
{
    struct Case {
        const char* name;
        int32_t width;
        QPoint from, to;
        std::optional<GdiRect> clip;
        QStringList expected;  // rows 0 to 5, columns 0 to 9
    };
    const Case cases[] = {
        {"down", 1, {2, 1}, {2, 5}, {}, {"..........", "..#.......", "..........", "..#.......", "..........", ".........."}},
        {"up", 1, {2, 5}, {2, 0}, {}, {"..........", "..#.......", "..........", "..#.......", "..........", "..#......."}},
        {"leftwards", 1, {9, 2}, {1, 2}, {}, {"..........", "..........", "...#.#.#.#", "..........", "..........", ".........."}},
        {"from far above, an odd row", 1, {4, -1000001}, {4, 6}, {},
         {"..........", "....#.....", "..........", "....#.....", "..........", "....#....."}},
        {"from far right, an even column", 1, {1000000, 4}, {-3, 4}, {},
         {"..........", "..........", "..........", "..........", "#.#.#.#.#.", ".........."}},
        {"clipped rows", 1, {3, 1}, {3, 12}, GdiRect{0, 1, 12, 4},
         {"..........", "...#......", "..........", "...#......", "..........", ".........."}},
        {"wide, only its last dot reaching the layer", 3, {7, -7}, {7, 0}, {},
         {"......###.", "..........", "..........", "..........", "..........", ".........."}},
        {"wide, clipped", 3, {2, 9}, {2, -9}, GdiRect{0, 0, 12, 4},
         {".###......", ".###......", ".###......", ".###......", "..........", ".........."}},
    };
    for (const Case& c : cases) {
        LayerPicture picture = Blank();
        picture.SelectClip(c.clip);
        picture.SelectPen({Red, c.width, ChartPicture::PenStyle::Dot});
        picture.Line(c.from.x(), c.from.y(), c.to.x(), c.to.y());
        QStringList corner;
        for (const QString& row : Rows(picture, Red).mid(0, 6))
            corner << row.left(10);
        EXPECT_EQ(corner, c.expected) << c.name;
        EXPECT_EQ(picture.CurrentPosition(), c.to) << c.name;
        // What the layer marks painted holds the dots and no more.
        GdiRect dots;
        const QStringList rows = Rows(picture, Red);
        for (int32_t y = 0; y < rows.size(); ++y) {
            for (int32_t x = 0; x < rows[y].size(); ++x) {
                if (rows[y][x] == u'#')
                    dots = LayerPicture::Union(dots, {x, y, x + 1, y + 1});
            }
        }
        EXPECT_EQ(picture.PaintedRect(), dots) << c.name;
    }
}

TEST(LayerPictureTest, RectangleLeavesOutItsRightAndBottomEdges)
{
    for (const bool swapped : {false, true}) {
        LayerPicture picture = Blank();
        picture.SelectPen({Red, 1, ChartPicture::PenStyle::Solid});
        picture.SelectBrush({Blue, false});
        if (swapped)
            picture.Rectangle(6, 5, 1, 1);
        else
            picture.Rectangle(1, 1, 6, 5);
        const QStringList rows = Rows(picture, Red);
        EXPECT_EQ(rows[0], "............");
        EXPECT_EQ(rows[1], ".#####......");
        EXPECT_EQ(rows[2], ".#???#......");
        EXPECT_EQ(rows[4], ".#####......");
        EXPECT_EQ(rows[5], "............");
        EXPECT_EQ(picture.Pixel(2, 2), Blue);
    }
    LayerPicture mask = Blank();
    mask.SelectPen({0xFFFFFF00u, 1, ChartPicture::PenStyle::Solid});
    mask.Line(0, 0, 3, 0);
    EXPECT_EQ(mask.Pixel(1, 0), 0u) << "a colour value with its top byte set paints black";
    LayerPicture hollow = Blank();
    hollow.SelectBrush({Blue, true});
    hollow.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(hollow.Pixel(2, 2), White);
    LayerPicture empty = Blank();
    empty.Rectangle(3, 3, 3, 8);
    EXPECT_EQ(Rows(empty, Red).join(""), QString(144, u'.'));
}

TEST(LayerPictureTest, DrawingOutsideTheLayerIsClipped)
{
    LayerPicture picture = Blank();
    picture.SelectPen({Red, 1, ChartPicture::PenStyle::Solid});
    picture.Line(-5, 2, 20, 2);
    picture.SelectBrush({White, true});
    picture.Rectangle(-3, -3, 40, 40);
    EXPECT_EQ(Rows(picture, Red)[2].count(u'#'), 12);
}

// Lines of any kind, wide pens and rectangles keep to the clip rectangle; a clear does not, and taking the
// clip away paints everywhere again.
TEST(LayerPictureTest, PaintingKeepsToTheClipButAClearDoesNot)
{
    LayerPicture picture = Blank();
    picture.SelectClip(GdiRect{2, 2, 8, 6});
    picture.SelectPen({Red, 1, ChartPicture::PenStyle::Solid});
    picture.Line(0, 3, 12, 3);
    picture.Line(0, 0, 12, 12);
    picture.SelectPen({Red, 3, ChartPicture::PenStyle::Dot});
    picture.Line(9, 0, 9, 12);
    picture.SelectPen({Red, 1, ChartPicture::PenStyle::Solid});
    picture.SelectBrush({Red, false});
    picture.Rectangle(6, 4, 11, 11);
    // Row 3 and the diagonal from (2, 2) to (5, 5), the rectangle's columns 6 and 7 of rows 4 and 5; the
    // wide dotted line lies wholly right of the clip.
    EXPECT_EQ(Rows(picture, Red), (QStringList{"............", "............", "..#.........",
                                               "..######....", "....#.##....", ".....###....",
                                               "............", "............", "............",
                                               "............", "............", "............"}));
    picture.Clear();
    EXPECT_EQ(Rows(picture, Red).join(""), QString(144, u'.'));
    picture.SelectClip(std::nullopt);
    picture.Line(0, 3, 12, 3);
    EXPECT_EQ(Rows(picture, Red)[3], QStringLiteral("############"));
}

// A copy of the layer held elsewhere (the composed or shown chart) stays shared while nothing is painted: a
// slanted line that cannot reach the drawable area must not copy the image.
TEST(LayerPictureTest, LinesThatCannotPaintLeaveTheImageShared)
{
    struct Case {
        const char* name;
        std::optional<GdiRect> clip;
        int32_t width;
        QPoint from, to;
        bool paints;
    };
    const Case cases[] = {
        {"right of the clip", GdiRect{2, 2, 8, 6}, 1, {9, 0}, {11, 12}, false},
        {"wide, above the layer", std::nullopt, 3, {0, -9}, {11, -3}, false},
        {"left of the layer by less than the pen", std::nullopt, 3, {-3, 0}, {-2, 11}, false},
        {"an empty clip", GdiRect{4, 4, 4, 8}, 1, {0, 0}, {11, 11}, false},
        {"wide, its edge inside the layer", std::nullopt, 3, {-2, 0}, {-1, 11}, true},
    };
    for (const Case& c : cases) {
        LayerPicture picture = Blank();
        picture.SelectClip(c.clip);
        picture.SelectPen({Red, c.width, ChartPicture::PenStyle::Solid});
        const QImage shown = picture.Image();
        picture.Line(c.from.x(), c.from.y(), c.to.x(), c.to.y());
        EXPECT_EQ(shown.constBits() != picture.Image().constBits(), c.paints) << c.name;
        EXPECT_EQ(Rows(picture, Red).join("").contains(u'#'), c.paints) << c.name;
    }
}

TEST(LayerPictureTest, TextIsPlacedByTheTopLeftCornerOfItsCell)
{
    LayerPicture picture(40, 30);
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(12);
    picture.SetFont(font);
    picture.SetForeColor(Red);
    picture.TextOut(5, 6, QStringLiteral("8"));
    const QSize extent = picture.TextExtent(QStringLiteral("8"));
    int top = 30, bottom = -1, left = 40, right = -1;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const uint32_t pixel = picture.Pixel(x, y);
            ASSERT_TRUE(pixel == White || pixel == Red) << "an antialiased pixel at " << x << "," << y;
            if (pixel == Red) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
    }
    EXPECT_GE(top, 6);
    EXPECT_LT(bottom, 6 + extent.height());
    EXPECT_GE(left, 5);
    EXPECT_LT(right, 5 + extent.width());
}

// A text is drawn from the pixels kept from its first drawing: each drawing, a repeated one, one in another
// colour, one partly off the layer, one after more texts than the layer keeps and one in another font gives
// the pixels a painter gives the same text, and marks them painted.
TEST(LayerPictureTest, TextsDrawnAgainAreThePixelsAPainterDraws)
{
    struct Case {
        const char* text;
        int32_t x, y;
        uint32_t color;
    };
    const Case cases[] = {{"1510", 5, 6, Red},        {"1510", 30, 14, Blue},     {"-12,345.6", -4, 2, Red},
                          {"日経225", 44, 22, Blue},  {"88", 58, -5, Red},        {"1510", 5, 6, Red}};
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    LayerPicture picture(64, 32);
    picture.SetFont(font);
    QImage expected(64, 32, QImage::Format_RGB32);
    for (const int round : {0, 1, 2}) {
        const bool overflow = round == 1;
        if (overflow) {
            for (int i = 0; i <= TextStamps::Capacity; ++i)
                picture.TextExtent(QString::number(i));
        }
        // The last round in a larger font: the texts kept in the other one are not reused.
        if (round == 2) {
            font.setPixelSize(16);
            picture.SetFont(font);
        }
        for (const Case& c : cases) {
            picture.Clear();
            picture.SetForeColor(c.color);
            picture.TextOut(c.x, c.y, QString::fromUtf8(c.text));
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(LayerPicture::ToRgb(c.color)));
            painter.drawText(QPoint(c.x, c.y + QFontMetrics(font).ascent()), QString::fromUtf8(c.text));
            painter.end();
            EXPECT_TRUE(picture.Image() == expected) << c.text << " at " << c.x << "," << c.y << ", round " << round;
            const GdiRect painted = picture.PaintedRect();
            for (int32_t y = 0; y < 32; ++y) {
                for (int32_t x = 0; x < 64; ++x) {
                    const bool inside = x >= painted.Left && x < painted.Right && y >= painted.Top && y < painted.Bottom;
                    EXPECT_TRUE(inside || picture.Pixel(x, y) == White)
                        << c.text << ": " << x << "," << y << " is left out of the painted rectangle";
                }
            }
        }
    }
}

TEST(LayerPictureTest, KeyedCopyLeavesKeyPixelsAndTheSourceAlone)
{
    LayerPicture source = Blank();
    source.SetPixel(1, 1, Red);
    source.SetPixel(2, 1, Blue);
    LayerPicture target = Blank();
    target.SetBackColor(0x00FF00);
    const QImage before = source.Image();

    target.CopyKeyed(source, {0, 0, 12, 12}, White);
    EXPECT_EQ(target.Pixel(1, 1), Red);
    EXPECT_EQ(target.Pixel(2, 1), Blue);
    EXPECT_EQ(target.Pixel(3, 1), 0x00FF00u);
    EXPECT_EQ(source.Image(), before);

    LayerPicture partial = Blank();
    partial.SetBackColor(0x00FF00);
    partial.CopyKeyed(source, {2, 0, 30, 30}, 0x00FF00);
    EXPECT_EQ(partial.Pixel(1, 1), 0x00FF00u) << "left of the rectangle";
    EXPECT_EQ(partial.Pixel(2, 1), Blue);
    EXPECT_EQ(partial.Pixel(5, 5), White);

    LayerPicture plain = Blank();
    plain.SetBackColor(0x00FF00);
    plain.Copy(source, {1, 1, 3, 2});
    EXPECT_EQ(Rows(plain, Red)[1], "?#??????????");
    EXPECT_EQ(plain.Pixel(3, 1), 0x00FF00u);
}

// A layer cleared to the key colour is copied only where it was painted; every painted pixel must arrive.
TEST(LayerPictureTest, KeyedCopyOfAClearedLayerBringsEverythingPaintedSinceTheClear)
{
    LayerPicture source(40, 30);
    source.SetPixel(39, 29, Blue);
    source.Clear();
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(12);
    source.SetFont(font);
    source.SetForeColor(Red);
    source.TextOut(20, 10, QStringLiteral("8"));
    source.SelectPen({Blue, 2, ChartPicture::PenStyle::Solid});
    source.Line(3, 3, 3, 8);
    LayerPicture target(40, 30);
    target.SetBackColor(0x00FF00);
    target.CopyKeyed(source, {0, 0, 40, 40}, White);
    int sourceInk = 0, copied = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            sourceInk += source.Pixel(x, y) != White;
            copied += target.Pixel(x, y) != 0x00FF00u;
        }
    }
    EXPECT_GT(sourceInk, 10);
    EXPECT_EQ(copied, sourceInk);
    EXPECT_EQ(target.Pixel(39, 29), 0x00FF00u) << "painted before the clear";
}

// Clearing repaints only what was painted since the last clear, so every way of writing must count.
TEST(LayerPictureTest, ClearRestoresEveryPixelHoweverItWasPainted)
{
    LayerPicture red(12, 12, Red);
    struct Case {
        const char* name;
        std::function<void(LayerPicture&)> paint;
    };
    const Case cases[] = {
        {"pixel", [](LayerPicture& p) { p.SetPixel(11, 11, Red); }},
        {"wide line", [](LayerPicture& p) {
             p.SelectPen({Red, 3, ChartPicture::PenStyle::Solid});
             p.Line(0, 0, 11, 7);
         }},
        {"rectangle", [](LayerPicture& p) {
             p.SelectBrush({Blue, false});
             p.Rectangle(2, 2, 9, 9);
         }},
        {"text", [](LayerPicture& p) {
             p.SetForeColor(Red);
             p.TextOut(1, 1, QStringLiteral("88"));
         }},
        {"copy", [&red](LayerPicture& p) { p.Copy(red, {4, 0, 12, 5}); }},
        {"keyed copy", [&red](LayerPicture& p) { p.CopyKeyed(red, {0, 6, 5, 12}, White); }},
    };
    const QStringList blank(12, QString(12, u'.'));
    LayerPicture picture = Blank();
    for (const Case& c : cases) {
        c.paint(picture);
        ASSERT_NE(Rows(picture, Red), blank) << c.name << " painted nothing";
        picture.Clear();
        EXPECT_EQ(Rows(picture, Red), blank) << c.name;
    }
    picture.SetPixel(5, 5, Blue);
    picture.SetBackColor(Red);
    EXPECT_EQ(Rows(picture, Red), QStringList(12, QString(12, u'#'))) << "a new background fills the whole layer";
}

// A clear that leaves the rectangle about to be filled gives, once it is filled, what a full clear and the fill
// give: for a rectangle inside, across or outside what was painted, under a clip, and on a fresh layer.
TEST(LayerPictureTest, AClearBeforeAFillGivesTheFullClearsPixels)
{
    struct Case {
        const char* name;
        GdiRect fill;
        std::optional<GdiRect> clip;
        bool fresh;
    };
    const Case cases[] = {
        {"inside", {3, 3, 9, 9}, std::nullopt, false},
        {"across the edge", {5, 0, 14, 7}, std::nullopt, false},
        {"outside", {10, 10, 12, 12}, std::nullopt, false},
        {"empty", {6, 6, 4, 4}, std::nullopt, false},
        {"under a clip", {3, 3, 9, 9}, GdiRect{0, 0, 6, 12}, false},
        {"fresh layer", {3, 3, 9, 9}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const auto paintThenFill = [&](bool beforeFilling) {
            LayerPicture picture(12, 12, White);
            if (!c.fresh) {
                picture.Clear();
                picture.SelectPen({Red, 3, ChartPicture::PenStyle::Solid});
                picture.Line(0, 1, 10, 10);
            }
            picture.SelectClip(c.clip);
            if (beforeFilling)
                picture.ClearBeforeFilling(c.fill);
            else
                picture.Clear();
            picture.SelectPen({Blue, 1, ChartPicture::PenStyle::Solid});
            picture.SelectBrush({Red, false});
            picture.Rectangle(c.fill.Left, c.fill.Top, c.fill.Right, c.fill.Bottom);
            return std::make_pair(picture.Image().copy(), picture.PaintedRect());
        };
        EXPECT_EQ(paintThenFill(true), paintThenFill(false)) << c.name;
    }
}

TEST(LayerPictureTest, SettingTheBackgroundClearsAndAnImageThatCannotBeMadeRaises480)
{
    LayerPicture picture = Blank();
    picture.SetPixel(3, 3, Red);
    picture.SetBackColor(0x000000);
    EXPECT_EQ(picture.Pixel(3, 3), 0u);

    try {
        picture.Resize(1 << 30, 1 << 30);
        FAIL() << "no error";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), 480);
    }
    EXPECT_EQ(picture.Width(), 12) << "a failed resize keeps the layer";

    picture.Resize(0, 5);
    picture.Line(0, 0, 5, 5);
    picture.CopyKeyed(Blank(), {0, 0, 12, 12}, White);
    EXPECT_EQ(picture.Width(), 0);
}

} // namespace
} // namespace larkspan
