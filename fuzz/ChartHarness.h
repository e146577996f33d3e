#pragma once

// What the chart targets share: an owner that answers every chart kind's parent and asks nothing of
// anybody, a pointer that is never over a chart, the slot of one open chart, which starts each input
// from an empty chart and closes the chart when an append fails, as the client closes a chart whose push
// it could not take, and the targets' two entry points over their charts.
#include "fuzz/PushRecords.h"
#include "fuzz/WindowHarness.h"

#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/dailybar/DailyBarChartParent.h"
#include "larkspan/charts/intraday/DailyChartParent.h"
#include "larkspan/charts/intraday/FxDailyChartParent.h"
#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/charts/minute/FxCandleChartParent.h"
#include "larkspan/foundation/Twips.h"

#include <QPoint>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace chartharness {

class QuietOwner : public larkspan::CandleChartParent,
                   public larkspan::FxCandleChartParent,
                   public larkspan::DailyChartParent,
                   public larkspan::FxDailyChartParent,
                   public larkspan::DailyBarChartParent {
public:
    // Every kind.
    void LoadCandleShnMasterWindow() override {}
    void LoadDailyShnMasterWindow() override {}
    void AppendDailyChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendOneDayChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendInheritanceChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendFxDailyChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendFxOneDayChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendFxInheritanceChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendCandleChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendFxCandleChartWindow(const QString&, const QString&, const QString&) override {}
    // Candles.
    void TileCandleChartWindow() override {}
    void GetCandle(const QString&, const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void EndGetCandle(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
    void RemoveCandleChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void CandleDataExecutedNotify(const QString&, const QString&, const QString&, const QString&, int32_t) override
    {
    }
    void GetCandlePre(const QString&, const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void CandlePreDataExecutedNotify(const QString&, const QString&, const QString&, const QString&,
                                     int32_t) override
    {
    }
    void EndGetCandlePre(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
    // FX candles.
    void TileFxCandleChartWindow() override {}
    void GetFxCandle(const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void EndGetFxCandle(const QString&, const QString&, const QString&, int32_t) override {}
    void RemoveFxCandleChartWindow(const QString&, const QString&, const QString&) override {}
    void FxCandleDataExecutedNotify(const QString&, const QString&, const QString&, int32_t) override {}
    // Intraday.
    void TileDailyChartWindow() override {}
    void GetDaily(const QString&, const QString&, const QString&, const QString&, int16_t) override {}
    void EndGetDaily(const QString&, const QString&, const QString&, const QString&) override {}
    void DailyDataExecutedNotify(const QString&, const QString&, const QString&, const QString&) override {}
    void RemoveDailyChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void TileFxDailyChartWindow() override {}
    void GetFxDaily(const QString&, const QString&, const QString&, int16_t) override {}
    void EndGetFxDaily(const QString&, const QString&, const QString&) override {}
    void FxDailyDataExecutedNotify(const QString&, const QString&, const QString&) override {}
    void RemoveFxDailyChartWindow(const QString&, const QString&, const QString&) override {}
    // Daily bars.
    void GetData(const QString&, const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void EndGetData(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
    void RemoveChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void DataExecutedNotify(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
    void LoadShnMasterWindow() override {}
    void AppendSiblingChartWindow(Sibling, const QString&, const QString&, const QString&, const QString&) override
    {
    }
};

class AwayProbe : public larkspan::PointerProbe {
public:
    bool IsOver(const QWidget*) const override { return false; }
    QPoint Position(const QWidget*) const override { return {}; }
    bool IsLeftButtonDown() const override { return false; }
};

inline QuietOwner& Owner()
{
    static QuietOwner owner;
    return owner;
}

inline AwayProbe& Probe()
{
    static AwayProbe probe;
    return probe;
}

// One chart of a kind: `make` sets the window up and loads it. A chart that failed to load or took a push
// it refused is closed and made afresh for the next input.
template <typename W>
class ChartSlot {
public:
    using Make = std::function<std::unique_ptr<W>()>;

    explicit ChartSlot(Make make) : make_(std::move(make)) {}

    // The chart emptied as the daily clear leaves it, made when there is none. A chart that was handed
    // nothing since it was last made or cleared is left as it is: clearing it would draw the same frame.
    void Start()
    {
        if (!window_) {
            windowharness::Deliver([this] { window_ = make_(); });
        } else if (handed_ && !windowharness::Deliver([this] { window_->ClearChart(); })) {
            Close();
        }
        handed_ = false;
    }

    // A push: the chart stores it and paints what changed, as the client's refresh does.
    template <typename F>
    void Append(F&& append)
    {
        handed_ = true;
        if (window_ && !windowharness::Deliver([&] { append(*window_); }))
            Close();
    }

    // A reply: an error goes to the client's error handler and the chart stays.
    template <typename F>
    void Reply(F&& reply)
    {
        handed_ = true;
        if (window_)
            windowharness::Deliver([&] { reply(*window_); });
    }

    W* Window() const { return window_.get(); }

private:
    void Close()
    {
        windowharness::Deliver([this] { window_->close(); });
        window_.reset();
    }

    Make make_;
    std::unique_ptr<W> window_;
    bool handed_ = false;
};

// The common setup of a chart before its Load: key, name, price class, owner and pointer.
template <typename W>
void SetUp(W& window, bool withGen)
{
    const windowharness::Key& key = windowharness::TheKey();
    window.ToriCD = key.ToriCD;
    window.ShiCD = key.ShiCD;
    window.ShnCD = key.ShnCD;
    if (withGen)
        window.Gen = key.Gen;
    window.ShnMei = QStringLiteral("金");
    window.NedanKbn = QStringLiteral("2");
    window.SetPointerProbe(&Probe());
    // A chart of a third of the design size's pixels, which a push composes and paints that much faster,
    // still draws the ladder, the hour captions and a bar wider than a pixel for each 5-minute slot of a
    // day. The outer size is set as the settings set it: a plain resize gives way to the design size.
    larkspan::Twips::SetWidth(&window, 6000);
    larkspan::Twips::SetHeight(&window, 4500);
}

// A slot's chart: the window given, owned by the quiet owner as each of `Parents`, set up with the key (its
// month when `withGen`), configured and loaded.
template <typename... Parents, typename W, typename Configure>
std::unique_ptr<W> Load(std::unique_ptr<W> window, bool withGen, Configure&& configure)
{
    (window->SetParent(static_cast<Parents*>(&Owner())), ...);
    SetUp(*window, withGen);
    configure(*window);
    window->Load();
    return window;
}

// The entry points of a target over `Charts`, which holds the target's slots, visits each of them with
// `Each` and hands a parsed message to its chart with `Apply`. Every chart starts each input empty and takes
// the input's records of `types`, each push painting it.
template <typename Charts>
class ChartTarget {
public:
    static int Initialize(int* argc, char*** argv)
    {
        windowharness::Start(argc, argv);
        // Kept for the process's life, as the application object is.
        charts_ = new Charts;
        // The charts are made before the first input, which would otherwise pay for them.
        StartAll();
        return 0;
    }

    static int TestOneInput(const uint8_t* data, size_t size, std::span<const int32_t> types)
    {
        StartAll();
        for (const pushrecords::Record& record : pushrecords::Read(data, size, types)) {
            if (const auto message = windowharness::Parse(record))
                charts_->Apply(message);
        }
        windowharness::DropErrorLogs();
        return 0;
    }

private:
    static void StartAll()
    {
        charts_->Each([](auto& slot) { slot.Start(); });
    }

    static inline Charts* charts_ = nullptr;
};

} // namespace chartharness
