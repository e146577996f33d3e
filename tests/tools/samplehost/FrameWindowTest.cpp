// The host's frame, in this process, against the fake client.
#include "tools/samplehost/FrameWindow.h"
#include "tools/samplehost/HostOptions.h"
#include "tools/samplehost/SampleHost.h"

#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using larkspan::test::WaitFor;

TEST(FrameWindowTest, AnOpenerThatFailsShowsTheReasonInTheLog)
{
    QTemporaryDir dir;
    qputenv("FAKECLIENT_LOG", dir.filePath(QStringLiteral("client.log")).toLocal8Bit());
    qputenv("FAKECLIENT_MODE", "");
    larkspan::HostOptions options;
    ASSERT_TRUE(options.Parse({"samplehost", "--client", FAKECLIENT_PATH, "--config", dir.path(), "--cust", "C01",
                               "--auth", "A", "--frame"}))
        << options.Error().toStdString();
    larkspan::SampleHost host(options);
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

} // namespace
