#include "tools/infoserver/PriceModel.h"

#include <algorithm>

namespace larkspan {

namespace {

// FNV-1a over the text's UTF-16 units: the same on every machine and run, unlike qHash.
uint32_t Seed(const QString& text)
{
    uint32_t hash = 2166136261u;
    for (const QChar c : text) {
        hash = (hash ^ c.unicode()) * 16777619u;
    }
    return hash;
}

QString KeyOf(const QString& toriCD, const QString& shiCD, const QString& shnCD)
{
    return toriCD + u'|' + shiCD + u'|' + shnCD;
}

// Months from `lead` to `gen`, both "YYYYMM"; 0 when either is no month.
int32_t MonthsBetween(const QString& lead, const QString& gen)
{
    bool leadOk = false;
    bool genOk = false;
    const int32_t from = lead.left(6).toInt(&leadOk);
    const int32_t to = gen.left(6).toInt(&genOk);
    if (!leadOk || !genOk || lead.size() < 6 || gen.size() < 6)
        return 0;
    return (to / 100 * 12 + to % 100) - (from / 100 * 12 + from % 100);
}

} // namespace

PriceModel::PriceModel(std::shared_ptr<const MasterFixtures> fixtures, int32_t speed, Clock clock)
    : speed_(std::max(speed, 0)), clock_(std::move(clock))
{
    if (!clock_) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        clock_ = [started] { return started->elapsed(); };
    }
    if (!fixtures)
        return;
    const GetAllMasterReply& all = fixtures->All();
    const auto learn = [this](const auto& records) {
        for (const auto& record : records) {
            QStringList gens;
            if constexpr (requires { record->Gens(); })
                gens = record->Gens();
            Learn(KeyOf(record->ToriCD(), record->ShiCD(), record->ShnCD()), record->NedanKbn(), gens);
        }
    };
    learn(all.CandleShnMasterDatas());
    learn(all.DailyShnMasterDatas());
    learn(all.OneDayShnMasterDatas());
    learn(all.InheritanceShnMasterDatas());
    learn(all.FxCandleShnMasterDatas());
    learn(all.FxDailyShnMasterDatas());
    learn(all.FxOneDayShnMasterDatas());
    learn(all.FxInheritanceShnMasterDatas());
    for (const auto& record : all.NedanShnMasterDatas())
        Learn(KeyOf(record->ToriCD(), record->ShiCD(), record->ShnCD()), {}, record->Gens());
}

void PriceModel::Learn(const QString& key, const QString& nedanKbn, const QStringList& gens)
{
    if (!nedanKbn.isEmpty() && !classes_.contains(key))
        classes_.insert(key, nedanKbn);
    for (const QString& gen : gens) {
        if (gen.isEmpty())
            continue;
        const QString lead = leadMonths_.value(key);
        if (lead.isEmpty() || MonthsBetween(lead, gen) < 0)
            leadMonths_.insert(key, gen);
    }
}

PriceWalk PriceModel::Of(const QString& toriCD, const QString& shiCD, const QString& shnCD, const QString& gen) const
{
    const QString key = KeyOf(toriCD, shiCD, shnCD);
    const bool fx = IsFx(toriCD);
    const PriceWalk::Scale scale =
        PriceWalk::ScaleOf(classes_.value(key, fx ? QStringLiteral("5") : QStringLiteral("1")));
    const QString lead = leadMonths_.value(key, gen);
    const QString month = gen.isEmpty() ? lead : gen;
    PriceWalk::Shape shape;
    shape.ProductSeed = Seed(key);
    shape.MonthSeed = Seed(month);
    shape.Base = (scale.LowestBase + int64_t(shape.ProductSeed % uint32_t(scale.BaseSpan))) / scale.Tick * scale.Tick;
    // Each later month a step cheaper, at least fifteen ticks, so that a calendar spread stays well above zero.
    const int64_t step = std::max(shape.Base * 15 / 1000 / scale.Tick * scale.Tick, 15 * scale.Tick);
    shape.MonthOffset = std::max(MonthsBetween(lead, month), 0) * step;
    return PriceWalk(scale, shape, fx ? FxDaySeconds : ExchangeDaySeconds);
}

int64_t PriceModel::Now(const PriceWalk& walk) const
{
    // The day closes at its last minute's node, as a finished day's bar does, so that today's bar, a board
    // and a book agree on the close and the volume once the day is over.
    const int64_t close = walk.SecondsPerDay() - 60;
    return std::min(walk.SecondsPerDay() / 2 + clock_() * speed_ / 1000, close);
}

} // namespace larkspan
