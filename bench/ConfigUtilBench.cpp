// Loading a window's settings: 20 properties from a settings file of 300 sections, as a chart window of
// one product finds the file when many products have kept their own sections.
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/IniFileStore.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <utime.h>

namespace {

class ChartSettings : public QObject, public larkspan::ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Top MEMBER top)
    Q_PROPERTY(int Left MEMBER left)
    Q_PROPERTY(int Width MEMBER width)
    Q_PROPERTY(int Height MEMBER height)
    Q_PROPERTY(bool AlwaysOnTop MEMBER alwaysOnTop)
    Q_PROPERTY(int Opacity MEMBER opacity)
    Q_PROPERTY(int BarCount MEMBER barCount)
    Q_PROPERTY(int Minutes MEMBER minutes)
    Q_PROPERTY(int BackColor MEMBER backColor)
    Q_PROPERTY(int UpColor MEMBER upColor)
    Q_PROPERTY(int DownColor MEMBER downColor)
    Q_PROPERTY(int LineColor MEMBER lineColor)
    Q_PROPERTY(bool ShowVolume MEMBER showVolume)
    Q_PROPERTY(bool ShowGrid MEMBER showGrid)
    Q_PROPERTY(bool ShowAverage1 MEMBER showAverage1)
    Q_PROPERTY(bool ShowAverage2 MEMBER showAverage2)
    Q_PROPERTY(int Average1 MEMBER average1)
    Q_PROPERTY(int Average2 MEMBER average2)
    Q_PROPERTY(double Scale MEMBER scale)
    Q_PROPERTY(QString FontName MEMBER fontName)

public:
    QString GetConfigName() override { return QStringLiteral("CandleChartWindow"); }
    QStringList GetConfigPropertyNames() override
    {
        return QStringLiteral("Top,Left,Width,Height,AlwaysOnTop,Opacity,BarCount,Minutes,BackColor,UpColor,"
                              "DownColor,LineColor,ShowVolume,ShowGrid,ShowAverage1,ShowAverage2,Average1,"
                              "Average2,Scale,FontName,")
            .split(QLatin1Char(','));
    }

    int top = 0, left = 0, width = 9000, height = 6000, opacity = 100, barCount = 120, minutes = 5;
    int backColor = 0, upColor = 255, downColor = 16711680, lineColor = 65280, average1 = 5, average2 = 25;
    bool alwaysOnTop = false, showVolume = true, showGrid = true, showAverage1 = true, showAverage2 = false;
    double scale = 1.0;
    QString fontName = QStringLiteral("ＭＳ ゴシック");
};

// A file of 300 product sections of 20 keys each; the product looked up sits in the middle.
class SettingsFile {
public:
    SettingsFile()
    {
        larkspan::Common::SetConfigFolder(dir.path());
        ChartSettings source;
        larkspan::ConfigUtil config;
        config.SetPath(QStringLiteral("CandleChartWindow"));
        QFile file(config.Path());
        file.open(QIODevice::WriteOnly);
        for (int s = 0; s < 300; ++s) {
            file.write("[CandleChartWindow.1101" + QByteArray::number(1000 + s) + "]\r\n");
            for (const QString& name : source.GetConfigPropertyNames()) {
                if (!name.isEmpty())
                    file.write(name.toLatin1() + "=" + QByteArray::number(s) + "\r\n");
            }
        }
        file.close();
        path = config.Path();
        MakeOld();
    }

    // A file last written a while ago, as the settings are when a window opens.
    void MakeOld() const
    {
        utimbuf old{1'700'000'000, 1'700'000'000};
        utime(QFile::encodeName(path).constData(), &old);
    }

    QTemporaryDir dir;
    QString path;
};

// Loads the window's section once per iteration, the kept file dropped first unless cached.
void LoadSection(benchmark::State& state, bool cached)
{
    ChartSettings target;
    for (auto _ : state) {
        if (!cached)
            larkspan::IniFileStore::ClearCache();
        larkspan::ConfigUtil config;
        config.SetPath(QStringLiteral("CandleChartWindow"));
        config.Load(&target, QStringLiteral("11011150"));
        benchmark::DoNotOptimize(target.top);
    }
    if (target.top != 150)
        state.SkipWithError("wrong section read");
}

void ConfigUtilLoad(benchmark::State& state, bool cached)
{
    SettingsFile file;
    LoadSection(state, cached);
}

void BM_ConfigUtilLoad(benchmark::State& state)
{
    ConfigUtilLoad(state, true);
}

void BM_ConfigUtilLoadParsingEachTime(benchmark::State& state)
{
    ConfigUtilLoad(state, false);
}

// Saving after one property changed, as on a resize; with thenLoad, followed by the next window of its
// class loading: the file is then too recent for its time stamps to be trusted and is compared byte for
// byte on every read.
void SaveSection(benchmark::State& state, bool thenLoad)
{
    ChartSettings target;
    larkspan::ConfigUtil config;
    config.SetPath(QStringLiteral("CandleChartWindow"));
    int width = 0;
    for (auto _ : state) {
        target.width = ++width;
        config.Save(&target, QStringLiteral("11011150"));
        if (thenLoad)
            config.Load(&target, QStringLiteral("11011151"));
    }
}

void ConfigUtilSave(benchmark::State& state, bool thenLoad)
{
    SettingsFile file;
    SaveSection(state, thenLoad);
}

void BM_ConfigUtilSave(benchmark::State& state)
{
    ConfigUtilSave(state, false);
}

void BM_ConfigUtilSaveThenLoad(benchmark::State& state)
{
    ConfigUtilSave(state, true);
}

// The same window's settings in a file that also holds one line of 100 MB, as a corrupted or hand-edited
// file may: a load and a save of the window's section, the file just written (so each read must look at
// its bytes) or written a while ago.
class LongLineFile {
public:
    explicit LongLineFile(bool old)
    {
        larkspan::Common::SetConfigFolder(dir.path());
        larkspan::IniFileStore::ClearCache();
        larkspan::ConfigUtil config;
        config.SetPath(QStringLiteral("CandleChartWindow"));
        path = config.Path();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("[CandleChartWindow.11011150]\r\nTop=150\r\n[Memo]\r\nText=");
        file.write(QByteArray(100 * 1024 * 1024, 'x'));
        file.write("\r\n");
        file.close();
        if (old) {
            utimbuf stamp{1'700'000'000, 1'700'000'000};
            utime(QFile::encodeName(path).constData(), &stamp);
        }
    }

    QTemporaryDir dir;
    QString path;
};

void BM_ConfigUtilLongLineLoad(benchmark::State& state)
{
    LongLineFile file(state.range(0) != 0);
    LoadSection(state, true);
}

void BM_ConfigUtilLongLineSave(benchmark::State& state)
{
    LongLineFile file(true);
    SaveSection(state, false);
    if (QFileInfo(file.path).size() < 100 * 1024 * 1024)
        state.SkipWithError("the long line was lost");
}

BENCHMARK(BM_ConfigUtilLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigUtilSaveThenLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigUtilLoadParsingEachTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigUtilSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigUtilLongLineLoad)->ArgName("old")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigUtilLongLineSave)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

#include "ConfigUtilBench.moc"
