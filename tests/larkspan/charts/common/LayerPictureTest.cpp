/*
 * Exercises LayerPicture, an in-memory raster layer, by drawing on small layers and reading pixels
 * back as character rows, or by comparing whole images against one drawn by QPainter or by a
 * reference Bresenham walk. Pen, brush, clip, font and write restriction are selected first and
 * held by the layer, and each later drawing call uses them. Clear and ClearBeforeFilling restore
 * the background only over the painted rectangle the layer keeps, so many tests check that every
 * way of writing grows that rectangle. Other tests check keyed copies, that the image stays shared
 * with a copy while nothing paints, and error 480 when an image cannot be made.
 */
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

// Colours as the layer takes them, not as QRgb; ToRgb converts them wherever a QImage or QPainter
// is compared. Rows compares Pixel results against these same values.
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Blue = 0xFF0000;

// The picture as rows of characters: '.' for white, '#' for the given colour, '?' for any other.
QStringList Rows(const LayerPicture& picture, uint32_t ink)
{
    // Rows is built with y outer and x inner, so rows[y][x] is pixel (x, y); '?' lets a test see a
    // brush fill or background of a third colour.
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
    // Every test relies on a new layer being all white: an empty rectangle on one still reads as
    // 144 dots.
    return LayerPicture(12, 12);
}

// Rightwards from 1 to 5 paints columns 1 to 4; leftwards from 5 to 1 paints 5 down to 2, so the
// pixel left out is always the one at the end point, whichever way the line runs. Equal ends paint
// nothing but still move the current position.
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

// The first LineTo paints columns 1 to 3 of row 1 and the second paints rows 1 to 3 of column 4,
// so the corner (4, 1) comes from the second line and row 4 stays white because the last end pixel
// is left out.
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

// The dotted line from 0 to 7 dots columns 0, 2, 4 and 6. The 3-wide line from x 2 to 5 puts a 3
// by 3 square around each of x 2, 3 and 4, giving columns 1 to 5 and rows 4 to 6.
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
    // Worked cases: "up" from row 5 to 0 dots rows 5, 3 and 1. A start at row -1000001 keeps the
    // dots on odd rows, and a start at column 1000000 keeps them on even columns. For the 3-wide
    // line from row -7, the dot at row -1 spreads over rows -2 to 0, so only row 0 shows, in
    // columns 6 to 8. "wide, clipped" dots rows 9, 7 and so on upwards, filling rows 0 to 3 inside
    // its clip.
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

// The rectangle from (1, 1) to (6, 5) outlines columns 1 to 5 and rows 1 to 4 with the pen and
// fills inside with the brush, and swapping the corners gives the same pixels. The hollow brush
// leaves the inside white, and a rectangle of zero width paints nothing.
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

// The line is cut to the 12 columns of row 2. The hollow rectangle's edges lie outside the layer
// on every side, so it leaves that row as it was.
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
    // Clip columns 2 to 7, rows 2 to 5; every drawing below reaches past it.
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
    // The clear whitens the pixels painted under the clip even though it runs with the clip still
    // selected.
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
    // A 3-wide pen spreads one pixel either side of the line, so a line at columns -3 to -2
    // reaches column -1 at most and paints nothing. At columns -2 to -1 it reaches column 0. The
    // "above" line ends at row -3, which is left out, so its squares stop above row 0.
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
        // QImage shares pixel data between copies until one is written. Equal constBits afterwards
        // mean the layer never wrote to its image.
        const QImage shown = picture.Image();
        picture.Line(c.from.x(), c.from.y(), c.to.x(), c.to.y());
        EXPECT_EQ(shown.constBits() != picture.Image().constBits(), c.paints) << c.name;
        EXPECT_EQ(Rows(picture, Red).join("").contains(u'#'), c.paints) << c.name;
    }
}

// The font leaves antialiasing at its default, yet the assertion below requires every pixel to be
// white or red.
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
    // The cases cover the same text at the same place drawn again, the same text in another colour
    // and place, a text hanging off the left edge, non-Latin characters, a text partly above and
    // right of the layer, and finally the first case repeated.
    const Case cases[] = {{"1510", 5, 6, Red},        {"1510", 30, 14, Blue},     {"-12,345.6", -4, 2, Red},
                          {"日経225", 44, 22, Blue},  {"88", 58, -5, Red},        {"1510", 5, 6, Red}};
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    LayerPicture picture(64, 32);
    picture.SetFont(font);
    // The expected image is drawn by QPainter with its baseline one ascent below the given y,
    // which is what placing text by the top-left of its cell means.
    QImage expected(64, 32, QImage::Format_RGB32);
    for (const int round : {0, 1, 2}) {
        const bool overflow = round == 1;
        // Round 1 measures more distinct texts than TextStamps::Capacity first, so the cases'
        // texts no longer come from what the layer kept in round 0.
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
            // Each case starts from a cleared layer so the whole image can be compared at once.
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
            // Any non-white pixel outside PaintedRect would survive a later Clear.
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

    // With key White, only the red and blue pixels of source land on target; its white pixels
    // leave the green background showing. The source image is not modified.
    target.CopyKeyed(source, {0, 0, 12, 12}, White);
    EXPECT_EQ(target.Pixel(1, 1), Red);
    EXPECT_EQ(target.Pixel(2, 1), Blue);
    EXPECT_EQ(target.Pixel(3, 1), 0x00FF00u);
    EXPECT_EQ(source.Image(), before);

    LayerPicture partial = Blank();
    partial.SetBackColor(0x00FF00);
    // Here the key is green, so the source's white pixels are copied too. The rectangle begins at
    // column 2 and runs past the layer's edges.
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
    // The blue pixel is whitened by the clear. What follows is a text and a 2-wide line, so the
    // keyed copy must bring exactly as many non-white pixels as source now holds.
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
    // A layer filled with red from its constructor, used as the source of the two copy cases.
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
        // Without this assertion a case that painted nothing would pass the Clear check for no
        // reason.
        ASSERT_NE(Rows(picture, Red), blank) << c.name << " painted nothing";
        picture.Clear();
        EXPECT_EQ(Rows(picture, Red), blank) << c.name;
    }
    // Unlike Clear, a new background covers every pixel, including ones painted since the last
    // clear.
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
        // Builds the same layer twice, once cleared with ClearBeforeFilling and once with Clear,
        // then fills the rectangle. Both the pixels and the painted rectangle must match. Except
        // in the fresh case, a 3-wide diagonal across most of the layer is painted before the
        // clear. The fill cases include an inverted one (Right < Left) and one running past the
        // right edge.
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
    // Setting a black background turns the painted pixel black at once.
    picture.SetBackColor(0x000000);
    EXPECT_EQ(picture.Pixel(3, 3), 0u);

    try {
        // An image of 2^30 by 2^30 pixels cannot be made; the error must carry number 480 and
        // leave the 12-pixel layer in place.
        picture.Resize(1 << 30, 1 << 30);
        FAIL() << "no error";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), 480);
    }
    EXPECT_EQ(picture.Width(), 12) << "a failed resize keeps the layer";

    // On a layer of zero width, drawing and keyed copying must neither throw nor change its size.
    picture.Resize(0, 5);
    picture.Line(0, 0, 5, 5);
    picture.CopyKeyed(Blank(), {0, 0, 12, 12}, White);
    EXPECT_EQ(picture.Width(), 0);
}


// The pixels of a line drawn one Bresenham step at a time: a dot every other pixel for a dotted pen, a
// width x width square around each pixel for a wide one, the end pixel left out, all inside the area.
QImage WalkedLine(QSize size, QPoint from, QPoint to, const ChartPicture::Pen& pen, const GdiRect& area)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(LayerPicture::ToRgb(White));
    // A pen width below 1 is drawn as 1. first puts the square one pixel left and up of the line
    // for width 3, but gives 0 for widths 1 and 2, so a 2-wide square covers x to x + 1.
    const int32_t width = std::max(pen.Width, 1);
    const int32_t first = -(width - 1) / 2;
    const auto square = [&](int32_t x, int32_t y) {
        for (int32_t row = y + first; row < y + first + width; ++row) {
            for (int32_t column = x + first; column < x + first + width; ++column) {
                if (column >= area.Left && column < area.Right && row >= area.Top && row < area.Bottom)
                    image.setPixel(column, row, LayerPicture::ToRgb(pen.Color));
            }
        }
    };
    // 64-bit arithmetic keeps 2 * error in range for the far-off ends of some cases. dy is
    // negative, as this form of Bresenham's error term needs.
    const int64_t dx = std::abs(int64_t(to.x()) - from.x());
    const int64_t dy = -std::abs(int64_t(to.y()) - from.y());
    int64_t error = dx + dy;
    QPoint at = from;
    bool on = true;
    // The loop stops on reaching to without painting it. on flips each step, so dots fall on steps
    // 0, 2, 4 and so on from the start.
    while (at != to) {
        if (on || pen.Style == ChartPicture::PenStyle::Solid)
            square(at.x(), at.y());
        on = !on;
        const int64_t twice = 2 * error;
        // Stepping x when twice >= dy and y when twice <= dx; on a diagonal step both conditions
        // hold.
        if (twice >= dy) {
            error += dy;
            at.rx() += from.x() < to.x() ? 1 : -1;
        }
        if (twice <= dx) {
            error += dx;
            at.ry() += from.y() < to.y() ? 1 : -1;
        }
    }
    return image;
}

// Lines painted a run or a column at a time, dotted lines along an axis dot by dot from where they become
// visible: the same pixels as the line walked one step at a time, also under a clip and past the edges.
TEST(LayerPictureTest, LinesPaintThePixelsOfTheirWalk)
{
    using Style = ChartPicture::PenStyle;
    struct Case {
        const char* name;
        QPoint from, to;
        int32_t width;
        Style style;
        std::optional<GdiRect> clip;
    };
    const Case cases[] = {
        {"steep down, one column over", {10, 2}, {11, 57}, 1, Style::Solid, std::nullopt},
        {"steep up, three columns over", {30, 58}, {27, 1}, 1, Style::Solid, std::nullopt},
        {"steep, nearly diagonal", {5, 5}, {40, 47}, 1, Style::Solid, std::nullopt},
        {"steep and wide", {20, 3}, {24, 55}, 3, Style::Solid, std::nullopt},
        {"steep under a clip", {8, -40}, {12, 100}, 2, Style::Solid, GdiRect{0, 10, 64, 30}},
        {"steep past the edges", {-3, -500}, {70, 900}, 1, Style::Solid, std::nullopt},
        {"flat", {2, 20}, {61, 31}, 1, Style::Solid, std::nullopt},
        {"dotted down a column", {7, 3}, {7, 60}, 1, Style::Dot, std::nullopt},
        {"dotted up a column, wide", {9, 58}, {9, 4}, 3, Style::Dot, std::nullopt},
        {"dotted along a row, leftwards", {62, 9}, {1, 9}, 1, Style::Dot, std::nullopt},
        {"dotted along a row, two wide", {0, 12}, {63, 12}, 2, Style::Dot, std::nullopt},
        {"dotted from far outside under a clip", {33, -1001}, {33, 2000}, 1, Style::Dot, GdiRect{0, 17, 64, 40}},
        {"dotted diagonal", {3, 3}, {50, 41}, 1, Style::Dot, std::nullopt},
    };
    // The sweep draws from (31, 0) to every third column of row 63 with widths 1, 2, 1, 2
    // alternating, and upwards with width 1. The dotted starts -1001, -1000, 70 and 71 enter the
    // clip's rows 17 to 39 at both parities.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Every slope from one point to the far edge, and dotted lines entering a clip at either parity.
    for (int32_t x = 0; x < 64; x += 3) {
        all.push_back({"steep sweep", {31, 0}, {x, 63}, 1 + x % 2, Style::Solid, std::nullopt});
        all.push_back({"steep sweep upwards", {x, 63}, {17, 2}, 1, Style::Solid, std::nullopt});
    }
    for (int32_t start : {-1001, -1000, 70, 71})
        all.push_back({"dotted entering a clip", {20, start}, {20, start < 0 ? 100 : -5}, 1, Style::Dot, GdiRect{0, 17, 64, 40}});
    const QSize size(64, 64);
    for (const Case& c : all) {
        LayerPicture picture(size.width(), size.height(), White);
        picture.SelectPen({Red, c.width, c.style});
        picture.SelectClip(c.clip);
        picture.Line(c.from.x(), c.from.y(), c.to.x(), c.to.y());
        // With no clip the reference paints over the whole layer.
        const GdiRect area = c.clip.value_or(GdiRect{0, 0, size.width(), size.height()});
        EXPECT_TRUE(picture.Image() == WalkedLine(size, c.from, c.to, {Red, c.width, c.style}, area)) << c.name;
    }
}

// Something of every kind of drawing, on a layer whose writes may be restricted.
void DrawScene(LayerPicture& picture)
{
    // ClearBeforeFilling comes straight before the rectangle it names, as that call requires.
    picture.SetBackColor(0xEEEEEE);
    picture.SelectPen({Blue, 1, ChartPicture::PenStyle::Solid});
    picture.SelectBrush({White, false});
    picture.ClearBeforeFilling({4, 4, 70, 50});
    picture.Rectangle(4, 4, 70, 50);
    picture.SelectPen({Red, 1, ChartPicture::PenStyle::Dot});
    picture.Line(10, 0, 10, 60);
    picture.Line(0, 30, 80, 30);
    picture.SelectPen({Red, 2, ChartPicture::PenStyle::Solid});
    picture.Line(0, 59, 79, 1);
    picture.Line(40, 2, 42, 58);
    picture.SelectPen({Blue, 1, ChartPicture::PenStyle::Solid});
    // Two sets of column spans, one on 40 adjacent columns and one every ninth column, to reach
    // PaintColumns both ways.
    std::vector<ChartPicture::ColumnSpan> dense, sparse;
    for (int32_t x = 20; x < 60; ++x)
        dense.push_back({x, 10 + x % 7, 20 + x % 5});
    for (int32_t x = 5; x < 75; x += 9)
        sparse.push_back({x, 2, 58});
    picture.PaintColumns(dense);
    picture.PaintColumns(sparse);
    picture.SetForeColor(Red);
    picture.TextOut(30, 35, QStringLiteral("12:00"));
    picture.SetPixel(77, 57, Blue);
}

// Restricted to some parts, a drawing writes there exactly what it writes unrestricted and leaves every other
// pixel as it was; a later unrestricted clear still restores the whole background.
TEST(LayerPictureTest, RestrictedDrawingWritesItsPixelsOnlyInsideItsParts)
{
    struct Case {
        const char* name;
        std::vector<GdiRect> parts;
    };
    const Case cases[] = {
        {"one part", {{15, 8, 45, 40}}},
        {"parts as a zoomed view reads them", {{0, 12, 10, 52}, {70, 12, 80, 52}, {20, 50, 60, 60}, {25, 12, 55, 42}}},
        {"overlapping parts", {{0, 0, 30, 30}, {20, 20, 50, 50}}},
        {"parts across the edges", {{-10, -10, 12, 12}, {70, 50, 200, 200}}},
        {"no part", {}},
    };
    LayerPicture whole(80, 60, White);
    DrawScene(whole);
    for (const Case& c : cases) {
        LayerPicture picture(80, 60, White);
        // Pixels that differ from the scene everywhere, painted and cleared to another background.
        picture.SetBackColor(0x00FF00);
        picture.SelectPen({0x808080, 5, ChartPicture::PenStyle::Solid});
        picture.Line(0, 0, 79, 59);
        const QImage before = picture.Image().copy();
        // "no part" restricts writes to nothing, so every pixel must keep its value from before.
        picture.RestrictWrites(c.parts);
        DrawScene(picture);
        picture.RestrictWrites(std::nullopt);
        int32_t differences = 0;
        for (int32_t y = 0; y < 60; ++y) {
            for (int32_t x = 0; x < 80; ++x) {
                // A pixel counts as inside if any part holds it; overlapping parts count once.
                const bool inside = std::any_of(c.parts.begin(), c.parts.end(), [&](const GdiRect& part) {
                    return x >= part.Left && x < part.Right && y >= part.Top && y < part.Bottom;
                });
                const QRgb expected = inside ? whole.Image().pixel(x, y) : before.pixel(x, y);
                differences += picture.Image().pixel(x, y) != expected;
            }
        }
        EXPECT_EQ(differences, 0) << c.name;
        picture.Clear();
        // The background set while restricted still takes effect: once the restriction is lifted,
        // a clear covers the grey line and the scene everywhere with 0xEEEEEE.
        EXPECT_TRUE(picture.Image() == LayerPicture(80, 60, 0xEEEEEE).Image()) << c.name << ": the clear afterwards";
    }
}

} // namespace
} // namespace larkspan
