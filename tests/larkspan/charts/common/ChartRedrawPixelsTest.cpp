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
// averages, Ichimoku with its cloud and two pen lines, a wide one among them.
struct CandleChart {
    CandlePool pool;
    CandleDrawMethod method;
    CandleMovingAveragePool averages;
    CandleIchimokuPool ichimoku;
    CandleMovingAverageDrawMethod averageDrawer;
    CandleIchimokuDrawMethod ichimokuDrawer;
    ChartLayers layers;

    CandleChart()
    {
        pool.SetNedanKbn(QStringLiteral("2"));
        for (int32_t i = 0; i < 452; ++i) {
            auto bar = std::make_shared<Candle>();
            bar->CandleTime = 9240 - 452 + i;
            bar->CandleStart = Price(i);
            bar->CandleEnd = Price(i + 1);
            bar->CandleHigh = std::max(bar->CandleStart, bar->CandleEnd) + 60;
            bar->CandleLow = std::min(bar->CandleStart, bar->CandleEnd) - 60;
            bar->CandleDeki = i % 97 + 1;
            bar->SerialIndex = i;
            if (i < 52)
                pool.AppendPreValue(bar);
            else
                pool.AppendValue(bar);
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
        layers.Resize(960, 540);
    }
    static int32_t Price(int32_t i) { return 2000000 + (i % 150) * 140 + (i % 7 - 3) * 40; }
    std::array<TechnicalChartPool*, 2> Indicators() { return {&averages, &ichimoku}; }

    Digests Redraw()
    {
        method.RecalcBase(layers.Secondary, pool, &layers.Temp);
        pool.ClearLastGetPosition();
        layers.TechnicalChart.Clear();
        layers.TechnicalChartTemp.Clear();
        const std::pair<TechnicalChartPool*, TechnicalChartDrawMethod*> drawers[] = {{&averages, &averageDrawer},
                                                                                    {&ichimoku, &ichimokuDrawer}};
        for (const auto& [indicator, drawer] : drawers) {
            indicator->ClearLastGetPosition();
            drawer->DrawFrame(layers.TechnicalChart, *indicator, layers.TechnicalChartTemp);
        }
        method.DrawFrame(layers.Secondary, pool, &layers.Temp);
        method.DrawValue(layers.Secondary, pool, &layers.Temp);
        layers.TechnicalChartTemp.Clear();
        for (const auto& [indicator, drawer] : drawers)
            drawer->DrawValue(layers.TechnicalChart, *indicator, layers.TechnicalChartTemp);
        method.DrawUserLine(layers.Line, layers.LineMask, pool, nullptr,
                            PenLines({{8900, 2005000, 9200, 2018000}, {9000, 2019000, 9100, 1999000}}),
                            &layers.Temp);
        return Compose(layers, true);
    }
};

// An exchange intraday chart of two days: 3,000 points, more than its pixel columns, with volume and a
// pen line that runs out of the plot.
struct IntradayChart {
    static constexpr int32_t Today = 6 * 79200;
    PlotPool pool;
    DailyDrawMethod method{IntradayKind::Exchange()};
    ChartLayers layers;

    IntradayChart()
    {
        for (int32_t i = 0; i < 3000; ++i) {
            auto plot = std::make_shared<Plot>();
            plot->PlotTime = Today - 79200 + 25200 + i * 40;
            plot->PlotNedan = 3700000 + (i * 7919) % 200001;
            plot->PlotDeki = i % 97 + 1;
            pool.AppendValue(plot);
        }
        pool.GetLastAppendValues();
        pool.AdjustNedanRange();
        method.SetParamContext(Context({{"NISSUU", "2"}, {"NEDANLINECOLOR", "&HFF0000"},
                                        {"DEKILINECOLOR", "&H0000FF"}, {"PENLINECOLOR", "&H009900"},
                                        {"NEDANSHOW", "True"}, {"DEKISHOW", "True"}, {"PENSHOW", "True"},
                                        {"NEDANLINEWIDTH", "1"}, {"DEKILINEWIDTH", "2"}, {"PENLINEWIDTH", "1"},
                                        {"NEDANKBN", "2"}, {"LEFTMARGIN", "50"}, {"TOPMARGIN", "10"},
                                        {"RIGHTMARGIN", "50"}, {"BOTTOMMARGIN", "30"}, {"LEFTPADDING", "10"},
                                        {"RIGHTPADDING", "10"}, {"TOPPADDING", "10"}, {"BOTTOMPADDING", "10"}}));
        layers.Resize(800, 450);
    }

    Digests Redraw()
    {
        method.RecalcBase(layers.Secondary, pool, &layers.Temp);
        pool.ClearLastGetPosition();
        method.DrawFrame(layers.Secondary, pool, &layers.Temp);
        method.DrawValue(layers.Secondary, pool, &layers.Temp);
        method.DrawUserLine(layers.Line, layers.LineMask, pool, nullptr,
                            PenLines({{Today - 60000, 3650000, Today + 20000, 3950000}}), &layers.Temp);
        return Compose(layers, false);
    }
};

// The second redraw goes through the clears that repaint only what the first one painted.
TEST(ChartRedrawPixelsTest, FullRedrawsDrawTheKnownPixels)
{
    const QString face = QFontInfo(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9)).family();
    if (face != QStringLiteral("IPAGothic"))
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
