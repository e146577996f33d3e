/*
 * Turns POSIX errno values and getaddrinfo results into the library's numeric error codes, looks
 * up their stored texts, and throws them as platform::NumberedError with a combined description.
 * It also provides a millisecond tick that keeps counting through suspends, and waits that poll a
 * descriptor in 20 ms slices while running the Qt event loop between polls. A receive built on
 * those waits reads an exact byte count from a non-blocking socket. Parsing of dotted IPv4 text
 * and name resolution complete the set. Waits and receives run pending events, so handlers can run
 * inside them; they read the cancel flag through its pointer on every pass.
 */
#include "brindle/transport/WinsockConstants.h"

#include "platform/core/NumberedError.h"

#include <QCoreApplication>
#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <iterator>

namespace brindle::WinsockConstants {

namespace {

// One code with its stored UTF-8 text; kTexts must stay in ascending code order for TextOfCode's
// lower_bound.
struct CodeText {
    int32_t code;
    const char* text;
};

// Sorted by code for a binary search.
constexpr CodeText kTexts[] = {
    {8, "このコマンドを実行するのに十分な記憶域がありません。"},
    {10004, "ブロッキング操作が中断されました。"},
    {10009, "ファイル ハンドルが無効です。"},
    {10013, "アクセス許可で禁じられた方法でソケットにアクセスしようとしました。"},
    {10014, "ポインター引数が無効なアドレスを指しています。"},
    {10022, "無効な引数が指定されました。"},
    {10024, "開いているソケットが多すぎます。"},
    {10035, "ブロック不可のソケット操作をすぐに完了できませんでした。"},
    {10036, "ブロッキング操作は現在実行中です。"},
    {10037, "既に実行中の操作があるブロック不可のソケットで操作が試行されました。"},
    {10038, "ソケット以外のものに対して操作が試行されました。"},
    {10039, "ソケットの操作で必要なアドレスが省略されました。"},
    {10040, "データグラムが大きすぎるため、送信できませんでした。"},
    {10041, "ソケットの種類をサポートしないプロトコルが指定されました。"},
    {10042, "不明、無効、またはサポートされていないオプションまたはレベルが指定されました。"},
    {10043, "要求されたプロトコルは構成されていないか、または実装されていません。"},
    {10044, "指定されたソケットの種類はサポートされていません。"},
    {10045, "参照されたオブジェクトの種類は、要求された操作をサポートしていません。"},
    {10046, "プロトコル ファミリはサポートされていません。"},
    {10047, "要求されたプロトコルと互換性のないアドレスが使われました。"},
    {10048, "ソケット アドレスは既に使用されています。"},
    {10049, "要求したアドレスはこのコンテキスト内では無効です。"},
    {10050, "ネットワークがダウンしています。"},
    {10051, "到達できないネットワークに対してソケット操作を実行しようとしました。"},
    {10052, "操作の実行中に障害が検出されたため、接続が切断されました。"},
    {10053, "確立された接続がホストのソフトウェアによって中止されました。"},
    {10054, "既存の接続はリモート ホストに強制的に切断されました。"},
    {10055, "バッファー領域が不足しているか、キューがいっぱいなため、ソケット操作を実行できませんでした。"},
    {10056, "既に接続されているソケットに接続要求が行われました。"},
    {10057, "ソケットが接続されていないため、送受信できませんでした。"},
    {10058, "ソケットがシャットダウンされているため、送受信できませんでした。"},
    {10060, "接続済みの呼び出し先が一定の時間を過ぎても正しく応答しなかったため、接続できませんでした。"},
    {10061, "対象のコンピューターによって拒否されたため、接続できませんでした。"},
    {10064, "接続先のホストがダウンしているため、ソケット操作を実行できませんでした。"},
    {10065, "到達できないホストに対してソケット操作を実行しようとしました。"},
    {10093, "ソケットの初期化が済んでいません。"},
    {11001, "そのようなホストは不明です。"},
    {11002, "ホスト名を一時的に解決できませんでした。しばらくしてから再試行してください。"},
    {11003, "回復不可能なエラーが名前の解決中に発生しました。"},
    {11004, "要求された名前は有効ですが、要求された種類のデータは見つかりませんでした。"},
};

// Returns an empty string for any code missing from kTexts, so callers get no system text rather
// than a failure.
QString TextOfCode(int32_t code)
{
    auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), code,
                               [](const CodeText& entry, int32_t c) { return entry.code < c; });
    if (it == std::end(kTexts) || it->code != code)
        return {};
    return QString::fromUtf8(it->text);
}

const QString kCrLf = QStringLiteral("\r\n");

// Only a final '。', '.', '?' or '!' counts; an empty text never ends a sentence.
bool EndsSentence(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    return last == u'。' || last == u'.' || last == u'?' || last == u'!';
}

} // namespace

// 0 stays 0 so callers can tell "no error"; any errno not listed falls back to 10022, the same
// code as EINVAL.
int32_t CodeFromErrno(int err)
{
    switch (err) {
    case 0: return 0;
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES: case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: case ENFILE: return 10024;
    case EAGAIN: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET: case EPIPE: return 10054;
    case ENOBUFS: case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    default: return 10022;
    }
}

// EAI_SYSTEM defers to errno, so it must be read before anything else can change errno; unknown
// results become 11003.
int32_t CodeFromAddrInfo(int result)
{
    switch (result) {
    case 0: return 0;
    case EAI_NONAME: return 11001;
    case EAI_AGAIN: return 11002;
    case EAI_FAIL: return 11003;
#ifdef EAI_NODATA
    case EAI_NODATA: return 11004;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return 11004;
#endif
    case EAI_MEMORY: return 10055;
    case EAI_SYSTEM: return CodeFromErrno(errno);
    default: return 11003;
    }
}

int32_t LastCode()
{
    return CodeFromErrno(errno);
}

// A code of 0 means "take it from errno". The caller's text is trimmed and cut at its first NUL
// unless it already ends a sentence. It is then joined to the system text by the separator, or the
// system text is used alone when the caller's text is empty. An empty source becomes "Brindle".
void RaiseApiError(int32_t code, const QString& source, const QString& text, const QString& separator)
{
    if (code == 0)
        code = LastCode();
    QString own = text.trimmed();
    if (!EndsSentence(own))
        own = TrimAtNull(own);
    const QString system = GetErrorText(code, separator);
    QString description = own.isEmpty() ? system : own + separator + system;
    throw platform::NumberedError(ErrorNumberFromCode(code), std::move(description),
                                  source.isEmpty() ? QStringLiteral("Brindle") : source);
}

// Always joins the two texts with CR LF.
void RaiseWinsockError(int32_t code, const QString& text)
{
    RaiseApiError(code == 0 ? LastCode() : code, QStringLiteral("WinsockConstants"), text, kCrLf);
}

// errno is saved and restored so a later LastCode still sees the original failure. A code without
// bit 0x8000 keeps only its low 16 bits, e.g. 0x12710 becomes 0x2710 = 10000. A separator other
// than CR LF replaces each CR LF pair with its first character.
QString GetErrorText(int32_t code, const QString& separator)
{
    const int saved = errno;
    if (code == 0)
        code = LastCode();
    else if ((code & 0x8000) == 0)
        code &= 0xFFFF;
    QString text = TextOfCode(code);
    if (separator != kCrLf && !separator.isEmpty())
        text.replace(kCrLf, separator.left(1));
    if (text.endsWith(kCrLf))
        text.chop(2);
    if (!EndsSentence(text))
        text = TrimAtNull(text);
    errno = saved;
    return text;
}

// Counts on through suspends, like the system tick counter whose numbers appear in log and frame file names.
uint32_t TickCount()
{
    // CLOCK_BOOTTIME keeps advancing while the machine sleeps; the 32-bit result wraps about every
    // 49.7 days.
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

// The unsigned subtraction cast to signed survives the wrap: first 0xFFFFFFF0 and second 0x10 give
// 32.
int32_t TickDifference(uint32_t first, uint32_t second)
{
    return int32_t(second - first);
}

// Returns 1 when the descriptor is ready, and 0 when the cancel flag is up or the time has run
// out. A timeoutMs of 0 or less waits with no limit. A poll failure other than EINTR raises. With
// fd below 0 no descriptor is polled, so each pass just sleeps a slice.
int WaitOnSocket(int fd, short events, int32_t timeoutMs, const bool* cancelFlag)
{
    // Short polls between event-loop passes keep the thread responsive without a second notifier on the fd.
    constexpr int32_t kSlice = 20;
    const bool limited = timeoutMs > 0;
    const uint32_t deadline = TickCount() + uint32_t(timeoutMs);
    pollfd entry {fd, events, 0};
    for (;;) {
        if (cancelFlag && *cancelFlag)
            return 0;
        int32_t slice = kSlice;
        if (limited) {
            // Slices shrink to what is left, so a 45 ms limit polls 20, 20, then 5 ms.
            const int32_t remaining = TickDifference(TickCount(), deadline);
            if (remaining <= 0)
                return 0;
            slice = std::min(remaining, kSlice);
        }
        const int ready = poll(&entry, fd < 0 ? 0 : 1, slice);
        if (ready > 0)
            return 1;
        if (ready < 0 && errno != EINTR)
            RaiseApiError(0, {}, QStringLiteral("Wait event(s) failed."));
        // Runs queued events after every slice that did not end the wait, so handlers can run here
        // and may raise the cancel flag.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// A pure delay that still runs the event loop and ends early on cancel.
void WaitMilliseconds(int32_t milliseconds, const bool* cancelFlag)
{
    if (milliseconds <= 0)
        return;
    WaitOnSocket(-1, 0, milliseconds, cancelFlag);
}

// Fills exactly length bytes or raises, with 10054 when the peer has closed, 10004 on cancel and
// 10060 when WaitTimeoutMs passes with nothing readable.
void ReceiveBytes(int fd, char* data, int32_t length, bool peek, const bool* cancelFlag)
{
    const QString failure = QStringLiteral("受信データを読み込み出来ませんでした。");
    const int flags = peek ? MSG_PEEK : 0;
    int32_t done = 0;
    uint32_t shortPeekDeadline = 0;
    bool shortPeek = false;
    while (done < length) {
        if (cancelFlag && *cancelFlag)
            RaiseWinsockError(10004, failure);
        // A peek always reads from the start of what is waiting.
        const int32_t offset = peek ? 0 : done;
        const ssize_t n = recv(fd, data + offset, size_t(length - offset), flags);
        if (n == 0)
            RaiseWinsockError(10054, failure);
        if (n > 0) {
            // For a peek, done is what is now waiting from the start, since each peeked recv
            // restarts at offset 0.
            done = offset + int32_t(n);
            if (done >= length || !peek)
                continue;
            // Peeked bytes keep the descriptor readable, so wait for the rest by time.
            if (!shortPeek) {
                shortPeek = true;
                // The deadline is set once, at the first short peek, so the whole partial-peek
                // wait is limited to WaitTimeoutMs in steps of at most 10 ms.
                shortPeekDeadline = TickCount() + uint32_t(WaitTimeoutMs);
            }
            const int32_t left = TickDifference(TickCount(), shortPeekDeadline);
            if (left <= 0)
                RaiseWinsockError(10060, failure);
            WaitMilliseconds(std::min<int32_t>(left, 10), cancelFlag);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            RaiseWinsockError(LastCode(), failure);
        if (WaitOnSocket(fd, POLLIN, WaitTimeoutMs, cancelFlag) < 1)
            RaiseWinsockError(cancelFlag && *cancelFlag ? 10004 : 10060, failure);
    }
}

bool IsIPAddress(const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

uint32_t ResolveHost(const QString& text)
{
    if (!IsIPAddress(text))
        return GetAddrFromHostName(text);
    uint32_t host = 0;
    for (const QString& part : text.split(u'.'))
        host = host << 8 | uint32_t(part.toUInt());
    return htonl(host);
}

// Only IPv4 stream results are requested and only the first is used. A result with too short an
// address gives 0 instead of raising.
uint32_t GetAddrFromHostName(const QString& name)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(name.toLocal8Bit().constData(), nullptr, &hints, &found);
    if (result != 0 || !found)
        RaiseWinsockError(result != 0 ? CodeFromAddrInfo(result) : 11004);
    uint32_t address = 0;
    if (found->ai_addrlen >= sizeof(sockaddr_in))
        address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

// NI_NAMEREQD makes an address with no name raise rather than return its numeric form; address 0
// returns an empty string.
QString GetHostNameFromAddr(uint32_t address)
{
    if (address == 0)
        return {};
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = address;
    char host[NI_MAXHOST] = {};
    const int result = getnameinfo(reinterpret_cast<const sockaddr*>(&peer), sizeof(peer), host, sizeof(host),
                                   nullptr, 0, NI_NAMEREQD);
    if (result != 0)
        RaiseWinsockError(CodeFromAddrInfo(result));
    return QString::fromLocal8Bit(host);
}

QString GetAddrText(uint32_t address)
{
    if (address == 0)
        return {};
    in_addr in {};
    in.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof(text));
    return QString::fromLatin1(text);
}

// Returns the text up to its first NUL, or the whole text when it has none.
QString TrimAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace brindle::WinsockConstants
