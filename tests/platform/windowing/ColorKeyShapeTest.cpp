#include "platform/windowing/ColorKeyShape.h"

#include "tests/support/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::ColorKeyShape;

namespace {

constexpr QRgb Key = 0xEEEEEE;

// Rows of characters, one a pixel: 'k' the key colour, 'x' anything else.
QImage Picture(const QStringList& rows, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[y][x] == u'k' ? qRgb(0xEE, 0xEE, 0xEE) : qRgb(0xEE, 0xEE, 0xEF));
    }
    return image.convertToFormat(format);
}

// The region as rows of characters: '#' inside, '.' outside.
QStringList Rows(const QRegion& region, QSize size)
{
    QStringList rows;
    for (int y = 0; y < size.height(); ++y) {
        QString row;
        for (int x = 0; x < size.width(); ++x)
            row += region.contains(QPoint(x, y)) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

TEST(ColorKeyShapeTest, VisibleHoldsThePixelsThatDifferFromTheKey)
{
    struct Case {
        const char* name;
        QStringList picture;
        QImage::Format format;
        QStringList visible;
    };
    const Case cases[] = {
        {"all key", {"kkk", "kkk"}, QImage::Format_RGB32, {"...", "..."}},
        {"none key", {"xx", "xx"}, QImage::Format_RGB32, {"##", "##"}},
        {"holes and runs", {"kxxk", "xkkx", "kkkx"}, QImage::Format_RGB32, {".##.", "#..#", "...#"}},
        // Pictures of another format are compared by colour.
        {"another format", {"kx", "xk"}, QImage::Format_ARGB32, {".#", "#."}},
        // One step of one channel is another colour: no tolerance.
        {"near key", {"x"}, QImage::Format_RGB32, {"#"}},
    };
    for (const Case& c : cases) {
        const QImage picture = Picture(c.picture, c.format);
        EXPECT_EQ(Rows(ColorKeyShape::Visible(picture, Key), picture.size()), c.visible) << c.name;
    }
    EXPECT_TRUE(ColorKeyShape::Visible(QImage(), Key).isEmpty());
}

TEST(ColorKeyShapeTest, ShapeKeepsTheWindowOutsideThePictureAndDropsOnlyKeyPixels)
{
    // A 3x2 picture placed at (1, 1) of a 5x4 window: the frame around it always stays.
    const QImage picture = Picture({"kxk", "xkk"});
    const QRegion shape = ColorKeyShape::Shape(QSize(5, 4), QPoint(1, 1), picture, Key);
    EXPECT_EQ(Rows(shape, QSize(5, 4)), (QStringList{"#####", "#.#.#", "##..#", "#####"}));
}

} // namespace
