#include "larkspan/charts/indicators/TechnicalChartPool.h"

#include "larkspan/charts/indicators/TechnicalChartPoolParent.h"
#include "platform/core/NumberedError.h"

#include <algorithm>

namespace larkspan {

namespace {

constexpr const char* Name = "TechnicalChartPool";
constexpr int32_t AllocSize = 10000;   // points reserved at once; more grow the store
constexpr int32_t NoMinNedan = 10000000;
constexpr int32_t ObjectNotSet = 91;

} // namespace

TechnicalChartPool::~TechnicalChartPool() = default;

int32_t TechnicalChartPool::ReadLong(const ParamContext& context, QStringView key)
{
    bool ok = false;
    const int32_t value = context.Item(key).trimmed().toInt(&ok);
    if (!ok)
        throw platform::NumberedError(13, platform::NumberedError::GeneralDescription(13), QString::fromLatin1(Name));
    return value;
}

void TechnicalChartPool::CalcTechnicalChartData()
{
    if (!prePool_)
        throw platform::NumberedError(ObjectNotSet, platform::NumberedError::GeneralDescription(ObjectNotSet),
                                      QString::fromLatin1(Name));
    const int32_t last = prePool_->GetPreCurSize();
    if (last < calcPosition_) {
        if (reportsIdlePass_)
            Report();
        return;
    }
    for (int32_t i = calcPosition_; i <= last; ++i) {
        const Candle* bar = PreValue(i);
        if (!bar)
            continue;
        const auto [low, high] = CalcPoint(PointFor(i, bar->CandleTime), *bar);
        minNedan_ = std::min(minNedan_, low);
        maxNedan_ = std::max(maxNedan_, high);
    }
    calcPosition_ = last;
    Report();
}

TechnicalChart& TechnicalChartPool::PointFor(int32_t index, int32_t time)
{
    if (!points_.empty() && points_.back()->Time == time) {
        lastGetPosition_ = std::min(lastGetPosition_, GetCurSize() - 1);
        return *points_.back();
    }
    points_.push_back(NewPoint(index, time));
    return *points_.back();
}

void TechnicalChartPool::Report()
{
    prePool_->SetMaxNedan(maxNedan_);
    prePool_->SetMinNedan(minNedan_);
}

void TechnicalChartPool::InitPool()
{
    points_.clear();
    points_.reserve(AllocSize + 1);
    lastGetPosition_ = 0;
    calcPosition_ = startPosition_;
    maxNedan_ = 0;
    minNedan_ = NoMinNedan;
}

TechnicalChartPool::Points TechnicalChartPool::GetLastAppendValues()
{
    if (lastGetPosition_ > 0)
        --lastGetPosition_;
    const int32_t from = lastGetPosition_;
    if (GetCurSize() - from <= 0)
        return {};
    lastGetPosition_ = GetCurSize();
    return Points(points_).subspan(size_t(from));
}

int32_t TechnicalChartPool::GetAdjustMaxNedan() const
{
    return prePool_ ? prePool_->GetAdjustMaxNedan() : 0;
}

int32_t TechnicalChartPool::GetAdjustMinNedan() const
{
    return prePool_ ? prePool_->GetAdjustMinNedan() : NoMinNedan;
}

// A pool that holds points goes on from where its last pass ended: starting the pass again at the new start
// would append the points of times it already holds a second time, behind the live one, and leave the live
// point behind them. The new start takes effect at the next InitPool.
void TechnicalChartPool::SetStartPosition(int32_t NewStartPosition)
{
    startPosition_ = NewStartPosition;
    if (points_.empty())
        calcPosition_ = NewStartPosition;
}

const Candle* TechnicalChartPool::PreValue(int32_t index) const
{
    return prePool_->PreBar(index);
}

} // namespace larkspan
