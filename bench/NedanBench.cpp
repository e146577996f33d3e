// The price boards' share of a price push: the message decoded from its body and copied into a board's
// store, the 250 ms paint of an exchange board of six contract months and the 500 ms paint of a favourites
// board of sixty favourites.
// Counters: allocations per push; model signals and viewport repaints per paint.
#include "bench/AllocationCounter.h"
#include "bench/BenchApplication.h"
#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/boards/NedanStore.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"
#include "larkspan/messages/boards/NedanData.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace larkspan {
namespace {

// The product is fixed; the month and the price vary. Quotes sit one either side of the price, the
// volume is price × 3 and the change is price - 9800, so 9820 gives "20".
NedanData Sample(const QString& gen, int price)
{
    NedanData data;
    data.SetToriCD(QStringLiteral("01"));
    data.SetShiCD(QStringLiteral("1"));
    data.SetShnCD(QStringLiteral("11"));
    data.SetGen(gen);
    data.SetZenjitsu(QStringLiteral("9800"));
    data.SetHajimari(QStringLiteral("9810"));
    data.SetTaka(QStringLiteral("9850"));
    data.SetYasu(QStringLiteral("9790"));
    data.SetGenzai(QString::number(price));
    data.SetUriKehai(QString::number(price + 1));
    data.SetKaiKehai(QString::number(price - 1));
    data.SetAyumi1(QString::number(price));
    data.SetKijyun(QStringLiteral("9800"));
    data.SetDeki(QString::number(price * 3));
    data.SetZenjituhi(QString::number(price - 9800));
    data.SetZenjituhiritu(QStringLiteral("0.20"));
    return data;
}

// Two bodies that differ only in price alternate, so each push changes the stored values. Every
// iteration decodes from raw bytes before storing.
void DecodeAndStore(benchmark::State& state)
{
    NedanData first = Sample(QStringLiteral("202612"), 9820);
    first.Build();
    NedanData second = Sample(QStringLiteral("202612"), 9821);
    second.Build();
    const QByteArray bodies[] = {first.GetSource(), second.GetSource()};
    NedanPool pool;
    size_t turn = 0;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        NedanData data;
        // turn & 1 alternates between 0 and 1.
        data.SetSource(bodies[turn++ & 1]);
        data.Analize();
        pool.UpdateNedan(data, QString());
        benchmark::DoNotOptimize(pool.GetCurrentTotalDeki());
    }
    state.counters["allocs/push"] =
        benchmark::Counter(double(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DecodeAndStore);

// Every callback does nothing, and both order sends return false, so the boards place no orders.
struct Owner : NedanParent, CommonShortCutKeyParent {
    void TileNedanWindow() override {}
    void GetNedan(const QString&, const QString&, const QString&, const QString&, NedanClient&) override {}
    void EndGetNedan(const QString&, const QString&, const QString&, const QString&, NedanClient&) override {}
    void RemoveNedanWindow(const QString&, const QString&, const QString&, const QString&) override {}
    bool SendNariyukiFromNedan(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
    bool SendSashineFromNedan(const QString&, const QString&, const QString&, const QString&, const QString&,
                              const QString&) override
    {
        return false;
    }
    void AppendItaWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendDailyChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void LoadNedanShnMasterWindow() override {}
    void LoadFavNedanShnMasterWindow() override {}
    void GetFavNedanWindowSpreadFont(QString&, QString&) override {}
};

// Each iteration pushes one message per contract month with a rising price, so every row changes.
// processEvents then runs the paint that PaintSpread asked for.
void PaintExchangeBoard(benchmark::State& state)
{
    BenchApplication::Get();
    Owner owner;
    NedanWindow board;
    board.SetParent(&owner, &owner);
    board.ToriCD = QStringLiteral("01");
    board.ShiCD = QStringLiteral("1");
    board.ShnCD = QStringLiteral("11");
    board.Gens = QStringLiteral("202612,202702,202704,202706,202708,202710");
    board.Load();
    board.show();
    int price = 9800;
    for (auto _ : state) {
        for (const QString& gen : board.Gens.split(u','))
            board.ShowNedanData(std::make_shared<NedanData>(Sample(gen, ++price)));
        board.PaintSpread();
        QApplication::processEvents();
    }
}
BENCHMARK(PaintExchangeBoard)->Unit(benchmark::kMicrosecond);

// Counts the grid model's change signals and the viewport's paints.
class PaintCounter : public QObject {
public:
    // Counts dataChanged emissions from the grid's model, and paint events through a filter on the
    // view's viewport.
    explicit PaintCounter(GridControl& grid)
    {
        connect(grid.Model(), &QAbstractItemModel::dataChanged, this, [this] { ++modelSignals; });
        grid.View()->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A true comparison adds 1. Returning false lets every event go on to the viewport.
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int64_t modelSignals = 0;
    int64_t paints = 0;
};

// Sixty favourites, ten products of six months; each paint follows a push to every favourite (range 1) or
// to one in ten (range 10).
void PaintFavouritesBoard(benchmark::State& state)
{
    BenchApplication::Get();
    QTemporaryDir config;
    // The favourites board runs against a temporary configuration directory, which is reset after
    // Unload.
    Common::SetConfigFolder(config.path());
    Owner owner;
    FavNedanWindow board;
    board.SetParent(&owner, &owner);
    board.Load();
    board.show();
    QStringList gens;
    // Ten products, codes 11 to 20, each with months 202612 to 202617: sixty favourites.
    for (int product = 0; product < 10; ++product) {
        for (int month = 0; month < 6; ++month) {
            const QString gen = QString::number(202612 + month);
            board.AddNedan(QStringLiteral("01"), QStringLiteral("1"), QString::number(11 + product), gen,
                           QStringLiteral("金"));
        }
    }
    board.PaintSpread();
    QApplication::processEvents();
    // Installed after the first paint has run, so only paints inside the loop are counted.
    PaintCounter counter(board.Spread());
    const int every = int(state.range(0));
    int price = 9800;
    int turn = 0;
    for (auto _ : state) {
        // turn carries across iterations. With every = 10, six entries are pushed per paint, and
        // because 60 is a multiple of 10, they are the same six each time.
        for (const FavNedanEntry& entry : board.Favorites().Entries()) {
            if (turn++ % every != 0)
                continue;
            NedanData data = Sample(entry.Gen, ++price);
            // The product code comes from the favourite, so the push matches its row.
            data.SetShnCD(entry.ShnCD);
            board.ShowNedanData(std::make_shared<NedanData>(data));
        }
        board.PaintSpread();
        QApplication::processEvents();
    }
    state.counters["signals/paint"] = benchmark::Counter(double(counter.modelSignals), benchmark::Counter::kAvgIterations);
    state.counters["repaints/paint"] = benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
    board.Unload();
    Common::SetConfigFolder(QString());
}
BENCHMARK(PaintFavouritesBoard)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspan
