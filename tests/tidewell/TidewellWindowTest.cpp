/*
 * Tests TidewellWindow on top of UpdaterFixture: a cancel before and during a run, unloading when
 * the run ends, a close from the window manager, a marker that cannot be written, the layout, and
 * the built program's exit status. WindowRun answers every message box with Ok and records its
 * text, and it counts the window's Finished signals. The tests judge each outcome by the marker
 * file named last on the command line, by the run log entries, and by whether renew.dat is still
 * in the own folder.
 */
#include "larkspan/foundation/Common.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"
#include "tidewell/TidewellWindow.h"
#include "UpdaterFixture.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QKeyEvent>

namespace tidewell::test {
namespace {

using larkspan::test::WaitFor;

// Each Open replaces the window, and finished_ counts how often the current window emitted
// Finished.
class WindowRun : public UpdaterFixture {
protected:
    void SetUp() override
    {
        UpdaterFixture::SetUp();
        larkspan::Common::CreateTraceList();
        // Without this auto answer a modal box would block the test. Every box is answered Ok at
        // once and its text is kept in boxes_ for assertions.
        platform::MessageBox::SetAutoAnswer([this](const platform::MessageBox::Request& request) {
            boxes_.append(request.Text);
            return platform::MessageBox::Answer::Ok;
        });
    }
    void TearDown() override
    {
        // The window is destroyed first, so anything it does while closing still meets the
        // recording answer and the test's current directory.
        window_.reset();
        platform::MessageBox::SetAutoAnswer({});
        UpdaterFixture::TearDown();
    }
    TidewellWindow& Open(const QString& commandLine)
    {
        // The window gets the fixture's log and fake system, the parsed command line and the own
        // folder. Those fields are read now, before any run starts.
        window_ = std::make_unique<TidewellWindow>(log_, system_, CommandLine::Parse(commandLine), Own());
        finished_ = 0;
        // Connected after construction, so only Finished signals emitted from now on are counted.
        QObject::connect(window_.get(), &TidewellWindow::Finished, [this] { ++finished_; });
        window_->show();
        return *window_;
    }
    // The marker lies in the temporary root, outside the own folder that holds the list and the
    // log.
    QString Marker() const { return root_.path() + QStringLiteral("/cancelled"); }
    // The same path WriteList writes by default, so a test can check whether the run removed the
    // list.
    QString List() const { return Own() + QStringLiteral("/renew.dat"); }

    std::unique_ptr<TidewellWindow> window_;
    int finished_ = 0;
    QStringList boxes_;
};

// The command line is read when the window is made, so a cancel before the run still leaves the marker;
// the log switch takes effect with the run, so the cancel is logged even under NOLOG.
TEST_F(WindowRun, CancelInTheFirstSecondWritesTheMarkerAndRunsNothing)
{
    // The fields are the list name, NOLOG, an empty field and the marker path.
    WriteList({QStringLiteral("rem\tran")});
    // Stale content lets the test see the cancel rewrite the marker as an empty file.
    Write(Marker(), "stale");
    TidewellWindow& window = Open(QStringLiteral("renew.dat,NOLOG,,") + Marker());
    // Focus is only checked when the window is active, since an offscreen platform may never
    // activate it.
    EXPECT_TRUE(window.CancelButton()->hasFocus() || !window.isActiveWindow());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers Escape synchronously, so the cancel has already taken effect when the
    // next line runs.
    QCoreApplication::sendEvent(&window, &escape);
    EXPECT_TRUE(window.IsUnloaded());
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(Read(Marker()), QByteArray());
    EXPECT_EQ(LogEntries(), QStringList{QStringLiteral("キャンセル")});
    // Waiting past the first second shows that the delayed run never starts: the list is untouched
    // and Finished is not emitted again.
    larkspan::test::Spin(1300);
    EXPECT_TRUE(Exists(List()));
    EXPECT_EQ(finished_, 1);
}

TEST_F(WindowRun, CancelDuringARunLeavesTheMarkerAndTheRunEndsBeforeTheNextLine)
{
    WriteList({QStringLiteral("sleep\t3000"), QStringLiteral("rem\tafter")});
    // The first three fields are empty, so the defaults apply and only the marker path is given.
    TidewellWindow& window = Open(QStringLiteral(",,,") + Marker());
    bool clicked = false;
    QObject::connect(window.CancelButton(), &QPushButton::clicked, [&] { clicked = true; });
    // The click arrives while the sleep lets the window handle its messages, after its fifth step.
    system_.OnSleep = [&](size_t steps) {
        if (steps == 5)
            QTimer::singleShot(0, window.CancelButton(), &QPushButton::click);
    };
    ASSERT_TRUE(WaitFor([&] { return finished_ == 1; }, 8000));
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(Exists(Marker()));
    const QStringList entries = LogEntries();
    // The run stops before the line after the sleep, so that line's entry never appears.
    EXPECT_FALSE(entries.contains(QStringLiteral("after")));
    const qsizetype cancel = entries.indexOf(QStringLiteral("キャンセル"));
    ASSERT_GE(cancel, 0);
    // The cancel entry must be followed directly by the second cancel entry.
    EXPECT_EQ(entries.value(cancel + 1), QStringLiteral("ユーザーキャンセル"));
    // Exactly five sleeps are recorded, so the run slept no more after the click.
    EXPECT_EQ(system_.Slept.size(), 5u);
    // The list is removed even though the run was cancelled, unlike a cancel before the run.
    EXPECT_FALSE(Exists(List()));
    EXPECT_EQ(window.ExitStatus(), 0);
}

TEST_F(WindowRun, RunUnloadsTheWindowWhenItEnds)
{
    // Both commands change the window: one sets the label text, the other disables the cancel
    // button.
    WriteList({QStringLiteral("setcaption\t更新中"), QStringLiteral("lockbutton")});
    TidewellWindow& window = Open(QStringLiteral(",,,") + Marker());
    ASSERT_TRUE(WaitFor([&] { return finished_ == 1; }, 5000));
    EXPECT_TRUE(window.IsUnloaded());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.MessageLabel()->text(), QStringLiteral("更新中"));
    EXPECT_FALSE(window.CancelButton()->isEnabled());
    EXPECT_FALSE(Exists(Marker()));
    EXPECT_FALSE(LogEntries().contains(QStringLiteral("キャンセル")));
}

// A close from the window manager is no cancel: no marker.
TEST_F(WindowRun, CloseFromTheWindowManagerIsNoCancel)
{
    TidewellWindow& window = Open(QStringLiteral(",,,") + Marker());
    // close() stands for the window manager's close. It unloads the window but writes neither the
    // marker nor any log entry.
    window.close();
    EXPECT_TRUE(window.IsUnloaded());
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(Exists(Marker()));
    EXPECT_FALSE(Exists(log_.Path()));
}

TEST_F(WindowRun, MarkerThatCannotBeWrittenIsReportedWithTheRunningProcedures)
{
    // The marker's folder does not exist, so writing the marker on cancel fails.
    TidewellWindow& window = Open(QStringLiteral(",,,") + root_.path() + QStringLiteral("/missing/cancelled"));
    window.CancelButton()->click();
    EXPECT_TRUE(window.IsUnloaded());
    // The failed marker write turns the exit status from 0 into 1.
    EXPECT_EQ(window.ExitStatus(), 1);
    const QString log = platform::Cp932Codec::Decode(Read(log_.Path()));
    // The error entry carries number 76 and its description, then one line per running procedure:
    // the cancel click and then the unload.
    EXPECT_TRUE(log.contains(QStringLiteral(":ErrorOccured : Number = 76, Description = \"パスが見つかりません。\"\r\n"
                                            "TidewellWindow.cmdCancel_Click\r\nTidewellWindow.Form_Unload\r\n")))
        << log.toStdString();
    // No cancel entry is written when the marker write fails.
    EXPECT_FALSE(log.contains(QStringLiteral("キャンセル")));
    // Exactly one box is shown, with the generic system-error text followed by the error's
    // description.
    ASSERT_EQ(boxes_.size(), 1);
    EXPECT_EQ(boxes_[0], QStringLiteral("システムエラーが発生しました。\n状況が改善されない場合、システム管理者へご連絡ください。\n"
                                        "エラー内容：パスが見つかりません。"));
}

// Places in twips at 15 twips a pixel.
TEST_F(WindowRun, LayoutAndLook)
{
    TidewellWindow& window = Open(QString());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mirelon Pro"));
    // At 15 twips a pixel, the width of 362 pixels is 5430 twips.
    EXPECT_EQ(window.size(), QSize(362, 155));
    EXPECT_EQ(window.CancelButton()->geometry(), QRect(136, 112, 81, 33));
    EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(window.MessageLabel()->parentWidget()->geometry(), QRect(16, 16, 329, 81));
    EXPECT_EQ(window.MessageLabel()->geometry(), QRect(0, 24, 329, 33));
    EXPECT_EQ(window.MessageLabel()->text(), QStringLiteral("待機中"));
    EXPECT_TRUE(window.MessageLabel()->font().bold());
    // None of the close, minimize/maximize or system-menu hints may be set, so the title bar
    // offers no way to close the window.
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    // The screenshot is saved only when the build defines a non-empty path for it.
    const QString shot = QStringLiteral(LARKSPAN_BINARY_DIR_SHOT);
    if (!shot.isEmpty())
        window.grab().save(shot);
    window.Unload();
}

// The program: the own folder is the executable's, and a list that cannot be read ends with status 1.
TEST_F(WindowRun, ProgramEndsWithTheRunsStatus)
{
    // The built program is copied into the own folder, because it takes the executable's folder as
    // its own folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIDEWELL_PATH), Own() + QStringLiteral("/Tidewell")));
    ::chmod(QFile::encodeName(Own() + QStringLiteral("/Tidewell")).constData(), 0755);
    // Two runs: a list with one rem line must end with 0, and a missing list must end with 1.
    for (const auto& [list, status] : {std::pair{QStringList{QStringLiteral("rem\tok")}, 0}, std::pair{QStringList{}, 1}}) {
        if (list.isEmpty())
            QFile::remove(List());
        else
            WriteList(list);
        QProcess program;
        // The program starts in the install folder, as the fixture's tests do.
        program.setWorkingDirectory(Install());
        program.start(Own() + QStringLiteral("/Tidewell"), {});
        ASSERT_TRUE(program.waitForFinished(15000));
        EXPECT_EQ(program.exitCode(), status);
    }
    // Each run takes the next free log number, so the two runs leave logs 0 and 1.
    EXPECT_TRUE(Exists(Own() + QStringLiteral("/Tidewell-0.dat")));
    EXPECT_TRUE(Exists(Own() + QStringLiteral("/Tidewell-1.dat")));
}

} // namespace
} // namespace tidewell::test
