/*
 * Tests hooking Qt widgets with SubClassControl and SubClassUtil. WindowHandles gives each live
 * QObject a positive int32 handle, and BeginSubClass registers the control under its window's
 * handle, so SubClassConstants::FindTarget returns it. Input events to that widget are first
 * raised as the WindowProc signal, carrying a message number, wParam and lParam, and a handler
 * that writes any value other than -1 to procResult keeps the event from the widget. EndSubClass,
 * destroying the widget or destroying the control removes the registration; the tests also cover
 * invalid handles, a second hook on one window, parameter packing, and handlers that unhook or
 * throw.
 */
#include "brindle/subclass/EventMessage.h"
#include "brindle/subclass/SubClassConstants.h"
#include "brindle/subclass/SubClassControl.h"
#include "brindle/subclass/SubClassUtil.h"
#include "brindle/subclass/WindowHandles.h"
#include "tests/brindle/codec/CodecTestSupport.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using brindle::EventMessage;
using brindle::SubClassConstants;
using brindle::SubClassControl;
using brindle::SubClassUtil;
using brindle::WindowHandles;

// A widget that counts the input events that reach it.
class CountingWidget : public QWidget {
public:
    // Each mouse or wheel handler bumps this count, so a test can tell whether a hooked event
    // reached the widget.
    int received = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++received; }
    void mouseReleaseEvent(QMouseEvent*) override { ++received; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++received; }
    void mouseMoveEvent(QMouseEvent*) override { ++received; }
    void wheelEvent(QWheelEvent*) override { ++received; }
};

// One WindowProc emission, holding the procResult value the control passed in before any handler
// wrote to it.
struct Raised {
    int32_t hWnd;
    int32_t uMsg;
    int32_t wParam;
    int32_t lParam;
    int32_t procResultOnEntry;
};

// Records every WindowProc of a control and answers with `answer` when it is set.
struct Recorder {
    std::vector<Raised> raised;
    // When empty, the handler leaves procResult as it came in, which leaves the event to the
    // widget.
    std::optional<int32_t> answer;

    void Attach(SubClassUtil& control)
    {
        // DirectConnection runs the lambda inside the emission, so its write through procResult is
        // in place when the emitting code reads the result back.
        QObject::connect(&control, &SubClassUtil::WindowProc, &control,
                         [this](int32_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam, int32_t* procResult) {
                             raised.push_back({hWnd, uMsg, wParam, lParam, *procResult});
                             if (answer)
                                 *procResult = *answer;
                         },
                         Qt::DirectConnection);
    }
};

bool Send(QObject* receiver, QEvent& event)
{
    // sendEvent delivers synchronously, so every WindowProc handler has run by the time it
    // returns.
    return QCoreApplication::sendEvent(receiver, &event);
}

void SendWheel(QObject* receiver, QPoint angleDelta, QPointF global = {10, 20},
               Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The local position is fixed at 5,5; the wheel lParam is built from the global point, so only
    // that point varies between cases.
    QWheelEvent wheel({5, 5}, global, {}, angleDelta, buttons, modifiers, Qt::NoScrollPhase, false);
    Send(receiver, wheel);
}

void SendMouse(QObject* receiver, QEvent::Type type, QPointF local, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The screen point is the client point shifted by 100,100, so the expected lParam shows which
    // of the two the control packs.
    QMouseEvent mouse(type, local, local + QPointF(100, 100), button, buttons, modifiers);
    Send(receiver, mouse);
}

void ExpectInvalidHandle(const std::function<void()>& call)
{
    // Every invalid-handle refusal must carry exactly this number, description and source.
    const auto error = codectest::Caught(call);
    EXPECT_EQ(error.Number(), static_cast<int32_t>(0x80040264));
    EXPECT_EQ(error.Description(), QStringLiteral("対象のウインドウハンドルが無効です。"));
    EXPECT_EQ(error.Source(), QStringLiteral("SubClassControl"));
}

class SubClassControlTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so recorder and control go before window.
    CountingWidget window;
    SubClassControl control;
    Recorder recorder;

    void SetUp() override { recorder.Attach(control); }
};

TEST_F(SubClassControlTest, HookRaisesWindowProcBeforeTheWindowAndUnhookStopsIt)
{
    control.BeginSubClass(&window);
    const int32_t hWnd = WindowHandles::Of(&window);
    EXPECT_GT(hWnd, 0);
    EXPECT_EQ(control.TargethWnd(), hWnd);
    // OldWndProc reads 1 while hooked and 0 when not, as the later checks show.
    EXPECT_EQ(control.OldWndProc(), 1);
    EXPECT_EQ(SubClassConstants::FindTarget(hWnd), &control);

    SendWheel(&window, {0, 120});
    ASSERT_EQ(recorder.raised.size(), 1u);
    EXPECT_EQ(recorder.raised[0].hWnd, hWnd);
    // The control presets procResult to -1 before raising; -1 means unanswered, so the widget
    // still gets the event.
    EXPECT_EQ(recorder.raised[0].procResultOnEntry, -1);
    EXPECT_EQ(window.received, 1);

    control.EndSubClass();
    EXPECT_EQ(control.OldWndProc(), 0);
    EXPECT_EQ(SubClassConstants::FindTarget(hWnd), nullptr);
    control.EndSubClass(); // a second unhook does nothing
    SendWheel(&window, {0, 120});
    EXPECT_EQ(recorder.raised.size(), 1u);
    EXPECT_EQ(window.received, 2);

    // With no argument, the handle stored by the first BeginSubClass is used, since EndSubClass
    // did not clear it.
    control.BeginSubClass(); // the stored handle hooks the same window again
    SendWheel(&window, {0, 120});
    EXPECT_EQ(recorder.raised.size(), 2u);
}

TEST_F(SubClassControlTest, InvalidHandlesFailAndHookNothing)
{
    // The optional lets the widget be destroyed partway through while its handle stays in
    // goneHandle.
    std::optional<CountingWidget> gone(std::in_place);
    const int32_t goneHandle = WindowHandles::Of(&*gone);
    gone.reset();
    EXPECT_EQ(WindowHandles::Window(goneHandle), nullptr);

    struct Case {
        const char* name;
        int32_t stored;
        std::function<void(SubClassControl&)> call;
    };
    // Each case pairs a stored handle with a call that must resolve to no live, unhooked window:
    // non-positive arguments fall back to the stored value, and zero, negative, never-issued or
    // freed handles and a null widget all fail.
    const Case cases[] = {
        {"no argument, nothing stored", 0, [](SubClassControl& c) { c.BeginSubClass(); }},
        {"-5 with -1 stored", -1, [](SubClassControl& c) { c.BeginSubClass(-5); }},
        {"0 with 0 stored", 0, [](SubClassControl& c) { c.BeginSubClass(0); }},
        {"handle never given", 0, [](SubClassControl& c) { c.BeginSubClass(0x7FFFFFF0); }},
        {"handle of a destroyed widget", 0, [goneHandle](SubClassControl& c) { c.BeginSubClass(goneHandle); }},
        {"-7 stored", -7, [](SubClassControl& c) { c.BeginSubClass(); }},
        {"no widget", 0, [](SubClassControl& c) { c.BeginSubClass(static_cast<QObject*>(nullptr)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SubClassControl subject;
        subject.SetTargethWnd(c.stored);
        ExpectInvalidHandle([&] { c.call(subject); });
        // A failed hook registers nothing and leaves OldWndProc at 0.
        EXPECT_EQ(subject.OldWndProc(), 0);
        EXPECT_EQ(SubClassConstants::FindTarget(subject.TargethWnd()), nullptr);
    }
}

TEST_F(SubClassControlTest, NonPositiveArgumentUsesTheStoredHandle)
{
    control.SetTargethWnd(WindowHandles::Of(&window));
    // -5 is not positive, so the stored handle of window is hooked instead of the call failing.
    control.BeginSubClass(-5);
    EXPECT_EQ(control.OldWndProc(), 1);
    SendMouse(&window, QEvent::MouseButtonPress, {1, 1}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(recorder.raised.size(), 1u);
}

TEST_F(SubClassControlTest, SecondHookOnTheSameWindowFailsAndKeepsTheFirst)
{
    control.BeginSubClass(&window);
    SubClassControl second;
    Recorder secondRecorder;
    secondRecorder.Attach(second);

    // window is already registered to control, so second is refused with the invalid-handle error.
    ExpectInvalidHandle([&] { second.BeginSubClass(&window); });
    EXPECT_EQ(second.OldWndProc(), 0);
    EXPECT_EQ(SubClassConstants::FindTarget(WindowHandles::Of(&window)), &control);

    SendWheel(&window, {0, -120});
    EXPECT_EQ(recorder.raised.size(), 1u);
    EXPECT_TRUE(secondRecorder.raised.empty());

    // The failed object's end does not unhook the first.
    second.EndSubClass();
    SendWheel(&window, {0, -120});
    EXPECT_EQ(recorder.raised.size(), 2u);

    control.EndSubClass();
    second.BeginSubClass(); // its stored handle is that window, now free
    SendWheel(&window, {0, -120});
    EXPECT_EQ(secondRecorder.raised.size(), 1u);
    EXPECT_EQ(recorder.raised.size(), 2u);
}

TEST_F(SubClassControlTest, TwoControlsOnTwoWindowsSeeOnlyTheirOwn)
{
    CountingWidget other;
    SubClassControl otherControl;
    Recorder otherRecorder;
    otherRecorder.Attach(otherControl);
    control.BeginSubClass(&window);
    otherControl.BeginSubClass(&other);

    // One wheel goes to window and two to other; counts of 1 and 2 prove that each recorder hears
    // only its own widget's events.
    SendWheel(&window, {0, 120});
    SendWheel(&other, {0, 120});
    SendWheel(&other, {0, 120});
    ASSERT_EQ(recorder.raised.size(), 1u);
    ASSERT_EQ(otherRecorder.raised.size(), 2u);
    EXPECT_EQ(recorder.raised[0].hWnd, WindowHandles::Of(&window));
    EXPECT_EQ(otherRecorder.raised[0].hWnd, WindowHandles::Of(&other));
    EXPECT_NE(WindowHandles::Of(&window), WindowHandles::Of(&other));
}

TEST_F(SubClassControlTest, WheelMessageParameters)
{
    control.BeginSubClass(&window);
    struct Case {
        const char* name;
        QPoint angleDelta;
        QPointF global;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        int32_t wParam;
        int32_t lParam;
    };
    // wParam packs the vertical angle delta as a signed word in the high half, with button and key
    // flags in the low half; lParam packs the rounded global x in the low word and y in the high
    // word. For example, -240 becomes 0xFF10 in the high half, Left and Middle with Shift and
    // Control give 0x1D, and -10,-2 give 0xFFF6 and 0xFFFE. 2.5 and 3.5 round half to even, to 2
    // and 4, and 40000 is clamped to 32767.
    const Case cases[] = {
        {"one notch away", {0, 120}, {300, 400}, Qt::NoButton, Qt::NoModifier, 120 << 16, 300 | 400 << 16},
        {"two notches back", {0, -240}, {1, 2}, Qt::NoButton, Qt::NoModifier,
         static_cast<int32_t>(0xFF100000), 1 | 2 << 16},
        {"keys and buttons held", {0, 120}, {0, 0}, Qt::LeftButton | Qt::MiddleButton,
         Qt::ShiftModifier | Qt::ControlModifier, 120 << 16 | 0x1D, 0},
        {"fine touchpad step", {0, 8}, {0, 0}, Qt::NoButton, Qt::NoModifier, 8 << 16, 0},
        {"screen left of and above the primary", {0, 120}, {-10, -2}, Qt::NoButton, Qt::NoModifier,
         120 << 16, static_cast<int32_t>(0xFFFEFFF6)},
        {"fraction rounds half to even", {0, 120}, {2.5, 3.5}, Qt::NoButton, Qt::NoModifier, 120 << 16, 2 | 4 << 16},
        {"delta beyond a word is clamped", {0, 40000}, {0, 0}, Qt::NoButton, Qt::NoModifier, 32767 << 16, 0},
        {"diagonal keeps the vertical part", {60, -120}, {0, 0}, Qt::NoButton, Qt::NoModifier,
         static_cast<int32_t>(0xFF880000), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.raised.clear();
        SendWheel(&window, c.angleDelta, c.global, c.buttons, c.modifiers);
        ASSERT_EQ(recorder.raised.size(), 1u);
        // 522 is the wheel message; the names test below maps it to WM_MOUSEWHEEL.
        EXPECT_EQ(recorder.raised[0].uMsg, 522);
        EXPECT_EQ(recorder.raised[0].wParam, c.wParam);
        EXPECT_EQ(recorder.raised[0].lParam, c.lParam);
    }

    // A purely horizontal scroll and a scroll phase without delta carry no message.
    recorder.raised.clear();
    SendWheel(&window, {120, 0});
    SendWheel(&window, {0, 0});
    EXPECT_TRUE(recorder.raised.empty());
    // Every wheel still reached the widget, including the two that raised nothing, because no
    // handler answered.
    EXPECT_EQ(window.received, static_cast<int>(std::size(cases)) + 2);
}

TEST_F(SubClassControlTest, MouseMessageNumbersAndParameters)
{
    control.BeginSubClass(&window);
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        int32_t uMsg;
        int32_t wParam;
    };
    // The low word of wParam comes from the buttons and keys held: left 0x01, right 0x02, Shift
    // 0x04, Control 0x08, middle 0x10, XButton1 0x20, XButton2 0x40. X-button messages add 1 or 2
    // in the high word for the button that changed, so an XButton2 release with nothing held gives
    // 0x20000.
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier, 519, 0x10},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier, 520, 0},
        {QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier, 521, 0x10},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, 513, 0x09},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, 514, 0},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, 515, 0x01},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton | Qt::LeftButton, Qt::ShiftModifier, 516, 0x07},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, 517, 0},
        {QEvent::MouseButtonPress, Qt::XButton1, Qt::XButton1, Qt::NoModifier, 523, 0x10020},
        {QEvent::MouseButtonRelease, Qt::XButton2, Qt::NoButton, Qt::NoModifier, 524, 0x20000},
        {QEvent::MouseButtonDblClick, Qt::XButton2, Qt::XButton2, Qt::NoModifier, 525, 0x20040},
        {QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, Qt::NoModifier, 512, 0x10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uMsg);
        recorder.raised.clear();
        SendMouse(&window, c.type, {12, 34}, c.button, c.buttons, c.modifiers);
        ASSERT_EQ(recorder.raised.size(), 1u);
        EXPECT_EQ(recorder.raised[0].uMsg, c.uMsg);
        EXPECT_EQ(recorder.raised[0].wParam, c.wParam);
        EXPECT_EQ(recorder.raised[0].lParam, 12 | 34 << 16); // client point, not the screen point
    }

    // Client points left of or above the window come as negative words.
    recorder.raised.clear();
    SendMouse(&window, QEvent::MouseButtonPress, {-3, -40}, Qt::MiddleButton, Qt::MiddleButton);
    ASSERT_EQ(recorder.raised.size(), 1u);
    EXPECT_EQ(static_cast<int16_t>(recorder.raised[0].lParam & 0xFFFF), -3);
    EXPECT_EQ(static_cast<int16_t>(recorder.raised[0].lParam >> 16), -40);
}

TEST_F(SubClassControlTest, AnsweredMessagesNeverReachTheWindow)
{
    control.BeginSubClass(&window);
    struct Case {
        std::optional<int32_t> answer;
        int reachesWindow;
    };
    // Only -1 or no answer lets the events through; 0, 1 and -2 each stop both the wheel and the
    // mouse press.
    const Case cases[] = {{std::nullopt, 1}, {-1, 1}, {0, 0}, {1, 0}, {-2, 0}};
    for (const auto& c : cases) {
        recorder.answer = c.answer;
        window.received = 0;
        SendWheel(&window, {0, 120});
        SendMouse(&window, QEvent::MouseButtonPress, {1, 1}, Qt::MiddleButton, Qt::MiddleButton);
        EXPECT_EQ(window.received, 2 * c.reachesWindow) << c.answer.value_or(-1);
    }

    recorder.answer = 7;
    // SubClassWindowProc returns the handler's answer for a hooked handle and -1 for a handle with
    // no registration.
    EXPECT_EQ(SubClassConstants::SubClassWindowProc(WindowHandles::Of(&window), 15, 0, 0), 7);
    EXPECT_EQ(SubClassConstants::SubClassWindowProc(0x7FFFFFF1, 15, 0, 0), -1);
}

TEST_F(SubClassControlTest, AnsweringTheWheelOnAGridViewportStopsItsScrolling)
{
    QStandardItemModel model(500, 3);
    QTableView grid;
    grid.setModel(&model);
    grid.resize(300, 200);
    grid.show();
    QScrollBar* bar = grid.verticalScrollBar();
    // 500 rows in a 200-pixel view guarantee a scrollable range, so a wheel that gets through
    // moves the bar.
    ASSERT_GT(bar->maximum(), 0);
    control.BeginSubClass(grid.viewport());

    // Answering 0 swallows the wheel, so the grid never scrolls.
    recorder.answer = 0;
    SendWheel(grid.viewport(), {0, -120});
    EXPECT_EQ(bar->value(), 0);

    recorder.answer.reset();
    SendWheel(grid.viewport(), {0, -120});
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(recorder.raised.size(), 2u);
    // Hooking the viewport does not turn it into a native window.
    EXPECT_FALSE(grid.viewport()->testAttribute(Qt::WA_NativeWindow));
}

TEST_F(SubClassControlTest, DestroyedWindowUnhooksAndFreesItsEntry)
{
    auto doomed = std::make_unique<CountingWidget>();
    control.BeginSubClass(doomed.get());
    const int32_t hWnd = control.TargethWnd();
    // Destroying the hooked widget unhooks the control and frees the handle at once, with no
    // EndSubClass call.
    doomed.reset();

    EXPECT_EQ(control.OldWndProc(), 0);
    EXPECT_EQ(SubClassConstants::FindTarget(hWnd), nullptr);
    EXPECT_EQ(WindowHandles::Window(hWnd), nullptr);
    // EndSubClass after the window is gone does nothing and raises no error.
    control.EndSubClass();
    ExpectInvalidHandle([&] { control.BeginSubClass(); }); // the stored handle names no window now

    // The same control can afterwards hook a different widget.
    control.BeginSubClass(&window);
    SendWheel(&window, {0, 120});
    EXPECT_EQ(recorder.raised.size(), 1u);
}

TEST_F(SubClassControlTest, DestroyedControlLeavesTheWindowUnhooked)
{
    auto doomed = std::make_unique<SubClassControl>();
    doomed->BeginSubClass(&window);
    const int32_t hWnd = WindowHandles::Of(&window);
    // The control's destruction removes its registration, so later sends reach the widget directly
    // and a new hook succeeds.
    doomed.reset();

    EXPECT_EQ(SubClassConstants::FindTarget(hWnd), nullptr);
    SendWheel(&window, {0, 120});
    EXPECT_EQ(window.received, 1);
    control.BeginSubClass(&window);
    EXPECT_EQ(control.OldWndProc(), 1);
}

// Changing TargethWnd or OldWndProc while hooked must not leave a registration behind that outlives the
// control or points at the wrong window.
TEST_F(SubClassControlTest, UnhookFollowsTheHookedWindowWhateverThePropertiesSay)
{
    CountingWidget other;
    control.BeginSubClass(&window);
    // EndSubClass unhooks the window actually hooked, not the one TargethWnd now names.
    control.SetTargethWnd(WindowHandles::Of(&other));
    control.EndSubClass();
    EXPECT_EQ(SubClassConstants::FindTarget(WindowHandles::Of(&window)), nullptr);
    SendWheel(&window, {0, 120});
    EXPECT_TRUE(recorder.raised.empty());

    auto doomed = std::make_unique<SubClassControl>();
    doomed->BeginSubClass(&window);
    // Zeroing OldWndProc does not stop the destructor from removing the entry.
    doomed->SetOldWndProc(0);
    doomed.reset();
    EXPECT_EQ(SubClassConstants::FindTarget(WindowHandles::Of(&window)), nullptr);
    SendWheel(&window, {0, 120}); // would reach a deleted object if the entry had stayed
    EXPECT_EQ(window.received, 2);
}

TEST_F(SubClassControlTest, HandlerMayUnhookOrRaiseWithoutBreakingDispatch)
{
    control.BeginSubClass(&window);
    // The handler ends the hook while its own emission is still running; dispatch must finish and,
    // with procResult unanswered, deliver the event.
    QObject::connect(&control, &SubClassControl::WindowProc, &control,
                     [this](int32_t, int32_t, int32_t, int32_t, int32_t*) { control.EndSubClass(); });
    SendWheel(&window, {0, 120});
    EXPECT_EQ(control.OldWndProc(), 0);
    EXPECT_EQ(window.received, 1);

    SubClassControl raising;
    // This handler sets procResult to 0 before throwing, so the final count shows whether that
    // answer was honoured.
    QObject::connect(&raising, &SubClassControl::WindowProc, &raising,
                     [](int32_t, int32_t, int32_t, int32_t, int32_t* procResult) {
                         *procResult = 0;
                         throw platform::NumberedError(5, QStringLiteral("handler fault"));
                     });
    raising.BeginSubClass(&window);
    SendWheel(&window, {0, 120});
    EXPECT_EQ(window.received, 2); // an escaped error leaves the event to the window
}

TEST(WindowHandlesTest, OneStableHandlePerLiveObject)
{
    // A null object gets handle 0, which is never issued.
    EXPECT_EQ(WindowHandles::Of(nullptr), 0);
    QObject a;
    QObject b;
    // Find only looks a handle up and issues none, so an object never passed to Of gives 0.
    EXPECT_EQ(WindowHandles::Find(&a), 0);
    const int32_t ha = WindowHandles::Of(&a);
    const int32_t hb = WindowHandles::Of(&b);
    EXPECT_GT(ha, 0);
    EXPECT_GT(hb, 0);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(WindowHandles::Of(&a), ha);
    EXPECT_EQ(WindowHandles::Find(&a), ha);
    EXPECT_EQ(WindowHandles::Window(ha), &a);

    int32_t hc = 0;
    {
        QObject c;
        hc = WindowHandles::Of(&c);
    }
    // Destroying c releases its handle, so the handle resolves to no object.
    EXPECT_EQ(WindowHandles::Window(hc), nullptr);
    QObject d;
    EXPECT_NE(WindowHandles::Of(&d), hc); // a freed handle is not handed out again
}

TEST(SubClassUtilTest, ThePlainClassHooksAnswersAndUnhooksLikeTheControl)
{
    CountingWidget window;
    SubClassUtil util;
    Recorder recorder;
    recorder.Attach(util);
    recorder.answer = 0;
    // With nothing stored, the no-argument BeginSubClass fails the same way it does on the
    // control.
    ExpectInvalidHandle([&] { util.BeginSubClass(); });

    util.BeginSubClass(&window);
    const int32_t hWnd = WindowHandles::Of(&window);
    EXPECT_EQ(util.TargethWnd(), hWnd);
    EXPECT_EQ(util.OldWndProc(), 1);
    EXPECT_EQ(SubClassConstants::FindTarget(hWnd), &util);
    SendWheel(&window, {0, 120});
    ASSERT_EQ(recorder.raised.size(), 1u);
    EXPECT_EQ(recorder.raised[0].uMsg, EventMessage::MouseWheel);
    EXPECT_EQ(window.received, 0) << "the answered wheel never reaches the window";

    util.EndSubClass();
    EXPECT_EQ(util.OldWndProc(), 0);
    SendWheel(&window, {0, 120});
    EXPECT_EQ(recorder.raised.size(), 1u);
    EXPECT_EQ(window.received, 1);

    {
        // SubClassUtil's destructor removes its registration just as the control's does.
        SubClassUtil hooked;
        hooked.BeginSubClass(&window);
        EXPECT_EQ(SubClassConstants::FindTarget(hWnd), &hooked);
    }
    EXPECT_EQ(SubClassConstants::FindTarget(hWnd), nullptr) << "its end unhooks the window";
}

TEST(SubClassControlNamesTest, GetMsgDescUsesTheSharedTable)
{
    SubClassControl control;
    EXPECT_EQ(control.GetMsgDesc(522), QStringLiteral("WM_MOUSEWHEEL"));
    // Unknown numbers fall back to the UNKNOWN uMsg text with the number appended, and KeyOf
    // formats any handle, negatives included, as hWnd=value.
    EXPECT_EQ(control.GetMsgDesc(-1), QStringLiteral("UNKNOWN uMsg = -1"));
    EXPECT_EQ(SubClassConstants::KeyOf(-1234), QStringLiteral("hWnd=-1234"));
}

} // namespace
