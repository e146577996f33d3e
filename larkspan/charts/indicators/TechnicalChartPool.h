#pragma once

#include "larkspan/charts/indicators/TechnicalChart.h"
#include "larkspan/charts/minute/Candle.h"
#include "larkspan/foundation/ChartDrawMethod.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace larkspan {

class TechnicalChartPoolParent;

// The points of one indicator, one per bar time, computed from the candle pool's bars by serial index.
// A pass starts where the last one ended and takes the last point again, because the live bar still
// changes; a point's look-back over the bars before it is computed once, when the point is made. The
// hand-over returns the points made or taken again since the last one, with the one handed over before
// them. The pools of the kinds of indicator add their point maths.
class TechnicalChartPool {
public:
    using ParamContext = ChartDrawMethod::ParamContext;
    using Points = std::span<const std::shared_ptr<TechnicalChart>>;

    virtual ~TechnicalChartPool();

    void SetPrePool(TechnicalChartPoolParent* PrePool) { prePool_ = PrePool; }
    // One pass from the calculation position to the candle pool's highest index; then the extremes go
    // to the candle pool. Without a candle pool raises 91.
    void CalcTechnicalChartData();
    // Drops every point; the next pass starts at the start position.
    void InitPool();
    void ClearLastGetPosition() { lastGetPosition_ = 0; }
    // Valid until the next pass or InitPool.
    Points GetLastAppendValues();
    int32_t GetLastGetPosition() const { return lastGetPosition_; }
    int32_t GetAdjustMaxNedan() const;
    int32_t GetAdjustMinNedan() const;
    const QString& GetTechnicalChartKey() const { return key_; }
    void SetTechnicalChartKey(const QString& key) { key_ = key; }
    // Reads the indicator's parameters; a missing key raises 5, a value that is no number 13.
    virtual void SetParamContext(const ParamContext& Context) = 0;
    // The points held stay and the passes go on from where the last ended; the next InitPool starts at the
    // new position. A pool without points starts its next pass there.
    void SetStartPosition(int32_t NewStartPosition);

    int32_t GetCurSize() const { return int32_t(points_.size()); }
    const TechnicalChart& Point(int32_t position) const { return *points_.at(position); }
    int32_t StartPosition() const { return startPosition_; }
    int32_t CalcPosition() const { return calcPosition_; }
    int32_t GetMaxNedan() const { return maxNedan_; }
    int32_t GetMinNedan() const { return minNedan_; }

    // A whole number from a parameter context.
    static int32_t ReadLong(const ParamContext& context, QStringView key);

protected:
    // reportsIdlePass: the extremes go to the candle pool also after a pass that reached no index.
    explicit TechnicalChartPool(bool reportsIdlePass) : reportsIdlePass_(reportsIdlePass) {}

    // A new point of the time for the bar at the index, its look-back taken from the bars before it.
    virtual std::shared_ptr<TechnicalChart> NewPoint(int32_t index, int32_t time) = 0;
    // The bar's own part of the point; answers the point's lowest and highest value.
    virtual std::pair<int32_t, int32_t> CalcPoint(TechnicalChart& point, const Candle& bar) = 0;

    // The bar at the index, or null when it holds none or cannot be read.
    const Candle* PreValue(int32_t index) const;
    // Calls visit with each bar of the look-back of length m before the index, in index order: none when
    // index - m <= 0, so index 0 never belongs to a look-back.
    template <typename Visit>
    void ForLookBack(int32_t index, int32_t m, Visit visit) const
    {
        if (index - m <= 0)
            return;
        for (int32_t j = index - m; j < index; ++j) {
            if (const Candle* bar = PreValue(j))
                visit(*bar);
        }
    }

private:
    TechnicalChart& PointFor(int32_t index, int32_t time);
    void Report();

    TechnicalChartPoolParent* prePool_ = nullptr;
    int32_t startPosition_ = 0;
    int32_t calcPosition_ = 0;
    std::vector<std::shared_ptr<TechnicalChart>> points_;
    QString key_;
    int32_t lastGetPosition_ = 0;
    int32_t maxNedan_ = 0;
    int32_t minNedan_ = 10000000;
    bool reportsIdlePass_;
};

} // namespace larkspan
