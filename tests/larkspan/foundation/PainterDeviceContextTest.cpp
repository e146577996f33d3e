/*
 * Checks PainterDeviceContext, the context GuiLogic draws through, on a QPainter over a white
 * image. The first test draws text with DrawTextLeftMiddle and checks that every inked pixel
 * InkBounds finds lies inside the returned cell, and that TextExtent agrees with QFontMetrics for
 * the same font. The second test sets a larger font on the painter after the context was made and
 * expects TextExtent to grow, so the context measures with the painter's current font.
 */
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/PainterDeviceContext.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using larkspan::GdiRect;
using larkspan::PainterDeviceContext;

namespace {

// The rows and columns that hold any non-white pixel, as a GDI rectangle; empty when the image is blank.
GdiRect InkBounds(const QImage& image)
{
    // The bounds start inverted, so any ink pulls them outwards; an image with no ink keeps Right
    // below Left, which reads as empty.
    GdiRect ink{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so only the colour decides whether a pixel counts as
            // ink; Right and Bottom are kept one past the last inked column and row.
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                ink.Left = qMin(ink.Left, x);
                ink.Top = qMin(ink.Top, y);
                ink.Right = qMax(ink.Right, x + 1);
                ink.Bottom = qMax(ink.Bottom, y + 1);
            }
        }
    }
    return ink;
}

} // namespace

TEST(PainterDeviceContextTest, TextSitsInsideTheCellBelowItsTopLeftCorner)
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QFont font = larkspan::FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9);
    const QFontMetrics metrics(font, &image);
    GdiRect cell;
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        PainterDeviceContext dc(painter);
        EXPECT_EQ(dc.TextExtent(QStringLiteral("00:00")),
                  QSize(metrics.horizontalAdvance(QStringLiteral("00:00")), metrics.height()));
        cell = larkspan::GuiLogic::DrawTextLeftMiddle(QStringLiteral("00:00"), 10, 20, dc);
    }
    EXPECT_EQ(cell.Left, 10);
    // The cell is exactly one font line high.
    EXPECT_EQ(cell.Height(), metrics.height());
    // Text placed by its baseline would stand an ascent too high, above the cell.
    const GdiRect ink = InkBounds(image);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Top, cell.Top);
    EXPECT_LE(ink.Bottom, cell.Bottom);
    EXPECT_GE(ink.Left, cell.Left);
    EXPECT_LE(ink.Right, cell.Right);
}

TEST(PainterDeviceContextTest, MetricsFollowAFontChange)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterDeviceContext dc(painter);
    painter.setFont(larkspan::FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9));
    const QSize small = dc.TextExtent(QStringLiteral("0000.00"));
    painter.setFont(larkspan::FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 18));
    const QSize large = dc.TextExtent(QStringLiteral("0000.00"));
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
}
