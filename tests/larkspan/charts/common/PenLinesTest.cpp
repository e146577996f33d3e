/*
 * Checks PenLines, which turns presses, drags and releases into user lines and polls the pointer
 * on a timer to move a cross. FakeProbe stands in for the pointer. The hooks map picture points to
 * chart points and record each cross, repaint and read-out the chart is asked for. The fixture's
 * flags decide whether the chart is ready, may draw and takes the mouse.
 */
#include "larkspan/charts/common/PenLines.h"

#include "larkspan/charts/common/PointerProbe.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

// Its overrides return the fields as set, so a test picks the pointer's place, presence and left
// button before each Tick.
class FakeProbe : public PointerProbe {
public:
    bool over = true;
    QPoint at;
    bool left = false;
    bool IsOver(const QWidget*) const override { return over; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return left; }
};

// Picture points map to (x * 10, 1000 - y); the hooks write down what the chart is asked to do.
class PenLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lines.SetProbe(&probe);
        // The mapping turns the press at (10, 100) into (100, 900), the start the first test
        // expects.
        lines.SetHooks({
            [](int x, int y) { return QPoint(x * 10, 1000 - y); },
            [this] { return ready; },
            [this] { return mayDraw; },
            [this] { return useMouse; },
            [this](int x, int y) { calls << QStringLiteral("cross %1,%2").arg(x).arg(y); },
            [this] { calls << QStringLiteral("repaint"); },
            [this] { calls << QStringLiteral("read-out"); },
        });
    }

    static QString Text(const TempLine& line)
    {
        return QStringLiteral("%1,%2-%3,%4")
            .arg(line.StartJikan()).arg(line.StartNedan()).arg(line.EndJikan()).arg(line.EndNedan());
    }

    QWidget chart;
    PenLines lines{&chart, "PenLinesTest"};
    FakeProbe probe;
    bool ready = true;
    bool mayDraw = true;
    bool useMouse = false;
    QStringList calls;
};

TEST_F(PenLinesTest, PressDragReleaseAddsOneLineAndAnyOtherReleaseRemovesTheLast)
{
    lines.MouseDown(Qt::LeftButton, 10, 100);
    ASSERT_NE(lines.Current(), nullptr);
    EXPECT_EQ(Text(*lines.Current()), QStringLiteral("100,900-100,900"));
    probe.left = true;
    probe.at = QPoint(20, 200);
    lines.Tick();
    EXPECT_EQ(Text(*lines.Current()), QStringLiteral("100,900-200,800")) << "the drag moves the end";
    // The end comes from the release point, (30, 300) giving (300, 700), not from the last tick.
    lines.MouseUp(Qt::LeftButton, 30, 300);
    EXPECT_EQ(lines.Current(), nullptr);
    ASSERT_EQ(lines.UserLines().size(), 1);
    EXPECT_EQ(Text(*lines.UserLines().first()), QStringLiteral("100,900-300,700"));

    lines.MouseUp(Qt::LeftButton, 40, 400);
    EXPECT_EQ(lines.UserLines().size(), 1) << "a release without a press adds nothing";
    // A right release removes the newest line, and does nothing on an empty list.
    lines.MouseUp(Qt::RightButton, 0, 0);
    EXPECT_TRUE(lines.UserLines().isEmpty());
    lines.MouseUp(Qt::RightButton, 0, 0);
    EXPECT_TRUE(lines.UserLines().isEmpty());
    EXPECT_EQ(calls.count(QStringLiteral("repaint")), 5);

    mayDraw = false;
    lines.MouseDown(Qt::LeftButton, 10, 100);
    lines.MouseUp(Qt::LeftButton, 30, 300);
    EXPECT_TRUE(lines.UserLines().isEmpty()) << "no line while the chart may not draw";
}

TEST_F(PenLinesTest, PointerTicksMoveTheCrossOnlyForANewPointAndStopWhenThePointerLeaves)
{
    useMouse = true;
    probe.at = QPoint(5, 6);
    lines.MouseMoved();
    ASSERT_TRUE(lines.TimerActive());
    lines.Tick();
    lines.Tick();
    // The second tick at the same point sends only the cross.
    EXPECT_EQ(calls, (QStringList{"cross 5,6", "repaint", "read-out", "cross 5,6"}));

    // A drag leaving the chart ends the line: a later release adds nothing.
    lines.MouseDown(Qt::LeftButton, 1, 1);
    // With the pointer gone and the button held, the tick stops the timer and drops the line being
    // drawn.
    probe.over = false;
    probe.left = true;
    calls.clear();
    lines.Tick();
    EXPECT_FALSE(lines.TimerActive());
    EXPECT_EQ(calls, (QStringList{"cross 0,0", "repaint", "read-out"}));
    lines.MouseUp(Qt::LeftButton, 2, 2);
    EXPECT_TRUE(lines.UserLines().isEmpty());

    lines.MouseMoved();
    ready = false;
    calls.clear();
    lines.Tick();
    EXPECT_FALSE(lines.TimerActive()) << "no chart to draw on";
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
} // namespace larkspan
