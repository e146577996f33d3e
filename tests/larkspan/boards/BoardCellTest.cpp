#include "larkspan/boards/BoardCell.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(BoardCell, ShowsZeroAsEmptyAndSignsARise)
{
    struct Case {
        QString change;
        QString signedChange;
        QString shown;
    };
    const Case cases[] = {
        {u"5"_s, u"+5"_s, u"+5"_s},
        {u"0.5"_s, u"+0.5"_s, u"+0.5"_s},
        {u"-5"_s, u"-5"_s, u"-5"_s},
        {u"0"_s, u"0"_s, u""_s},
        {u"0.00"_s, u"+0.00"_s, u""_s},
        {u""_s, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardCell::SignedChange(c.change), c.signedChange) << c.change.toStdString();
        EXPECT_EQ(BoardCell::Text(BoardCell::SignedChange(c.change)), c.shown) << c.change.toStdString();
    }
    EXPECT_EQ(BoardCell::Text(u"   "_s), u"   "_s) << "blanks alone are no number";
    EXPECT_EQ(BoardCell::Text(u"  0 "_s), u""_s);
    EXPECT_EQ(BoardCell::Text(u"10"_s), u"10"_s);
}

TEST(BoardCell, HeadsAMonthWithItsLastFourDigits)
{
    EXPECT_EQ(BoardCell::MonthHeader(u"202503"_s), u"25/03"_s);
    EXPECT_EQ(BoardCell::MonthHeader(u"000000"_s), u"00/00"_s);
    EXPECT_EQ(BoardCell::MonthHeader(QString()), QString());
}

TEST(BoardCell, DrawsAChangeRedForThreeSeconds)
{
    const int64_t now = 1'000'000'000'000LL;
    EXPECT_EQ(BoardCell::TextColor(now - BoardCell::FreshFor, now, BoardCell::Blue), BoardCell::Red);
    EXPECT_EQ(BoardCell::TextColor(now - BoardCell::FreshFor - 1, now, BoardCell::Blue), BoardCell::Blue);
    EXPECT_EQ(BoardCell::TextColor(0, now, BoardCell::Black), BoardCell::Black) << "no change seen yet";
}

} // namespace
} // namespace larkspan
