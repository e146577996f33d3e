// Writes the seed corpus of every fuzz target from real material: the body of every message class, the sample
// information server's replies to each request it answers (built from its fixture files), those replies framed
// and enciphered as they travel, and settings files. Each seed is named after the SHA-1 of its bytes, so a run
// over the same sources writes the same files. Usage: make_fuzz_seeds <corpus folder> <settings file>...
#include "brindle/contract/FastDataCrypter.h"
#include "brindle/contract/StandardData.h"
#include "larkspan/foundation/IniDocument.h"
#include "platform/core/Cp932Codec.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "tools/infoserver/ConnectionService.h"
#include "tools/infoserver/InfoSession.h"
#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/MasterService.h"
#include "tools/infoserver/RequestTable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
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
    return 0;
}
