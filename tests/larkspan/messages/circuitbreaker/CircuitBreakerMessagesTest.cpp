/*
 * Checks the circuit-breaker messages against exact wire bodies, text dumps and property names,
 * and checks how InfoDataParser reads and rejects pushes of CircuitBreakerDataList. Cases() builds
 * a table of WireCase entries, each pairing a factory with its expected bytes, the lines ToString
 * should give and the property names, and hands it to ExpectWireCases. State, StateLines and List
 * build an object and its expected text from the same strings. Every body opens with its DataType
 * as four little-endian bytes, so 03 08 02 00 is 0x20803, shown as 133123.
 */
#include "larkspan/messages/circuitbreaker/CircuitBreakerData.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataExecutedNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/circuitbreaker/EndGetCircuitBreakerRequest.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreakerReply.h"
#include "tests/larkspan/messages/WireExpectations.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// Builds a state from four codes passed through SetCodes and a status decoded from UTF-8, so the
// Japanese status of the cases reaches the object as written.
std::shared_ptr<CircuitBreakerData> State(const char* tori, const char* shi, const char* shn, const char* gen,
                                          const char* status)
{
    auto state = std::make_shared<CircuitBreakerData>();
    SetCodes(*state, tori, shi, shn, gen);
    state->SetStatus(QString::fromUtf8(status));
    return state;
}

// Expected dump of one state: the DataType line for 133125 (0x20805), the four code lines, then
// the Status line; the list cases put these lines between an element's head and its closing quote.
QStringList StateLines(const char* tori, const char* shi, const char* shn, const char* gen, const char* status)
{
    return QStringList{DataTypeLine(133125)} + CodeLines(tori, shi, shn, gen)
        << Line("ステータス", "Status", QString::fromUtf8(status));
}

std::shared_ptr<CircuitBreakerDataList> List(QList<std::shared_ptr<CircuitBreakerData>> states)
{
    auto list = std::make_shared<CircuitBreakerDataList>();
    list->SetCircuitBreakerDatas(std::move(states));
    return list;
}

std::vector<WireCase> Cases()
{
    // A state with every field empty: DataType 0x20805, then one 4-byte zero count for each of its
    // five fields, 24 bytes in all, which is why an element holding it has the byte count 18 00 00
    // 00.
    const QByteArray emptyState = Hex("05 08 02 00") + QByteArray(20, '\0');
    const QByteArray haltedState =
        ExpectedBody(0x20805).Str("10").Str("1").Str("1301").Str("202503").Str("Circuit Breaker(発動中)").Bytes();
    // Head line of one list element; %1 is its index.
    const QString open = QStringLiteral("(CBデータ) CircuitBreakerDatas(%1) = \"");
    const QStringList stateNames = Names({"ToriCD", "ShiCD", "ShnCD", "Gen", "Status"});
    const QStringList listNames = Names({"CircuitBreakerDatas"});

    // These five messages carry no fields, so their body is the DataType alone and their names
    // list is empty.
    return {
        {"GetCircuitBreaker", Maker<GetCircuitBreaker>(), Hex("03 08 02 00"), Lines({DataTypeLine(133123)}),
         Names({})},
        {"GetCircuitBreakerReply", Maker<GetCircuitBreakerReply>(), Hex("04 08 02 00"),
         Lines({DataTypeLine(133124)}), Names({})},
        {"CircuitBreakerDataExecutedNotify", Maker<CircuitBreakerDataExecutedNotify>(), Hex("07 08 02 00"),
         Lines({DataTypeLine(133127)}), Names({})},
        {"EndGetCircuitBreakerRequest", Maker<EndGetCircuitBreakerRequest>(), Hex("08 08 02 00"),
         Lines({DataTypeLine(133128)}), Names({})},
        {"CircuitBreakerDataClearNotify", Maker<CircuitBreakerDataClearNotify>(), Hex("09 08 02 00"),
         Lines({DataTypeLine(133129)}), Names({})},
        {"CircuitBreakerData empty", Maker<CircuitBreakerData>(), emptyState, Lines(StateLines("", "", "", "", "")),
         stateNames},
        {"CircuitBreakerData in force", [] { return State("10", "1", "1301", "202503", "Circuit Breaker(発動中)"); },
         haltedState, Lines(StateLines("10", "1", "1301", "202503", "Circuit Breaker(発動中)")), stateNames},
        {"empty push", Maker<CircuitBreakerDataList>(), Hex("06 08 02 00 00 00 00 00"),
         Lines({DataTypeLine(133126), "(CBデータ) CircuitBreakerDatas = \"Empty Array\""}), listNames},
        // Each element is its own body behind its byte count: 18 00 00 00 and the 24 bytes of an empty state.
        {"push of one empty state", [] { return List({std::make_shared<CircuitBreakerData>()}); },
         Hex("06 08 02 00 01 00 00 00 18 00 00 00") + emptyState,
         Lines(QStringList{DataTypeLine(133126), open.arg(0)} + StateLines("", "", "", "", "") + QStringList{"\""}),
         listNames},
        // A byte count of 0 is an absent element, kept in its place.
        {"push with an absent element",
         [] { return List({nullptr, State("10", "1", "1301", "202503", "Circuit Breaker(発動中)")}); },
         ExpectedBody(0x20806).Long(2).Long(0).Long(static_cast<int32_t>(haltedState.size())).Raw(haltedState).Bytes(),
         Lines(QStringList{DataTypeLine(133126), "(CBデータ) CircuitBreakerDatas(0) = \"Nothing\"", open.arg(1)}
               + StateLines("10", "1", "1301", "202503", "Circuit Breaker(発動中)") + QStringList{"\""}),
         listNames},
    };
}

TEST(CircuitBreakerMessagesTest, EveryMessageHasItsExactBodyTextAndNames)
{
    ExpectWireCases(Cases());
}

// A three-element push whose middle byte count is 0: the list must keep the body's order and leave
// slot 1 null rather than drop it.
TEST(CircuitBreakerMessagesTest, ParsedPushKeepsTheServersOrderAndAbsentElements)
{
    InfoDataParser parser;
    // This state's Status is an empty String, so a zero-length last field inside an element is
    // read too.
    const QByteArray first = ExpectedBody(0x20805).Str("10").Str("1").Str("A1").Str("202503").Str("").Bytes();
    const QByteArray second = ExpectedBody(0x20805).Str("10").Str("1").Str("B2").Str("202506").Str("CB").Bytes();
    const QByteArray body = ExpectedBody(0x20806)
                                .Long(3)
                                .Long(static_cast<int32_t>(first.size())).Raw(first)
                                .Long(0)
                                .Long(static_cast<int32_t>(second.size())).Raw(second)
                                .Bytes();
    // Parse returns the base message type; the cast is null if Parse failed or built some other
    // message, and ASSERT_TRUE stops there.
    auto list = std::dynamic_pointer_cast<CircuitBreakerDataList>(parser.Parse(body));
    ASSERT_TRUE(list);
    const QList<std::shared_ptr<CircuitBreakerData>> states = list->CircuitBreakerDatas();
    ASSERT_EQ(states.size(), 3);
    ASSERT_TRUE(states[0] && states[2]);
    EXPECT_FALSE(states[1]);
    EXPECT_EQ(states[0]->ShnCD(), "A1");
    EXPECT_EQ(states[2]->ShnCD(), "B2");
    EXPECT_EQ(states[2]->Status(), "CB");
}

TEST(CircuitBreakerMessagesTest, MalformedPushesYieldNoObject)
{
    // The 24-byte empty state again, used as the one well-formed element of the bodies below.
    const QByteArray emptyState = Hex("05 08 02 00") + QByteArray(20, '\0');
    struct Case {
        const char* name;
        QByteArray body;
    };
    // Worked cases: a count of 2 with one element behind it; FF FF FF FF, which is -1 as a signed
    // 32-bit count; 0x7FFFFFFF elements with no bytes behind them, where reserving slots from the
    // count alone would allocate; a byte count of 0x19 (25) with only 24 bytes after it; a byte
    // count of 3, one short of the element's 4-byte DataType; and a byte count of -1.
    const Case cases[] = {
        {"count larger than the elements that follow", Hex("06 08 02 00 02 00 00 00 18 00 00 00") + emptyState},
        {"count of 2^31 or more", Hex("06 08 02 00 FF FF FF FF")},
        {"count that would allocate without bytes behind it", Hex("06 08 02 00 FF FF FF 7F")},
        {"element byte count beyond the body", Hex("06 08 02 00 01 00 00 00 19 00 00 00") + emptyState},
        {"element too short for its DataType", Hex("06 08 02 00 01 00 00 00 03 00 00 00 05 08 02")},
        // The element's Status claims four bytes past the element's own 24, and the list has four more
        // bytes: they belong to no element and must not be read as its Status.
        {"element field running past the element",
         Hex("06 08 02 00 01 00 00 00 18 00 00 00 05 08 02 00") + QByteArray(16, '\0') + Hex("04 00 00 00 41 42 43 44")},
        {"element with a negative byte count", Hex("06 08 02 00 01 00 00 00 FF FF FF FF") + emptyState},
    };
    InfoDataParser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parser.Parse(c.body));
    }
}

} // namespace
} // namespace larkspan
