/*
 * Checks that CaptionClock builds its time text again only when a stamp enters a different second,
 * a step back included, and keeps the same string otherwise; it also checks that
 * BoardCell::TimeText drops milliseconds.
 */
#include "larkspan/boards/BoardCell.h"
#include "larkspan/foundation/CaptionClock.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// A wall-clock stamp (milliseconds since 1970 times 10000) of a local time today, plus milliseconds.
int64_t Stamp(int hour, int minute, int second, int milliseconds = 0)
{
    // Uses today's date in local time, so the expected "hh:mm:ss" holds in any time zone;
    // 09:05:07.400 becomes (epoch ms + 400) * 10000.
    const QDateTime local(QDate::currentDate(), QTime(hour, minute, second));
    return (local.toMSecsSinceEpoch() + milliseconds) * 10000;
}

TEST(CaptionClock, MakesTheTimeTextOnceASecond)
{
    struct Step {
        int64_t stamp;
        bool made;
        QString text;
    };
    // Later stamps inside 09:05:07 make nothing new, and a stamp of an earlier second counts as
    // new, just like a later one.
    const Step steps[] = {
        {Stamp(9, 5, 7), true, u"09:05:07"_s},
        {Stamp(9, 5, 7, 400), false, u"09:05:07"_s},
        {Stamp(9, 5, 7, 999), false, u"09:05:07"_s},
        {Stamp(9, 5, 8), true, u"09:05:08"_s},
        {Stamp(9, 5, 8, 1), false, u"09:05:08"_s},
        {Stamp(9, 5, 6, 500), true, u"09:05:06"_s}, // the clock was set back
    };
    CaptionClock clock;
    EXPECT_TRUE(clock.Text().isEmpty());
    for (const Step& step : steps) {
        const QString before = clock.Text();
        EXPECT_EQ(clock.Advance(step.stamp), step.made) << step.text.toStdString();
        EXPECT_EQ(clock.Text(), step.text);
        if (!step.made) {
            // isSharedWith proves the very same string data is returned, not merely an equal copy.
            EXPECT_TRUE(clock.Text().isSharedWith(before)) << "the text of the second is kept, not made again";
        }
    }
    // 23:59:59.999 shows as 23:59:59: the milliseconds are cut, not rounded up into the next
    // second.
    EXPECT_EQ(BoardCell::TimeText(Stamp(23, 59, 59, 999)), u"23:59:59"_s);
}

} // namespace
} // namespace larkspan
