#include "larkspan/hub/PriceCache.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

QStringList Kept(const PriceCache<QString>& cache, const QStringList& keys)
{
    QStringList kept;
    for (const QString& key : keys) {
        if (cache.Find(key))
            kept << key;
    }
    return kept;
}

// A cache of three keys through a run of adds and changes of hold: after each step, which keys it keeps.
TEST(PriceCache, AFullCacheGivesUpTheKeyLongestWithoutABoardAndNeverAHeldOne)
{
    enum Op { AddUnheld, AddHeld, Hold, Release };
    struct Step {
        Op op;
        QString key;
        bool kept; // for an add: whether the key was kept
        QStringList after;
    };
    const QStringList keys{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s};
    const Step steps[] = {
        {AddUnheld, u"a"_s, true, {u"a"_s}},
        {AddHeld, u"b"_s, true, {u"a"_s, u"b"_s}},
        {AddUnheld, u"c"_s, true, {u"a"_s, u"b"_s, u"c"_s}},
        {AddUnheld, u"d"_s, true, {u"b"_s, u"c"_s, u"d"_s}},   // a, the oldest without a board, goes
        {Hold, u"c"_s, true, {u"b"_s, u"c"_s, u"d"_s}},
        {AddUnheld, u"e"_s, true, {u"b"_s, u"c"_s, u"e"_s}},   // d is the only key without a board
        {Release, u"b"_s, true, {u"b"_s, u"c"_s, u"e"_s}},     // b joins the keys without a board last
        {AddHeld, u"f"_s, true, {u"b"_s, u"c"_s, u"f"_s}},     // so e goes before it
        {Hold, u"b"_s, true, {u"b"_s, u"c"_s, u"f"_s}},
        {AddUnheld, u"g"_s, false, {u"b"_s, u"c"_s, u"f"_s}},  // every key held: nothing is given up
        {AddHeld, u"h"_s, false, {u"b"_s, u"c"_s, u"f"_s}},
        {Release, u"z"_s, true, {u"b"_s, u"c"_s, u"f"_s}},     // a key not kept is left alone
        {Release, u"f"_s, true, {u"b"_s, u"c"_s, u"f"_s}},
        {AddHeld, u"h"_s, true, {u"b"_s, u"c"_s, u"h"_s}},
    };
    PriceCache<QString> cache(3);
    for (const Step& step : steps) {
        const platform::FoldedKey folded(step.key);
        switch (step.op) {
        case AddUnheld:
        case AddHeld: {
            QString* value = cache.Add(folded.Bytes(), step.op == AddHeld, step.key + u" push"_s);
            EXPECT_EQ(value != nullptr, step.kept) << step.key.toStdString();
            if (value) {
                EXPECT_EQ(*value, step.key + u" push"_s);
            }
            break;
        }
        case Hold:
        case Release:
            cache.SetHeld(step.key, step.op == Hold);
            break;
        }
        EXPECT_EQ(Kept(cache, keys), step.after) << "after " << int(step.op) << " " << step.key.toStdString();
        EXPECT_LE(cache.Count(), cache.Capacity());
    }
}

TEST(PriceCache, KeysCompareWithoutRegardToAsciiCase)
{
    PriceCache<int> cache(2);
    cache.Add(platform::FoldedKey(u"01ABC202606"_s).Bytes(), false, 7);
    ASSERT_NE(cache.Find(u"01abc202606"_s), nullptr);
    EXPECT_EQ(*cache.FindFolded(platform::FoldedKey(u"01Abc202606"_s).Bytes()), 7);
    cache.SetHeld(u"01aBC202606"_s, true);
    cache.Add(platform::FoldedKey(u"x"_s).Bytes(), false, 1);
    cache.Add(platform::FoldedKey(u"y"_s).Bytes(), false, 2);
    EXPECT_NE(cache.Find(u"01ABC202606"_s), nullptr) << "held under its other spelling";
    EXPECT_EQ(cache.Find(u"x"_s), nullptr);
}

} // namespace
} // namespace larkspan
