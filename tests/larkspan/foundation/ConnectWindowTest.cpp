/*
 * Tests the connect window's life cycle. SetUp gives each test its own settings folder, a nonzero
 * host window handle and a recording window system. Load puts the window among the loaded forms,
 * owned by that handle and kept on top. A timer then asks the parent to start connecting once,
 * about half a second after load, and the parent's StartUp follows only InfoConnected. Unload
 * writes Top and Left in twips to the shared settings file, and Load reads them back, moving a
 * position that lies on no screen back onto the desktop.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConnectParent.h"
#include "larkspan/foundation/ConnectWindow.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/LoadedForms.h"
#include "platform/core/Cp932Codec.h"
#include "tests/support/EventLoopWait.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <gtest/gtest.h>

using foundation_test::RecordingWindowSystem;
using larkspan::test::Spin;
using larkspan::test::WaitFor;
using larkspan::ConnectWindow;

namespace {

// Counts each callback and records how many milliseconds after sinceLoad started the first
// ConnectStart arrived; -1 means it never came.
class RecordingParent : public larkspan::ConnectParent {
public:
    void StartUp() override { ++startUps; }
    void ConnectStart() override
    {
        ++connectStarts;
        // Measured from the start() the test calls just before Load, so the value covers the
        // timer's delay plus event-loop latency.
        connectStartAfterMs = sinceLoad.elapsed();
    }
    int startUps = 0;
    int connectStarts = 0;
    qint64 connectStartAfterMs = -1;
    QElapsedTimer sinceLoad;
};

// A configuration folder of its own and a recording window system for each test.
class ConnectWindowTest : public foundation_test::ConfigFolderTest {
protected:
    void SetUp() override
    {
        ConfigFolderTest::SetUp();
        // A nonzero handle lets the test check that the window is owned by it; TearDown puts back
        // 0 and a null window system so that later tests see neither.
        larkspan::Common::SetHostWindowHandle(0x3c00007);
        platform::WindowSystem::SetInstance(&windows);
    }
    void TearDown() override
    {
        platform::WindowSystem::SetInstance(nullptr);
        larkspan::Common::SetHostWindowHandle(0);
        ConfigFolderTest::TearDown();
    }
    QString SettingsText() const
    {
        // The settings file holds CP932 bytes; decoding here, and encoding in WriteSettings, lets
        // the tests work with QString text.
        return platform::Cp932Codec::Decode(foundation_test::ReadBytes(CommonSettingsPath()));
    }
    void WriteSettings(const QString& text) const
    {
        foundation_test::WriteBytes(CommonSettingsPath(), platform::Cp932Codec::Encode(text));
    }

    RecordingWindowSystem windows;
};

} // namespace

TEST_F(ConnectWindowTest, AsksToConnectOnceAfterHalfASecondAndStartsUpOnlyWhenConnected)
{
    RecordingParent parent;
    ConnectWindow window;
    window.SetParent(&parent);
    parent.sinceLoad.start();
    window.Load();
    window.show();
    EXPECT_TRUE(larkspan::LoadedForms::Contains(&window));
    EXPECT_EQ(windows.Owner(&window), 0x3c00007u);
    EXPECT_TRUE(windows.IsAbove(&window));

    // ASSERT stops the test if no call ever came, since the timing checks below would otherwise
    // read -1.
    ASSERT_TRUE(WaitFor([&] { return parent.connectStarts > 0; }));
    // Allows a 50 ms margin below half a second for timer granularity, and a wide upper bound for
    // a slow event loop.
    EXPECT_GE(parent.connectStartAfterMs, 450);
    EXPECT_LT(parent.connectStartAfterMs, 2000);
    // Waits longer than another half-second period, so a repeating timer would show up as a second
    // ConnectStart.
    Spin(700);
    EXPECT_EQ(parent.connectStarts, 1);
    EXPECT_EQ(parent.startUps, 0);

    // StartUp is driven by InfoConnected, not by the timer.
    window.InfoConnected();
    EXPECT_EQ(parent.startUps, 1);
    window.Unload();
}

TEST_F(ConnectWindowTest, FrameCloseIsRefusedAndUnloadSavesThePosition)
{
    ConnectWindow window;
    window.Load();
    window.show();
    // Values are in twips; Unload must write them unchanged as Left=1500 and Top=4500.
    window.SetLeft(1500);
    window.SetTop(4500);
    // The frame's close request is refused and the window stays shown; only Unload hides it.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    window.Unload();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(larkspan::LoadedForms::Contains(&window));
    const QString settings = SettingsText();
    EXPECT_TRUE(settings.contains(QStringLiteral("[ConnectWindow]"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("Top=4500"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("Left=1500"))) << settings.toStdString();
}

TEST_F(ConnectWindowTest, RestoresItsPositionAndBringsAnOffScreenOneBack)
{
    struct Case {
        const char* settings;
        QPoint pixels;
    };
    // At 15 twips per pixel: 1500 and 4500 twips give 100 and 300 px, 300 and 320 twips give 20
    // and 21.33 rounded to 21, and 100 twips gives 6.67 rounded to 7.
    const Case cases[] = {
        {"[ConnectWindow]\r\nTop=4500\r\nLeft=1500\r\n", QPoint(100, 300)},
        {"[ConnectWindow]\r\nTop=999990\r\nLeft=999990\r\n", QPoint(20, 21)},   // on no screen: 300, 320 twips
        {"", QPoint(7, 21)},                                                    // nothing saved: 100, 320 twips
    };
    for (const Case& c : cases) {
        // Rewritten on every pass because the previous pass's Unload saved its own position into
        // the file.
        WriteSettings(QString::fromLatin1(c.settings));
        ConnectWindow window;
        window.Load();
        EXPECT_EQ(window.pos(), c.pixels) << c.settings;
        window.Unload();
    }
}

TEST_F(ConnectWindowTest, ShowsTheWaitingNotice)
{
    ConnectWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("　　"));
    EXPECT_EQ(window.CaptionLabel()->text(), QStringLiteral("接続中　（情報）"));
    // QFontInfo resolves the family actually matched, so this checks that an installed face was
    // found, not just that one was requested.
    EXPECT_EQ(QFontInfo(window.CaptionLabel()->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_TRUE(window.CaptionLabel()->font().bold());
    EXPECT_EQ(window.size(), QSize(403, 113));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(window.GetConfigName(), QStringLiteral("ConnectWindow"));
    // These names must match the section and keys that Unload writes in the test above.
    EXPECT_EQ(window.GetConfigPropertyNames(), (QStringList{QStringLiteral("Top"), QStringLiteral("Left")}));
}
