// Writes the seed corpus of every fuzz target from real material: the body of every message class, the sample
// information server's replies to each request it answers (built from its fixture files), those replies framed
// and enciphered as they travel, what the server's families send to a subscriber of the fixtures' first
// product, and settings files. Each seed is named after the SHA-1 of its bytes, so a run over the same
// sources writes the same files (the daily bars' dates follow the day of the run).
// Usage: make_fuzz_seeds <corpus folder> <settings file>...
#include "fuzz/PushRecords.h"

#include "brindle/contract/FastDataCrypter.h"
#include "brindle/contract/StandardData.h"
#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/foundation/IniDocument.h"
#include "platform/core/Cp932Codec.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetCandlePre.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "tools/infoserver/CandleService.h"
#include "tools/infoserver/CircuitBreakerService.h"
#include "tools/infoserver/ConnectionService.h"
#include "tools/infoserver/DailyBarService.h"
#include "tools/infoserver/FxCandleService.h"
#include "tools/infoserver/IntradayService.h"
#include "tools/infoserver/OrderBookService.h"
#include "tools/infoserver/PriceBoardService.h"
#include "tools/infoserver/PriceModel.h"
#include "tools/infoserver/InfoSession.h"
#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/MasterService.h"
#include "tools/infoserver/RequestTable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <memory>

namespace {

// The fuzz target's own key (fuzz/FrameCutterFuzz.cpp): its streams are enciphered with it.
const QByteArray FrameKey("fuzzing-key-24-bytes....", 24);
// libFuzzer takes its longest input from the longest seed: past its default of 4 KiB the runs only slow
// down, so the largest replies and streams are cut to it.
constexpr qsizetype MaxSeed = 4096;

class Seeds {
public:
    explicit Seeds(const QString& folder) : folder_(folder) {}

    void Add(QByteArray bytes)
    {
        bytes.truncate(MaxSeed);
        QDir().mkpath(folder_);
        const QByteArray name = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        QFile file(folder_ + u'/' + QString::fromLatin1(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }

private:
    QString folder_;
};

// Collects what the server sends instead of sending it.
class Collector : public larkspan::InfoSession {
public:
    void Send(const std::shared_ptr<brindle::StandardData>& message) override
    {
        message->Build();
        sent.append(message->GetSource());
    }
    void CloseAfter(int) override {}
    void SendAfter(int, std::shared_ptr<brindle::StandardData>) override {}

    QList<QByteArray> sent;
};

// Every message class's empty body, then the server's reply to each request it answers.
QList<QByteArray> Bodies()
{
    auto fixtures = std::make_shared<larkspan::MasterFixtures>();
    if (!fixtures->Load(QStringLiteral(INFOSERVER_FIXTURES_DIR))) {
        std::fprintf(stderr, "%s\n", qPrintable(fixtures->Error()));
        std::exit(1);
    }
    larkspan::RequestTable table;
    larkspan::ConnectionService::Register(table, {});
    larkspan::MasterService::Register(table, fixtures);

    QList<QByteArray> bodies;
    Collector replies;
    for (const larkspan::MessageCatalogue::Entry& entry : larkspan::MessageCatalogue::Entries()) {
        const std::shared_ptr<brindle::StandardData> message = entry.create();
        message->Build();
        bodies.append(message->GetSource());
        if (table.Contains(entry.dataType))
            table.Handle(entry.dataType, *message, replies);
    }
    for (const QByteArray& reply : std::as_const(replies.sent))
        bodies.append(reply.left(MaxSeed));
    return bodies;
}

// Input: two bytes choosing the catalogue entry, then the body after its DataType.
void ParserSeeds(Seeds seeds, const QList<QByteArray>& bodies)
{
    const auto entries = larkspan::MessageCatalogue::Entries();
    for (const QByteArray& body : bodies) {
        const int32_t type = qFromLittleEndian<qint32>(body.constData());
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].dataType != type)
                continue;
            QByteArray seed(2, '\0');
            qToLittleEndian<quint16>(quint16(i), seed.data());
            seeds.Add(seed + body.mid(4));
        }
    }
}

// Input: the number of reads, the reads, then the body. The plans read a DataType first, as every body has.
void ByteArraySeeds(Seeds seeds, const QList<QByteArray>& bodies)
{
    const QByteArray plans[] = {
        QByteArray("\x03\x0e", 2),              // DataType, a reply object
        QByteArray("\x03\x05\x0b\x0d", 4),      // DataType, a string, a string array, a record array
        QByteArray("\x03\x06\x09\x08\x0a\x07", 6),
        QByteArray("\x10\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 17),
    };
    for (const QByteArray& body : bodies) {
        for (const QByteArray& plan : plans)
            seeds.Add(char(plan.size()) + plan + body);
    }
}

QByteArray Frame(const QByteArray& body)
{
    brindle::FastDataCrypter crypter;
    crypter.SetCryptKey(FrameKey);
    QByteArray enciphered = body;
    crypter.Encrypt(enciphered);
    QByteArray frame(4, '\0');
    qToLittleEndian<qint32>(qint32(body.size()), frame.data());
    return frame + enciphered;
}

// Input: flags (bit 0: connection log), eight read sizes less one, then the stream.
void FrameSeeds(Seeds seeds, const QList<QByteArray>& bodies)
{
    const QByteArray reads[] = {
        QByteArray(8, '\xff'),
        QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07", 8),
        QByteArray("\x03\xfa\x11\x63\x00\xff\x40\x80", 8),
    };
    QByteArray all;
    for (const QByteArray& body : bodies) {
        const QByteArray frame = Frame(body);
        seeds.Add('\0' + reads[0] + frame);
        if (all.size() + frame.size() <= MaxSeed)
            all += frame;
    }
    QByteArray refused(4, '\0');
    qToLittleEndian<qint32>(0x7777, refused.data());
    const QByteArray empty(4, '\0');
    const QByteArray badLength("\xff\xff\xff\x7f", 4);
    const QByteArray streams[] = {all, Frame(refused) + empty + all.left(600), all.left(300) + badLength};
    for (const QByteArray& stream : streams) {
        for (const QByteArray& sizes : reads) {
            seeds.Add('\0' + sizes + stream);
            seeds.Add('\1' + sizes + stream);
        }
    }
}

// The given settings files as they are, and the client's settings as its store writes them.
void SettingsSeeds(Seeds seeds, const QStringList& files)
{
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            std::exit(1);
        }
        seeds.Add(file.readAll());
    }
    larkspan::IniDocument document;
    document.SetEntry(u"MainWindow", QStringLiteral("HostAddress"), QStringLiteral("127.0.0.1"));
    document.SetEntry(u"MainWindow", QStringLiteral("HostPort"), QStringLiteral("20001"));
    document.SetEntry(u"MainWindow", QStringLiteral("CryptKey"),
                      QStringLiteral("4c61726b7370616e2044656d6f204b657920323032362121"));
    document.SetEntry(u"MainWindow", QStringLiteral("Left"), QStringLiteral("1200"));
    document.SetEntry(u"MainWindow", QStringLiteral("Width"), QStringLiteral("2147483647"));
    document.SetEntry(u"ShowDailys", QStringLiteral("1"), QStringLiteral("01,1,11"));
    document.SetEntry(u"ShowDailys", QStringLiteral("2"), QStringLiteral("金 限月間"));
    seeds.Add(document.Bytes());
    seeds.Add(document.Bytes().replace("\r\n", "\n"));
}

// Update lists as a launcher stages them: every command once, with quoted command lines, numbers and Japanese
// texts; CP932 with CR LF, and once more with bare LF.
void TidewellListSeeds(Seeds seeds)
{
    const QStringList lists{
        QStringLiteral("rem\tUpdate to 1.1\nsetcaption\t更新中\nmove\tLarkspan_\tLarkspan_\tTrue\n"
                       "copy\treadme.txt\tdoc\\readme.txt\nremove\told.dll\n"),
        QStringLiteral("insertini\tLarkspan_.exe.dat\tMainWindow\tTheme\tclassic\n"
                       "updateini\tLarkspan_.exe.dat\tMainWindow\tTheme\tmodern\n"
                       "updateiniif\tLarkspan_.exe.dat\tMainWindow\tVersion\t1.0\t1.1\n"
                       "deleteini\tLarkspan_.exe.dat\tMainWindow\tTheme\n"
                       "deleteini\tLarkspan_.exe.dat\t\t\t\n"),
        QStringLiteral("shell\t\"C:\\Program Files\\a b\\x.exe\" /s \"q\\\"uote\"\tHide\n"
                       "shellwait\tsh -c \"exit 3\"\tNormal\nregsvrexe\tLarkspan_\nunregsvrexe\tLarkspan_\n"
                       "regsvrdll\tbrindle.dll\nunregsvrdll\tbrindle.dll\n"),
        QStringLiteral("sendmessage\tQWidget\tMirelon Pro\t16\nwaitexit\tQWidget\tMirelon Pro\t3\n"
                       "sleep\t1000\nsleep\t&H7FFFFFFF\nshowmessage\t終了しました。\niferrormsg\tエラー\n"
                       "iferrorexit\nlockbutton\nunlockbutton\n"),
    };
    for (const QString& list : lists) {
        QByteArray bytes = platform::Cp932Codec::Encode(list);
        seeds.Add(bytes);
        seeds.Add(bytes.replace("\n", "\r\n"));
    }
    seeds.Add(platform::Cp932Codec::Encode(u"renew.dat,NOLOG,/home/user/settings,/tmp/cancelled"));
}

// Collects what the server sends to one subscriber; its feeds hang on it as on a connection.
class Subscriber : public QObject, public larkspan::InfoSession {
public:
    void Send(const std::shared_ptr<brindle::StandardData>& message) override
    {
        message->Build();
        sent.append(message->GetSource());
    }
    void CloseAfter(int) override {}
    void SendAfter(int, std::shared_ptr<brindle::StandardData>) override {}

    QList<QByteArray> sent;
};

// A request for the fuzz targets' key, with the chart lengths the targets' windows ask for.
template <typename Request>
std::shared_ptr<brindle::StandardData> Ask()
{
    auto request = std::make_shared<Request>();
    pushrecords::SetKey(*request, pushrecords::TheKey());
    if constexpr (requires { request->SetNissuu(uint8_t()); })
        request->SetNissuu(uint8_t(pushrecords::IntradayDays));
    if constexpr (std::is_same_v<Request, larkspan::GetCandle> || std::is_same_v<Request, larkspan::GetCandlePre>
                  || std::is_same_v<Request, larkspan::GetFxCandle>) {
        request->SetUnit(pushrecords::CandleUnit);
        request->SetRange(uint8_t(pushrecords::CandleRange));
    } else if constexpr (requires { request->SetRange(uint8_t()); }) {
        request->SetUnit(1);
        request->SetRange(uint8_t(pushrecords::DailyBarRange));
    }
    return request;
}

// Everything the server's families send to one subscriber of every family for the key within a second and a
// half at high rates, in order; of each class only the first few, so that the set does not hang on timing.
QList<QByteArray> Pushes(const std::shared_ptr<const larkspan::MasterFixtures>& fixtures)
{
    using namespace larkspan;
    RequestTable table;
    MasterService::Register(table, fixtures);
    const auto prices = std::make_shared<const PriceModel>(fixtures);
    PriceBoardService::Register(table, {50, 0}, prices);
    OrderBookService books({50}, fixtures, prices);
    books.Register(table);
    CircuitBreakerService::Register(table, fixtures, {0.05, 0});
    CandleService candles({20}, prices);
    candles.Register(table);
    IntradayService intraday({20}, prices);
    intraday.Register(table);
    DailyBarService dailyBars({20}, prices);
    dailyBars.Register(table);
    FxCandleService fxCandles(20, prices);
    fxCandles.Register(table);

    Subscriber subscriber;
    const auto ask = [&]<typename Request>() {
        table.Handle(Request::kDataType, *Ask<Request>(), subscriber);
    };
    ask.operator()<GetNedan>();
    ask.operator()<GetFxNedan>();
    ask.operator()<GetIta>();
    ask.operator()<GetItaNehaba>();
    ask.operator()<GetItaSCO>();
    ask.operator()<GetCandlePre>();
    ask.operator()<GetCandle>();
    ask.operator()<GetFxCandle>();
    ask.operator()<GetDaily>();
    ask.operator()<GetFxDaily>();
    ask.operator()<GetInheritance>();
    ask.operator()<GetFxInheritance>();
    ask.operator()<GetOneDay>();
    ask.operator()<GetFxOneDay>();
    ask.operator()<GetCircuitBreaker>();
    ask.operator()<GetCircuitBreakerShnMaster>();
    ask.operator()<RegetNedanShnMaster>();
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();

    QList<QByteArray> kept;
    QHash<int32_t, int> count;
    for (const QByteArray& body : std::as_const(subscriber.sent)) {
        if (++count[qFromLittleEndian<qint32>(body.constData())] <= 6)
            kept.append(body);
    }
    return kept;
}

// Input: records (fuzz/PushRecords.h). Each message of the family alone, the family's messages in order as
// long as they fit in one seed, and the host's lists of the books among them.
void FamilySeeds(Seeds seeds, std::span<const int32_t> types, const QList<QByteArray>& bodies,
                 const QList<QByteArray>& extra = {})
{
    QByteArray run;
    for (const QByteArray& body : bodies) {
        const QByteArray record = pushrecords::Write(types, body);
        if (record.isEmpty())
            continue;
        seeds.Add(record);
        if (run.size() + record.size() > MaxSeed) {
            seeds.Add(run);
            run.clear();
        }
        run += record;
    }
    for (const QByteArray& record : extra) {
        seeds.Add(record);
        run += record;
    }
    if (!run.isEmpty())
        seeds.Add(run);
}

// The host's open-order lists of a book as records of the given pseudo class.
QList<QByteArray> HostLists(int32_t type)
{
    const QByteArray lists[] = {
        QByteArray("1250:1:0,1251:0:2,1249:3:3,"),
        QByteArray("1250:1:0,1250:2:1,0.5:1:1,bad,1300::4"),
        QByteArray("9223372036854775807:1:1,-1:9223372036854775807:0"),
    };
    QList<QByteArray> records;
    for (const QByteArray& list : lists) {
        QByteArray body(4, '\0');
        qToLittleEndian<qint32>(type, body.data());
        records.append(pushrecords::Write(pushrecords::OrderBooks, body + list));
    }
    return records;
}

// Open-order lists with the bounds and the price a ladder asks about (fuzz/UncontractListFuzz.cpp).
void UncontractSeeds(Seeds seeds)
{
    seeds.Add("1240\n1260\n1250\n1250:1:0,1251:0:2,1230:3:3,1270:1:1,");
    seeds.Add("0.4\n0.6\n0.5\n.5:1:0,0.5:2:0,0.7:1:1,0.3:0:4,x:1:1");
    seeds.Add("100\n200\n150\n150:1:2,150:3:4,50:1:,250::7,:::");
}

// Reopen lists and favourites as the client writes them (fuzz/SavedListsFuzz.cpp).
void SavedListSeeds(Seeds seeds)
{
    seeds.Add("01:1:11:202612,01:1:12:202702,01:1:11:202612,");
    seeds.Add(",01:1:11,,01:1:11:1:202612202702,01:1:13");
    seeds.Add(platform::Cp932Codec::Encode(u"01,1,11,202612,金,10\n01,1,12,202702,白金, ミニ,12\n01,1,13,202612,銀\n"
                                           u"01,1,11,202612,金,10\n壊れた"));
}

// Host calls with their text arguments (fuzz/FacadeArgumentsFuzz.cpp): a method's index in the interface table,
// then each text as a count of UTF-16 units and the units.
void FacadeArgumentSeeds(Seeds seeds)
{
    using namespace Qt::Literals::StringLiterals;
    const auto call = [](const char16_t* method, const QStringList& texts) {
        const QList<platform::AutomationMember>& methods = larkspan::FacadeDispatchTable::Methods();
        qsizetype index = 0;
        while (methods[index].Name != QStringView(method))
            ++index;
        QByteArray bytes(1, char(index));
        for (const QString& text : texts) {
            bytes.append(char(text.size()));
            for (const QChar c : text)
                bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        }
        return bytes;
    };
    seeds.Add(call(u"LoadItaWindow", {u"01"_s, u"1"_s, u"11"_s, u"202612"_s, u"金"_s}));
    seeds.Add(call(u"LoadItaWindow", {u"01"_s, u"1"_s, u"11"_s, u"202612\r\n"_s, u"金"_s}));
    seeds.Add(call(u"LoadItaSCOWindow", {u"02"_s, u"1"_s, u"N225"_s, u"1"_s, u"202612202703"_s, u"日経SP"_s}));
    seeds.Add(call(u"SetUncontractListForIta", {u"01"_s, u"1"_s, u"1,1"_s, u"202612"_s, u"980:1:0,"_s}));
    seeds.Add(call(u"LoadMain", {u"CUST01"_s, u"PASS:0001"_s}));
    seeds.Add(call(u"OrderSashineSCO", {u"01"_s, u" 1"_s, u"11"_s, u"1"_s, u"202612"_s, u"1"_s, u"980"_s, u"1"_s}));
    seeds.Add(call(u"LoadNedanWindow", {u"01"_s, u"1"_s, u"11"_s, u"2027.02"_s, u"a\r\nb"_s}));
    seeds.Add(call(u"UNItaNehabaDataForIta", {u"01"_s, u"1"_s, u"11"_s, u"2026\t12"_s}));
    seeds.Add(call(u"OrderNariyuki", {u"01"_s, u"1"_s, u"1\r\n1"_s, u"202612"_s, u"1"_s, u"0"_s}));
}

// Mailbox states (fuzz/DdeMailboxFuzz.cpp): served and poked at once, after one full round, never emptied.
void MailboxSeeds(Seeds seeds)
{
    seeds.Add(QByteArray("\x03\x00", 2));
    seeds.Add(QByteArray("\x03\x01" "01:1:11:202612:1:1250\0", 24));
    seeds.Add(QByteArray("\x05\x02" "01:1:11:202612:2", 18));
}

// Replies of a report server (fuzz/RaventryReplyFuzz.cpp).
void ReplySeeds(Seeds seeds)
{
    seeds.Add("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 2\r\n\r\nOK");
    seeds.Add("HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\n\r\nfailed");
    seeds.Add("HTTP/1.0 204 No Content\r\n\r\n");
    seeds.Add("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n0\r\n\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder> <settings file>...\n");
        return 2;
    }
    const QString corpus = args[1];
    const QList<QByteArray> bodies = Bodies();
    ParserSeeds(Seeds(corpus + QStringLiteral("/fuzz_InfoDataParser")), bodies);
    ByteArraySeeds(Seeds(corpus + QStringLiteral("/fuzz_FixByteArray")), bodies);
    FrameSeeds(Seeds(corpus + QStringLiteral("/fuzz_FrameCutter")), bodies);
    FrameSeeds(Seeds(corpus + QStringLiteral("/fuzz_FrameCutterLog")), bodies);
    SettingsSeeds(Seeds(corpus + QStringLiteral("/fuzz_Ini")), args.mid(2));
    TidewellListSeeds(Seeds(corpus + QStringLiteral("/fuzz_TidewellList")));

    auto fixtures = std::make_shared<larkspan::MasterFixtures>();
    if (!fixtures->Load(QStringLiteral(INFOSERVER_FIXTURES_DIR)))
        return 1;
    const QList<QByteArray> pushes = Pushes(fixtures);
    FamilySeeds(Seeds(corpus + QStringLiteral("/fuzz_Boards")), pushrecords::Boards, pushes);
    FamilySeeds(Seeds(corpus + QStringLiteral("/fuzz_OrderBooks")), pushrecords::OrderBooks, pushes,
                HostLists(pushrecords::HostList) + HostLists(pushrecords::ScoHostList));
    FamilySeeds(Seeds(corpus + QStringLiteral("/fuzz_CandleCharts")), pushrecords::CandleChart, pushes);
    FamilySeeds(Seeds(corpus + QStringLiteral("/fuzz_IntradayCharts")), pushrecords::IntradayChart, pushes);
    FamilySeeds(Seeds(corpus + QStringLiteral("/fuzz_DailyBarCharts")), pushrecords::DailyBarChart, pushes);
    FamilySeeds(Seeds(corpus + QStringLiteral("/fuzz_CircuitBreaker")), pushrecords::CircuitBreaker, pushes);
    UncontractSeeds(Seeds(corpus + QStringLiteral("/fuzz_UncontractList")));
    SavedListSeeds(Seeds(corpus + QStringLiteral("/fuzz_SavedLists")));
    MailboxSeeds(Seeds(corpus + QStringLiteral("/fuzz_DdeMailbox")));
    FacadeArgumentSeeds(Seeds(corpus + QStringLiteral("/fuzz_FacadeArguments")));
    ReplySeeds(Seeds(corpus + QStringLiteral("/fuzz_RaventryReply")));
    return 0;
}
