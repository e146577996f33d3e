// Full redraws of fixed charts through their real draw methods, checked against digests of every layer and of
// the composed chart taken from a known-good drawing: a faster layer primitive must not move a single pixel.
// The captions go through the system's fonts, so the digests hold where the chart font resolves to the face
// they were taken with (the one scripts/install-deps installs); elsewhere the test says so and skips.
#include "larkspan/charts/common/ChartLayers.h"
#include "larkspan/charts/indicators/CandleIchimokuDrawMethod.h"
#include "larkspan/charts/indicators/CandleIchimokuPool.h"
#include "larkspan/charts/indicators/CandleMovingAverageDrawMethod.h"
#include "larkspan/charts/indicators/CandleMovingAveragePool.h"
#include "larkspan/charts/intraday/DailyDrawMethod.h"
#include "larkspan/charts/intraday/PlotPool.h"
#include "larkspan/charts/minute/CandleDrawMethod.h"
#include "larkspan/charts/minute/CandlePool.h"
#include "tests/support/QStringPrinter.h"

#include "larkspan/foundation/FontTable.h"

#include <QCryptographicHash>
#include <QFontInfo>
#include <optional>
#include <tuple>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

ChartDrawMethod::ParamContext Context(std::initializer_list<std::pair<const char*, QString>> values)
{
    ChartDrawMethod::ParamContext context;
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), value);
    return context;
}

QString Digest(const LayerPicture& layer)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QImage& image = layer.Image();
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(image.constScanLine(y), qsizetype(image.width()) * 4));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

struct Digests {
    QString secondary, temp, indicators, indicatorsTemp, line, mask, composed, masked;
    bool operator==(const Digests&) const = default;
};

void PrintTo(const Digests& d, std::ostream* out)
{
    *out << "{\"" << d.secondary.toStdString() << "\", \"" << d.temp.toStdString() << "\", \""
         << d.indicators.toStdString() << "\", \"" << d.indicatorsTemp.toStdString() << "\", \""
         << d.line.toStdString() << "\", \"" << d.mask.toStdString() << "\", \"" << d.composed.toStdString()
         << "\", \"" << d.masked.toStdString() << "\"}";
}

Digests Compose(ChartLayers& layers, bool withIndicators)
{
    layers.Compose(withIndicators, {});
    Digests digests{Digest(layers.Secondary), Digest(layers.Temp),   Digest(layers.TechnicalChart),
                    Digest(layers.TechnicalChartTemp), Digest(layers.Line), Digest(layers.LineMask),
                    Digest(layers.Chart), {}};
    layers.ComposeMasked();
    digests.masked = Digest(layers.Chart);
    return digests;
}

ChartDrawMethod::TempLines PenLines(std::initializer_list<std::array<int32_t, 4>> lines)
{
    ChartDrawMethod::TempLines result;
    for (const auto& [startJikan, startNedan, endJikan, endNedan] : lines) {
        auto line = std::make_shared<TempLine>();
        line->SetStartJikan(startJikan);
        line->SetStartNedan(startNedan);
        line->SetEndJikan(endJikan);
        line->SetEndNedan(endNedan);
        result << line;
    }
    return result;
}

// 400 one-minute candles (the first 52 only feed the indicators' look-backs) with volume, both moving
// averages, Ichimoku with its cloud and two pen lines, a wide one among them. The dense variant holds 5,000
// candles, several to a pixel column, with the cross-hair.
struct CandleShape {
    int32_t Count = 452;
    int32_t Width = 960;
    int32_t Height = 540;
    std::optional<QPoint> Mouse;
};

struct CandleChart {
    CandlePool pool;
    CandleDrawMethod method;
    CandleMovingAveragePool averages;
    CandleIchimokuPool ichimoku;
    CandleMovingAverageDrawMethod averageDrawer;
    CandleIchimokuDrawMethod ichimokuDrawer;
    ChartLayers layers;
    int32_t count;
    int32_t start;  // the minute of the first bar

    explicit CandleChart(const CandleShape& shape = {}) : count(shape.Count), start(9240 - shape.Count)
    {
        pool.SetNedanKbn(QStringLiteral("2"));
        for (int32_t i = 0; i < count; ++i) {
            if (i < 52)
                pool.AppendPreValue(Bar(i, 0));
            else
                pool.AppendValue(Bar(i, 0));
        }
        pool.SetOwarine({1990000, 2000000, 2010000, 2020000});
        method.SetParamContext(Context({{"UNIT", "1"}, {"RANGE", "5"}, {"NEDANLINECOLOR", "&HFF0000"},
                                        {"DEKILINECOLOR", "&H009900"}, {"PENLINECOLOR", "&H0000FF"},
                                        {"NEDANSHOW", "True"}, {"DEKISHOW", "True"}, {"PENSHOW", "True"},
                                        {"NEDANLINEWIDTH", "1"}, {"DEKILINEWIDTH", "2"}, {"PENLINEWIDTH", "3"},
                                        {"NEDANKBN", "2"}}));
        averages.SetParamContext(Context({{"TERM1", "12"}, {"TERM2", "48"}}));
        ichimoku.SetParamContext(Context({{"TENKANTERM", "9"}, {"KIJUNTERM", "26"}, {"SENKOTERM", "52"},
                                          {"CHIKOINTERVAL", "26"}, {"SENKOINTERVAL", "26"}}));
        averageDrawer.SetParamContext(Context({{"COLOR1", "3937500"}, {"COLOR2", "8388608"}}));
        ichimokuDrawer.SetParamContext(Context({{"KIJUNCOLOR", "3937500"}, {"TENKANCOLOR", "8388608"},
                                                {"CHIKOCOLOR", "2263842"}, {"KUMOCOLOR", "8421504"}}));
        for (TechnicalChartPool* indicator : Indicators()) {
            indicator->SetPrePool(&pool);
            indicator->SetStartPosition(52);
            indicator->InitPool();
            indicator->CalcTechnicalChartData();
        }
        averageDrawer.SetParentChartDrawMethod(&method);
        ichimokuDrawer.SetParentChartDrawMethod(&method);
        pool.AdjustNedanRange();
        pool.AdjustTechnicalNedanRange();
        if (shape.Mouse)
            method.SetMousePosition(shape.Mouse->x(), shape.Mouse->y());
        layers.Resize(shape.Width, shape.Height);
    }
    static int32_t Price(int32_t i) { return 2000000 + (i % 150) * 140 + (i % 7 - 3) * 40; }
    // The bar of minute i; a later tick moves its close by shift.
    std::shared_ptr<Candle> Bar(int32_t i, int32_t shift) const
    {
        auto bar = std::make_shared<Candle>();
        bar->CandleTime = start + i;
        bar->CandleStart = Price(i);
        bar->CandleEnd = Price(i + 1) + shift;
        bar->CandleHigh = std::max(bar->CandleStart, bar->CandleEnd) + 60;
        bar->CandleLow = std::min(bar->CandleStart, bar->CandleEnd) - 60;
        bar->CandleDeki = i % 97 + 1;
        bar->SerialIndex = i;
        return bar;
    }
    std::array<TechnicalChartPool*, 2> Indicators() { return {&averages, &ichimoku}; }

    const std::array<std::pair<TechnicalChartPool*, TechnicalChartDrawMethod*>, 2> drawers{
        {{&averages, &averageDrawer}, {&ichimoku, &ichimokuDrawer}}};

    void DrawLines()
    {
        method.DrawUserLine(layers.Line, layers.LineMask, pool, nullptr,
                            PenLines({{8900, 2005000, 9200, 2018000}, {9000, 2019000, 9100, 1999000}}),
                            &layers.Temp);
    }

    Digests Redraw()
    {
        pool.IsRefreshNecesaly();
        method.RecalcBase(layers.Secondary, pool, &layers.Temp);
        pool.ClearLastGetPosition();
        layers.TechnicalChart.Clear();
        layers.TechnicalChartTemp.Clear();
        for (const auto& [indicator, drawer] : drawers) {
            indicator->ClearLastGetPosition();
            drawer->DrawFrame(layers.TechnicalChart, *indicator, layers.TechnicalChartTemp);
        }
        method.DrawFrame(layers.Secondary, pool, &layers.Temp);
        return DrawValues();
    }

    Digests DrawValues()
    {
        method.DrawValue(layers.Secondary, pool, &layers.Temp);
        layers.TechnicalChartTemp.Clear();
        for (const auto& [indicator, drawer] : drawers)
            drawer->DrawValue(layers.TechnicalChart, *indicator, layers.TechnicalChartTemp);
        DrawLines();
        return Compose(layers, true);
    }

    // A live push as the window applies it: the live candle's close moves, the next minute opens, and only
    // what they change is drawn.
    Digests DrawPush()
    {
        Push();
        EXPECT_FALSE(pool.IsRefreshNecesaly()) << "the push was meant to fit the frame drawn";
        return DrawValues();
    }

    void Push()
    {
        pool.AppendValue(Bar(count - 1, 80));
        pool.AppendValue(Bar(count, 0));
        ++count;
        for (TechnicalChartPool* indicator : Indicators())
            indicator->CalcTechnicalChartData();
        pool.AdjustNedanRange();
        pool.AdjustTechnicalNedanRange();
    }
};

// An exchange intraday chart of two days: 3,000 points, more than its pixel columns, with volume and a
// pen line that runs out of the plot. The dense variants hold more points per column, at a picture as
// large as the chart at 300 % zoom too, with a wide price line and the cross-hair.
struct IntradayShape {
    int32_t Count = 3000;
    int32_t Width = 800;
    int32_t Height = 450;
    int32_t PriceLineWidth = 1;
    std::optional<QPoint> Mouse;
    int32_t Step = 40;  // seconds between points
};

struct IntradayChart {
    static constexpr int32_t Today = 6 * 79200;
    PlotPool pool;
    DailyDrawMethod method{IntradayKind::Exchange()};
    ChartLayers layers;
    int32_t step;

    explicit IntradayChart(const IntradayShape& shape = {}) : step(shape.Step)
    {
        Append(0, shape.Count);
        pool.GetLastAppendValues();
        pool.AdjustNedanRange();
        method.SetParamContext(Context({{"NISSUU", "2"}, {"NEDANLINECOLOR", "&HFF0000"},
                                        {"DEKILINECOLOR", "&H0000FF"}, {"PENLINECOLOR", "&H009900"},
                                        {"NEDANSHOW", "True"}, {"DEKISHOW", "True"}, {"PENSHOW", "True"},
                                        {"NEDANLINEWIDTH", QString::number(shape.PriceLineWidth)},
                                        {"DEKILINEWIDTH", "2"}, {"PENLINEWIDTH", "1"},
                                        {"NEDANKBN", "2"}, {"LEFTMARGIN", "50"}, {"TOPMARGIN", "10"},
                                        {"RIGHTMARGIN", "50"}, {"BOTTOMMARGIN", "30"}, {"LEFTPADDING", "10"},
                                        {"RIGHTPADDING", "10"}, {"TOPPADDING", "10"}, {"BOTTOMPADDING", "10"}}));
        if (shape.Mouse)
            method.SetMousePosition(shape.Mouse->x(), shape.Mouse->y());
        layers.Resize(shape.Width, shape.Height);
    }

    // Points from..to of one series: step seconds apart, prices spread over 200,000 and volumes up to 97.
    void Append(int32_t from, int32_t to)
    {
        for (int32_t i = from; i < to; ++i) {
            auto plot = std::make_shared<Plot>();
            plot->PlotTime = Today - 79200 + 25200 + i * step;
            plot->PlotNedan = 3700000 + (i * 7919) % 200001;
            plot->PlotDeki = i % 97 + 1;
            pool.AppendValue(plot);
        }
    }

    // Points inside the price range and under the largest volume drawn, as a live push brings them: the
    // window then draws only them.
    void Push(int32_t from, int32_t to)
    {
        for (int32_t i = from; i < to; ++i) {
            auto plot = std::make_shared<Plot>();
            plot->PlotTime = Today - 79200 + 25200 + i * step;
            plot->PlotNedan = 3750000 + (i * 7919) % 100001;
            plot->PlotDeki = i % 50 + 1;
            pool.AppendValue(plot);
        }
        pool.AdjustNedanRange();
    }

    void DrawLines()
    {
        method.DrawUserLine(layers.Line, layers.LineMask, pool, nullptr,
                            PenLines({{Today - 60000, 3650000, Today + 20000, 3950000}}), &layers.Temp);
    }

    Digests Redraw()
    {
        pool.IsRefreshNecesaly();
        method.RecalcBase(layers.Secondary, pool, &layers.Temp);
        pool.ClearLastGetPosition();
        method.DrawFrame(layers.Secondary, pool, &layers.Temp);
        method.DrawValue(layers.Secondary, pool, &layers.Temp);
        DrawLines();
        return Compose(layers, false);
    }

    // What the window does for a push that needs no new frame.
    Digests DrawPush()
    {
        EXPECT_FALSE(pool.IsRefreshNecesaly()) << "the push was meant to fit the frame drawn";
        method.DrawValue(layers.Secondary, pool, &layers.Temp);
        DrawLines();
        return Compose(layers, false);
    }
};

bool CaptionsInTheKnownFace()
{
    return QFontInfo(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9)).family() == QStringLiteral("IPAGothic");
}

// The second redraw goes through the clears that repaint only what the first one painted.
TEST(ChartRedrawPixelsTest, FullRedrawsDrawTheKnownPixels)
{
    const QString face = QFontInfo(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9)).family();
    if (!CaptionsInTheKnownFace())
        GTEST_SKIP() << "the digests were taken with IPAGothic captions, this machine draws them in "
                     << face.toStdString();
    CandleChart candles;
    const Digests candleDigests{"e13019b4b2364cdf", "7069c3dda531aa0d", "06eddf606c151ee4", "3990cbe1eb9ee93b",
                                 "88d41c598829682f", "ff233d06e92e9bbf", "e233a9b7da4a21b7", "97e2e36c13f94b5f"};
    EXPECT_EQ(candles.Redraw(), candleDigests) << "candles, first redraw";
    EXPECT_EQ(candles.Redraw(), candleDigests) << "candles, second redraw";

    IntradayChart intraday;
    const Digests intradayDigests{"be9b5da9cc5cd428", "d49528b83257ef72", "d49528b83257ef72", "d49528b83257ef72",
                                   "67f9e91506a594da", "ce5da23525bde8cb", "43d6cba42ceb10d4", "43d6cba42ceb10d4"};
    EXPECT_EQ(intraday.Redraw(), intradayDigests) << "intraday, first redraw";
    EXPECT_EQ(intraday.Redraw(), intradayDigests) << "intraday, second redraw";
}

} // namespace
} // namespace larkspan

namespace larkspan {
namespace {

// Charts with several points or bars to a pixel column, at the shown size and at the size of a 300 % zoom,
// with a wide price line whose steps join at column edges and the cross-hair; then a live push drawn on top.
TEST(ChartRedrawPixelsTest, DenseChartsAndLivePushesDrawTheKnownPixels)
{
    if (!CaptionsInTheKnownFace())
        GTEST_SKIP() << "the digests were taken with IPAGothic captions";
    struct IntradayCase {
        const char* name;
        IntradayShape shape;
        Digests redraw, push;
    };
    const IntradayCase intradayCases[] = {
        {"shown size, wide line",
         {20000, 800, 450, 3, QPoint(400, 200), 6},
         {"0a38497d1580594e", "d49528b83257ef72", "d49528b83257ef72", "d49528b83257ef72", "c380bd5838c8b07a",
          "a37e13aa056fd9e0", "0a9cf9fca2621d94", "0a9cf9fca2621d94"},
         // The push draws what a full redraw of its data draws: the line's end goes over the new bars.
         {"be4721fd1dd60dbc", "d49528b83257ef72", "d49528b83257ef72", "d49528b83257ef72", "572dc3f02cbab7b7",
          "5132a7168c48f421", "f509eac185db4823", "f509eac185db4823"}},
        {"300 %",
         {20000, 2400, 1350, 1, QPoint(1000, 700), 6},
         {"bf8a7cc6839c9cb3", "42a6bfa725da18a3", "42a6bfa725da18a3", "42a6bfa725da18a3", "cbbe0f42042302a2",
          "d4c0642079ab9bfa", "8c3df0fd53526891", "8c3df0fd53526891"},
         {"f1eaef68f0fd3952", "42a6bfa725da18a3", "42a6bfa725da18a3", "42a6bfa725da18a3", "bab2597d825043d8",
          "8e13639786bcf18f", "ceb627c5ddfa8756", "ceb627c5ddfa8756"}},
        {"300 %, wide line",
         {20000, 2400, 1350, 2, std::nullopt, 6},
         {"49001bb73b382326", "42a6bfa725da18a3", "42a6bfa725da18a3", "42a6bfa725da18a3", "1ddd852d22641420",
          "0c480e6482ac1896", "305f7ed15b2534f2", "305f7ed15b2534f2"},
         {"4ac331c782c15b19", "42a6bfa725da18a3", "42a6bfa725da18a3", "42a6bfa725da18a3", "24bf8f8c5b540472",
          "f17faa29066f3c38", "080b317504fd3a02", "080b317504fd3a02"}},
    };
    for (const IntradayCase& c : intradayCases) {
        IntradayChart chart(c.shape);
        EXPECT_EQ(chart.Redraw(), c.redraw) << c.name << ", redraw";
        chart.Push(c.shape.Count, c.shape.Count + 120);
        EXPECT_EQ(chart.DrawPush(), c.push) << c.name << ", push";
    }
    struct CandleCase {
        const char* name;
        CandleShape shape;
        Digests redraw, push;
    };
    const CandleCase candleCases[] = {
        {"5,000 bars",
         {5000, 960, 540, QPoint(500, 300)},
         {"879633fc35ec43f8", "4f652e14a128e9b4", "e199782e19928738", "ce768ec2c7a64988", "41d2df698fdcaa42",
          "8bcaf849ae900f58", "95c4c8f93248d477", "abe0cac608194e1a"},
         {"a63caf39a861a07e", "e999b3700824e021", "f848ff503962adc5", "5ee57a799f88679e", "41d2df698fdcaa42",
          "8bcaf849ae900f58", "8042bf1b544ed564", "e4d76fe6ab584a3a"}},
        {"5,000 bars, 300 %",
         {5000, 2880, 1620, std::nullopt},
         {"9caacce778ab2c9a", "31b5bae2669dbef1", "ad3a66964ef6f5e7", "de40a9c1d8c82396", "3b7949738b447c1b",
          "78fc599bfdabfd96", "996b010671f5d2ff", "e49bef614590505b"},
         {"870ec01d74320dcf", "6aed7b87f287faa6", "704c6998bda3ea0e", "aa247b896fc6fc3d", "3b7949738b447c1b",
          "78fc599bfdabfd96", "202d7b6cb7c833cd", "d9220e816985d0bb"}},
    };
    for (const CandleCase& c : candleCases) {
        CandleChart chart(c.shape);
        EXPECT_EQ(chart.Redraw(), c.redraw) << c.name << ", redraw";
        EXPECT_EQ(chart.DrawPush(), c.push) << c.name << ", push";
    }
}

// A live push draws what a full redraw of the same data draws.
TEST(ChartRedrawPixelsTest, ALivePushDrawsWhatAFullRedrawDraws)
{
    for (const IntradayShape& shape :
         {IntradayShape{}, IntradayShape{3000, 800, 450, 3, QPoint(400, 200), 40},
          IntradayShape{20000, 800, 450, 3, QPoint(400, 200), 6}, IntradayShape{20000, 2400, 1350, 2, {}, 6},
          IntradayShape{3000, 2400, 1350, 1, {}, 40}}) {
        IntradayChart pushed(shape);
        pushed.Redraw();
        pushed.Push(shape.Count, shape.Count + 120);
        const Digests afterPush = pushed.DrawPush();
        IntradayChart redrawn(shape);
        redrawn.Push(shape.Count, shape.Count + 120);
        EXPECT_EQ(redrawn.Redraw(), afterPush) << shape.Count << " points at " << shape.Width;
    }
    // Many small pushes into the same few columns: the line's end kept for them joins their rows.
    {
        const IntradayShape shape{20000, 800, 450, 3, QPoint(400, 200), 6};
        IntradayChart pushed(shape);
        pushed.Redraw();
        Digests afterPushes;
        for (int32_t from = shape.Count; from < shape.Count + 120; from += 4) {
            pushed.Push(from, from + 4);
            afterPushes = pushed.DrawPush();
        }
        IntradayChart redrawn(shape);
        redrawn.Push(shape.Count, shape.Count + 120);
        EXPECT_EQ(redrawn.Redraw(), afterPushes) << "30 pushes";
    }
    // The candles' own layers. The indicator layer is left out: a push draws each line's and the cloud's new
    // segment one after the other, so where they cross older segments of another line they can lie in
    // another order than in a full redraw.
    for (const CandleShape& shape : {CandleShape{}, CandleShape{5000, 960, 540, QPoint(500, 300)}}) {
        CandleChart pushed(shape);
        pushed.Redraw();
        const Digests afterPush = pushed.DrawPush();
        CandleChart redrawn(shape);
        redrawn.Push();
        const Digests full = redrawn.Redraw();
        EXPECT_EQ(std::tie(full.secondary, full.temp, full.line, full.mask),
                  std::tie(afterPush.secondary, afterPush.temp, afterPush.line, afterPush.mask))
            << shape.Count << " bars";
    }
}

} // namespace
} // namespace larkspan
