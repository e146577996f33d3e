/*
 * Tests the reporter's dialog against a temporary folder laid out as a crashed main program leaves
 * it, with one error log and a lock file. The fixture builds the window on that folder, answers
 * every message box with Ok while noting its text, its title and whether the lock file was still
 * there, and counts the Unloaded signals. Tests first point the window at an ended process with
 * SetParentProcessID and then call Load, so the dialog shows at the first tick. They then drive
 * the controls by object name and check what a local report sink received, which files remain and
 * what the settings file holds.
 */
#include "raventry/MainWindow.h"

#include "raventry/Common.h"
#include "tests/raventry/ReportSinkPeer.h"

#include "platform/dialogs/MessageBox.h"
#include "tests/support/EventLoopWait.h"

#include "platform/windowing/NullWindowSystem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using larkspan::test::WaitFor;
using platform::MessageBox;
using raventry::MainWindow;
using raventry::test::ReportSinkPeer;

// The fixture writes this as Larkspan_-0.err; in a posted body the blank becomes "+", ":" becomes
// %3A and CR LF becomes %0D%0A.
constexpr char LogBytes[] = "20261212 235959:ErrorOccured\r\n";
// The first line of LongLog as it is posted.
constexpr char LongLogHead[] = "20261212+235959%3ALongLogHead%0D%0A";

// A log of 3 MiB, longer than a report takes of one log.
QByteArray LongLog()
{
    // The head is 29 bytes, so 3145699 dots follow it to make exactly 3 * 1024 * 1024 = 3145728
    // bytes.
    const QByteArray head = "20261212 235959:LongLogHead\r\n";
    return head + QByteArray(3 * 1024 * 1024 - head.size(), '.');
}

// A folder as the crashed main program leaves it, the reporter's window on it, and every message box
// answered and noted.
class ReportDialog : public ::testing::Test {
protected:
    // The log and the lock file must exist before the window is built, since the window is given
    // this folder.
    void SetUp() override
    {
        Write("Larkspan_-0.err", LogBytes);
        Write(".lock", "");
        // The lock file's presence is checked inside the answer, so a test can tell whether a
        // deletion came before or after the box was closed.
        MessageBox::SetAutoAnswer([this](const MessageBox::Request& request) {
            boxes_ += request.Text;
            titles_ += request.Title;
            lockAtBoxes_ += Exists(".lock");
            return MessageBox::Answer::Ok;
        });
        window_ = std::make_unique<MainWindow>(dir_.path());
        // Tests wait on this count as the sign that the window has finished its work, whether or
        // not anything was sent.
        QObject::connect(window_.get(), &MainWindow::Unloaded, [this] { ++unloads_; });
    }

    // Cleared so that no later test calls a handler that captured this destroyed fixture.
    void TearDown() override { MessageBox::SetAutoAnswer({}); }

    // The ASSERT returns only from this helper; the QFile closes as it leaves scope, which writes
    // the bytes out.
    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(dir_.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    bool Exists(const char* name) const { return QFileInfo::exists(dir_.filePath(QString::fromUtf8(name))); }
    // Returns an empty array when the file is absent; WatchDecision relies on that to tell whether
    // the settings were written.
    QByteArray Settings() const
    {
        QFile file(dir_.filePath(QStringLiteral("Raventry.exe.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Loads the window on a process that has ended already, so the dialog shows at the first tick.
    void ShowOnEndedProcess()
    {
        window_->SetParentProcessID(EndedPid());
        window_->Load();
        // Waiting for either outcome lets a wrong decision fail at the next assert instead of
        // running into the wait's timeout.
        ASSERT_TRUE(WaitFor([this] { return window_->isVisible() || window_->IsUnloaded(); }));
        ASSERT_TRUE(window_->isVisible());
    }

    // The number of a child that has ended and been reaped.
    static int32_t EndedPid()
    {
        // The child leaves with _exit, so the copy of the test process runs no exit handlers;
        // waitpid reaps it, and the number then names no live process.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return static_cast<int32_t>(child);
    }

    template <typename T>
    T* Control(const char* name) const
    {
        // Returns null when no child has that name; callers dereference the result directly.
        return window_->findChild<T*>(QString::fromUtf8(name));
    }

    // A frequency of 0 clicks no radio button; a frequency of n clicks optFreq(n-1), so 2 clicks
    // optFreq1. The remarks are set every time, so an empty default clears the box.
    void Send(const QString& url, int frequency = 0, const QString& remarks = {})
    {
        window_->SetReportURL(url);
        if (frequency > 0)
            Control<QRadioButton>(QStringLiteral("optFreq%1").arg(frequency - 1).toUtf8().constData())->click();
        Control<QPlainTextEdit>("txtProcess")->setPlainText(remarks);
        Control<QPushButton>("cmdSend")->click();
    }

    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
    QStringList boxes_;
    QStringList titles_;
    QList<bool> lockAtBoxes_;  // whether ".lock" was there while each box showed
    int unloads_ = 0;
};

TEST_F(ReportDialog, SendPostsTheFormThenDeletesTheLogsAndThanks)
{
    ReportSinkPeer sink;
    ASSERT_GT(sink.Port(), 0);
    ShowOnEndedProcess();
    Send(sink.Url(), 2, QStringLiteral("起動\n終了"));
    // The window hides as soon as Send is clicked, before the post has finished.
    EXPECT_FALSE(window_->isVisible());
    ASSERT_TRUE(sink.WaitForRequest());
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 1; }, 10000));

    EXPECT_TRUE(sink.Output().contains("REQUEST POST /errorreport.asp\n")) << sink.Output().constData();
    EXPECT_TRUE(sink.Output().contains("HEADER Content-Type: application/x-www-form-urlencoded\n"));
    // The remarks' LF became %0D%0A, and the log follows its bracketed header, with "-------"
    // after a further CR LF before the second header.
    EXPECT_EQ(sink.Body(), "Freq=2&Raventry=%8B%4E%93%AE%0D%0A%8F%49%97%B9&ErrorLog=%5BLarkspan.err+Entry%5D%0D%0A"
                           "20261212+235959%3AErrorOccured%0D%0A%0D%0A-------%5BVarnoss.err+Entry%5D%0D%0A");
    EXPECT_EQ(boxes_, QStringList{MainWindow::ThanksText()});
    EXPECT_EQ(titles_, QStringList{raventry::Common::ApplicationTitle()});
    EXPECT_EQ(lockAtBoxes_, QList<bool>{true}) << "the lock file goes only once the thanks are closed";
    EXPECT_FALSE(Exists("Larkspan_-0.err"));
    EXPECT_FALSE(Exists(".lock"));
    // The address the report went to is saved for the next run.
    EXPECT_TRUE(Settings().contains("ReportURL=" + sink.Url().toUtf8()));
}

// A pipe, a link to a device and a 150 MB file named as logs: the program answers throughout, the report
// carries the long log's first bytes, and the logs sent, whole or cut, go afterwards.
TEST_F(ReportDialog, OddLogsNeitherStallNorFloodTheReport)
{
    // A FIFO with no writer would block a plain read, and /dev/zero never ends; the test expects
    // the FIFO to be left in place.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath(QStringLiteral("Larkspan_-1.err"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir_.filePath(QStringLiteral("Larkspan_-2.err"))));
    Write("Larkspan_-3.err", "big");
    // The file grows from "big" to 150 MiB with zero bytes, so its posted start reads "big%00%00".
    ASSERT_TRUE(QFile::resize(dir_.filePath(QStringLiteral("Larkspan_-3.err")), 150 * 1024 * 1024));
    ReportSinkPeer sink;
    ASSERT_GT(sink.Port(), 0);
    ShowOnEndedProcess();

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    // The timer ticks every 10 ms; a gap of a second or more between ticks means the event loop
    // was held up while the logs were read or sent.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = qMax(longestGap, sinceTick.restart());
    });
    ticks.start(10);
    sinceTick.start();
    Send(sink.Url());
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 1; }, 20000));
    ticks.stop();
    EXPECT_LT(longestGap, 1000);

    ASSERT_TRUE(sink.WaitForRequest());
    const QByteArray body = sink.Body();
    EXPECT_TRUE(body.contains("20261212+235959%3AErrorOccured%0D%0A%0D%0A-------big%00%00")) << body.left(300).constData();
    // An escaped byte takes three characters, so this bound leaves room for about MaxFileBytes of
    // escaped log and 1 KiB more.
    EXPECT_LT(body.size(), 3 * (raventry::ErrorFiles::MaxFileBytes + 1024));
    EXPECT_EQ(boxes_, QStringList{MainWindow::ThanksText()});
    EXPECT_FALSE(Exists("Larkspan_-0.err"));
    EXPECT_TRUE(Exists("Larkspan_-1.err"));
    EXPECT_FALSE(Exists("Larkspan_-3.err"));
    EXPECT_FALSE(Exists(".lock"));
}

// A log longer than a report takes of it goes once: its first bytes are posted and it is deleted with the
// other logs, so the next run of the reporter has nothing of it to offer again.
TEST_F(ReportDialog, ALongLogIsPostedOnlyOnce)
{
    Write("Larkspan_-1.err", LongLog());
    ReportSinkPeer sink;
    ASSERT_GT(sink.Port(), 0);
    ShowOnEndedProcess();
    Send(sink.Url());
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 1; }, 20000));
    ASSERT_TRUE(sink.WaitForRequest());
    EXPECT_TRUE(sink.Body().contains(LongLogHead));
    // Cutting a log on posting must still delete it, or the next run would find it and offer it
    // again.
    EXPECT_FALSE(raventry::Common::ExistsErrorFile(dir_.path())) << "a log is left to be offered again";

    // The next run: the main program failed again and left only its lock file.
    Write(".lock", "");
    // Replacing window_ destroys the first window, so the counter has to be connected to the new
    // one.
    window_ = std::make_unique<MainWindow>(dir_.path());
    QObject::connect(window_.get(), &MainWindow::Unloaded, [this] { ++unloads_; });
    ShowOnEndedProcess();
    Send(sink.Url());
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 2; }, 20000));
    // Bodies() lists a post only once its whole line has come through the pipe, so this waits for
    // the second line.
    ASSERT_TRUE(WaitFor([&sink] { return sink.Bodies().size() == 2; }));
    const QByteArray second = sink.Bodies().at(1);
    EXPECT_FALSE(second.contains(LongLogHead)) << "the long log was posted again";
    // The second body holds nothing but the two headers, the same as a folder with no logs.
    EXPECT_TRUE(second.endsWith("&ErrorLog=%5BLarkspan.err+Entry%5D%0D%0A%5BVarnoss.err+Entry%5D%0D%0A"))
        << second.left(300).constData();
}

// A newer reporter's close while the body is being built: nothing is posted and nothing deleted.
TEST_F(ReportDialog, ClosedWhileTheBodyIsBuiltSendsAndDeletesNothing)
{
    ReportSinkPeer sink;
    ASSERT_GT(sink.Port(), 0);
    ShowOnEndedProcess();
    Send(sink.Url());
    // Unload comes right after the click, while the body is still being built, so no request
    // reaches the sink within a second.
    window_->Unload();
    EXPECT_FALSE(sink.WaitForRequest(1000));
    EXPECT_TRUE(boxes_.isEmpty());
    EXPECT_EQ(unloads_, 1);
    EXPECT_TRUE(Exists("Larkspan_-0.err"));
    EXPECT_TRUE(Exists(".lock"));
}

// A report the server did not take keeps its logs for the next run, and the user hears it was not sent.
struct FailedPostCase {
    // Gives the instance its name in test output.
    const char* name;
    // Passed to the sink to make it answer with a status or drop the connection.
    QStringList sinkOptions;
    // When set, the address is changed to https while the sink still speaks plain HTTP.
    bool https = false;
};

// Lets googletest print a failing case by its name.
void PrintTo(const FailedPostCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedPost : public ReportDialog, public ::testing::WithParamInterface<FailedPostCase> {};

TEST_P(FailedPost, KeepsTheLogsAndSaysNothingWasSent)
{
    // The long log's size is compared afterwards, so it must be kept whole and not cut.
    Write("Larkspan_-1.err", LongLog());
    ReportSinkPeer sink(GetParam().sinkOptions);
    ASSERT_GT(sink.Port(), 0);
    ShowOnEndedProcess();
    QString url = sink.Url();
    if (GetParam().https)
        url.replace(QStringLiteral("http:"), QStringLiteral("https:"));
    Send(url);
    // 45 s covers the 30 s post timeout of the https case, with room to spare.
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 1; }, 45000));
    // In the https case no request head arrives, so the sink prints no body to check.
    if (!GetParam().https) {
        // The sink's printout travels through a pipe and can arrive after the reply has been handled.
        EXPECT_TRUE(WaitFor([&sink] { return sink.Output().contains("BODY Freq=0&"); })) << sink.Output().constData();
    }
    EXPECT_EQ(boxes_, QStringList{MainWindow::NotSentText()});
    EXPECT_TRUE(Exists("Larkspan_-0.err"));
    EXPECT_EQ(QFileInfo(dir_.filePath(QStringLiteral("Larkspan_-1.err"))).size(), LongLog().size());
    EXPECT_TRUE(Exists(".lock"));
}

// The last argument names each instance after its case, for example
// FailedPost.KeepsTheLogsAndSaysNothingWasSent/Dropped.
INSTANTIATE_TEST_SUITE_P(Table, FailedPost,
                         ::testing::Values(FailedPostCase{"ServerError", {QStringLiteral("--status"), QStringLiteral("500")}},
                                           FailedPostCase{"NotFound", {QStringLiteral("--status"), QStringLiteral("404")}},
                                           FailedPostCase{"Dropped", {QStringLiteral("--drop")}},
                                           // The sink speaks no TLS and waits for a request head that never
                                           // comes: no reply, and the post times out after 30 s.
                                           FailedPostCase{"NoAnswerTimesOut", {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportDialog, ARefusedConnectionKeepsTheLogs)
{
    ShowOnEndedProcess();
    // Nothing answers at this port, so the connection is refused and the reply comes back quickly.
    Send(QStringLiteral("http://127.0.0.1:1/errorreport.asp"));
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 1; }, 10000));
    EXPECT_EQ(boxes_, QStringList{MainWindow::NotSentText()});
    EXPECT_TRUE(Exists("Larkspan_-0.err"));
    EXPECT_TRUE(Exists(".lock"));
}

TEST_F(ReportDialog, AnAddressThatCannotBePostedToKeepsTheLogsAndEnds)
{
    // Each address gets a fresh window and its own local counter, because the fixture's counter is
    // connected only to the first window.
    for (const char* url : {"not a url", "ftp://127.0.0.1/x", "http://"}) {
        SCOPED_TRACE(url);
        window_ = std::make_unique<MainWindow>(dir_.path());
        int unloads = 0;
        QObject::connect(window_.get(), &MainWindow::Unloaded, [&unloads] { ++unloads; });
        boxes_.clear();
        ShowOnEndedProcess();
        Send(QString::fromUtf8(url));
        EXPECT_EQ(unloads, 1); // at once: no request is running that could end the program later
        EXPECT_EQ(boxes_, QStringList{MainWindow::NotSentText()});
        EXPECT_TRUE(Exists("Larkspan_-0.err"));
        EXPECT_TRUE(Exists(".lock"));
        // The address is saved as typed even when nothing could be posted to it.
        EXPECT_TRUE(Settings().contains(QByteArray("ReportURL=") + url));
    }
}

TEST_F(ReportDialog, AZeroByteLogIsSentAsEmptyText)
{
    // A zero-byte log still gets its entry and separator in the body, and it is deleted with the
    // rest.
    Write("Larkspan_-1.err", "");
    ReportSinkPeer sink;
    ShowOnEndedProcess();
    Send(sink.Url(), 4);
    ASSERT_TRUE(sink.WaitForRequest());
    EXPECT_TRUE(sink.Body().startsWith("Freq=4&Raventry=&ErrorLog="));
    EXPECT_TRUE(sink.Body().endsWith("%0D%0A-------%0D%0A-------%5BVarnoss.err+Entry%5D%0D%0A"));
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 1; }, 10000));
    EXPECT_FALSE(Exists("Larkspan_-1.err"));
}

TEST_F(ReportDialog, AnEmptyAddressPostsToTheBuiltInOneAndSavesIt)
{
    ShowOnEndedProcess();
    Send({});
    // The built-in address is reached over the network, so this waits long enough for a failure or
    // a timeout.
    ASSERT_TRUE(WaitFor([this] { return unloads_ == 1; }, 40000));
    EXPECT_EQ(window_->ReportURL(), raventry::Common::BuiltInReportUrl());
    EXPECT_TRUE(Settings().contains("ReportURL=" + raventry::Common::BuiltInReportUrl().toUtf8()));
}

TEST_F(ReportDialog, DontSendDeletesTheLogsQuietly)
{
    // Not Sending removes only the main program's log and the lock file: other.err stays, though
    // any name like it counts as a trace for the watch.
    Write("other.err", "x");
    ShowOnEndedProcess();
    Control<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(unloads_, 1);
    EXPECT_TRUE(boxes_.isEmpty());
    EXPECT_FALSE(Exists("Larkspan_-0.err"));
    EXPECT_FALSE(Exists(".lock"));
    EXPECT_TRUE(Exists("other.err"));
    // Even without a send, the settings are written, with an empty address.
    EXPECT_EQ(Settings(), "[MainWindow]\r\nReportURL=\r\n");
}

TEST_F(ReportDialog, EscapePressesDontSend)
{
    ShowOnEndedProcess();
    // Escape is sent straight to the window and acts as the Don't Send button: the logs go.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &escape);
    EXPECT_EQ(unloads_, 1);
    EXPECT_FALSE(Exists("Larkspan_-0.err"));
}

TEST_F(ReportDialog, TheCloseBoxDeletesNothing)
{
    ShowOnEndedProcess();
    // Closing the window ends the program but keeps the log and the lock file, so a later run can
    // offer them again.
    window_->close();
    EXPECT_EQ(unloads_, 1);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(Exists("Larkspan_-0.err"));
    EXPECT_TRUE(Exists(".lock"));
    EXPECT_EQ(Settings(), "[MainWindow]\r\nReportURL=\r\n");
}

TEST_F(ReportDialog, TheFirstChosenFrequencyCounts)
{
    // The code is 0 until a radio button is clicked; optFreq(k) gives k + 1.
    EXPECT_EQ(window_->FrequencyCode(), 0);
    for (int code = 1; code <= 4; ++code) {
        Control<QRadioButton>(QStringLiteral("optFreq%1").arg(code - 1).toUtf8().constData())->click();
        EXPECT_EQ(window_->FrequencyCode(), code);
    }
}

// The watch decides once the process has ended: the dialog for a lock file or an error log, else the
// program ends with its settings written.
struct DecisionCase {
    const char* name;
    // The names written into an emptied folder before the watch decides.
    QList<const char*> files;
    // Whether the dialog must show for these files.
    bool dialog;
};

void PrintTo(const DecisionCase& c, std::ostream* os)
{
    *os << c.name;
}

class WatchDecision : public ReportDialog, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(WatchDecision, ShowsTheDialogOnlyForTracesOfAFailure)
{
    // Removes the fixture's own traces so that only this case's files are left.
    QFile::remove(dir_.filePath(QStringLiteral("Larkspan_-0.err")));
    QFile::remove(dir_.filePath(QStringLiteral(".lock")));
    for (const char* name : GetParam().files)
        Write(name, "x");
    window_->SetParentProcessID(EndedPid());
    window_->Load();
    ASSERT_TRUE(WaitFor([this] { return window_->isVisible() || window_->IsUnloaded(); }));
    EXPECT_EQ(window_->isVisible(), GetParam().dialog);
    // The settings are written only when the program ends without a dialog, so the file is empty
    // exactly when the dialog shows.
    EXPECT_EQ(Settings().isEmpty(), GetParam().dialog);
}

// The table has "a.err" and "abcerr" count as logs, while "a.ERR", "err" and "x.er" do not, so a
// name needs lowercase "err" at its end with at least one character before it.
INSTANTIATE_TEST_SUITE_P(Table, WatchDecision,
                         ::testing::Values(DecisionCase{"Nothing", {}, false},
                                           DecisionCase{"OnlyLock", {".lock"}, true},
                                           DecisionCase{"OnlyLog", {"a.err"}, true},
                                           DecisionCase{"AbcErr", {"abcerr"}, true},
                                           DecisionCase{"NoLogs", {"a.ERR", "err", "x.er"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportDialog, WaitsWhileTheProcessRuns)
{
    QProcess child;
    // A sleeping child gives the window a process that is still running.
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    window_->SetParentProcessID(static_cast<int32_t>(child.processId()));
    window_->Load();
    // For 400 ms the window must neither show nor end while the process lives.
    larkspan::test::Spin(400);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->IsUnloaded());
    child.kill();
    // Once the child is killed, the window shows the dialog for the fixture's log and lock file.
    EXPECT_TRUE(WaitFor([this] { return window_->isVisible(); }));
    child.waitForFinished();
}

// Records what the dialog asks of the window system.
class TaskbarRecorder : public platform::NullWindowSystem {
public:
    // Records each request instead of acting on it.
    void SetSkipTaskbar(QWidget* window, bool skip) override { asked.append({window, skip}); }
    QList<QPair<QWidget*, bool>> asked;
};

TEST_F(ReportDialog, LayoutAndCaptions)
{
    TaskbarRecorder windows;
    // The recorder is installed only while the dialog shows and is removed at once, before it goes
    // out of scope.
    platform::WindowSystem::SetInstance(&windows);
    ShowOnEndedProcess();
    platform::WindowSystem::SetInstance(nullptr);
    EXPECT_EQ(windows.asked, (QList<QPair<QWidget*, bool>>{{window_.get(), true}})) << "kept out of the taskbar";
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Mirelon Pro－障害フィードバック"));
    EXPECT_EQ(window_->size(), QSize(401, 417)); // 6015 x 6255 twips
    EXPECT_EQ(Control<QLabel>("lblMessage")->text(),
              MainWindow::MessageText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The message holds ten CR LF breaks; the label shows each of them as a single LF.
    EXPECT_EQ(MainWindow::MessageText().count(QStringLiteral("\r\n")), 10);
    const auto* send = Control<QPushButton>("cmdSend");
    EXPECT_EQ(send->text(), QStringLiteral("送信する"));
    EXPECT_EQ(send->geometry(), QRect(216, 368, 81, 33));
    EXPECT_TRUE(send->isDefault());
    EXPECT_EQ(Control<QPushButton>("cmdCancel")->text(), QStringLiteral("送信しない"));
    EXPECT_EQ(Control<QPushButton>("cmdCancel")->geometry(), QRect(312, 368, 81, 33));
    EXPECT_EQ(Control<QRadioButton>("optFreq1")->text(), QStringLiteral("少ない"));
    EXPECT_EQ(Control<QRadioButton>("optFreq3")->geometry(), QRect(192, 168, 57, 33));
    EXPECT_EQ(Control<QPlainTextEdit>("txtProcess")->geometry(), QRect(8, 224, 385, 129));
    QStringList captions;
    // Both caption labels share the object name lblCaption; they are listed in the order of the
    // window's children.
    for (const QLabel* label : window_->findChildren<QLabel*>(QStringLiteral("lblCaption")))
        captions += label->text();
    EXPECT_EQ(captions, QStringList({QStringLiteral("発生頻度　："), QStringLiteral("発生手順　：")}));
}

} // namespace
