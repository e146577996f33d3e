// The SCO order book under a trading burst: the sample information server pushes 2,000 SCO snapshots a second
// for 10 s over the real connection control to a client showing 20 SCO order books. Reported: the GUI thread's
// CPU share, the paints per book per second (most and fewest; the 250 ms repaint allows 4), the worst lateness
// of a 250 ms timer on the GUI thread and the snapshots the client's connection delivered a second.
// Further benchmarks time one snapshot's decode and one hand-over to the book's store, each with its heap
// allocations, and one repaint of a full ladder with the number of cells it changes.
#include "bench/BenchApplication.h"
#include "bench/AllocationCounter.h"
#include "bench/BurstClient.h"
#include "bench/MarketPushes.h"
#include "bench/PaintCount.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/scobook/ItaSCOPool.h"
#include "larkspan/scobook/ItaSCOWindow.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace larkspan {
namespace {

constexpr int kSnapshotsPerSecond = 2000;
constexpr int kSeconds = 10;
constexpr int kBooks = 20;
constexpr int kBodies = 64;
const QString kGen = QStringLiteral("202612202702");

// One SCO product a book, each with the one month pair.
void WriteFixtures(const QString& folder)
{
    QFile books(folder + QStringLiteral("/ItaSCOShnMaster.txt"));
    books.open(QIODevice::WriteOnly);
    books.write("# ToriCD|ShiCD|ShnCD|SCOCD|ShnMei|SShnMei|Gens\n");
    for (int product = 0; product < kBooks; ++product)
        books.write(QStringLiteral("01|1|%1|1|品%1 限月間スプレッド|品%1SP|%2\n").arg(11 + product).arg(kGen).toUtf8());
}

// Opens the books of the fixtures; the windows in opening order, or none when one did not open.
std::vector<ItaSCOWindow*> OpenBooks(MainWindow& main, int count)
{
    std::vector<ItaSCOWindow*> books;
    for (int product = 0; product < count; ++product) {
        const QString code = QString::number(11 + product);
        const QString tori = QStringLiteral("01"), shi = QStringLiteral("1"), sco = QStringLiteral("1");
        main.ScoOrderBooks().AppendItaSCOWindowByKey(tori, shi, code, sco, kGen);
        ItaSCOWindow* book = main.ScoOrderBooks().GetItaSCOWindow(tori, shi, code, sco, kGen);
        if (!book)
            return {};
        books.push_back(book);
    }
    return books;
}

std::vector<std::shared_ptr<const ItaSCOData>> Snapshots()
{
    InfoDataParser parser;
    std::vector<std::shared_ptr<const ItaSCOData>> snapshots;
    for (int i = 0; i < kBodies; ++i)
        snapshots.push_back(std::static_pointer_cast<const ItaSCOData>(parser.Parse(MarketPushes::ItaSCOBody(i))));
    return snapshots;
}

void ScoBookBurst(benchmark::State& state)
{
    BenchApplication::Get();
    BurstClient client;
    WriteFixtures(client.Folder());
    if (!client.Start(state, {QStringLiteral("--rate"), QString::number(kSnapshotsPerSecond)}, true))
        return;
    MainWindow& main = client.Main();
    const std::vector<ItaSCOWindow*> books = OpenBooks(main, kBooks);
    if (books.empty()) {
        state.SkipWithError("an SCO order book did not open");
        return;
    }
    std::vector<std::unique_ptr<PaintCount>> counts;
    for (ItaSCOWindow* book : books)
        counts.push_back(std::make_unique<PaintCount>(book->Ladder()));
    BurstClient::Spin([] { return false; }, 1000);

    for (auto _ : state) {
        for (auto& count : counts)
            count->paints = 0;
        int64_t snapshots = 0;
        const auto arrivals = QObject::connect(&main.Connection(), &brindle::TcpControl::DataArrival,
                                               [&](const std::shared_ptr<brindle::StandardData>& message) {
                                                   snapshots += dynamic_cast<const ItaSCOData*>(message.get()) != nullptr;
                                               });
        const BurstClient::Figures figures = client.Measure(kSeconds);
        QObject::disconnect(arrivals);

        int64_t most = 0, fewest = INT64_MAX;
        for (const auto& count : counts) {
            most = std::max(most, count->paints);
            fewest = std::min(fewest, count->paints);
        }
        BurstClient::Report(state, figures);
        state.counters["snapshots/s"] = double(snapshots) / figures.Wall;
        state.counters["paints/book/s_max"] = double(most) / figures.Wall;
        state.counters["paints/book/s_min"] = double(fewest) / figures.Wall;
    }
}
BENCHMARK(ScoBookBurst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One snapshot from its body to the message, as the connection's parser makes it. Each of the 20 books'
// stores holds its latest snapshot, as in the burst, so a decode cannot simply reuse the message before it.
void ItaSCODataDecode(benchmark::State& state)
{
    std::vector<QByteArray> bodies;
    for (int i = 0; i < kBodies; ++i)
        bodies.push_back(MarketPushes::ItaSCOBody(i));
    InfoDataParser parser;
    std::vector<std::shared_ptr<brindle::StandardData>> held(kBooks);
    int64_t decoded = 0;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        held[size_t(decoded % kBooks)] = parser.Parse(bodies[size_t(decoded % kBodies)]);
        ++decoded;
    }
    state.counters["allocs/decode"] = double(AllocationCounter::Count() - before) / double(decoded);
    state.SetItemsProcessed(decoded);
}
BENCHMARK(ItaSCODataDecode);

// The hand-over of a decoded snapshot to a book's store: held by reference and stamped with the time.
void ItaSCOPoolUpdate(benchmark::State& state)
{
    const auto snapshots = Snapshots();
    ItaSCOPool pool;
    int64_t updates = 0;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        pool.UpdateItaSCO(snapshots[size_t(updates % kBodies)]);
        ++updates;
    }
    state.counters["allocs/update"] = double(AllocationCounter::Count() - before) / double(updates);
    state.SetItemsProcessed(updates);
}
BENCHMARK(ItaSCOPoolUpdate);

// The cells of a grid whose text or colours differ between two pictures of it.
class CellPicture {
public:
    explicit CellPicture(const GridControl& grid) : grid_(grid) { Take(cells_); }
    int64_t ChangedSinceAndRetake()
    {
        std::vector<Cell> now;
        Take(now);
        int64_t changed = 0;
        for (size_t i = 0; i < now.size(); ++i)
            changed += now[i] != cells_[i];
        cells_ = std::move(now);
        return changed;
    }

private:
    struct Cell {
        QString text;
        uint32_t back, fore;
        uint16_t font;
        bool operator==(const Cell&) const = default;
    };
    void Take(std::vector<Cell>& cells) const
    {
        cells.clear();
        const GridModel& model = *grid_.Model();
        for (int32_t row = 1; row <= grid_.MaxRows(); ++row) {
            for (int32_t col = 1; col <= grid_.MaxCols(); ++col) {
                const GridCell& cell = model.Cell(col, row);
                cells.push_back({cell.text, cell.back, cell.fore, cell.font});
            }
        }
    }
    const GridControl& grid_;
    std::vector<Cell> cells_;
};

// One repaint of a full ladder after each snapshot: the centre moves, every quantity changes and the recent
// changes show red. Timed with the hand-over that precedes it; the cells changed are counted outside the timing.
void ItaSCOPaintSpread(benchmark::State& state)
{
    BenchApplication::Get();
    BurstClient client;
    WriteFixtures(client.Folder());
    // The server's own pushes stay out of the way: one a second for the one book.
    if (!client.Start(state, {QStringLiteral("--rate"), QStringLiteral("1")}, true))
        return;
    const std::vector<ItaSCOWindow*> books = OpenBooks(client.Main(), 1);
    if (books.empty()) {
        state.SkipWithError("the SCO order book did not open");
        return;
    }
    ItaSCOWindow& book = *books.front();
    const auto snapshots = Snapshots();
    int64_t paints = 0;
    for (auto _ : state) {
        book.Pool()->UpdateItaSCO(snapshots[size_t(paints % kBodies)]);
        book.PaintSpread();
        ++paints;
    }
    state.SetItemsProcessed(paints);

    CellPicture picture(book.Ladder());
    int64_t changed = 0;
    for (int i = 0; i < kBodies; ++i) {
        book.Pool()->UpdateItaSCO(snapshots[size_t(i)]);
        book.PaintSpread();
        changed += picture.ChangedSinceAndRetake();
    }
    state.counters["cells_changed/paint"] = double(changed) / kBodies;
    state.counters["ladder_cells"] = double(book.Ladder().MaxRows() * book.Ladder().MaxCols());
}
BENCHMARK(ItaSCOPaintSpread)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspan
