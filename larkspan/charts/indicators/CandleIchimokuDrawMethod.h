#pragma once

#include "larkspan/charts/indicators/TechnicalChartDrawMethod.h"
#include "larkspan/charts/indicators/TechnicalChartLogic.h"

#include <vector>

namespace larkspan {

// The conversion, base and lagging lines and the two leading spans, with the cloud between the spans as
// vertical lines every six pixels. The settled cloud keeps its rhythm from one drawing to the next; the
// cloud under the live segment is drawn anew each time in the same rhythm.
class CandleIchimokuDrawMethod : public TechnicalChartDrawMethod {
public:
    static constexpr int32_t KumoStep = 6;
    static constexpr size_t MaxKumoLines = 100001;

    // KIJUNCOLOR, TENKANCOLOR, CHIKOCOLOR and KUMOCOLOR.
    void SetParamContext(const ParamContext& Context) override;

protected:
    int LineCount() const override { return 5; }
    ChartPicture::Pen LinePen(int line) const override;
    std::pair<int32_t, int32_t> LineValue(const TechnicalChart& point, int line) const override;
    void BeginValues(const TechnicalChart& first, bool fresh) override;
    void SettleValue(const TechnicalChart& point) override;
    void DrawSettled(ChartPicture& picture) override;
    void DrawTemp(ChartPicture& picture, const TechnicalChart& from, const TechnicalChart& to) override;

private:
    struct Spans {
        int32_t X;
        int32_t Y1;
        int32_t Y2;
    };
    Spans SpansOf(const TechnicalChart& point) const;
    void DrawKumo(ChartPicture& picture);

    uint32_t kijunColor_ = 0;
    uint32_t tenkanColor_ = 0;
    uint32_t chikoColor_ = 0;
    uint32_t kumoColor_ = 0;
    int32_t lastKumoX_ = 0;
    Spans prevSenko_{};
    std::vector<KumoLine> kumo_;
};

} // namespace larkspan
