#pragma once

#include "larkspan/foundation/DeviceContext.h"
#include "larkspan/foundation/GdiRect.h"

#include <QFont>
#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace larkspan {

// A chart's drawing surface with the rules the chart code was written for: no antialiasing, a line leaves
// out its end pixel and moves the current position there, a rectangle covers [left, right) x [top, bottom)
// whatever the order of its corners, text is placed by the top-left corner of its cell in the foreground
// colour. Colours are 0x00BBGGRR. The surface keeps the selected pen, brush, colours, font and position;
// the image layers and the test recorder implement the painting.
class ChartPicture : public DeviceContext {
public:
    // The fill of the chart frame, which the see-through background takes as its colour key.
    static constexpr uint32_t FrameColor = 0xEEEEEE;
    enum class PenStyle { Solid, Dot };
    struct Pen {
        uint32_t Color = 0;
        int32_t Width = 1;
        PenStyle Style = PenStyle::Solid;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    struct Brush {
        uint32_t Color = 0xFFFFFF;
        bool Hollow = false;
        friend bool operator==(const Brush&, const Brush&) = default;
    };

    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // Fills the surface with the background colour.
    virtual void Clear() = 0;
    // The same for a caller that fills the rectangle with a brush at once, no clip selected: a surface may
    // leave its pixels for that fill rather than write them twice.
    virtual void ClearBeforeFilling(const GdiRect& filledNext)
    {
        static_cast<void>(filledNext);
        Clear();
    }

    // The first and last columns that drawing may still change, within the clip, when a surface keeps its
    // drawing to some parts: what lies wholly outside them need not be drawn. None: every column.
    virtual std::optional<std::pair<int32_t, int32_t>> WritableColumns() const { return std::nullopt; }

    // Setting the background clears the surface with it.
    void SetBackColor(uint32_t color)
    {
        backColor_ = color;
        Clear();
    }
    uint32_t BackColor() const { return backColor_; }
    void SetForeColor(uint32_t color) { foreColor_ = color; }
    uint32_t ForeColor() const { return foreColor_; }
    virtual void SetFont(const QFont& font) { font_ = font; }
    const QFont& Font() const { return font_; }

    // Selecting returns the one selected before, so a caller can put it back.
    Pen SelectPen(const Pen& pen) { return std::exchange(pen_, pen); }
    Brush SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    // Lines and rectangles paint only inside the clip (texts are not clipped); none paints anywhere.
    std::optional<GdiRect> SelectClip(const std::optional<GdiRect>& clip) { return std::exchange(clip_, clip); }
    const std::optional<GdiRect>& CurrentClip() const { return clip_; }

    void MoveTo(int32_t x, int32_t y) { current_ = QPoint(x, y); }
    QPoint CurrentPosition() const { return current_; }
    void LineTo(int32_t x, int32_t y) { PaintLine(std::exchange(current_, QPoint(x, y)), QPoint(x, y)); }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
    // A vertical run of pixels in one column, rows Top to Bottom both included.
    struct ColumnSpan {
        int32_t X = 0;
        int32_t Top = 0;
        int32_t Bottom = 0;
    };
    // Paints the runs in the pen as a vertical line over each would; all in one colour, so a surface may
    // paint them in any order. The position is left at the last run's end.
    virtual void PaintColumns(const std::vector<ColumnSpan>& spans)
    {
        for (const ColumnSpan& span : spans)
            Line(span.X, span.Top, span.X, span.Bottom + 1);
    }
    // Outline with the pen (one pixel), inside with the brush.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        PaintRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }

protected:
    ChartPicture() = default;
    virtual void PaintLine(QPoint from, QPoint to) = 0;
    virtual void PaintRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

private:
    uint32_t backColor_ = 0xFFFFFF;
    uint32_t foreColor_ = 0;
    QFont font_;
    Pen pen_;
    Brush brush_;
    std::optional<GdiRect> clip_;
    QPoint current_;
};

} // namespace larkspan
