#pragma once

#include "larkspan/charts/common/ChartCaptionFont.h"
#include "larkspan/charts/common/ColumnValues.h"
#include "larkspan/charts/minute/Candle.h"
#include "larkspan/charts/minute/CandleAxis.h"
#include "larkspan/foundation/ChartDrawMethod.h"

#include <QList>
#include <memory>
#include <vector>

namespace larkspan {

class ChartPicture;

// Draws an N-minute chart: frame, price, volume and hour grids with their captions, previous closes, candles
// and volume bars (the newest candle alone on the temporary picture, with its price), pen lines and the
// cross-hair; converts between pixels and axis times or prices; remembers which candle each pixel column
// shows, for the read-out. Pictures are the window's; the draw method keeps none.
class CandleDrawMethod : public ChartDrawMethod {
public:
    explicit CandleDrawMethod(const CandleAxis& axis = CandleAxis::Exchange());

    // Reads UNIT, RANGE, the three colours, show flags and widths, and NEDANKBN; a missing key raises 5,
    // a value that does not convert 13, a number beyond 16 bits 6.
    void SetParamContext(const ParamContext& Context) override;
    void SetMousePosition(int32_t X, int32_t Y) override;
    void RecalcBase(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawFrame(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawValue(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture) override;
    void DrawUserLine(ChartPicture& Picture, ChartPicture& PictureMask, ValuePool& Pool,
                      const TempLine* CurrentTempLine, const TempLines& UserLines,
                      ChartPicture* TempPicture) override;
    int32_t GetNedanFromY(ChartPicture& Picture, int32_t Y) override;
    // Minutes of the axis, not bar slots.
    int32_t GetJikanFromX(ChartPicture& Picture, int32_t X) override;
    // Offset from the plot's left edge of a bar slot.
    int32_t GetXFromJikan(int32_t ValueTime) override;
    int32_t GetYFromNedan(int32_t ValueNedan) override;
    int32_t GetYFromDeki(int32_t ValueDeki) override;
    std::shared_ptr<Value> GetLineValue() override { return lineValue_; }

    // Grid prices of the pool's price range: the multiples of the class's unit times the step, ascending.
    QList<int64_t> GetNedanCaption(ValuePool& Pool) const;
    QString GetNedanText(int64_t price) const;
    static QString GetDekiText(int64_t volume);
    QString GetJikanText(int32_t hour) const;

    int32_t Unit() const { return unit_; }
    int32_t Range() const { return range_; }
    double ScaleX() const { return scaleX_; }
    double ScaleNedan() const { return scaleNedan_; }
    double ScaleDeki() const { return scaleDeki_; }

private:
    void DrawNedanCaption(ChartPicture& picture, ValuePool& pool);
    void DrawDekiCaption(ChartPicture& picture, ValuePool& pool);
    void DrawTimeCaption(ChartPicture& picture);
    void DrawOwarineLine(ChartPicture& picture, ValuePool& pool);
    // A candle's pixel columns: its wick and the left and right edges of its body.
    struct CandleColumns {
        int32_t X = 0;
        int32_t Left = 0;
        int32_t Right = 0;
    };
    CandleColumns ColumnsOf(const Candle& candle);
    void DrawCandle(ChartPicture& target, const Candle& candle, const CandleColumns& columns, int32_t height,
                    int32_t adjustMin, bool live);
    // The rightmost column of a candle's body.
    int32_t RightOf(const Candle& candle);
    void RedrawReached(ChartPicture& picture, int32_t firstTime, int32_t barsLeft, int32_t height, int32_t adjustMin);
    void KeepReach();
    void PrintUserLine(ChartPicture& picture, const TempLine& line, int32_t adjustMin);
    int32_t PriceRow(int32_t height, int32_t adjustMin, int64_t price);
    std::shared_ptr<Value> GetDataFromX(int32_t x) const { return columns_.At(x); }
    // First axis minute shown: the days before the shown range are left out.
    int64_t HiddenMinutes() const { return int64_t(axis_.Days - range_) * axis_.MinutesPerDay; }

    const CandleAxis& axis_;
    int32_t unit_ = 0;
    int32_t range_ = 0;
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
    double scaleNedan_ = 0;
    double scaleDeki_ = 0;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    ColumnValues columns_;
    // The settled candles the volume bars of a later push may reach, oldest first.
    std::vector<std::shared_ptr<Candle>> settled_;
    std::shared_ptr<Value> lineValue_;
    ChartCaptionFont captionFont_;
};

} // namespace larkspan
