/*
 * Tests for the free helpers in WinsockConstants. They cover dotted-address checks and conversion,
 * and the mapping of errno and getaddrinfo results to Windows Sockets codes and raised error
 * numbers. They also check the texts and sources of raised errors and the word and byte helpers.
 * The rest runs socket waits and receives over a nonblocking Unix socket pair, with a cancel flag
 * and Qt timers. Those timers can only fire if the helper runs the event loop while it waits.
 * Caught runs a lambda and returns the NumberedError it raised.
 */
#include "brindle/transport/WinsockConstants.h"

#include "platform/core/NumberedError.h"
#include "tests/brindle/codec/CodecTestSupport.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace brindle::WinsockConstants;
using codectest::Caught;

namespace {

// A connected, nonblocking stream pair: tests read from fds[0] and write to or close fds[1].
struct SocketPair {
    int fds[2] {-1, -1};
    SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds); }
    ~SocketPair()
    {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    void CloseWriter()
    {
        ::close(fds[1]);
        // Marking the writer -1 keeps the destructor from closing it a second time.
        fds[1] = -1;
    }
};

} // namespace

// Only exactly four dotted parts, each a decimal number from 0 to 255, pass; empty parts, letters,
// signs and a fifth part are rejected.
TEST(WinsockConstantsTest, IsIPAddressWantsFourNumbersUpTo255)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"192.168.0.1", true}, {"0.0.0.0", true},   {"255.255.255.255", true}, {"192.168.0", false},
        {"1.2.3.4.5", false},  {"256.1.1.1", false}, {"a.b.c.d", false},       {"1..2.3", false},
        {"", false},           {"1.2.3.-4", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsIPAddress(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(WinsockConstantsTest, DottedTextConvertsWithoutTheResolverAndBack)
{
    // Dotted text gives the same network-order value inet_addr produces, with no name lookup.
    EXPECT_EQ(ResolveHost(QStringLiteral("192.168.0.1")), ::inet_addr("192.168.0.1"));
    EXPECT_EQ(ResolveHost(QStringLiteral("10.0.0.255")), ::inet_addr("10.0.0.255"));
    EXPECT_EQ(GetAddrText(::inet_addr("172.16.5.4")), QStringLiteral("172.16.5.4"));
    // Address 0 gives empty text both as dotted text and as a host name.
    EXPECT_EQ(GetAddrText(0), QString());
    EXPECT_EQ(GetHostNameFromAddr(0), QString());
}

TEST(WinsockConstantsTest, UnknownHostRaisesHostNotFound)
{
    // The .invalid name is reserved and never resolves.
    const auto error = Caught([] { GetAddrFromHostName(QStringLiteral("no-such-host.invalid")); });
    // The resolver answers "no such name" or, without a name service, "try again".
    EXPECT_TRUE(error.Number() == ErrorNumberFromCode(11001) || error.Number() == ErrorNumberFromCode(11002))
        << error.Number();
    EXPECT_EQ(error.Source(), QStringLiteral("WinsockConstants"));
}

// EPIPE and ECONNRESET both map to 10054, so a failed write to a closed peer reads as a reset.
TEST(WinsockConstantsTest, SystemErrorsMapToWindowsSocketsCodes)
{
    const struct {
        int err;
        int32_t code;
    } cases[] = {
        {ECONNREFUSED, 10061}, {ETIMEDOUT, 10060}, {ECONNRESET, 10054},   {EPIPE, 10054},
        {EAGAIN, 10035},       {EINPROGRESS, 10036}, {EADDRINUSE, 10048}, {ENOTCONN, 10057},
        {ECONNABORTED, 10053}, {EHOSTUNREACH, 10065}, {ENETUNREACH, 10051},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeFromErrno(c.err), c.code) << c.err;
    EXPECT_EQ(CodeFromAddrInfo(EAI_NONAME), 11001);
    EXPECT_EQ(CodeFromAddrInfo(EAI_AGAIN), 11002);
    EXPECT_EQ(CodeFromAddrInfo(EAI_FAIL), 11003);
}

TEST(WinsockConstantsTest, RaisedNumbersAndTheirTexts)
{
    // The raised number carries the code in its low 16 bits: 10053 is 0x2745, giving 0x80072745,
    // and 10061 is 0x274D.
    EXPECT_EQ(ErrorNumberFromCode(10053), int32_t(0x80072745u));
    EXPECT_EQ(ErrorNumberFromCode(10061), int32_t(0x8007274Du));

    // A raised number is taken back to its code: the text of 0x80072745 is that of 10053.
    const QString aborted = GetErrorText(10053);
    EXPECT_FALSE(aborted.isEmpty());
    EXPECT_EQ(GetErrorText(int32_t(0x80072745u)), aborted);
    // A code with no known text gives an empty string.
    EXPECT_EQ(GetErrorText(12345), QString());

    // With no extra text, the description is just the code's own text.
    const auto bare = Caught([] { RaiseApiError(10061, QStringLiteral("Winsock"), {}); });
    EXPECT_EQ(bare.Number(), ErrorNumberFromCode(10061));
    EXPECT_EQ(bare.Description(), GetErrorText(10061));
    EXPECT_EQ(bare.Source(), QStringLiteral("Winsock"));

    // Extra text has its surrounding spaces trimmed and is followed by CRLF and the code's text;
    // an empty source becomes "Brindle".
    const auto withText = Caught([] { RaiseApiError(10061, {}, QStringLiteral("  ソケットを作成できませんでした。 ")); });
    EXPECT_EQ(withText.Description(), QStringLiteral("ソケットを作成できませんでした。\r\n") + GetErrorText(10061));
    EXPECT_EQ(withText.Source(), QStringLiteral("Brindle"));

    // RaiseWinsockError always names WinsockConstants as its source.
    const auto winsock = Caught([] { RaiseWinsockError(10054, QStringLiteral("受信データを読み込み出来ませんでした。")); });
    EXPECT_EQ(winsock.Number(), ErrorNumberFromCode(10054));
    EXPECT_EQ(winsock.Source(), QStringLiteral("WinsockConstants"));
}

TEST(WinsockConstantsTest, SmallConversions)
{
    // Tick counts wrap: from 0xFFFFFFF0 to 0x10 is 0x20, that is 32, and going backwards gives a
    // negative result, 10 to 5 being -5.
    EXPECT_EQ(TickDifference(0xFFFFFFF0u, 0x10u), 32);
    EXPECT_EQ(TickDifference(10, 5), -5);
    // Both halves are sign-extended: 0xFFFE gives -2 and 0xFFFF gives -1.
    EXPECT_EQ(HiWord(int32_t(0xFFFE0001u)), -2);
    EXPECT_EQ(LoWord(int32_t(0x0001FFFFu)), -1);
    // The first argument is the high byte: 0x80 and 0x01 form 0x8001, which is -32767 as int16.
    EXPECT_EQ(MakeWord(0x80, 0x01), int16_t(-32767));
    EXPECT_EQ(LoByte(0x1234), 0x34);
    EXPECT_TRUE(IsInvalidHandle(0));
    EXPECT_TRUE(IsInvalidHandle(-1));
    EXPECT_TRUE(IsValidHandle(5));
    // Text is cut at the first NUL; text without one is unchanged.
    EXPECT_EQ(TrimAtNull(QString::fromLatin1("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(TrimAtNull(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(WinsockConstantsTest, WaitEndsOnReadinessTimeOutOrCancel)
{
    SocketPair pair;
    bool cancel = true;
    QElapsedTimer clock;
    clock.start();
    // A cancel flag already set ends the wait at once with 0, well before the 5000 ms limit.
    EXPECT_EQ(WaitOnSocket(pair.fds[0], POLLIN, 5000, &cancel), 0);
    EXPECT_LT(clock.elapsed(), 100);

    cancel = false;
    clock.restart();
    // With nothing to read and no cancel, the wait lasts about the full 60 ms and returns 0; the
    // 55 ms lower bound allows for timer granularity.
    EXPECT_EQ(WaitOnSocket(pair.fds[0], POLLIN, 60, &cancel), 0);
    EXPECT_GE(clock.elapsed(), 55);

    ASSERT_EQ(::write(pair.fds[1], "x", 1), 1);
    // One readable byte makes the wait return 1.
    EXPECT_EQ(WaitOnSocket(pair.fds[0], POLLIN, 5000, &cancel), 1);

    clock.restart();
    // A zero wait with a null cancel pointer returns at once.
    WaitMilliseconds(0, nullptr);
    EXPECT_LT(clock.elapsed(), 20);
}

TEST(WinsockConstantsTest, WaitRunsTheEventLoopSoAHandlerCanCancelIt)
{
    SocketPair pair;
    bool cancel = false;
    // This timer can only fire if the wait runs the event loop, so ending within a second proves
    // that it does.
    QTimer::singleShot(30, [&cancel] { cancel = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WaitOnSocket(pair.fds[0], POLLIN, 5000, &cancel), 0);
    EXPECT_LT(clock.elapsed(), 1000);

    cancel = false;
    QTimer::singleShot(30, [&cancel] { cancel = true; });
    clock.restart();
    WaitMilliseconds(5000, &cancel);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(WinsockConstantsTest, ReceiveCompletesWithBytesThatArriveDuringTheWait)
{
    SocketPair pair;
    ASSERT_EQ(::write(pair.fds[1], "abc", 3), 3);
    // The last two bytes are written by a timer, so the 5-byte receive only completes if it keeps
    // waiting and lets the event loop run.
    QTimer::singleShot(20, [&pair] { (void)::write(pair.fds[1], "de", 2); });
    char buffer[5] = {};
    ReceiveBytes(pair.fds[0], buffer, 5, false, nullptr);
    EXPECT_EQ(QByteArray(buffer, 5), QByteArray("abcde"));
}

TEST(WinsockConstantsTest, PeekLeavesTheBytesWaiting)
{
    SocketPair pair;
    ASSERT_EQ(::write(pair.fds[1], "abcd", 4), 4);
    char peeked[4] = {};
    // A peek copies the bytes without taking them, so the following real receive gets the same
    // four.
    ReceiveBytes(pair.fds[0], peeked, 4, true, nullptr);
    char taken[4] = {};
    ReceiveBytes(pair.fds[0], taken, 4, false, nullptr);
    EXPECT_EQ(QByteArray(peeked, 4), QByteArray("abcd"));
    EXPECT_EQ(QByteArray(taken, 4), QByteArray("abcd"));
}

TEST(WinsockConstantsTest, PeerCloseDuringAReceiveRaisesResetInsteadOfLooping)
{
    SocketPair pair;
    ASSERT_EQ(::write(pair.fds[1], "ab", 2), 2);
    // Two of the five wanted bytes are waiting and then the writer closes, so the receive sees end
    // of stream partway through.
    pair.CloseWriter();
    char buffer[5] = {};
    QElapsedTimer clock;
    clock.start();
    const auto error = Caught([&] { ReceiveBytes(pair.fds[0], buffer, 5, false, nullptr); });
    EXPECT_LT(clock.elapsed(), 1000);
    // The end of stream is raised as 10054, and the description starts with the receive text
    // followed by CRLF.
    EXPECT_EQ(error.Number(), ErrorNumberFromCode(10054));
    EXPECT_TRUE(error.Description().startsWith(QStringLiteral("受信データを読み込み出来ませんでした。\r\n")))
        << error.Description().toStdString();
}

TEST(WinsockConstantsTest, CancelDuringAReceiveRaisesOperationCancelled)
{
    SocketPair pair;
    bool cancel = false;
    // Nothing is ever written, so only the cancel set by the timer can end this receive; it is
    // raised as 10004.
    QTimer::singleShot(20, [&cancel] { cancel = true; });
    char buffer[1] = {};
    const auto error = Caught([&] { ReceiveBytes(pair.fds[0], buffer, 1, false, &cancel); });
    EXPECT_EQ(error.Number(), ErrorNumberFromCode(10004));
    EXPECT_TRUE(error.Description().startsWith(QStringLiteral("受信データを読み込み出来ませんでした。")));
}
