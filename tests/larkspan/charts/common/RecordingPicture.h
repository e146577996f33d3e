#pragma once

#include "larkspan/charts/common/ChartPicture.h"

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace larkspan::test {

// A chart picture that records what is drawn on it, one line of text per operation, and measures every
// character as 6 x 12 pixels, so positions depending on text extents can be worked out by hand.
//   line x1,y1-x2,y2 color/width/solid|dot
//   rect left,top-right,bottom pen color brush color|hollow
//   text x,y "text" color
//   clear color
class RecordingPicture : public ChartPicture {
public:
    static constexpr int CharWidth = 6;
    static constexpr int CharHeight = 12;

    RecordingPicture(int width, int height) : width_(width), height_(height) {}

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    void Clear() override { ops << QStringLiteral("clear %1").arg(BackColor(), 6, 16, QLatin1Char('0')); }
    QSize TextExtent(const QString& text) override { return QSize(int(text.size()) * CharWidth, CharHeight); }
    void TextOut(int32_t x, int32_t y, const QString& text) override
    {
        ops << QStringLiteral("text %1,%2 \"%3\" %4").arg(x).arg(y).arg(text).arg(Hex(ForeColor()));
    }

    // The recorded operations that start with the prefix.
    QStringList Ops(const QString& prefix) const { return ops.filter(QRegularExpression(u'^' + prefix)); }

    QStringList ops;

protected:
    void PaintLine(QPoint from, QPoint to) override
    {
        ops << QStringLiteral("line %1,%2-%3,%4 %5")
                   .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()).arg(PenText());
    }
    void PaintRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        ops << QStringLiteral("rect %1,%2-%3,%4 pen %5 brush %6")
                   .arg(left).arg(top).arg(right).arg(bottom).arg(Hex(CurrentPen().Color))
                   .arg(CurrentBrush().Hollow ? QStringLiteral("hollow") : Hex(CurrentBrush().Color));
    }

private:
    static QString Hex(uint32_t color) { return QStringLiteral("%1").arg(color, 6, 16, QLatin1Char('0')); }
    QString PenText() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(Hex(CurrentPen().Color))
            .arg(CurrentPen().Width)
            .arg(CurrentPen().Style == PenStyle::Dot ? QStringLiteral("dot") : QStringLiteral("solid"));
    }

    int width_;
    int height_;
};

} // namespace larkspan::test
