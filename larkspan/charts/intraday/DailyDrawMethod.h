#pragma once

#include "larkspan/charts/common/ChartCaptionFont.h"
#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/charts/common/ColumnValues.h"
#include "larkspan/charts/common/ParamValues.h"
#include "larkspan/charts/intraday/IntradayKind.h"
#include "larkspan/charts/intraday/Plot.h"
#include "larkspan/foundation/ChartDrawMethod.h"
#include "larkspan/foundation/ValuePool.h"

#include <QList>
#include <QPoint>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace larkspan {

// Draws an intraday chart, exchange or FX by its kind: frame, price and volume grids with their texts, hour
// lines, closing-price lines, volume bars and the price line (drawn on from the last point, one polyline per
// call), the pen lines with their mask, the current price and the cross-hair; converts between pixels and
// seconds of the frame, prices and volumes; remembers the point of each pixel column for the read-out.
class DailyDrawMethod final : public ChartDrawMethod {
public:
    explicit DailyDrawMethod(const IntradayKind& kind = IntradayKind::Exchange());

    // Reads NISSUU, the colours, show flags, widths, NEDANKBN and the eight margins.
    void SetParamContext(const ParamContext& Context) override;
    void SetMousePosition(int32_t X, int32_t Y) override;
    // A day count of 0 raises 11.
    void RecalcBase(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawFrame(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawValue(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawUserLine(ChartPicture& Picture, ChartPicture& PictureMask, ValuePool& Pool,
                      const TempLine* CurrentTempLine, const TempLines& UserLines,
                      ChartPicture* TempPicture) override;
    int32_t GetNedanFromY(ChartPicture& Picture, int32_t Y) override;
    int32_t GetJikanFromX(ChartPicture& Picture, int32_t X) override;
    // Inline: a redraw converts each point.
    int32_t GetXFromJikan(int32_t ValueTime) override
    {
        return Nearest((double(ValueTime) - kind_.HiddenSeconds(dayCount_)) * scaleX_);
    }
    int32_t GetYFromNedan(int32_t ValueNedan) override { return Nearest(ValueNedan * scaleNedan_); }
    int32_t GetYFromDeki(int32_t ValueDeki) override { return Nearest(ValueDeki * scaleDeki_); }
    std::shared_ptr<Value> GetLineValue() override { return lineValue_; }

    QList<int64_t> GetNedanCaption(ValuePool& Pool) const;
    QString GetNedanText(int64_t price) const;
    static QString GetDekiText(int64_t volume);
    int32_t DayCount() const { return dayCount_; }
    double ScaleX() const { return scaleX_; }
    double ScaleNedan() const { return scaleNedan_; }
    double ScaleDeki() const { return scaleDeki_; }
    // The point at the column or the nearest one left of it; null beyond the columns or left of every point.
    std::shared_ptr<Value> GetDataFromX(int32_t x) const { return columns_.At(x); }

private:
    struct Margins {
        int32_t L = 50, T = 10, R = 50, B = 30;
        int32_t LP = 10, RP = 10, TP = 10, BP = 10;
    };

    void DrawNedanCaption(ChartPicture& picture, ValuePool& pool);
    void DrawDekiCaption(ChartPicture& picture, ValuePool& pool);
    void DrawTimeCaption(ChartPicture& picture);
    void DrawOwarineLine(ChartPicture& picture, ValuePool& pool);
    // Draws the bars of the points placed last; returns the leftmost column their pen reached.
    int32_t DrawDeki(ChartPicture& picture);
    // The rightmost column the kept end of the line reached; the lowest int32 when none is kept.
    int32_t TailRight() const;
    // Paints the kept end of the line again.
    void DrawTail(ChartPicture& picture) const;
    // The price line through the points, in its pen.
    void DrawLine(ChartPicture& picture, const std::vector<QPoint>& points) const;
    void KeepTail(bool goesOn);
    // The point of an x offset and a y offset from the plot's left edge and baseline.
    QPoint PlotPoint(ChartPicture& picture, int32_t x, int32_t y) const;
    // The row of a y offset from the plot's baseline in a picture height pixels tall.
    int32_t Row(int32_t height, int32_t y) const
    {
        const int64_t row = int64_t(height) + y - m_.B - m_.BP;
        if (row < std::numeric_limits<int32_t>::min() || row > std::numeric_limits<int32_t>::max())
            return Nearest(double(row));
        return int32_t(row);
    }
    // The row of a point's price; wide, as a price and the low may lie further apart than an int32.
    int32_t NedanRow(int32_t height, int32_t low, const Plot& plot) const
    {
        return Row(height, Nearest(double(int64_t(low) - plot.PlotNedan) * scaleNedan_));
    }
    void PlacePlots(int32_t height, int32_t low, std::span<const std::shared_ptr<Value>> plots);
    // The columns a pen of this width may change on the picture, widened by the pen's reach.
    static std::pair<int32_t, int32_t> ReachedColumns(const ChartPicture& picture, int32_t penWidth);
    void PrintCurrentNedan(ChartPicture& picture, int32_t price, QPoint at) const;
    int32_t Nearest(double value) const { return ParamValues::Nearest(value, "DailyDrawMethod"); }

    const IntradayKind& kind_;
    Margins m_;
    int32_t dayCount_ = 0;
    int64_t span_ = 0;
    uint32_t nedanLineColor_ = 0xFF0000;
    uint32_t dekiLineColor_ = 0x0000FF;
    uint32_t penLineColor_ = 0x000000;
    bool nedanShow_ = false;
    bool dekiShow_ = false;
    bool penShow_ = false;
    int32_t nedanLineWidth_ = 0;
    int32_t dekiLineWidth_ = 0;
    int32_t penLineWidth_ = 0;
    QString nedanKbn_ = QStringLiteral("0");
    double scaleX_ = 0;
    double scaleNedan_ = 0;
    double scaleDeki_ = 0;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    std::shared_ptr<Plot> lastPlot_;
    ColumnValues columns_;
    std::shared_ptr<Value> lineValue_;
    std::vector<QPoint> points_;  // the polyline of one DrawValue, kept to spare an allocation per push
    ChartCaptionFont captionFont_;
    // The columns, price rows and volume bar tops of one DrawValue's points.
    std::vector<int32_t> columnsX_;
    std::vector<int32_t> nedanRows_;
    std::vector<int32_t> dekiRows_;
    // What the end of the line drawn so far painted where later bars may reach it.
    struct LineTail {
        std::vector<std::pair<QPoint, QPoint>> Steps;   // lines between columns, from and to
        std::vector<ChartPicture::ColumnSpan> Runs;     // rows painted by steps within a column
    };
    LineTail tail_;
};

} // namespace larkspan
