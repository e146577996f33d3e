/*
 * Tests for the circuit breaker pool. It builds its products and their months from a set of
 * masters, and each push then changes the states of the months it names. A product is keyed by its
 * exchange, market and product codes run together. Each month keeps its position in its master's
 * list and a pointer back to its product. UpdateCircuitBreaker returns the months a push reached,
 * in push order. States renders the whole pool and Touched renders one returned list, both as
 * "name month=state" with the month in its displayed "YY/MM" form.
 */
#include "larkspan/circuitbreaker/CircuitBreaker.h"
#include "larkspan/circuitbreaker/CircuitBreakerPool.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/circuitbreaker/CircuitBreakerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// Every month of the pool as "name gen=status", products and months in order.
QStringList States(const CircuitBreakerPool& pool)
{
    // The lines come out in product order and then in month order, so a test can compare them with
    // a plain list.
    QStringList states;
    // GetCurrentCircuitBreakerDatas is null until the first build, so call this only after
    // CreateCircuitBreaker.
    for (const auto& [key, product] : *pool.GetCurrentCircuitBreakerDatas())
        for (const auto& [gen, month] : product->GenDatas)
            states << product->ShnMei + u' ' + month->Gen + u'=' + month->Status;
    return states;
}

// Reaches each product through the month's ShnData back-pointer, so it can render the bare month
// list that an update returns.
QStringList Touched(const QList<CircuitBreakerGen*>& months)
{
    QStringList touched;
    for (const CircuitBreakerGen* month : months)
        touched << month->ShnData->ShnMei + u' ' + month->Gen + u'=' + month->Status;
    return touched;
}

TEST(CircuitBreakerPoolTest, ProductsFollowTheMastersAndMonthsSkipEmptyEntries)
{
    // The pool's logger adds each line to this list, which lets the test check what the build
    // reported.
    QStringList log;
    CircuitBreakerPool pool([&log](const QString& line) { log << line; });
    // Before any build there are no products at all, not an empty set.
    EXPECT_EQ(pool.GetCurrentCircuitBreakerDatas(), nullptr);
    // An update that comes before any build reaches no month and returns an empty list.
    EXPECT_TRUE(pool.UpdateCircuitBreaker(*Push({Element{u"11"_s, u"202612"_s, u"x"_s}})).isEmpty())
        << "before the masters nothing is touched";

    auto masters = ThreeProducts();
    // Adds a fourth product whose master lists no months at all.
    masters->Add(u"011NOGEN"_s, Master(u"01"_s, u"1"_s, u"NOGEN"_s, u"無限月"_s, {}));
    pool.CreateCircuitBreaker(masters.get());
    const CircuitBreakerPool::Products& products = *pool.GetCurrentCircuitBreakerDatas();
    // A product with no months still counts, so the three products of the fixture plus this one
    // make four.
    ASSERT_EQ(products.Count(), 4);
    // The key is "01" + "1" + "11" = "01111".
    EXPECT_EQ(products.At(0).first, u"01111"_s);
    EXPECT_EQ(products.At(1).second->ShnMei, u"白金"_s);
    // The product added last comes last, so products follow the order in which the masters were
    // added.
    EXPECT_EQ(products.At(3).second->GenDatas.Count(), 0);
    // The platinum master's empty first entry does not become a month. No push has come yet, so
    // every state is empty.
    EXPECT_EQ(States(pool), (QStringList{u"金 26/12="_s, u"金 27/02="_s, u"白金 27/02="_s, u"白金 27/04="_s,
                                         u"日経225mini 26/12="_s, u"日経225mini 27/01="_s, u"日経225mini 27/02="_s}));

    const CircuitBreakerShn& platinum = *products.At(1).second;
    // The key keeps the raw "202702", while the rendered name shows "27/02".
    EXPECT_EQ(platinum.GenDatas.At(0).first, u"202702"_s) << "months are keyed by the raw month";
    // GenIndex is the position in the master's list. The skipped empty entry holds position 0, so
    // 202702 gets 1.
    EXPECT_EQ(platinum.GenDatas.At(0).second->GenIndex, 1) << "the empty entry counts";
    EXPECT_EQ(platinum.GenDatas.At(1).second->GenIndex, 2);
    // Each month points back to the product that owns it.
    EXPECT_EQ(platinum.GenDatas.At(1).second->ShnData, &platinum);
    // A new build starts every product row and month column at 0.
    EXPECT_EQ(platinum.CurRow, 0);
    EXPECT_EQ(platinum.GenDatas.At(0).second->CurCol, 0);
    // A clean build logs nothing.
    EXPECT_TRUE(log.isEmpty());
}

// A repeated month in one master's list keeps the first and notes the rest; the build goes on.
TEST(CircuitBreakerPoolTest, AMonthListedTwiceKeepsTheFirstAndIsLogged)
{
    // Collects the pool's log lines for checking.
    QStringList log;
    CircuitBreakerPool pool([&log](const QString& line) { log << line; });
    // Gold lists 202612 at positions 0 and 2.
    auto masters = Collect({Master(u"01"_s, u"1"_s, u"11"_s, u"金"_s, {u"202612"_s, u"202702"_s, u"202612"_s}),
                            Master(u"01"_s, u"1"_s, u"12"_s, u"白金"_s, {u"202612"_s})});
    ASSERT_NO_THROW(pool.CreateCircuitBreaker(masters.get()));
    // The second 202612 adds no month, and the other products are still built.
    EXPECT_EQ(States(pool), (QStringList{u"金 26/12="_s, u"金 27/02="_s, u"白金 26/12="_s}));
    // The month that is kept is the first one, at position 0.
    EXPECT_EQ(pool.GetCurrentCircuitBreakerDatas()->At(0).second->GenDatas.At(0).second->GenIndex, 0);
    ASSERT_EQ(log.size(), 1);
    // The one log line names the product key, the position of the repeat and the repeated month.
    EXPECT_TRUE(log[0].contains(u"01111"_s) && log[0].contains(u"Gens(2)"_s) && log[0].contains(u"202612"_s))
        << log[0].toStdString();
}

TEST(CircuitBreakerPoolTest, NoMastersIsAnObjectErrorAndKeepsThePool)
{
    // This test ignores log lines.
    CircuitBreakerPool pool([](const QString&) {});
    auto masters = ThreeProducts();
    pool.CreateCircuitBreaker(masters.get());
    try {
        // A null masters pointer throws instead of building.
        pool.CreateCircuitBreaker(nullptr);
        FAIL() << "no error";
    } catch (const platform::NumberedError& error) {
        // The error carries number 91.
        EXPECT_EQ(error.Number(), 91);
    }
    // A failed build leaves the three products of the earlier build in place.
    EXPECT_EQ(pool.GetCurrentCircuitBreakerDatas()->Count(), 3);

    // An empty collection is not an error. It builds zero products and replaces the earlier ones.
    pool.CreateCircuitBreaker(Collect({}).get());
    EXPECT_EQ(pool.GetCurrentCircuitBreakerDatas()->Count(), 0) << "a new build replaces the old products";
}

// One push scenario. It gives the elements in order, with nullopt for an absent element, and the
// months expected back from the update.
struct PushCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* name;
    QList<std::optional<Element>> push;
    // The months UpdateCircuitBreaker returns, in the order of the push.
    QStringList touched;
    QStringList inForce;  // the months with a state afterwards
};

TEST(CircuitBreakerPoolTest, PushesSetTheMonthsTheyNameAndReportThem)
{
    // In the expected states this text appears as "60秒後終了": its "Circuit Breaker(" and closing ")"
    // are gone. A text that begins with "Circuit Breaker" but has no "(" loses only the ")".
    // Lowercase text and other texts stay as they are.
    const QString cb = u"Circuit Breaker(60秒後終了)"_s;
    // An element whose exchange, product or month the pool does not know is left out of the
    // result. The elements before it still apply. A product code matches in any letter case.
    const QList<PushCase> cases{
        {"empty push", {}, {}, {}},
        {"known month in force", {Element{u"11"_s, u"202612"_s, cb}}, {u"金 26/12=60秒後終了"_s}, {u"金 26/12=60秒後終了"_s}},
        {"unknown product after a known month",
         {Element{u"11"_s, u"202702"_s, cb}, Element{u"99"_s, u"202702"_s, cb}},
         {u"金 27/02=60秒後終了"_s},
         {u"金 27/02=60秒後終了"_s}},
        {"unknown month of a known product after a known month",
         {Element{u"12"_s, u"202702"_s, u"停止"_s}, Element{u"11"_s, u"202704"_s, cb}},
         {u"白金 27/02=停止"_s},
         {u"白金 27/02=停止"_s}},
        {"unknown exchange", {Element{u"11"_s, u"202612"_s, cb, u"02"_s}}, {}, {}},
        {"codes in other letter case", {Element{u"n225m"_s, u"202701"_s, cb, u"02"_s}},
         {u"日経225mini 27/01=60秒後終了"_s}, {u"日経225mini 27/01=60秒後終了"_s}},
        {"no opening parenthesis loses only the closing ones", {Element{u"11"_s, u"202612"_s, u"Circuit Breaker 発動)"_s}},
         {u"金 26/12=Circuit Breaker 発動"_s}, {u"金 26/12=Circuit Breaker 発動"_s}},
        {"other letter case stays", {Element{u"11"_s, u"202612"_s, u"circuit breaker(1)"_s}},
         {u"金 26/12=circuit breaker(1)"_s}, {u"金 26/12=circuit breaker(1)"_s}},
        {"other texts keep their parentheses", {Element{u"11"_s, u"202612"_s, u"停止(30秒)"_s}},
         {u"金 26/12=停止(30秒)"_s}, {u"金 26/12=停止(30秒)"_s}},
        {"a month named twice: listed twice, the later state stays",
         {Element{u"11"_s, u"202612"_s, cb}, Element{u"11"_s, u"202612"_s, QString()}},
         {u"金 26/12="_s, u"金 26/12="_s},
         {}},
        {"an absent element is skipped and the others apply",
         {Element{u"11"_s, u"202612"_s, cb}, std::nullopt, Element{u"12"_s, u"202704"_s, cb}},
         {u"金 26/12=60秒後終了"_s, u"白金 27/04=60秒後終了"_s},
         {u"金 26/12=60秒後終了"_s, u"白金 27/04=60秒後終了"_s}},
    };
    // Each case gets a fresh pool, so no state carries over from one case to the next.
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitBreakerPool pool([](const QString&) {});
        // The masters here are a temporary that lives only for this statement.
        pool.CreateCircuitBreaker(ThreeProducts().get());
        // Compares the returned months with c.touched.
        EXPECT_EQ(Touched(pool.UpdateCircuitBreaker(*Push(c.push))), c.touched);
        // The regex keeps only lines with at least one character after "=", which are the months
        // now in force.
        EXPECT_EQ(States(pool).filter(QRegularExpression(u"=.+"_s)), c.inForce);
    }
}

// An empty state clears the month, and the month still comes back in the update's result.
TEST(CircuitBreakerPoolTest, AnEmptyStateLiftsTheBreakerAndIsStillReported)
{
    CircuitBreakerPool pool([](const QString&) {});
    pool.CreateCircuitBreaker(ThreeProducts().get());
    // First puts the breaker in force on gold 26/12.
    pool.UpdateCircuitBreaker(*Push({Element{u"11"_s, u"202612"_s, u"Circuit Breaker(停止中)"_s}}));
    // The braces give an empty Status for the same month.
    const QList<CircuitBreakerGen*> lifted = pool.UpdateCircuitBreaker(*Push({Element{u"11"_s, u"202612"_s, {}}}));
    // The lifted month is reported with its state now empty.
    EXPECT_EQ(Touched(lifted), QStringList{u"金 26/12="_s});
    // No month has a state any more.
    EXPECT_TRUE(States(pool).filter(QRegularExpression(u"=.+"_s)).isEmpty());
}

TEST(CircuitBreakerPoolTest, AMonthsRowIsItsProductsRowAsText)
{
    // A pool with the three standard products and no log.
    CircuitBreakerPool pool([](const QString&) {});
    pool.CreateCircuitBreaker(ThreeProducts().get());
    // The row is changed through a reference into the pool's own product.
    CircuitBreakerShn& gold = *pool.GetCurrentCircuitBreakerDatas()->At(0).second;
    gold.CurRow = 3;
    // A month has no row of its own. It reports its product's row, 3, as text.
    EXPECT_EQ(gold.GenDatas.At(1).second->CurRow(), u"3"_s);
    // Each field renders as "(label) Field = \"value\"" with a CRLF, and a product renders only
    // its name.
    EXPECT_EQ(gold.ToString(), u"(商品名) ShnMei = \"金\"\r\n"_s);
    // A month renders its displayed month and then its state, which is still empty.
    EXPECT_EQ(gold.GenDatas.At(0).second->ToString(), u"(限月) Gen = \"26/12\"\r\n(ステータス) Status = \"\"\r\n"_s);

    // Fields that are never set render as empty quotes. The six fields always come in this fixed
    // order.
    CircuitBreaker record;
    record.ShnCD = u"11"_s;
    record.UpdateTime = u"10:15:00"_s;
    EXPECT_EQ(record.ToString(),
              u"(取引所コード) ToriCD = \"\"\r\n(市場コード) ShiCD = \"\"\r\n(商品コード) ShnCD = \"11\"\r\n"
              "(ステータス) Status = \"\"\r\n(最終更新時刻) UpdateTime = \"10:15:00\"\r\n(商品名) ShnMei = \"\"\r\n"_s);
}

} // namespace
} // namespace larkspan::test
