/*
 * Feeds malformed chart bodies, one per case, to both paths that read them: Analize on a fresh
 * object must throw platform::NumberedError with the case's number, and InfoDataParser must give
 * no object for the same bytes. Each body starts like a valid one and then ends in an oversized
 * count, a value outside its integer range or an array shorter than its count.
 */
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/messages/charts/ChartExpectations.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// A body that must be refused, the class it is read as, and the error number Analize must raise.
struct BadBody {
    const char* name;
    Factory make;
    QByteArray body;
    int32_t error;
};

// Error numbers as NumberedError::Number reports them; the test only compares them.
constexpr int32_t kOverflow = 6;
constexpr int32_t kOutOfRange = 9;
constexpr int32_t kIntegerRange = static_cast<int32_t>(0x80040202);

// Bodies the codec refuses: Analize raises its error, and the parser gives no object instead of a
// half-read message, without allocating for a count the body cannot hold.
std::vector<BadBody> Cases()
{
    // Sixteen zero bytes are the four empty codes of a four-code key; the FX key has three, 12
    // bytes.
    const QByteArray emptyKey(16, '\0');
    const QByteArray emptyFxKey(12, '\0');
    return {
        {"candle count far beyond the body", Maker<CandleData>(),
         Hex("05 05 02 00") + emptyKey + Hex("01 00 00 00 05") + Hex("FF FF FF 7F 01 00 00 00"), kOutOfRange},
        {"candle count with the top bit set", Maker<CandleData>(),
         Hex("05 05 02 00") + emptyKey + Hex("01 00 00 00 05") + Hex("00 00 00 80"), kOverflow},
        {"start index of 2^31", Maker<GetCandlePreReply>(),
         Hex("10 05 02 00") + emptyKey + QByteArray(20, '\0') + Hex("00 00 00 80"), kOverflow},
        {"intraday price of 2^31", Maker<DailyData>(),
         Hex("05 02 02 00") + emptyKey + Hex("05") + Hex("01 00 00 00 00 00 00 80"), kOverflow},
        {"contract-life date of 32768", Maker<OneDayData>(),
         Hex("05 06 02 00") + emptyKey + Hex("01 00 00 00 03") + QByteArray(24, '\0') + Hex("01 00 00 00 00 80"),
         kIntegerRange},
        {"FX daily-bar date array cut short", Maker<FxInheritanceData>(),
         Hex("05 13 02 00") + emptyFxKey + Hex("01 00 00 00 03") + QByteArray(20, '\0') + Hex("02 00 00 00 C9 04"),
         kOutOfRange},
        {"FX reply date count beyond the body", Maker<GetFxDailyReply>(),
         Hex("04 09 02 00") + emptyFxKey + QByteArray(16, '\0') + Hex("00 00 00 10"), kOutOfRange},
        {"day-roll date longer than the body", Maker<FxDailyDataClearNotify>(),
         Hex("08 09 02 00 06 08 00 00 00 32 30 32 36"), kOutOfRange},
    };
}

TEST(ChartBodyRejectionTest, BodiesTheCodecRefusesYieldNoObject)
{
    InfoDataParser parser;
    for (const BadBody& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<brindle::StandardData> message = c.make();
        message->SetSource(c.body);
        // Any other exception type escapes the try and fails the test through gtest; a normal
        // return is reported by ADD_FAILURE.
        try {
            message->Analize();
            ADD_FAILURE() << "Analize accepted the body";
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), c.error);
        }
        // The parser must refuse the same bytes whether or not Analize threw.
        EXPECT_FALSE(parser.Parse(c.body));
    }
}

} // namespace
} // namespace larkspan
