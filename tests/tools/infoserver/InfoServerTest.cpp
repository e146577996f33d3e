/*
 * End-to-end tests of InfoServer over loopback TCP. Start loads the master fixtures and registers
 * the connection, master, price board and order book services into one RequestTable. It then
 * listens on a port the system picks and connects a TcpControl client that has the client's parser
 * and cipher. Ask sends one request and returns the next message to arrive, so it suits requests
 * that have exactly one answer. Push tests send without waiting and then count received_ by type.
 * The raw subclass writes hand-made frames to a plain QTcpSocket to test framing and the length
 * checks.
 */
#include "tools/infoserver/ConnectionService.h"
#include "tools/infoserver/InfoServer.h"
#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/MasterService.h"
#include "tools/infoserver/OrderBookService.h"
#include "tools/infoserver/PriceBoardService.h"
#include "tools/infoserver/PriceModel.h"
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/GetItaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/GetItaSCOReply.h"
#include "larkspan/messages/scobook/ItaSCOData.h"

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/FastDataCrypter.h"
#include "brindle/transport/StatusNumber.h"
#include "brindle/transport/TcpControl.h"
#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/FxNedanDataClearNotify.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/GetNedanReply.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/boards/NedanDataClearNotify.h"
#include "larkspan/messages/masters/GetAllMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCandleShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetDailyShnMaster.h"
#include "larkspan/messages/masters/GetFxCandleShnMaster.h"
#include "larkspan/messages/masters/GetFxDailyShnMaster.h"
#include "larkspan/messages/masters/GetFxInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetFxNedanShnMaster.h"
#include "larkspan/messages/masters/GetFxOneDayShnMaster.h"
#include "larkspan/messages/masters/GetInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetItaSCOShnMaster.h"
#include "larkspan/messages/masters/GetItaShnMaster.h"
#include "larkspan/messages/masters/GetNedanShnMaster.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "tests/support/EventLoopWait.h"

#include <QTcpSocket>
#include <QtEndian>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::Spin;
using test::WaitFor;

// The cipher key of the server and, by default, of the client. One test flips a bit of it to give
// the client a different key.
const QByteArray Key = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778");

// Reads a message's DataType from the first four bytes of its source. The message must have been
// built or parsed first, or the source is empty.
int32_t TypeOf(const std::shared_ptr<brindle::StandardData>& message)
{
    return brindle::ByteDataConverter::BytesToLong(message->GetSource(), 0);
}

// A server over the shipped fixtures and a client speaking through the client's own connection control.
class InfoServerTest : public ::testing::Test {
protected:
    // settings shapes the connection service's answers. clientKey changes only the client's
    // cipher, while the server always uses Key. boards sets the price board settings, and its Rate
    // is passed on to the order book service as well.
    void Start(ConnectionService::Settings settings = {}, const QByteArray& clientKey = Key,
               PriceBoardService::Settings boards = {})
    {
        fixtures_ = std::make_shared<MasterFixtures>();
        // A fatal assertion here returns only from Start, which is why every caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(fixtures_->Load(QStringLiteral(INFOSERVER_FIXTURES_DIR)));
        ConnectionService::Register(table_, settings);
        MasterService::Register(table_, fixtures_);
        // The same PriceModel instance is handed to both the price boards and the order books.
        const auto prices = std::make_shared<const PriceModel>(fixtures_);
        PriceBoardService::Register(table_, boards, prices);
        books_ = std::make_unique<OrderBookService>(OrderBookService::Settings{boards.Rate}, fixtures_, prices);
        books_->Register(table_);
        server_ = std::make_unique<InfoServer>(table_, Key);
        // Port 0 lets the system choose a free port. Port() reads it back for the client.
        ASSERT_TRUE(server_->Listen(0)) << server_->ErrorString().toStdString();

        auto crypter = std::make_shared<brindle::FastDataCrypter>();
        crypter->SetCryptKey(clientKey);
        client_.SetRemoteHost(QStringLiteral("127.0.0.1"));
        client_.SetRemotePort(server_->Port());
        client_.SetDataParser(std::make_shared<InfoDataParser>());
        client_.SetDataCrypter(crypter);
        QObject::connect(&client_, &brindle::TcpControl::SocketConnected, [this] { connected_ = true; });
        QObject::connect(&client_, &brindle::TcpControl::DataArrival,
                         [this](const std::shared_ptr<brindle::StandardData>& message) { received_.append(message); });
        client_.SocketOpen();
        ASSERT_TRUE(WaitFor([this] { return connected_; }));
    }

    // Sends one request and waits for the next message to come back.
    std::shared_ptr<brindle::StandardData> Ask(const std::shared_ptr<brindle::StandardData>& request)
    {
        // The size is taken before sending, so only a message that arrives afterwards counts. A
        // push that arrives first would be returned in place of the answer, so Ask is used only
        // while no subscription is running.
        const qsizetype before = received_.size();
        client_.SendData(request);
        if (!WaitFor([&] { return received_.size() > before; }))
            return nullptr;
        return received_.last();
    }

    std::shared_ptr<MasterFixtures> fixtures_;
    std::unique_ptr<OrderBookService> books_;
    RequestTable table_;
    std::unique_ptr<InfoServer> server_;
    brindle::TcpControl client_;
    bool connected_ = false;
    QList<std::shared_ptr<brindle::StandardData>> received_;
};

TEST_F(InfoServerTest, LoginPingAndAllMastersTravelThroughTheClientsFramingAndCipher)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    auto login = std::make_shared<CheckAuthInfo>();
    login->SetCustCD(QStringLiteral("1234567"));
    // A non-ASCII AuthCD must survive encoding and the cipher for the login to be accepted under
    // the default settings.
    login->SetAuthCD(QStringLiteral("認証"));
    auto loginReply = std::dynamic_pointer_cast<CheckAuthInfoReply>(Ask(login));
    ASSERT_TRUE(loginReply);
    EXPECT_TRUE(loginReply->Result());

    EXPECT_TRUE(std::dynamic_pointer_cast<PongInfo>(Ask(std::make_shared<PingInfo>())));

    auto all = std::dynamic_pointer_cast<GetAllMasterReply>(Ask(std::make_shared<GetAllMaster>()));
    ASSERT_TRUE(all);
    // Counts and header fields are compared with the loaded fixtures first, so a mismatch points
    // at one list. The full ToString comparison then covers everything else.
    const GetAllMasterReply& loaded = fixtures_->All();
    EXPECT_EQ(all->NedanShnMasterDatas().size(), loaded.NedanShnMasterDatas().size());
    EXPECT_EQ(all->ItaSCOShnMasterDatas().size(), loaded.ItaSCOShnMasterDatas().size());
    EXPECT_EQ(all->FxInheritanceShnMasterDatas().size(), loaded.FxInheritanceShnMasterDatas().size());
    EXPECT_EQ(all->FxStartTime(), loaded.FxStartTime());
    EXPECT_EQ(all->Hiduke(), loaded.Hiduke());
    ASSERT_FALSE(all->FxNedanShnMasterDatas().isEmpty());
    // Japanese names arrive intact through CP932 and the cipher.
    EXPECT_EQ(all->FxNedanShnMasterDatas()[0]->ShnMei(), loaded.FxNedanShnMasterDatas()[0]->ShnMei());
    EXPECT_EQ(all->ToString(), fixtures_->AllMasters()->ToString());
}

TEST_F(InfoServerTest, PriceBoardsGetASnapshotThenPushesUntilTheirEnd)
{
    // Boards run with Settings{50, 1}, under which the test expects exactly one clear notice per
    // board family.
    ASSERT_NO_FATAL_FAILURE(Start({}, Key, PriceBoardService::Settings{50, 1}));
    auto get = std::make_shared<GetNedan>();
    get->SetToriCD(QStringLiteral("01"));
    get->SetShiCD(QStringLiteral("1"));
    get->SetShnCD(QStringLiteral("11"));
    get->SetGen(QStringLiteral("202612"));
    client_.SendData(get);
    auto fx = std::make_shared<GetFxNedan>();
    fx->SetToriCD(QStringLiteral("99"));
    fx->SetShiCD(QStringLiteral("1"));
    fx->SetShnCD(QStringLiteral("USDJPY"));
    // Both subscriptions are sent back to back, without waiting for the first reply.
    client_.SendData(fx);

    // The pointer argument only carries the type to count. A null pointer of that type is passed
    // in, and the lambda never dereferences it.
    auto count = [this](auto* sample) {
        using Type = std::remove_pointer_t<decltype(sample)>;
        return std::count_if(received_.begin(), received_.end(),
                             [](const auto& m) { return std::dynamic_pointer_cast<Type>(m) != nullptr; });
    };
    ASSERT_TRUE(WaitFor([&] { return count((NedanData*)nullptr) >= 5 && count((FxNedanData*)nullptr) >= 5; }));
    // The exchange reply must come first and its snapshot right after it, ahead of any message for
    // the FX request.
    ASSERT_TRUE(std::dynamic_pointer_cast<GetNedanReply>(received_.first()));
    auto first = std::dynamic_pointer_cast<NedanData>(received_[1]);
    ASSERT_TRUE(first) << "the snapshot follows the reply";
    EXPECT_EQ(first->Gen(), QStringLiteral("202612"));
    EXPECT_FALSE(first->Genzai().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return count((NedanDataClearNotify*)nullptr) == 1; }));
    EXPECT_EQ(count((FxNedanDataClearNotify*)nullptr), 1);

    // The end request repeats every key field of the get, so that it names the same subscription.
    auto end = std::make_shared<EndGetNedanRequest>();
    end->SetToriCD(QStringLiteral("01"));
    end->SetShiCD(QStringLiteral("1"));
    end->SetShnCD(QStringLiteral("11"));
    end->SetGen(QStringLiteral("202612"));
    client_.SendData(end);
    // The first spin drains pushes already in flight. The count after the second spin must then be
    // unchanged.
    Spin(200);
    const auto pushed = count((NedanData*)nullptr);
    Spin(300);
    EXPECT_EQ(count((NedanData*)nullptr), pushed) << "an ended contract is not pushed any more";
    // The FX subscription was never ended, so it must keep growing past the five counted earlier.
    EXPECT_GT(count((FxNedanData*)nullptr), 5) << "the other subscription goes on";
}

TEST_F(InfoServerTest, OrderBooksGetASnapshotThenPushesAndTheirPriceLimits)
{
    ASSERT_NO_FATAL_FAILURE(Start({}, Key, PriceBoardService::Settings{50, 0}));
    auto keyed = [](auto message) {
        message->SetToriCD(QStringLiteral("10"));
        message->SetShiCD(QStringLiteral("11"));
        message->SetShnCD(QStringLiteral("123"));
        message->SetGen(QStringLiteral("202612"));
        return message;
    };
    // The limits are asked for before any book subscription exists, so the next message is surely
    // the GetItaNehabaReply.
    auto limits = std::dynamic_pointer_cast<GetItaNehabaReply>(Ask(keyed(std::make_shared<GetItaNehaba>())));
    ASSERT_TRUE(limits);
    EXPECT_GT(limits->Nehaba().toInt(), 0);
    client_.SendData(keyed(std::make_shared<GetIta>()));
    auto books = [this] {
        return std::count_if(received_.begin(), received_.end(),
                             [](const auto& m) { return std::dynamic_pointer_cast<ItaData>(m) != nullptr; });
    };
    ASSERT_TRUE(WaitFor([&] { return books() >= 5; }));
    // received_[0] is the limits reply, [1] the book reply and [2] the snapshot.
    ASSERT_TRUE(std::dynamic_pointer_cast<GetItaReply>(received_[1]));
    auto first = std::dynamic_pointer_cast<ItaData>(received_[2]);
    ASSERT_TRUE(first) << "the snapshot follows the reply";
    const int genzai = first->Genzai().toInt();
    // The best ask sits one NedanTani above Genzai and the best bid one below. For example, Genzai
    // 1000 with NedanTani 5 gives 1005 and 995.
    EXPECT_EQ(first->UNedan1().toInt(), genzai + first->NedanTani().toInt());
    EXPECT_EQ(first->KNedan1().toInt(), genzai - first->NedanTani().toInt());
    // The upper limit is Kijunne plus the width from the limits reply. For example, Kijunne 1000
    // with Nehaba 300 gives 1300.
    EXPECT_EQ(first->TradeUpperLimitNedan().toInt(), first->Kijunne().toInt() + limits->Nehaba().toInt());
    // Checks every book, the snapshot and each push, against the limits that book carries.
    for (const auto& message : received_) {
        if (auto book = std::dynamic_pointer_cast<ItaData>(message)) {
            EXPECT_LE(book->Genzai().toInt(), book->TradeUpperLimitNedan().toInt());
            EXPECT_GE(book->Genzai().toInt(), book->TradeLowerLimitNedan().toInt());
        }
    }
    client_.SendData(keyed(std::make_shared<EndGetItaRequest>()));
    Spin(200);
    const auto pushed = books();
    Spin(300);
    EXPECT_EQ(books(), pushed) << "an ended book is not pushed any more";
}

// The SCO book's request, reply, ladder and end travel through the client's framing, cipher and parser.
TEST_F(InfoServerTest, ScoBooksGetASnapshotThenPushesUntilTheirEnd)
{
    ASSERT_NO_FATAL_FAILURE(Start({}, Key, PriceBoardService::Settings{50, 0}));
    auto keyed = [](auto message) {
        message->SetToriCD(QStringLiteral("01"));
        message->SetShiCD(QStringLiteral("1"));
        message->SetShnCD(QStringLiteral("11"));
        message->SetSCOCD(QStringLiteral("2"));
        // The SCO key adds SCOCD and a twelve-character Gen to the usual three codes.
        message->SetGen(QStringLiteral("202702202706"));
        return message;
    };
    client_.SendData(keyed(std::make_shared<GetItaSCO>()));
    auto books = [this] {
        return std::count_if(received_.begin(), received_.end(),
                             [](const auto& m) { return std::dynamic_pointer_cast<ItaSCOData>(m) != nullptr; });
    };
    ASSERT_TRUE(WaitFor([&] { return books() >= 5; }));
    // No Ask came before this request, so the SCO reply is the very first message received.
    auto reply = std::dynamic_pointer_cast<GetItaSCOReply>(received_[0]);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->SCOCD(), QStringLiteral("2"));
    auto first = std::dynamic_pointer_cast<ItaSCOData>(received_[1]);
    ASSERT_TRUE(first) << "the snapshot follows the reply";
    // Joining the two strings checks SCOCD "2" and the Gen in one comparison.
    EXPECT_EQ(first->SCOCD() + first->Gen(), QStringLiteral("2202702202706"));
    EXPECT_FALSE(first->CenterNedan().isEmpty());
    // The service's own counters show that the server handled exactly one get.
    EXPECT_EQ(books_->Sco().Requests, 1);

    client_.SendData(keyed(std::make_shared<EndGetItaSCORequest>()));
    // Waits on the server's end counter first, so the stop check starts only after the end request
    // has been processed.
    ASSERT_TRUE(WaitFor([&] { return books_->Sco().Ends == 1; }));
    Spin(100);
    const auto pushed = books();
    Spin(300);
    EXPECT_EQ(books(), pushed) << "an ended SCO book is not pushed any more";
}

TEST_F(InfoServerTest, EachMasterRequestGetsItsFamilysReply)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QList<std::shared_ptr<brindle::StandardData>> requests{
        std::make_shared<GetDailyShnMaster>(),          std::make_shared<GetItaShnMaster>(),
        std::make_shared<GetItaSCOShnMaster>(),         std::make_shared<GetNedanShnMaster>(),
        std::make_shared<RegetNedanShnMaster>(),        std::make_shared<GetCandleShnMaster>(),
        std::make_shared<GetOneDayShnMaster>(),         std::make_shared<GetInheritanceShnMaster>(),
        std::make_shared<GetCircuitBreakerShnMaster>(), std::make_shared<GetFxDailyShnMaster>(),
        std::make_shared<GetFxNedanShnMaster>(),        std::make_shared<GetFxCandleShnMaster>(),
        std::make_shared<GetFxOneDayShnMaster>(),       std::make_shared<GetFxInheritanceShnMaster>()};
    for (const auto& request : requests) {
        // Building fills the source, so TypeOf can read the request's type before it is sent.
        request->Build();
        const int32_t asked = TypeOf(request);
        const auto reply = Ask(request);
        ASSERT_TRUE(reply) << MessageCatalogue::Find(asked)->className;
        // Reget answers 0x20409 with 0x20410; the others answer xx00 with xx01.
        const int32_t expected = asked == RegetNedanShnMaster::kDataType ? 0x20410 : asked + 1;
        EXPECT_EQ(TypeOf(reply), expected) << MessageCatalogue::Find(asked)->className;
        // Every reply carries products (the record bodies follow the list counts).
        EXPECT_GT(reply->GetSource().size(), 12) << MessageCatalogue::Find(asked)->className;
    }
    // A second Nedan request, sent after the loop, checks that its reply holds both the exchange
    // and the FX product lists in full.
    auto nedan = std::dynamic_pointer_cast<GetNedanShnMasterReply>(Ask(std::make_shared<GetNedanShnMaster>()));
    ASSERT_TRUE(nedan);
    EXPECT_EQ(nedan->NedanShnMasterDatas().size(), fixtures_->All().NedanShnMasterDatas().size());
    EXPECT_EQ(nedan->FxNedanShnMasterDatas().size(), fixtures_->All().FxNedanShnMasterDatas().size());
}

TEST_F(InfoServerTest, RefusedLoginAndSilenceAfterLogin)
{
    // A refused login with silence afterwards.
    ASSERT_NO_FATAL_FAILURE(Start({.AuthResult = false, .SilentAfterLogin = true}));
    // An empty CheckAuthInfo still gets a reply, here with a false Result.
    auto reply = std::dynamic_pointer_cast<CheckAuthInfoReply>(Ask(std::make_shared<CheckAuthInfo>()));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->Result());
    // The connection stays open but nothing more is answered, pings included.
    client_.SendData(std::make_shared<PingInfo>());
    client_.SendData(std::make_shared<GetAllMaster>());
    Spin(300);
    // Only the refused login's reply ever arrived.
    EXPECT_EQ(received_.size(), 1);
    EXPECT_EQ(client_.State(), brindle::sckConnected);
}

TEST_F(InfoServerTest, CloseAfterEndsTheConnectionFromTheServersSide)
{
    // With CloseAfter 0 the server closes right after it answers the login.
    ASSERT_NO_FATAL_FAILURE(Start({.CloseAfter = 0}));
    bool closed = false;
    QObject::connect(&client_, &brindle::TcpControl::SocketClosed, [&] { closed = true; });
    ASSERT_TRUE(std::dynamic_pointer_cast<CheckAuthInfoReply>(Ask(std::make_shared<CheckAuthInfo>())));
    // The reply is delivered before the close.
    EXPECT_TRUE(WaitFor([&] { return closed; }));
    // Exactly one message, the login reply, got through before the close.
    EXPECT_EQ(received_.size(), 1);
}

TEST_F(InfoServerTest, AWrongKeyGetsNoAnswer)
{
    // Flips the lowest bit of the first key byte, so the two sides no longer share a cipher and
    // the server never answers, not even the login.
    QByteArray other = Key;
    other[0] = char(other[0] ^ 1);
    ASSERT_NO_FATAL_FAILURE(Start({}, other));
    client_.SendData(std::make_shared<CheckAuthInfo>());
    Spin(300);
    EXPECT_TRUE(received_.isEmpty());
}

// The raw side: frames cut at any byte, and a length no client would send.
class InfoServerRawTest : public InfoServerTest {
protected:
    // Builds one wire frame by hand: the message is built and enciphered with Key, then the
    // four-byte length of the enciphered body is put in front.
    QByteArray Frame(const std::shared_ptr<brindle::StandardData>& message)
    {
        message->Build();
        QByteArray body = message->GetSource();
        brindle::FastDataCrypter crypter;
        crypter.SetCryptKey(Key);
        crypter.Encrypt(body);
        return brindle::ByteDataConverter::LongToBytes(int32_t(body.size())) + body;
    }

    // Counts non-overlapping copies of a locally built pong frame. A match needs the server's pong
    // to be byte-identical to the frame built here.
    int PongsIn(const QByteArray& bytes)
    {
        // A pong's frame: length 4, then the enciphered DataType.
        const QByteArray pong = Frame(std::make_shared<PongInfo>());
        return int(bytes.count(pong));
    }
};

TEST_F(InfoServerRawTest, FramesSplitAtEveryByteOrJoinedInOneWriteAreAllAnswered)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QTcpSocket raw;
    raw.connectToHost(QStringLiteral("127.0.0.1"), server_->Port());
    ASSERT_TRUE(raw.waitForConnected(3000));
    const QByteArray ping = Frame(std::make_shared<PingInfo>());
    // An empty frame in between carries nothing and must not put the stream out of step.
    const QByteArray stream = ping + QByteArray(4, '\0') + ping + ping;
    // One byte per write, with a short spin after each, so the server receives a read that ends at
    // every split point.
    for (char byte : stream) {
        raw.write(&byte, 1);
        raw.flush();
        Spin(2);
    }
    raw.write(ping + ping);
    QByteArray answers;
    ASSERT_TRUE(WaitFor([&] {
        raw.waitForReadyRead(10);
        answers += raw.readAll();
        return PongsIn(answers) >= 5;
    }));
    // Exactly five, so the empty frame produced no answer and the stream stayed in step.
    EXPECT_EQ(PongsIn(answers), 5);
}

TEST_F(InfoServerRawTest, ANegativeOrOversizedLengthClosesTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Two lengths have the top bit set, which makes them negative as a signed 32-bit value, and
    // one is a single byte over MaxBodyLength.
    for (quint32 length : {0xFFFFFFFFu, 0x80000000u, quint32(brindle::TcpControl::MaxBodyLength + 1)}) {
        QTcpSocket raw;
        raw.connectToHost(QStringLiteral("127.0.0.1"), server_->Port());
        ASSERT_TRUE(raw.waitForConnected(3000));
        QByteArray head(4, '\0');
        // The length is written little-endian, followed by 16 bytes of filler.
        qToLittleEndian(length, head.data());
        raw.write(head + QByteArray(16, 'x'));
        // The server has to drop each of these connections by itself.
        EXPECT_TRUE(WaitFor([&] {
            raw.waitForReadyRead(10);
            return raw.state() == QAbstractSocket::UnconnectedState;
        })) << length;
    }
    // The server itself goes on serving.
    EXPECT_TRUE(std::dynamic_pointer_cast<PongInfo>(Ask(std::make_shared<PingInfo>())));
}

} // namespace
} // namespace larkspan
