/*
 * Exercises the Message template through three test classes, each declaring its fields with
 * LARK_MESSAGE_PROPERTY and listing them in a static Fields() tuple of MessageField entries that
 * pair a label with a property name. The tuple's order is the order in which the fields follow the
 * DataType on the wire and in ToString, as the worked example's bytes show. The tests run Build to
 * produce a body, SetSource and Analize to read one back, and ToString, Clear and CreateInstance,
 * and check what each leaves behind when a body is cut, garbled or too large, or its storage
 * changes after reading.
 */
#include "larkspan/messages/Message.h"
#include "larkspan/messages/MessageBufferPool.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/messages/MessageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace larkspan {
namespace {

using test::Hex;
using test::Lines;

// A nested message type; its DataType 0x7001 shows in ToString as 28673 wherever an Element is
// embedded.
class Element final : public Message<Element, 0x7001> {
    LARK_MESSAGE_PROPERTY(QString, Text)

public:
    static constexpr auto Fields() { return std::tuple{MessageField<&Element::Text_>{"(内容)", "Text"}}; }
};

// A field of every kind the codec carries.
class AllKinds final : public Message<AllKinds, 0x7000> {
    LARK_MESSAGE_PROPERTY(uint8_t, ByteValue)
    LARK_MESSAGE_PROPERTY(bool, Flag)
    LARK_MESSAGE_PROPERTY(int16_t, Small)
    LARK_MESSAGE_PROPERTY(int32_t, Count)
    LARK_MESSAGE_PROPERTY(int64_t, Price)
    LARK_MESSAGE_PROPERTY(QString, Name)
    LARK_MESSAGE_PROPERTY(QByteArray, Raw)
    LARK_MESSAGE_PROPERTY(QList<bool>, Flags)
    LARK_MESSAGE_PROPERTY(QList<int16_t>, Smalls)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Counts)
    LARK_MESSAGE_PROPERTY(QList<int64_t>, Prices)
    LARK_MESSAGE_PROPERTY(QStringList, Names)
    LARK_MESSAGE_PROPERTY(std::shared_ptr<Element>, Child)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<Element>>, Children)

public:
    // Every kind sits in one message so that a single Build and Analize round covers them all;
    // Child and Children nest Element.
    static constexpr auto Fields()
    {
        using M = AllKinds;
        return std::tuple{MessageField<&M::ByteValue_>{"(バイト)", "ByteValue"},
                          MessageField<&M::Flag_>{"(真偽)", "Flag"},
                          MessageField<&M::Small_>{"(整数)", "Small"},
                          MessageField<&M::Count_>{"(長整数)", "Count"},
                          MessageField<&M::Price_>{"(通貨)", "Price"},
                          MessageField<&M::Name_>{"(名前)", "Name"},
                          MessageField<&M::Raw_>{"(バイト列)", "Raw"},
                          MessageField<&M::Flags_>{"(真偽列)", "Flags"},
                          MessageField<&M::Smalls_>{"(整数列)", "Smalls"},
                          MessageField<&M::Counts_>{"(長整数列)", "Counts"},
                          MessageField<&M::Prices_>{"(通貨列)", "Prices"},
                          MessageField<&M::Names_>{"(名前列)", "Names"},
                          MessageField<&M::Child_>{"(子)", "Child"},
                          MessageField<&M::Children_>{"(子列)", "Children"}};
    }
};

// The fields of the codec's worked example behind the DataType 131328.
class WorkedExample final : public Message<WorkedExample, 0x20100> {
    LARK_MESSAGE_PROPERTY(QString, Text)
    LARK_MESSAGE_PROPERTY(bool, Flag)
    LARK_MESSAGE_PROPERTY(int64_t, Amount)
    LARK_MESSAGE_PROPERTY(QList<int16_t>, Values)

public:
    static constexpr auto Fields()
    {
        using M = WorkedExample;
        // Text, Flag, Amount, Values: the order the bytes of the worked example follow.
        return std::tuple{MessageField<&M::Text_>{"(a)", "Text"}, MessageField<&M::Flag_>{"(b)", "Flag"},
                          MessageField<&M::Amount_>{"(c)", "Amount"}, MessageField<&M::Values_>{"(d)", "Values"}};
    }
};

std::shared_ptr<Element> MakeElement(const QString& text)
{
    auto element = std::make_shared<Element>();
    element->SetText(text);
    return element;
}

// Children holds a null between two elements, which ToString shows as Nothing and Analize brings
// back as a null; Price 12345678900 shows as 1234567.89, money being held in ten-thousandths.
AllKinds Filled()
{
    AllKinds m;
    m.SetByteValue(200);
    m.SetFlag(true);
    m.SetSmall(300);
    m.SetCount(131328);
    m.SetPrice(12345678900);
    m.SetName(QStringLiteral("日本"));
    m.SetRaw(Hex("01 FF"));
    m.SetFlags({true, false});
    m.SetSmalls({1, 32767});
    m.SetCounts({7});
    m.SetPrices({25000, -5000});
    m.SetNames({QStringLiteral("x"), QString()});
    m.SetChild(MakeElement(QStringLiteral("c")));
    m.SetChildren({MakeElement(QStringLiteral("a")), nullptr, MakeElement(QStringLiteral("b"))});
    return m;
}

TEST(MessageTest, BuildsTheCodecWorkedExampleByteForByte)
{
    WorkedExample m;
    m.SetText(QStringLiteral("abc"));
    m.SetFlag(true);
    m.SetAmount(12345678900);
    m.SetValues({1, 2});
    m.Build();
    // DataType 0x20100 little-endian, a four-byte length 3 and abc, 00 for the true Flag, Amount
    // 12345678900 as 1234567 (87 D6 12) with the .89 dropped, then a count of 2 and two 16-bit
    // values.
    EXPECT_EQ(m.GetSource(), Hex("00 01 02 00 03 00 00 00 61 62 63 00 87 D6 12 00 00 00 00 00 02 00 00 00 01 00 02 00"));
}

TEST(MessageTest, EveryFieldKindSurvivesBuildAndAnalize)
{
    // Filled's Price and Prices carry fractions that do not survive the wire, so both are replaced
    // with whole-unit values before the round trip.
    AllKinds sent = Filled();
    sent.SetPrice(12345670000); // whole units: the wire drops the fraction
    sent.SetPrices({20000});
    sent.Build();

    AllKinds received;
    // The received object starts from the built bytes alone; every value checked below comes from
    // Analize.
    received.SetSource(sent.GetSource());
    received.Analize();

    EXPECT_EQ(received.DataType(), 0x7000);
    EXPECT_EQ(received.ByteValue(), 200);
    EXPECT_TRUE(received.Flag());
    EXPECT_EQ(received.Small(), 300);
    EXPECT_EQ(received.Count(), 131328);
    EXPECT_EQ(received.Price(), 12345670000); // the fraction does not travel
    EXPECT_EQ(received.Name(), QStringLiteral("日本"));
    EXPECT_EQ(received.Raw(), Hex("01 FF"));
    EXPECT_EQ(received.Flags(), (QList<bool>{true, false}));
    EXPECT_EQ(received.Smalls(), (QList<int16_t>{1, 32767}));
    EXPECT_EQ(received.Counts(), QList<int32_t>{7});
    EXPECT_EQ(received.Prices(), QList<int64_t>{20000});
    EXPECT_EQ(received.Names(), (QStringList{QStringLiteral("x"), QString()}));
    ASSERT_TRUE(received.Child());
    EXPECT_EQ(received.Child()->Text(), QStringLiteral("c"));
    const auto children = received.Children();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children[0]->Text(), QStringLiteral("a"));
    // A null child survives the round trip as a null.
    EXPECT_EQ(children[1], nullptr);
    EXPECT_EQ(children[2]->Text(), QStringLiteral("b"));
    EXPECT_EQ(children[2]->DataType(), 0x7001);
    EXPECT_TRUE(received.WasAnalized());
    // The whole-unit prices make the texts of sender and receiver identical.
    EXPECT_EQ(received.ToString(), sent.ToString());
}

TEST(MessageTest, ToStringShowsEveryKindInItsForm)
{
    const AllKinds m = Filled();
    // Booleans print as True and False, money at a scale of 10000 (25000 is 2.5), byte arrays one
    // decimal byte per index, and a child's own text sits between the quotes of its line, a null
    // one as Nothing.
    EXPECT_EQ(m.ToString(), Lines({
        QStringLiteral("DataType = \"28672\""),
        QStringLiteral("(バイト) ByteValue = \"200\""),
        QStringLiteral("(真偽) Flag = \"True\""),
        QStringLiteral("(整数) Small = \"300\""),
        QStringLiteral("(長整数) Count = \"131328\""),
        QStringLiteral("(通貨) Price = \"1234567.89\""),
        QStringLiteral("(名前) Name = \"日本\""),
        QStringLiteral("(バイト列) Raw(0) = \"1\""),
        QStringLiteral("(バイト列) Raw(1) = \"255\""),
        QStringLiteral("(真偽列) Flags(0) = \"True\""),
        QStringLiteral("(真偽列) Flags(1) = \"False\""),
        QStringLiteral("(整数列) Smalls(0) = \"1\""),
        QStringLiteral("(整数列) Smalls(1) = \"32767\""),
        QStringLiteral("(長整数列) Counts(0) = \"7\""),
        QStringLiteral("(通貨列) Prices(0) = \"2.5\""),
        QStringLiteral("(通貨列) Prices(1) = \"-0.5\""),
        QStringLiteral("(名前列) Names(0) = \"x\""),
        QStringLiteral("(名前列) Names(1) = \"\""),
        QStringLiteral("(子) Child = \""),
        QStringLiteral("DataType = \"28673\""),
        QStringLiteral("(内容) Text = \"c\""),
        QStringLiteral("\""),
        QStringLiteral("(子列) Children(0) = \""),
        QStringLiteral("DataType = \"28673\""),
        QStringLiteral("(内容) Text = \"a\""),
        QStringLiteral("\""),
        QStringLiteral("(子列) Children(1) = \"Nothing\""),
        QStringLiteral("(子列) Children(2) = \""),
        QStringLiteral("DataType = \"28673\""),
        QStringLiteral("(内容) Text = \"b\""),
        QStringLiteral("\""),
    }));
}

TEST(MessageTest, FreshMessageShowsEmptyArraysAndNothing)
{
    const AllKinds m;
    EXPECT_EQ(m.DataType(), 0x7000);
    EXPECT_TRUE(m.GetSource().isEmpty());
    EXPECT_FALSE(m.WasAnalized());
    const QString text = m.ToString();
    // An empty array prints one line with no index, unlike the per-element lines of a filled one.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n(バイト列) Raw = \"Empty Array\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n(名前列) Names = \"Empty Array\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n(子) Child = \"Nothing\"\r\n")));
    // Children is the last field, so its line ends the text.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n(子列) Children = \"Empty Array\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n(通貨) Price = \"0\"\r\n")));
}

TEST(MessageTest, PropertyNamesStartWithDataType)
{
    EXPECT_EQ(WorkedExample().GetPropertyNames(),
              (QStringList{QStringLiteral("DataType"), QStringLiteral("Text"), QStringLiteral("Flag"),
                           QStringLiteral("Amount"), QStringLiteral("Values")}));
    // DataType plus the fourteen properties.
    EXPECT_EQ(AllKinds().GetPropertyNames().size(), 15);
}

TEST(MessageTest, AnalizeTakesTheDataTypeFromTheBodyAndIgnoresTrailingBytes)
{
    WorkedExample m;
    // The body's DataType 0x20405 differs from the class's 0x20100 and is the one kept; then
    // length 1 and Z, Flag byte 01 read as false, eight zero bytes of Amount, a zero Values count,
    // and three trailing EE bytes left unread.
    m.SetSource(Hex("05 04 02 00 01 00 00 00 5A 01 00 00 00 00 00 00 00 00 00 00 00 00 EE EE EE"));
    m.Analize();
    EXPECT_EQ(m.DataType(), 0x20405);
    EXPECT_EQ(m.Text(), QStringLiteral("Z"));
    EXPECT_FALSE(m.Flag());
    EXPECT_TRUE(m.Values().isEmpty());
}

TEST(MessageTest, ClearEmptiesSourceAndFieldsButKeepsDataType)
{
    AllKinds m = Filled();
    // A DataType changed on the object is what Clear keeps, not the class's 0x7000.
    m.SetDataType(0x1234);
    m.Build();
    m.Clear();
    EXPECT_TRUE(m.GetSource().isEmpty());
    EXPECT_EQ(m.DataType(), 0x1234);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_FALSE(m.Flag());
    EXPECT_TRUE(m.Name().isEmpty());
    EXPECT_TRUE(m.Children().isEmpty());
    EXPECT_EQ(m.Child(), nullptr);
}

TEST(MessageTest, CreateInstanceGivesAFreshObjectOfTheSameClass)
{
    AllKinds m = Filled();
    // The 5 set here does not carry over: the new object has the class's DataType and no field
    // values.
    m.SetDataType(5);
    auto made = std::dynamic_pointer_cast<AllKinds>(m.CreateInstance());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->DataType(), 0x7000);
    EXPECT_EQ(made->Count(), 0);
    EXPECT_TRUE(made->GetSource().isEmpty());
}

TEST(MessageTest, ArrayPropertiesAreCopiesThatShareTheElements)
{
    AllKinds m;
    QList<std::shared_ptr<Element>> given{MakeElement(QStringLiteral("a"))};
    // SetChildren keeps its own list, so appending to given afterwards leaves m with one child,
    // the same object as given's first.
    m.SetChildren(given);
    given.append(MakeElement(QStringLiteral("b")));
    EXPECT_EQ(m.Children().size(), 1);
    EXPECT_EQ(m.Children()[0], given[0]);

    QStringList names{QStringLiteral("x")};
    m.SetNames(names);
    QStringList out = m.Names();
    // Writing to the returned list leaves m's list as it was.
    out[0] = QStringLiteral("y");
    EXPECT_EQ(m.Names(), QStringList{QStringLiteral("x")});
}

TEST(MessageTest, FailedBuildKeepsThePreviousSourceAndThePoolWorks)
{
    WorkedExample m;
    m.SetText(QStringLiteral("ok"));
    m.Build();
    const QByteArray before = m.GetSource();

    // A text of 1048576 characters makes Build throw.
    m.SetText(QString(1048576, QLatin1Char('x')));
    EXPECT_THROW(m.Build(), platform::NumberedError);
    // The failed build leaves the last good body in place rather than a partial one.
    EXPECT_EQ(m.GetSource(), before);

    m.SetText(QStringLiteral("ok"));
    // A further build after the throw still succeeds and gives the same bytes, so the pool still
    // serves buffers.
    m.Build();
    EXPECT_EQ(m.GetSource(), before);
}

TEST(MessageTest, FailedAnalizeKeepsTheFieldsReadBeforeTheFailure)
{
    WorkedExample m;
    m.SetFlag(true);
    m.SetAmount(70000);
    m.SetValues({9});
    // DataType, Text "A", Flag false, then the body ends inside Amount.
    m.SetSource(Hex("00 01 02 00 01 00 00 00 41 01 00 00"));
    // Analize writes fields as it goes: DataType, Text and Flag are already overwritten when
    // Amount runs out.
    EXPECT_THROW(m.Analize(), platform::NumberedError);
    EXPECT_EQ(m.DataType(), 0x20100);
    EXPECT_EQ(m.Text(), QStringLiteral("A"));
    EXPECT_FALSE(m.Flag());
    // Amount, cut short, and Values, never reached, keep the values set before.
    EXPECT_EQ(m.Amount(), 70000);
    EXPECT_EQ(m.Values(), QList<int16_t>{9});
    EXPECT_FALSE(m.WasAnalized());
}

// A text's count is checked against the bytes left before the text is taken: one that runs past the body, or
// whose count itself is cut, fails and leaves the text as it was.
TEST(MessageTest, ATextWhoseCountRunsPastTheBodyFailsAndKeepsTheTextBefore)
{
    const char* const bodies[] = {
        "00 01 02 00 02 00 00 00 41",       // two bytes counted, one left
        "00 01 02 00 FF FF FF FF 41 42",    // a count beyond any body
        "00 01 02 00 01 00",                // the count cut short
    };
    for (const char* body : bodies) {
        WorkedExample m;
        m.SetText(QStringLiteral("before"));
        m.SetSource(Hex(body));
        // Each case fails before the text is replaced, including a count far above any body and a
        // count only two bytes long.
        EXPECT_THROW(m.Analize(), platform::NumberedError) << body;
        EXPECT_EQ(m.Text(), QStringLiteral("before")) << body;
        EXPECT_FALSE(m.WasAnalized()) << body;
    }
}

// A body of texts alone is read without a buffer, yet fails as the buffer fails it: the DataType cut short or
// above the Long range, or more bytes than a buffer holds. DataType and the text keep their values.
TEST(MessageTest, ABodyOfTextsFailsAsTheBufferFailsIt)
{
    struct Case {
        const char* name;
        QByteArray body;
        int32_t number;
    };
    // Element has one text field, so its body is DataType, count and text; 01 70 00 80 gives a
    // DataType of 0x80007001, above INT32_MAX, and the last body runs DefaultAllocSize bytes past
    // its header.
    const Case cases[] = {
        {"DataType cut short", Hex("01 70 00"), 9},
        {"DataType above the Long range", Hex("01 70 00 80 00 00 00 00"), 6},
        {"larger than a buffer", Hex("01 70 00 00 00 00 00 00") + QByteArray(brindle::FixByteArray::DefaultAllocSize, '\0'),
         static_cast<int32_t>(0x80040201u)},
    };
    for (const Case& c : cases) {
        Element m;
        m.SetText(QStringLiteral("before"));
        m.SetSource(c.body);
        try {
            m.Analize();
            ADD_FAILURE() << c.name << ": read";
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), c.number) << c.name;
        }
        // DataType is left at 0x7001 whatever the body held.
        EXPECT_EQ(m.DataType(), 0x7001) << c.name;
        EXPECT_EQ(m.Text(), QStringLiteral("before")) << c.name;
    }
}

TEST(MessageTest, AnalizeOfAnEmptySourceFails)
{
    WorkedExample m;
    // With no bytes there is not even a DataType to read.
    EXPECT_THROW(m.Analize(), platform::NumberedError);
}

// A text is decoded from the received body when first read, so it must survive whatever happens to that
// body between Analize and the read.
TEST(MessageTest, ReceivedTextsSurviveTheBodyTheyWereReadFrom)
{
    // DataType, Text "漢字" in CP932, Flag false, Amount 0, no Values.
    const QByteArray body = Hex("00 01 02 00 04 00 00 00 8A BF 8E 9A 01 00 00 00 00 00 00 00 00 00 00 00 00");
    struct Case {
        const char* name;
        std::function<void(WorkedExample&)> change;
        QString expected;
    } const cases[] = {
        {"nothing", [](WorkedExample&) {}, QStringLiteral("漢字")},
        {"source replaced", [](WorkedExample& m) { m.SetSource(Hex("00 01 02 00 01 00 00 00 41")); },
         QStringLiteral("漢字")},
        {"rebuilt", [](WorkedExample& m) { m.Build(); }, QStringLiteral("漢字")},
        {"copied back after the original let go of its body",
         [](WorkedExample& m) {
             // The copy shares the analized text; the original then takes a new body before the
             // copy is assigned back.
             const WorkedExample copy = m;
             m.SetSource(Hex("00 01 02 00 01 00 00 00 41"));
             m = copy;
         },
         QStringLiteral("漢字")},
        {"set in code", [](WorkedExample& m) { m.SetText(QStringLiteral("ok")); }, QStringLiteral("ok")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedExample m;
        // Constructing from pointer and size makes a deep copy, so the message holds the only
        // reference and the body's storage is freed once it lets go.
        m.SetSource(QByteArray(body.constData(), body.size())); // the message holds the only reference
        m.Analize();
        c.change(m);
        // Take the storage a released body left behind, so that a view into it would read other bytes.
        std::vector<QByteArray> reuse;
        // Sixteen buffers of the same size, filled with FF, stand a good chance of landing on the
        // freed storage.
        for (int i = 0; i < 16; ++i)
            reuse.emplace_back(body.size(), '\xFF');
        EXPECT_EQ(m.Text(), c.expected);
        // ToString has to show the same text.
        EXPECT_TRUE(m.ToString().contains(QStringLiteral("(a) Text = \"") + c.expected + u'"'));
    }
    WorkedExample rebuilt;
    rebuilt.SetSource(body);
    rebuilt.Analize();
    rebuilt.Build();
    // Rebuilding re-encodes the received kanji to the very same CP932 bytes.
    EXPECT_EQ(rebuilt.GetSource(), body);
}

// Analize gives every text the body's value, whatever the field held before: a text set in code, or one
// read (and so decoded) from an earlier body, never shows through an empty or a new received text.
TEST(MessageTest, AnalizeReplacesTheTextsHeldBefore)
{
    // DataType, Text "漢字" in CP932 or empty, then the same other fields.
    const QByteArray kanji = Hex("00 01 02 00 04 00 00 00 8A BF 8E 9A 01 00 00 00 00 00 00 00 00 00 00 00 00");
    // Count 0, then Flag byte 01, a zero Amount and a zero Values count.
    const QByteArray empty = Hex("00 01 02 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00");
    struct Case {
        const char* name;
        std::function<void(WorkedExample&)> before;
        QByteArray body;
        QString expected;
    } const cases[] = {
        {"set in code, then received", [](WorkedExample& m) { m.SetText(QStringLiteral("old")); }, kanji,
         QStringLiteral("漢字")},
        {"set in code, then received empty", [](WorkedExample& m) { m.SetText(QStringLiteral("old")); }, empty,
         QString()},
        {"received and read, then received empty",
         [&kanji](WorkedExample& m) {
             m.SetSource(kanji);
             m.Analize();
             EXPECT_EQ(m.Text(), QStringLiteral("漢字"));
         },
         empty, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedExample m;
        c.before(m);
        m.SetSource(c.body);
        m.Analize();
        // A null expected also passes for an empty text, since QString compares null and empty as
        // equal.
        EXPECT_EQ(m.Text(), c.expected);
        EXPECT_EQ(m.Text().isEmpty(), c.expected.isEmpty());
    }
}

// A body lent without a copy (as a view of a receive buffer) may be overwritten once Analize returns.
TEST(MessageTest, TextsOfABodyLentWithoutACopyAreKept)
{
    QByteArray store = Hex("00 01 02 00 03 00 00 00 41 42 43 01 00 00 00 00 00 00 00 00 00 00 00 00");
    WorkedExample m;
    // fromRawData does not copy, so the message first sees bytes that the caller still owns.
    m.SetSource(QByteArray::fromRawData(store.constData(), store.size()));
    m.Analize();
    store.fill('\xFF');
    EXPECT_EQ(m.Text(), QStringLiteral("ABC"));
    // GetSource gives the original bytes after the store was overwritten, so the message holds its
    // own copy of the body.
    EXPECT_EQ(m.GetSource(), Hex("00 01 02 00 03 00 00 00 41 42 43 01 00 00 00 00 00 00 00 00 00 00 00 00"));
}

// A received message is made on the block of one released before, which still holds that one's values: it
// must start as empty as a new object, every field and the source.
TEST(MessageTest, AMessageMadeOnTheBlockOfAReleasedOneStartsEmpty)
{
    AllKinds filled = Filled();
    filled.Build();
    const AllKinds prototype;
    std::shared_ptr<brindle::StandardData> used = prototype.CreateInstance();
    // The address is kept only to compare with the next object's.
    const void* block = used.get();
    used->SetSource(filled.GetSource());
    used->Analize();
    used.reset();

    const auto made = std::static_pointer_cast<AllKinds>(prototype.CreateInstance());
    // CreateInstance hands back the block just released; the test depends on that reuse.
    ASSERT_EQ(made.get(), block);
    // The reused object's text equals a new one's, so no field of the analized message shows
    // through.
    EXPECT_EQ(made->ToString(), AllKinds().ToString());
    EXPECT_TRUE(made->GetSource().isEmpty());
    EXPECT_FALSE(made->WasAnalized());
}

TEST(MessageTest, ReadingAndBuildingBorrowAtMostOneBufferPerNestingLevel)
{
    AllKinds m = Filled();
    m.Build();
    // The first round makes as many buffers as the nesting needs, so the loop below should only
    // borrow and return.
    m.Analize(); // warms the pool up to the nesting depth
    const int32_t idle = MessageBufferPool::IdleCount();
    for (int i = 0; i < 50; ++i) {
        m.Build();
        m.Analize();
    }
    // Fifty more rounds leave the idle count unchanged: every borrowed buffer came back and none
    // were added.
    EXPECT_EQ(MessageBufferPool::IdleCount(), idle);
    // AllKinds holds Element children, a second level, so at least two buffers were needed.
    EXPECT_GE(idle, 2);
}

} // namespace
} // namespace larkspan
