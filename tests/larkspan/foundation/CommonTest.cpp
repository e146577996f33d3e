/*
 * Tests the Common helpers. These cover the trace chain of procedure entries and how failures keep
 * entries in it. They cover naming the error log, writing it with its size cap and falling back to
 * standard error. HandleError goes through the loaded main window or shows a message box. The file
 * also covers the loaded-forms registry, OS names, CP932 padding, currency parsing and finding the
 * host window. The fixture gives each test a config folder, a fresh trace list and an error log
 * path in that folder, and its teardown clears them again. BoxRecorder captures message boxes
 * instead of showing them.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "platform/core/Cp932Codec.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windowing/WindowSystem.h"
#include "tests/support/FileSizeLimit.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace Common = larkspan::Common;
using foundation_test::ReadBytes;
using larkspan::LoadedForms;
using larkspan::TraceGuard;
using platform::MessageBox;
using platform::NumberedError;

namespace {

// A widget that also serves as the main window. Ending the application only records the message.
class FakeMainWindow : public QWidget, public larkspan::HubWindow {
public:
    void EndApplicationWithError(const QString& message) override { messages.append(message); }
    // The messages passed to EndApplicationWithError, in call order.
    QStringList messages;
};

// Records the boxes shown and answers them.
class BoxRecorder {
public:
    // From construction on, every message box request is recorded and answered with Ok.
    BoxRecorder()
    {
        MessageBox::SetAutoAnswer([this](const MessageBox::Request& request) {
            shown.push_back(request);
            return MessageBox::Answer::Ok;
        });
    }
    // Clears the auto answer, so message box requests are no longer recorded after this object is
    // gone.
    ~BoxRecorder() { MessageBox::SetAutoAnswer({}); }
    std::vector<MessageBox::Request> shown;
};

// Creates or truncates the file and sets its length to size, so a test can place a file of an
// exact byte count.
void Touch(const QString& path, qint64 size = 0)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

class CommonTest : public foundation_test::ConfigFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first.
        ConfigFolderTest::SetUp();
        // Each test starts with an empty trace chain.
        Common::CreateTraceList();
        // Error log writes go to the numbered file in this test's folder.
        Common::SetErrorLogPath(Common::GetErrorLogPath());
    }
    void TearDown() override
    {
        // Forms, the log path and the trace are cleared so that the next test starts clean.
        LoadedForms::Clear();
        Common::SetErrorLogPath({});
        Common::CreateTraceList();
        ConfigFolderTest::TearDown();
    }
};

// Enters a traced procedure and throws from inside it. Its entry stays in the chain after the
// throw.
void FailingInner()
{
    TraceGuard trace("Inner", "Fails");
    throw NumberedError(5, QStringLiteral("x"));
}

TEST_F(CommonTest, TraceKeepsTheChainOfAFailureAndDropsNormalExits)
{
    // A leave with no entries must not fail.
    Common::TraceLeave(); // empty: nothing happens
    TraceGuard host("InfoFacade", "OpenWindow");
    {
        TraceGuard outer("MainWindow", "Form_Load");
        { TraceGuard done("GuiLogic", "SetOwnerWindow"); }
        // The finished guard is gone, and the two guards still open remain.
        EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")), QStringLiteral("InfoFacade.OpenWindow|MainWindow.Form_Load"));
        EXPECT_THROW(FailingInner(), NumberedError);
        // The failed procedure's entry stays after its exception is caught.
        EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")),
                  QStringLiteral("InfoFacade.OpenWindow|MainWindow.Form_Load|Inner.Fails"));
    }
    // Leaving normally takes the procedure's own entry and what its caught failure left, not the caller's.
    EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")), QStringLiteral("InfoFacade.OpenWindow"));
    // Removes the host's entry by hand, which leaves the chain empty.
    Common::TraceLeave();
    EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")), QString());
}

TEST_F(CommonTest, SavedDepthIsOneForTheWholeProcess)
{
    // Two entries, so the depth that gets saved is 2.
    Common::TraceEnter("Caller", "Run");
    Common::TraceEnter("ChartWindow", "Form_Unload");
    // The first save in the process records depth 2.
    Common::TraceSaveDepth();
    EXPECT_THROW(FailingInner(), NumberedError);
    Common::TraceEnter("Other", "Step");
    // A save while one is held does nothing.
    Common::TraceSaveDepth(); // inner save: nothing
    EXPECT_THROW(FailingInner(), NumberedError);
    // The restore trims the chain back to 2 entries, dropping both failures and Other.Step.
    Common::TraceRestoreDepth(); // inner restore: back to the outer depth, and forgotten
    EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")), QStringLiteral("Caller.Run|ChartWindow.Form_Unload"));
    // Leave removes only the last entry.
    Common::TraceLeave();
    EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")), QStringLiteral("Caller.Run"));
    // With no saved depth, the restore empties the chain.
    Common::TraceRestoreDepth(); // nothing saved: everything goes
    EXPECT_EQ(Common::TraceDepth(), 0);
}

TEST_F(CommonTest, TolerantBlocksNestAndKeepTheRunningChain)
{
    // The caller's entry, which must survive everything below.
    TraceGuard before("Host", "Call");
    {
        TraceGuard own("ConnectWindow", "Form_Unload");
        larkspan::TolerantBlock outer;
        // Try returns false when the body throws, swallows the exception and keeps the failure's
        // entry.
        EXPECT_FALSE(outer.Try([] { FailingInner(); }));
        // A procedure with a block of its own, called inside this block.
        outer.Try([] {
            // Entered after the outer block's failure, so it lands above Inner.Fails.
            TraceGuard saver("ConfigUtil", "Save");
            {
                larkspan::TolerantBlock inner;
                // These failures happen inside the inner block.
                inner.Try([] { FailingInner(); });
                inner.Try([] { FailingInner(); });
            }
            // Once the inner block is gone, the entries its failures left are gone too, while the
            // outer block's failure entry stays.
            EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")),
                      QStringLiteral("Host.Call|ConnectWindow.Form_Unload|Inner.Fails|ConfigUtil.Save"));
        });
        // The procedure left normally, so its entry goes and the outer block's failure entry
        // stays.
        EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")),
                  QStringLiteral("Host.Call|ConnectWindow.Form_Unload|Inner.Fails"));
        // A body that does not throw makes Try return true.
        EXPECT_TRUE(outer.Try([] {}));
    }
    // Leaving the scope drops every entry above the caller's.
    EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")), QStringLiteral("Host.Call"));
}

TEST_F(CommonTest, ErrorLogNameCountsOnAndNeverRestarts)
{
    // The counter is read first, because earlier tests may already have advanced it.
    const int32_t start = Common::ErrorLogCounter();
    const auto name = [&](int32_t n) { return folder.path() + QStringLiteral("/Larkspan_-%1.err").arg(n); };
    EXPECT_EQ(Common::GetErrorLogPath(), name(start));
    Touch(name(start));
    Touch(name(start + 1));
    // start and start+1 already exist, so the name moves on to the first free number, start+2.
    EXPECT_EQ(Common::GetErrorLogPath(), name(start + 2));

    QTemporaryDir other;
    // The counter does not go back to the start in a new folder, even though no files exist there.
    Common::SetConfigFolder(other.path() + QLatin1Char('/'));
    EXPECT_EQ(Common::GetErrorLogPath(), other.path() + QStringLiteral("/Larkspan_-%1.err").arg(start + 2));

    Common::SetConfigFolder({});
    // Without a config folder there is no log path.
    EXPECT_EQ(Common::GetErrorLogPath(), QString());
}

TEST_F(CommonTest, ErrorLogEntriesStopAboveOneMebibyte)
{
    const QString path = folder.filePath(QStringLiteral("log.err"));
    Common::SetErrorLogPath(path);
    // The entry is stored in CP932 with a "yyyymmdd hhmmss:" stamp, CRLF line endings and a
    // closing CRLF.
    Common::WriteErrorLog(QStringLiteral("一行目\r\n二行目"));
    const QString text = platform::Cp932Codec::Decode(ReadBytes(path));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8} \\d{6}:一行目\r\n二行目\r\n$")).match(text).hasMatch())
        << text.toStdString();

    struct Case {
        qint64 size;
        bool grows;
    };
    // A file of exactly 1048576 bytes still takes an entry, and one byte more does not.
    for (const Case c : {Case{1048576, true}, Case{1048577, false}}) {
        Touch(path, c.size);
        Common::WriteErrorLog(QStringLiteral("x"));
        // The expected growth is checked for each size.
        EXPECT_EQ(QFile(path).size() > c.size, c.grows) << c.size;
    }
}

// An entry the log cannot take is not lost: it goes to standard error, once for each failed write.
TEST_F(CommonTest, ErrorLogEntryThatCannotBeWrittenGoesToStandardError)
{
    // A file of exactly 4096 bytes, which the file-size limit case below cannot grow.
    const QString full = folder.filePath(QStringLiteral("full.err"));
    Touch(full, 4096);
    struct Case {
        const char* name;
        QString path;
        rlim_t fileSizeLimit;  // 0: none
        bool written;
    };
    // The write succeeds, the folder is missing, or the size limit is reached.
    const Case cases[] = {
        {"written", folder.filePath(QStringLiteral("fine.err")), 0, true},
        {"folder missing", folder.filePath(QStringLiteral("gone/log.err")), 0, false},
        {"file-size limit reached", full, 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Common::SetErrorLogPath(c.path);
        // Standard error is captured for this case.
        testing::internal::CaptureStderr();
        {
            // The size limit holds only inside this block, so it is lifted before the file is read
            // back.
            std::optional<larkspan::test::FileSizeLimit> limit;
            if (c.fileSizeLimit != 0)
                limit.emplace(c.fileSizeLimit);
            Common::WriteErrorLog(QStringLiteral("first entry"));
            Common::WriteErrorLog(QStringLiteral("second entry"));
        }
        // Takes what was written to standard error.
        const QString error = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
        // The entries are ASCII, so Latin-1 reads them correctly.
        const QString log = QString::fromLatin1(ReadBytes(c.path));
        for (const QString& entry : {QStringLiteral(":first entry\n"), QStringLiteral(":second entry\n")}) {
            // A failed entry appears once on standard error, with its stamp's colon and a plain
            // newline.
            EXPECT_EQ(error.count(entry), c.written ? 0 : 1) << error.toStdString();
            // A written entry ends with CRLF in the log.
            EXPECT_EQ(log.contains(entry.chopped(1) + QStringLiteral("\r\n")), c.written);
        }
        if (!c.written) {
            // The standard error output also names the path that could not be written.
            EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        }
    }
    // The failed writes did not change the full file.
    EXPECT_EQ(QFile(full).size(), 4096);
}

// With no main window loaded, HandleError logs the error and shows a critical message box with
// only an OK button.
TEST_F(CommonTest, HandleErrorWithoutMainWindowLogsAndShowsTheSystemError)
{
    BoxRecorder boxes;
    {
        TraceGuard trace("InfoFacade", "SetConfigPath");
        // As int32, 0x80040201 is 2147746305 − 4294967296 = −2147220991, the number expected in
        // the log.
        Common::HandleError(NumberedError(static_cast<int32_t>(0x80040201), QStringLiteral("最大サイズを超えました。")));
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].Title, QStringLiteral("Mirelon Pro（情報）"));
    EXPECT_EQ(boxes.shown[0].Text, QStringLiteral("システムエラーが発生しました。\r\n"
                                                  "状況が改善されない場合、システム管理者へご連絡ください。\r\n"
                                                  "エラー内容：最大サイズを超えました。"));
    EXPECT_EQ(boxes.shown[0].IconKind, MessageBox::Icon::Critical);
    EXPECT_EQ(boxes.shown[0].ButtonSet, MessageBox::Buttons::OkOnly);

    // This error comes with no trace entry, because the guard above has already exited.
    Common::HandleError(NumberedError(6, QStringLiteral("オーバーフローしました。")));
    const QString log = platform::Cp932Codec::Decode(ReadBytes(Common::ErrorLogPath()));
    // Each entry is a stamped header line followed by the trace text. An empty trace leaves a
    // blank line.
    const QRegularExpression entries(QStringLiteral(
        "^\\d{8} \\d{6}:ErrorOccured : Number = -2147220991, Description = \"最大サイズを超えました。\"\r\n"
        "InfoFacade.SetConfigPath\r\n"
        "\\d{8} \\d{6}:ErrorOccured : Number = 6, Description = \"オーバーフローしました。\"\r\n\r\n$"));
    EXPECT_TRUE(entries.match(log).hasMatch()) << log.toStdString();
}

// With a main window loaded, HandleError gives the system error message to that window to end the
// client, and no box is shown.
TEST_F(CommonTest, HandleErrorEndsTheClientThroughTheMainWindow)
{
    BoxRecorder boxes;
    QWidget other;
    FakeMainWindow mainWindow;
    // A plain widget is loaded first, and the main window is still found after it.
    LoadedForms::Load(&other);
    LoadedForms::Load(&mainWindow);
    Common::HandleError(NumberedError(9, QStringLiteral("d")));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(mainWindow.messages, QStringList{Common::SystemErrorMessage(QStringLiteral("d"))});
}

// A failed log write does not stop the error from being shown.
TEST_F(CommonTest, HandleErrorStillShowsWhenTheLogCannotBeWritten)
{
    BoxRecorder boxes;
    Common::SetErrorLogPath(folder.filePath(QStringLiteral("missing-folder/Larkspan_-0.err")));
    Common::HandleError(NumberedError(5, QStringLiteral("a")));
    EXPECT_EQ(boxes.shown.size(), 1u);

    // With an empty log path and a main window loaded, the error still goes through the window.
    Common::SetErrorLogPath({}); // no configuration folder yet
    FakeMainWindow mainWindow;
    LoadedForms::Load(&mainWindow);
    Common::HandleError(NumberedError(5, QStringLiteral("b")));
    EXPECT_EQ(mainWindow.messages.size(), 1);
}

// The registry keeps forms in load order. A form that is destroyed leaves it without an Unload.
TEST_F(CommonTest, LoadedFormsKeepLoadOrderUntilUnload)
{
    auto first = std::make_unique<FakeMainWindow>();
    FakeMainWindow second;
    QWidget plain;
    EXPECT_EQ(Common::FindMainWindow(), nullptr);
    LoadedForms::Load(&plain);
    LoadedForms::Load(first.get());
    LoadedForms::Load(&second);
    // The first loaded form that is a main window is returned, and the plain widget before it is
    // passed over.
    EXPECT_EQ(Common::FindMainWindow(), first.get());
    EXPECT_TRUE(Common::IsFormLoaded(&plain)); // loaded, though never shown
    EXPECT_FALSE(Common::IsFormLoaded(nullptr));
    EXPECT_FALSE(Common::IsDesignEnvironment());

    // Destroying the form removes it, and the next main window takes its place.
    first.reset(); // destroyed without unloading
    EXPECT_EQ(Common::FindMainWindow(), &second);
    LoadedForms::Unload(&plain);
    EXPECT_FALSE(Common::IsFormLoaded(&plain));
    // Only the second window remains in the registry.
    EXPECT_EQ(LoadedForms::Forms(), QList<QWidget*>{&second});
}

TEST(CommonFacts, OperatingSystemNamesByVersionCode)
{
    // An unknown code within a known family gives "Windows Unknown". Codes at 2060000 and above
    // give "Windows Vista Over".
    const std::pair<int32_t, const char*> cases[] = {
        {1000000, "Windows 3.1"},    {1040000, "Windows 95"},       {1040005, "Windows Unknown"},
        {1040010, "Windows 98"},     {1040090, "Windows Me"},       {2030010, "Windows Me"},
        {2030051, "Windows NT 3.51"}, {2040000, "Windows NT 4.0"},  {2050000, "Windows 2000"},
        {2050001, "Windows XP"},     {2050002, "Windows Server 2003"}, {2060000, "Windows Vista Over"},
        {2100000, "Windows Vista Over"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(Common::OsNameOfCode(code), QLatin1String(name)) << code;
    // Reads the OS of the running platform, which is reported as the newest family.
    Common::InitializeOsInfo();
    EXPECT_TRUE(Common::NewerThanWindows2000());
    EXPECT_EQ(Common::OsName(), QStringLiteral("Windows Vista Over"));
}

TEST(CommonFacts, PaddingCountsCp932Bytes)
{
    struct Case {
        QString text;
        int32_t width;
        QString left, right;
    };
    // Widths count CP932 bytes: "日経" takes 4 bytes and gets 2 fill characters, and half-width kana
    // take one byte each. Text longer than the width stays unchanged.
    const Case cases[] = {
        {QStringLiteral("123"), 6, QStringLiteral("   123"), QStringLiteral("123   ")},
        {QStringLiteral("日経"), 6, QStringLiteral("  日経"), QStringLiteral("日経  ")},
        {QStringLiteral("ｱｲ"), 4, QStringLiteral("  ｱｲ"), QStringLiteral("ｱｲ  ")}, // half-width kana: one byte
        {QStringLiteral("1234567"), 6, QStringLiteral("1234567"), QStringLiteral("1234567")},
        {QString(), 2, QStringLiteral("**"), QStringLiteral("**")},
    };
    for (const Case& c : cases) {
        // The two-character fill for empty text shows that only its first character is repeated:
        // "*#" gives "**".
        const QString fill = c.text.isEmpty() ? QStringLiteral("*#") : QStringLiteral(" ");
        EXPECT_EQ(Common::PadLeftBytes(c.text, c.width, fill), c.left);
        EXPECT_EQ(Common::PadRightBytes(c.text, c.width, fill), c.right);
    }
}

TEST(CommonFacts, CurrencyFromTextOrZero)
{
    // Values are scaled by 10000, so "12.5" gives 125000, and the fifth decimal rounds half to
    // even. Blanks, a sign and exponents are accepted. Text that will not parse, overflows the
    // currency range or has a thousands separator gives 0.
    const std::pair<const char*, int64_t> cases[] = {
        {"1700480000000", 17004800000000000},
        {" 12.5 ", 125000},
        {"-0.00005", 0},          // half to even
        {"0.00015", 2},
        {"0.000151", 2},
        {"1.23456", 12346},
        {"+3", 30000},
        {"1.5E+3", 15000000},
        {"922337203685477.5807", INT64_MAX},
        {"922337203685478", 0},   // beyond the currency range
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {".", 0},
        {"1,000", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Common::ToCurrencyOrZero(QString::fromLatin1(text)), value) << text;
}

// A display with the host's frame on it, counting the searches.
class FramedDisplay : public platform::WindowSystem {
public:
    // Every window call except the title search does nothing or returns a fixed value.
    platform::NativeWindowId Owner(const QWidget*) const override { return 0; }
    void SetOwner(QWidget*, platform::NativeWindowId) override {}
    bool IsAbove(const QWidget*) const override { return false; }
    void SetAbove(QWidget*, bool) override {}
    void SetOpacity(QWidget*, double) override {}
    // Only the host frame's title finds a window, and every other title gives 0.
    platform::NativeWindowId FindTopLevelWindow(const QString& title) const override
    {
        // Counts each call, which is why the counter is mutable inside a const method.
        ++searches;
        return title == QStringLiteral("Mirelon Pro") ? 0x3c00011 : 0;
    }
    mutable int searches = 0;
};

TEST(CommonFacts, HostWindowIsTheGivenOneElseTheFrameFoundByTitle)
{
    FramedDisplay display;
    platform::WindowSystem::SetInstance(&display);
    // A nonzero handle that is given is returned as it is, and no search runs.
    Common::SetHostWindowHandle(0x4a00007);
    EXPECT_EQ(Common::GetHostWindowHandle(), 0x4a00007u);
    EXPECT_EQ(display.searches, 0);
    // Zero makes every call search for the frame by title.
    Common::SetHostWindowHandle(0);
    EXPECT_EQ(Common::GetHostWindowHandle(), 0x3c00011u);
    EXPECT_EQ(Common::GetHostWindowHandle(), 0x3c00011u);
    EXPECT_EQ(display.searches, 2); // searched on every call
    // With no window system, the search has nothing to call and the handle is 0.
    platform::WindowSystem::SetInstance(nullptr);
    EXPECT_EQ(Common::GetHostWindowHandle(), 0u); // offscreen: nothing to find

    // The end hour runs past midnight: 7 + 24 = 31.
    Common::SetFxDayHours(7);
    EXPECT_EQ(Common::GetFxDayHours().EndHour, 31);
}

} // namespace
