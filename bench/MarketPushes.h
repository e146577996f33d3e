/*
 * Builds the wire bodies of market pushes for the benchmarks: each body is set up through a
 * message class's setters, then Build, then GetSource. SlotOf maps a stream index and a mix to a
 * body's kind and product code, Body builds that body, and Stream enciphers each body with a
 * crypter keyed by Key() and frames it with its length. Every body's contents derive only from its
 * index and the product counts. ItaSCOBody is not reached from Body, so callers use it directly.
 */
#pragma once

// Pushes as the server sends them during trading, for the receive and dispatch benchmarks: price-board
// values (exchange and FX), order-book snapshots and candle updates, with texts of realistic length.
#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/FastDataCrypter.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/scobook/ItaSCOData.h"

#include <QByteArray>
#include <QString>

namespace larkspan {

// How many products the price-board pushes of a stream go round: exchange codes from 1001, FX from 2001.
struct PushProducts {
    // Only the PriceBoard mix reads these counts; the Trading mix and the order-book and candle
    // bodies use a fixed 40 exchange and 12 FX products.
    int exchange = 40;
    int fx = 12;
};

// All members are static, so there is no state shared between calls.
class MarketPushes {
public:
    // Chooses how SlotOf spreads a stream's bodies over the message kinds.
    enum class Mix { PriceBoard, Trading };
    using Products = PushProducts;
    enum class Kind { Nedan, FxNedan, Ita, Candle };
    // What body number i of a stream is: its class and its product's code.
    struct Slot {
        Kind kind;
        int code;
    };

    // The length argument takes exactly 24 bytes from the literal, without its terminator. Stream
    // enciphers with this key, and a receiving benchmark needs the same one.
    static QByteArray Key() { return QByteArray("bench-key-of-24-bytes!!!", 24); }

    // The base plus an offset from 0 to 89 that steps by 7 modulo 90. For example, i = 0 gives the
    // base and i = 13 gives base + 1.
    static QString Price(int base, int i)
    {
        return QString::number(base + (i * 7) % 90);
    }

    // Works for any board message with these setters, and both NedanData and FxNedanData use it.
    // The fixed fields stay constant, while current price, quotes and volume move with i. Ayumi1
    // and Ayumi2 take the current price that bodies i + 1 and i + 2 would carry.
    template <typename Board>
    static void SetBoardValues(Board& push, int i)
    {
        push.SetZenjitsu(QStringLiteral("38450"));
        push.SetHajimari(QStringLiteral("38500"));
        push.SetHajimariAsa(QStringLiteral("38480"));
        push.SetTaka(QStringLiteral("38620"));
        push.SetYasu(QStringLiteral("38210"));
        push.SetGenzai(Price(38400, i));
        push.SetUriKehai(Price(38405, i));
        push.SetKaiKehai(Price(38395, i));
        push.SetAyumi1(Price(38400, i + 1));
        push.SetAyumi2(Price(38400, i + 2));
        push.SetKijyun(QStringLiteral("38450"));
        push.SetTyouire(QString());
        push.SetDeki(Deki(i));
        push.SetZenjituhi(QStringLiteral("+120"));
        push.SetZenjituhiritu(QStringLiteral("+0.31"));
    }

    // The volume text of body number i.
    static QString Deki(int i) { return QString::number(15234 + i); }

    // The product code given by SlotOf becomes the body's ShnCD.
    static QByteArray NedanBody(int i, int code)
    {
        NedanData push;
        push.SetToriCD(QStringLiteral("11"));
        push.SetShiCD(QStringLiteral("12"));
        push.SetShnCD(QString::number(code));
        push.SetGen(QStringLiteral("202606"));
        SetBoardValues(push, i);
        push.Build();
        return push.GetSource();
    }

    // Unlike the exchange body, this one sets no contract month.
    static QByteArray FxNedanBody(int i, int code)
    {
        FxNedanData push;
        push.SetToriCD(QStringLiteral("99"));
        push.SetShiCD(QStringLiteral("11"));
        push.SetShnCD(QString::number(code));
        SetBoardValues(push, i);
        push.Build();
        return push.GetSource();
    }

    // The product follows i % 40 rather than a code from SlotOf. Sell prices step 5 upward from
    // 38405 and buy prices step 5 downward from 38400, all shifted by the same Price offset, so
    // every sell level stays above every buy level. The quantities are fixed.
    static QByteArray ItaBody(int i)
    {
        ItaData push;
        push.SetToriCD(QStringLiteral("11"));
        push.SetShiCD(QStringLiteral("12"));
        push.SetShnCD(QString::number(1001 + i % 40));
        push.SetGen(QStringLiteral("202606"));
        push.SetNedanTani(QStringLiteral("5"));
        push.SetNariyukiUMaisu(3);
        push.SetNariyukiKMaisu(5);
        // Comma-separated calls, each setter running in turn from left to right.
        push.SetUMaisu1(12), push.SetUMaisu2(40), push.SetUMaisu3(7), push.SetUMaisu4(33), push.SetUMaisu5(18);
        push.SetUMaisu6(9), push.SetUMaisu7(51), push.SetUMaisu8(2), push.SetUMaisu9(26), push.SetUMaisu10(14);
        push.SetKMaisu1(8), push.SetKMaisu2(22), push.SetKMaisu3(31), push.SetKMaisu4(5), push.SetKMaisu5(17);
        push.SetKMaisu6(44), push.SetKMaisu7(3), push.SetKMaisu8(29), push.SetKMaisu9(11), push.SetKMaisu10(60);
        push.SetUNedan1(Price(38405, i)), push.SetUNedan2(Price(38410, i)), push.SetUNedan3(Price(38415, i));
        push.SetUNedan4(Price(38420, i)), push.SetUNedan5(Price(38425, i)), push.SetUNedan6(Price(38430, i));
        push.SetUNedan7(Price(38435, i)), push.SetUNedan8(Price(38440, i)), push.SetUNedan9(Price(38445, i));
        push.SetUNedan10(Price(38450, i));
        push.SetKNedan1(Price(38400, i)), push.SetKNedan2(Price(38395, i)), push.SetKNedan3(Price(38390, i));
        push.SetKNedan4(Price(38385, i)), push.SetKNedan5(Price(38380, i)), push.SetKNedan6(Price(38375, i));
        push.SetKNedan7(Price(38370, i)), push.SetKNedan8(Price(38365, i)), push.SetKNedan9(Price(38360, i));
        push.SetKNedan10(Price(38355, i));
        push.SetZenjitsu(QStringLiteral("38450"));
        push.SetDeki(15234 + i);
        push.SetGenzai(Price(38400, i));
        push.SetZenjitsuhi(QStringLiteral("+120"));
        push.SetFugou(0);
        push.SetKijunne(QStringLiteral("38450"));
        push.SetCenterNedan(Price(38400, i));
        push.SetTradeUpperLimitNedan(QStringLiteral("40350"));
        push.SetTradeLowerLimitNedan(QStringLiteral("36550"));
        push.SetStatus(QString());
        push.Build();
        return push.GetSource();
    }

    // An SCO book's snapshot with every level filled: a spread on a tick of 0.5 whose centre wanders a few
    // ticks, twenty prices a tick apart around it and quantities that change from push to push.
    static QByteArray ItaSCOBody(int i)
    {
        ItaSCOData push;
        push.SetToriCD(QStringLiteral("01"));
        push.SetShiCD(QStringLiteral("1"));
        push.SetShnCD(QString::number(11 + i % 20));
        push.SetSCOCD(QStringLiteral("1"));
        push.SetGen(QStringLiteral("202612202702"));
        push.SetSouToriCD(QStringLiteral("01"));
        push.SetSouShiCD(QStringLiteral("1"));
        push.SetSouShnCD(QString::number(11 + i % 20));
        push.SetNedanTani(QStringLiteral("0.5"));
        // For example, i = 1 gives 203 + 7 - 4 = 206, that is 103.0.
        const int centre = 203 + (i * 7) % 9 - 4;  // in half units: 99.5 to 103.5
        // Whole part by integer halving, then ".5" for an odd count of halves, so 207 becomes
        // "103.5" and 206 becomes "103.0". The centre never drops below 199, so the smallest
        // level, 189, is still positive.
        const auto price = [](int halves) { return QString::number(halves / 2) + (halves % 2 ? QStringLiteral(".5") : QStringLiteral(".0")); };
        push.SetCenterNedan(price(centre));
        using SetMaisu = void (ItaLevels::*)(int32_t);
        using SetNedan = void (ItaLevels::*)(QString);
        // Tables of pointers to member setters let the loop below set level n by index. Being
        // static constexpr, they are built once.
        static constexpr SetMaisu sellMaisu[] = {&ItaLevels::SetUMaisu1, &ItaLevels::SetUMaisu2, &ItaLevels::SetUMaisu3,
            &ItaLevels::SetUMaisu4, &ItaLevels::SetUMaisu5, &ItaLevels::SetUMaisu6, &ItaLevels::SetUMaisu7,
            &ItaLevels::SetUMaisu8, &ItaLevels::SetUMaisu9, &ItaLevels::SetUMaisu10};
        static constexpr SetNedan sellNedan[] = {&ItaLevels::SetUNedan1, &ItaLevels::SetUNedan2, &ItaLevels::SetUNedan3,
            &ItaLevels::SetUNedan4, &ItaLevels::SetUNedan5, &ItaLevels::SetUNedan6, &ItaLevels::SetUNedan7,
            &ItaLevels::SetUNedan8, &ItaLevels::SetUNedan9, &ItaLevels::SetUNedan10};
        static constexpr SetMaisu buyMaisu[] = {&ItaLevels::SetKMaisu1, &ItaLevels::SetKMaisu2, &ItaLevels::SetKMaisu3,
            &ItaLevels::SetKMaisu4, &ItaLevels::SetKMaisu5, &ItaLevels::SetKMaisu6, &ItaLevels::SetKMaisu7,
            &ItaLevels::SetKMaisu8, &ItaLevels::SetKMaisu9, &ItaLevels::SetKMaisu10};
        static constexpr SetNedan buyNedan[] = {&ItaLevels::SetKNedan1, &ItaLevels::SetKNedan2, &ItaLevels::SetKNedan3,
            &ItaLevels::SetKNedan4, &ItaLevels::SetKNedan5, &ItaLevels::SetKNedan6, &ItaLevels::SetKNedan7,
            &ItaLevels::SetKNedan8, &ItaLevels::SetKNedan9, &ItaLevels::SetKNedan10};
        // Level n sells at centre + n + 1 halves and buys at centre - n - 1. For i = 0 the centre
        // is 199, so the best sell is "100.0" and the best buy "99.0". Quantities fall between 1
        // and 60.
        for (int n = 0; n < 10; ++n) {
            (push.*sellNedan[n])(price(centre + n + 1));
            (push.*sellMaisu[n])(int32_t(1 + (i * 13 + n * 7) % 60));
            (push.*buyNedan[n])(price(centre - n - 1));
            (push.*buyMaisu[n])(int32_t(1 + (i * 11 + n * 5) % 60));
        }
        push.Build();
        return push.GetSource();
    }

    // The update of the forming one-minute candle.
    static QByteArray CandleBody(int i)
    {
        // Each series holds one element: time 930 to 989, close 38400 to 38449 and high 38460 to
        // 38468. The low, 38390, is always below both open and close.
        CandleData push;
        push.SetToriCD(QStringLiteral("11"));
        push.SetShiCD(QStringLiteral("12"));
        push.SetShnCD(QString::number(1001 + i % 40));
        push.SetGen(QStringLiteral("202606"));
        push.SetUnit(1);
        push.SetRange(0);
        push.SetHighNedan({38460 + i % 9});
        push.SetLowNedan({38390});
        push.SetStartNedan({38400});
        push.SetEndNedan({38400 + i % 50});
        push.SetDeki({120 + i});
        push.SetJikan({930 + i % 60});
        push.SetSerialIndex({i});
        push.Build();
        return push.GetSource();
    }

    // PriceBoard: exchange and FX price-board pushes three to one, each kind going round its products in
    // turn, so that every product gets its share. Trading: half price-board pushes, a third order-book
    // snapshots, the rest candle updates.
    static Slot SlotOf(Mix mix, int i, Products products = {})
    {
        // PriceBoard: in every group of four, positions 0 to 2 are exchange bodies and position 3
        // is FX. Exchange codes take 3 × round + position, so consecutive exchange bodies cycle
        // through every product; for example, i = 5 gives (3 + 1) % 40 = 4, that is 1005. Trading:
        // slots 0 to 3 of twelve are exchange, 4 and 5 FX, 6 to 9 order book and 10 and 11
        // candles.
        const int slot = i % 12;
        if (mix == Mix::PriceBoard) {
            const int round = i / 4;
            if (i % 4 == 3)
                return {Kind::FxNedan, 2001 + round % products.fx};
            return {Kind::Nedan, 1001 + (round * 3 + i % 4) % products.exchange};
        }
        if (slot < 4)
            return {Kind::Nedan, 1001 + i % 40};
        // Order-book and candle bodies get code 0 because their builders derive the product from
        // i.
        return slot < 6 ? Slot{Kind::FxNedan, 2001 + i % 12} : Slot{slot < 10 ? Kind::Ita : Kind::Candle, 0};
    }

    // Body number i of a stream.
    static QByteArray Body(Mix mix, int i, Products products = {})
    {
        // The Candle case breaks to the final return, which builds the candle body.
        const Slot slot = SlotOf(mix, i, products);
        switch (slot.kind) {
        case Kind::Nedan:
            return NedanBody(i, slot.code);
        case Kind::FxNedan:
            return FxNedanBody(i, slot.code);
        case Kind::Ita:
            return ItaBody(i);
        case Kind::Candle:
            break;
        }
        return CandleBody(i);
    }

    // Bodies first to first + frameCount - 1 as frames enciphered with Key() as the server sends them.
    static QByteArray Stream(Mix mix, int frameCount, Products products = {}, int first = 0)
    {
        brindle::FastDataCrypter crypter;
        crypter.SetCryptKey(Key());
        QByteArray stream;
        // Indices run from first to first + frameCount - 1, so Stream(mix, 10, products, 10)
        // carries on where Stream(mix, 10, products, 0) stops.
        for (int i = first; i < first + frameCount; ++i) {
            QByteArray body = Body(mix, i, products);
            crypter.Encrypt(body);
            // A frame is the enciphered body's length, encoded by LongToBytes and taken after
            // enciphering, followed by the body.
            stream += brindle::ByteDataConverter::LongToBytes(int32_t(body.size())) + body;
        }
        return stream;
    }
};

} // namespace larkspan
