#pragma once

#include "larkspan/charts/common/ChartParamReader.h"
#include "larkspan/charts/common/ChartCaptionFont.h"
#include "larkspan/charts/common/ColumnValues.h"
#include "larkspan/charts/dailybar/DailyBar.h"
#include "larkspan/charts/dailybar/DailyBarKind.h"
#include "larkspan/foundation/ChartDrawMethod.h"
#include "larkspan/foundation/GdiRect.h"
#include "larkspan/foundation/ValuePool.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

namespace larkspan {

class ChartPicture;

// Draws a daily-bar chart: frame, price ladder, volume band, date captions and month lines, candles and
// volume bars (the newest day alone on the temporary picture, with its close), pen lines and the cross-hair;
// converts between pixels and (slot, price); remembers which day each pixel column shows, for the read-out.
// The axis holds 132 day slots, of which the last RANGE × 22 are shown. Pictures are the window's.
class DailyBarDrawMethod : public ChartDrawMethod {
public:
    static constexpr int32_t LeftMargin = 50;
    static constexpr int32_t TopMargin = 10;
    static constexpr int32_t RightMargin = 50;
    static constexpr int32_t BottomMargin = 30;
    static constexpr int32_t LeftPadding = 20;
    static constexpr int32_t TopPadding = 10;
    static constexpr int32_t RightPadding = 20;
    static constexpr int32_t BottomPadding = 10;

    explicit DailyBarDrawMethod(const DailyBarKind& kind = DailyBarKind::Inheritance());

    // A missing key raises 5, a value that does not convert 13, a number beyond 16 bits 6.
    void SetParamContext(const ParamContext& Context) override;
    void SetMousePosition(int32_t X, int32_t Y) override;
    // RANGE 0 raises 11.
    void RecalcBase(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawFrame(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawValue(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawUserLine(ChartPicture& Picture, ChartPicture& PictureMask, ValuePool& Pool,
                      const TempLine* CurrentTempLine, const TempLines& UserLines,
                      ChartPicture* TempPicture) override;
    int32_t GetNedanFromY(ChartPicture& Picture, int32_t Y) override;
    int32_t GetJikanFromX(ChartPicture& Picture, int32_t X) override;
    int32_t GetXFromJikan(int32_t ValueTime) override;
    int32_t GetYFromNedan(int32_t ValueNedan) override;
    int32_t GetYFromDeki(int32_t ValueDeki) override;
    std::shared_ptr<Value> GetLineValue() override;

    // The columns a push of the day may paint, over the picture's height: the candle's and the volume bar's.
    GdiRect DayColumns(ChartPicture& Picture, const DailyBar& bar);
    // Draws every day again inside area alone, where the picture holds the frame as DrawFrame left it (the
    // newest day on the temporary picture, whole), and reads the day under the pointer again: what a full
    // redraw paints there when the scales, captions and pen lines stay as they are.
    void RedrawDays(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture, const GdiRect& area);

    QList<int64_t> GetNedanCaption(ValuePool& Pool) const;
    // Padded to six bytes, as the ladder and the newest close show it.
    QString GetNedanText(int64_t price) const;
    static QString GetDekiText(int64_t volume);
    // "1/05" for 105.
    static QString DayText(int32_t hiduke);

    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }
    double ScaleDeki() const { return scaleDeki_; }
    // The day a column shows: the nearest recorded at or left of it; none beyond the picture.
    std::shared_ptr<Value> GetDataFromX(int32_t x) const { return columns_.At(x); }

private:
    void DrawNedanCaption(ChartPicture& picture, ValuePool& pool);
    void DrawDekiCaption(ChartPicture& picture, ValuePool& pool);
    void DrawTimeCaption(ChartPicture& picture, ValuePool& pool);
    // The volume bars, then the candles, inside the frame and, when given, inside area.
    void DrawBars(ChartPicture& Picture, ValuePool& Pool, const ValuePool::Values& bars, ChartPicture* TempPicture,
                  const std::optional<GdiRect>& area);
    void DrawBar(ChartPicture& target, const DailyBar& bar, int32_t height, int32_t adjustMin, bool live);
    bool PointerInside(int32_t width, int32_t height) const;
    void PrintUserLine(ChartPicture& picture, const TempLine& line, int32_t adjustMin);
    // The live day's close, its top-left corner 25 pixels right of and above the close.
    void PrintCurrentNedan(ChartPicture& target, int32_t price, int32_t x, int32_t y) const;
    int32_t PriceRow(int32_t height, int32_t adjustMin, int64_t price) const;
    int32_t PlotLeft() const { return LeftMargin + LeftPadding; }

    const DailyBarKind& kind_;
    ChartParamReader reader_;
    int32_t unit_ = 0;
    int32_t range_ = 0;
    int32_t slotCount_ = 0;
    uint32_t nedanLineColor_ = 0xFF0000;
    uint32_t dekiLineColor_ = 0x0000FF;
    uint32_t penLineColor_ = 0x000000;
    bool nedanShow_ = false;
    bool dekiShow_ = false;
    bool penShow_ = false;
    int32_t nedanLineWidth_ = 0;
    int32_t dekiLineWidth_ = 0;
    int32_t penLineWidth_ = 0;
    QString nedanKbn_;
    double scaleX_ = 0;
    double scaleY_ = 0;
    double scaleDeki_ = 0;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    ColumnValues columns_;
    std::shared_ptr<Value> lineValue_;
    ChartCaptionFont captionFont_;
};

} // namespace larkspan
