#include "tools/infoserver/FxDayRoll.h"

#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "tests/tools/infoserver/RecordingSession.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::RecordingSession;

// A client with FX charts of several families restarts them all on one notice: sending it once per family
// would restart them again and again.
TEST(FxDayRollTest, EveryConnectionGetsOneNoticeWhateverFamiliesItAskedFor)
{
    RecordingSession both, candlesOnly, intradayOnly;
    auto gone = std::make_unique<RecordingSession>();
    const FxDayRoll::Sessions intraday{&both, &intradayOnly, gone.get()};
    const FxDayRoll::Sessions candles{&candlesOnly, &both};
    const FxDayRoll::Sessions dailyBars{&both};
    gone.reset();
    EXPECT_EQ(FxDayRoll::Send(7, {&intraday, &candles, &dailyBars}), 3);
    for (const RecordingSession* session : {&both, &candlesOnly, &intradayOnly}) {
        const auto notices = session->Of<FxDailyDataClearNotify>();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]->FxStartTime(), 7);
        EXPECT_EQ(session->sent.size(), 1u);
    }
}

} // namespace
} // namespace larkspan
