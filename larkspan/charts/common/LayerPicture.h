#pragma once

#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/charts/common/TextStamps.h"
#include "larkspan/foundation/GdiRect.h"

#include <QImage>
#include <optional>
#include <utility>
#include <vector>

namespace larkspan {

// A chart picture held as an off-screen image. Layers combine by copies that read their source and never
// change it. A layer that cannot be allocated raises error 480.
class LayerPicture : public ChartPicture {
public:
    static constexpr int32_t CannotCreateImage = 480;

    LayerPicture();
    LayerPicture(int32_t width, int32_t height, uint32_t backColor = 0xFFFFFF);

    // New size, cleared to the background. A size of zero or less leaves a layer without pixels, which
    // draws nothing; one that cannot be allocated raises 480 and leaves the layer as it was.
    void Resize(int32_t width, int32_t height);
    int32_t Width() const override { return image_.width(); }
    int32_t Height() const override { return image_.height(); }
    const QImage& Image() const { return image_; }
    void Clear() override;
    void ClearBeforeFilling(const GdiRect& filledNext) override;
    void SetFont(const QFont& font) override;

    void SetPixel(int32_t x, int32_t y, uint32_t color);
    uint32_t Pixel(int32_t x, int32_t y) const;

    // A one-pixel solid pen paints the runs row by row, where their columns lie close enough together: a
    // run per column of a dense line then costs a pass over its rows rather than a write per cache line.
    void PaintColumns(const std::vector<ColumnSpan>& spans) override;

    QSize TextExtent(const QString& text) override;
    void TextOut(int32_t x, int32_t y, const QString& text) override;

    // The source's pixels of the rectangle onto the same places of this layer, clipped to both.
    void Copy(const LayerPicture& source, const GdiRect& rect);
    // The source's pixels from (sourceLeft, sourceTop) on onto the rectangle dest of this layer; only what
    // lies inside both layers is copied, so a view beyond the source's edge never reads outside it.
    void CopyFrom(const LayerPicture& source, int32_t sourceLeft, int32_t sourceTop, const GdiRect& dest);
    // The same, leaving out the source's pixels of the key colour.
    void CopyKeyed(const LayerPicture& source, const GdiRect& rect, uint32_t keyColor);
    // Copy(under, rect) and then CopyKeyed(over, rect, keyColor) in one pass: each pixel is read once from
    // either layer and written once.
    void CopyOverlaid(const LayerPicture& under, const LayerPicture& over, const GdiRect& rect, uint32_t keyColor);
    // The rectangle, clipped to the layer, in one colour; like the copies, not restricted.
    void Fill(const GdiRect& rect, uint32_t color);
    // The source's pixels combined with this layer's by bitwise AND, or by XOR, over the rectangle.
    void CombineAnd(const LayerPicture& source, const GdiRect& rect);
    void CombineXor(const LayerPicture& source, const GdiRect& rect);

    // While set, drawing (clears, pens, brushes, texts, pixels) writes only inside these rectangles and
    // leaves the rest of the layer as it is; inside them the pixels are those of an unrestricted drawing.
    // Copies onto the layer are not restricted. None: the whole layer.
    void RestrictWrites(std::optional<std::vector<GdiRect>> parts);
    std::optional<std::pair<int32_t, int32_t>> WritableColumns() const override;

    static uint32_t ToRgb(uint32_t bgr);
    // Where the layer may differ from its last clear; the rest holds the background colour.
    const GdiRect& PaintedRect() const { return painted_; }
    // For each text written since the last clear, the smallest rectangle holding its pixels, whole: also where
    // the layer's edges or a restriction kept them out. A layer written again and again without a clear keeps
    // the first MaxTextInks.
    static constexpr size_t MaxTextInks = 4096;
    const std::vector<GdiRect>& TextInks() const { return textInks_; }

    // The smallest rectangle holding every pixel written since the last call (clears included), then starts
    // anew: what a composition must copy again. Empty when nothing was written.
    GdiRect TakeDamage() { return std::exchange(damage_, GdiRect{}); }
    static GdiRect Union(const GdiRect& a, const GdiRect& b);

protected:
    void PaintLine(QPoint from, QPoint to) override;
    void PaintRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    // The smallest rectangle holding every pixel painted since the layer was last cleared; empty when none.
    const GdiRect& Painted() const { return painted_; }

private:
    void MarkPainted(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Runs write over each part of area (inside the image) that drawing may write to.
    template <typename Write>
    void ForEachWritable(const GdiRect& area, Write write);
    template <typename Op>
    void Combine(const LayerPicture& source, const GdiRect& rect, Op op);
    // The image's pixels as rows, looked up once per drawing call: QImage's own accessors check for a shared
    // copy on every call.
    struct Rows {
        uint32_t* Bits;
        qsizetype Stride;
        // Fills a rectangle already inside the image.
        void Fill(const GdiRect& rect, uint32_t rgb) const;
    };
    Rows WritableRows();
    // PaintColumns for runs too scattered to paint row by row, inside the drawable area.
    void PaintRuns(const std::vector<ColumnSpan>& spans, const GdiRect& drawable);
    // Where pens and brushes may paint: the image, narrowed to the clip when one is set.
    GdiRect DrawableRect() const;
    // PaintSpan keeps to the clip; FillSpan, for clears, does not.
    void PaintSpan(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb);
    void FillSpan(const GdiRect& rect, uint32_t rgb);
    void PaintDotsAlongAxis(QPoint from, QPoint to, uint32_t rgb);
    void ClearWritable(uint32_t back);

    QImage image_;
    GdiRect painted_;
    GdiRect damage_;
    // The colour the whole layer was last cleared to; none after a resize.
    std::optional<uint32_t> clearedTo_;
    // The parts drawing may write to, inside the image; none when it may write anywhere.
    std::optional<std::vector<GdiRect>> restricted_;
    TextStamps texts_;
    std::vector<GdiRect> textInks_;
    std::optional<QFontMetrics> metrics_;
    // The rows each column of a PaintColumns call covers, kept to spare an allocation per call.
    std::vector<int32_t> coverTop_;
    std::vector<int32_t> coverBottom_;
};

} // namespace larkspan
