// The host's frame, in this process, against the fake client.
#include "tools/samplehost/FrameWindow.h"
#include "tools/samplehost/HostOptions.h"
#include "tools/samplehost/SampleHost.h"

#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using larkspan::test::WaitFor;

// The options of a host that starts the fake client, which logs to `dir`'s "client.log"; with or without a frame.
larkspan::HostOptions FakeClientHost(const QTemporaryDir& dir, bool frame)
{
    qputenv("FAKECLIENT_LOG", dir.filePath(QStringLiteral("client.log")).toLocal8Bit());
    qputenv("FAKECLIENT_MODE", "");
    QStringList arguments{"samplehost", "--client", FAKECLIENT_PATH, "--config", dir.path(), "--cust", "C01",
                          "--auth", "A"};
    if (frame)
        arguments << "--frame";
    larkspan::HostOptions options;
    EXPECT_TRUE(options.Parse(arguments)) << options.Error().toStdString();
    return options;
}

// The liveness polls come one a second: a line that repeats the one before is counted on it, so that an order
// event stays in view; the count starts again after another line.
TEST(FrameWindowTest, ARepeatedEventIsCountedOnOneLine)
{
    QTemporaryDir dir;
    larkspan::SampleHost host(FakeClientHost(dir, true));
    larkspan::FrameWindow frame(host);
    const QString poll = QStringLiteral("EVENT CheckParentAlive\tTrue");
    for (const QString& line : {poll, poll, poll, QStringLiteral("EVENT OrderNariyukiFromIta\t01\t1\t11\t202612\t1"),
                                poll, poll, QStringLiteral("DDE txtDdeInfoIta\t01:1:11:202612:1:0")})
        frame.AppendEvent(line);
    EXPECT_EQ(frame.findChild<QPlainTextEdit*>()->toPlainText(),
              QStringLiteral("EVENT CheckParentAlive  True  (×3)\n"
                             "EVENT OrderNariyukiFromIta  01  1  11  202612  1\n"
                             "EVENT CheckParentAlive  True  (×2)\n"
                             "DDE txtDdeInfoIta  01:1:11:202612:1:0"));
}

TEST(FrameWindowTest, AnOpenerThatFailsShowsTheReasonInTheLog)
{
    QTemporaryDir dir;
    larkspan::SampleHost host(FakeClientHost(dir, true));
    ASSERT_TRUE(host.Start());
    larkspan::FrameWindow* frame = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        frame = frame ? frame : qobject_cast<larkspan::FrameWindow*>(widget);
    ASSERT_NE(frame, nullptr);
    auto* log = frame->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(WaitFor([&] { return log->toPlainText().contains(QStringLiteral("EVENT InfoLoadEnd")); }, 10000));

    frame->findChild<QLineEdit*>()->setText(QStringLiteral("ERR 11 123 200406 x"));
    QPushButton* opener = nullptr;
    for (QPushButton* button : frame->findChildren<QPushButton*>())
        opener = button->text() == u"LoadItaWindow" ? button : opener;
    ASSERT_NE(opener, nullptr);
    opener->click();
    EXPECT_TRUE(log->toPlainText().contains(
        QStringLiteral("LoadItaWindow failed: 80040201  情報サーバーに接続されていません。")))
        << log->toPlainText().toStdString();
    host.Shutdown();
}

// The frame's SCO buttons call the facade with the argument line, which buttons without parameters ignore.
TEST(FrameWindowTest, ScoButtonsCallTheFacadeWithTheArgumentLine)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("client.log"));
    larkspan::SampleHost host(FakeClientHost(dir, true));
    ASSERT_TRUE(host.Start());
    larkspan::FrameWindow* frame = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        frame = frame ? frame : qobject_cast<larkspan::FrameWindow*>(widget);
    ASSERT_NE(frame, nullptr);
    auto* log = frame->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(WaitFor([&] { return log->toPlainText().contains(QStringLiteral("EVENT InfoLoadEnd")); }, 10000));

    const struct {
        const char* button;
        const char* arguments;
        const char* call;
    } cases[] = {
        {"LoadItaSCOWindow", "01 1 11 1 202612202702 \"金 限月間スプレッド\"",
         "CALL LoadItaSCOWindow\t01\t1\t11\t1\t202612202702\t金 限月間スプレッド"},
        {"SetUncontractListForItaSCO", "01 1 11 1 202612202702 101.5:3:0",
         "CALL SetUncontractListForItaSCO\t01\t1\t11\t1\t202612202702\t101.5:3:0"},
        {"SetItaSCOShnMaisu", "01 1 11 1 202612202702", "CALL SetItaSCOShnMaisu"},
        {"SetItaSCOFunctionKeyCaption", "", "CALL SetItaSCOFunctionKeyCaption"},
        {"PaintTimerForItaSCO", "01 1 11 1 202612202702", "CALL PaintTimerForItaSCO\t01\t1\t11\t1\t202612202702"},
    };
    const auto clientLog = [&logPath] {
        QFile file(logPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n') : QStringList();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        frame->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.arguments));
        QPushButton* button = nullptr;
        for (QPushButton* candidate : frame->findChildren<QPushButton*>())
            button = candidate->text() == QLatin1String(c.button) ? candidate : button;
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_TRUE(WaitFor([&] { return clientLog().contains(QString::fromUtf8(c.call)); }, 5000))
            << clientLog().join(u'\n').toStdString();
    }
    host.Shutdown();
}

// A host that goes while its client still runs (a frame's test, a program that ends) hears nothing of the client's
// end: its handler would run on a host half gone and end the application's event loops, so that every wait begun
// afterwards in the process would return at once.
TEST(SampleHostInProcess, GoingWithItsClientLeavesTheEventLoopsAlone)
{
    QTemporaryDir dir;
    {
        larkspan::SampleHost host(FakeClientHost(dir, false));
        ASSERT_TRUE(host.Start());
        ASSERT_TRUE(WaitFor([&] { return QFile(dir.filePath(QStringLiteral("client.log"))).size() > 0; }, 10000));
        host.Shutdown();
    }
    QElapsedTimer clock;
    clock.start();
    QEventLoop wait;
    QTimer::singleShot(200, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_GE(clock.elapsed(), 150) << "a wait returned at once";
}

} // namespace
