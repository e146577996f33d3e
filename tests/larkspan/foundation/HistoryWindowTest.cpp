/*
 * Tests the history log window. Each append passes a level filter, and the text box keeps fewer
 * lines than LineCount. A double click on the box empties it. Load and Unload read and write
 * LineCount, Width, Height, Top, Left and Level in the window's section of the shared settings
 * file. LinesShown subtracts the empty block that follows the last line break, so one appended
 * line counts as 1.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/HistoryWindow.h"
#include "platform/core/Cp932Codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>

using larkspan::HistoryWindow;

namespace {

class HistoryWindowTest : public foundation_test::ConfigFolderTest {};

int LinesShown(const HistoryWindow& window)
{
    return window.TextBox()->document()->blockCount() - 1;
}

} // namespace

TEST_F(HistoryWindowTest, LinesBelowTheLevelAreDropped)
{
    using Op = std::function<void(HistoryWindow&)>;
    struct Case {
        int32_t level;
        const char* what;
        Op op;
        bool adds;
    };
    const QString text = QStringLiteral("line");
    // Append(n) keeps the line only when n is at least the level: at level 5, 4 is dropped and 5
    // is kept. Each named append passes or fails the same way a fixed number would.
    const Case cases[] = {
        {1, "Debug", [&](HistoryWindow& w) { w.DebugAppend(text); }, false},
        {1, "Info", [&](HistoryWindow& w) { w.InfoAppend(text); }, true},
        {1, "Warn", [&](HistoryWindow& w) { w.WarnAppend(text); }, true},
        {1, "Fatal", [&](HistoryWindow& w) { w.FatalAppend(text); }, true},
        {1, "Append 7", [&](HistoryWindow& w) { w.Append(7, text); }, true},
        {1, "Append 0", [&](HistoryWindow& w) { w.Append(0, text); }, false},
        {0, "Debug", [&](HistoryWindow& w) { w.DebugAppend(text); }, true},
        {5, "Fatal", [&](HistoryWindow& w) { w.FatalAppend(text); }, false},
        {5, "Append 4", [&](HistoryWindow& w) { w.Append(4, text); }, false},
        {5, "Append 5", [&](HistoryWindow& w) { w.Append(5, text); }, true},
        {3, "Error", [&](HistoryWindow& w) { w.ErrorAppend(text); }, true},
        {3, "Warn", [&](HistoryWindow& w) { w.WarnAppend(text); }, false},
    };
    for (const Case& c : cases) {
        HistoryWindow window;
        window.SetLevel(c.level);
        c.op(window);
        EXPECT_EQ(LinesShown(window), c.adds ? 1 : 0) << "Level " << c.level << ", " << c.what;
    }
}

TEST_F(HistoryWindowTest, KeepsAtMostLineCountLessOneLines)
{
    HistoryWindow window;
    // The defaults are a line count of 30 and level 1; of 45 appends, the last 29 remain, 16
    // through 44.
    EXPECT_EQ(window.LineCount(), 30);
    EXPECT_EQ(window.Level(), 1);
    for (int i = 0; i < 45; ++i)
        window.InfoAppend(QString::number(i));
    EXPECT_EQ(LinesShown(window), 29);
    EXPECT_TRUE(window.TextBox()->toPlainText().startsWith(QStringLiteral("16\n")));
}

TEST_F(HistoryWindowTest, DoubleClickEmptiesTheLog)
{
    HistoryWindow window;
    window.InfoAppend(QStringLiteral("first"));
    window.InfoAppend(QStringLiteral("second"));
    QWidget* viewport = window.TextBox()->viewport();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, which is the widget that receives the text box's mouse events.
    QCoreApplication::sendEvent(viewport, &doubleClick);
    EXPECT_TRUE(window.TextBox()->toPlainText().isEmpty());
    window.InfoAppend(QStringLiteral("third"));
    // The log goes on accepting lines after it has been emptied.
    EXPECT_EQ(window.TextBox()->toPlainText(), QStringLiteral("third\n"));
}

TEST_F(HistoryWindowTest, SettingsComeFromTheFileAndGoBackOnUnload)
{
    // The text is plain ASCII, so it is written without encoding; 3000 and 6000 twips are 200 and
    // 400 px.
    foundation_test::WriteBytes(
        CommonSettingsPath(),
        "[HistoryWindow]\r\nLineCount=3\r\nWidth=7500\r\nHeight=4500\r\nTop=6000\r\nLeft=3000\r\nLevel=0\r\n");
    HistoryWindow window;
    window.Load();
    EXPECT_EQ(window.LineCount(), 3);
    EXPECT_EQ(window.Level(), 0);
    EXPECT_EQ(window.Width(), 7500);
    EXPECT_EQ(window.Height(), 4500);
    EXPECT_EQ(window.pos(), QPoint(200, 400));
    for (const char* text : {"a", "b", "c"})
        window.DebugAppend(QString::fromLatin1(text));
    // Level 0 lets Debug lines in, and a line count of 3 keeps only the last two.
    EXPECT_EQ(window.TextBox()->toPlainText(), QStringLiteral("b\nc\n"));

    window.SetLevel(4);
    window.SetLineCount(12);
    window.show();
    // Once framed the outer size is still the saved one and the log fills the client area.
    QCoreApplication::processEvents();
    // 7500 by 4500 twips is 500 by 300 px for the outer frame.
    EXPECT_EQ(window.frameGeometry().size(), QSize(500, 300));
    EXPECT_EQ(window.TextBox()->geometry(), window.rect());
    // As with the connect window, closing from the frame is refused; only Unload hides it.
    EXPECT_FALSE(window.close());
    window.Unload();
    EXPECT_FALSE(window.isVisible());

    ASSERT_TRUE(QFile::exists(CommonSettingsPath()));
    const QString saved = platform::Cp932Codec::Decode(foundation_test::ReadBytes(CommonSettingsPath()));
    const qsizetype section = saved.indexOf(QStringLiteral("[HistoryWindow]"));
    ASSERT_GE(section, 0);
    // Each key must be found after the previous one, which fixes the written order; qMax keeps the
    // search from moving back when a key is missing and indexOf returns -1.
    qsizetype at = section;
    for (const char* entry : {"LineCount=12", "Width=7500", "Height=4500", "Top=6000", "Left=3000", "Level=4"}) {
        const qsizetype next = saved.indexOf(QString::fromLatin1(entry), at);
        EXPECT_GT(next, at) << entry << " in order in\n" << saved.toStdString();
        at = qMax(at, next);
    }
}
