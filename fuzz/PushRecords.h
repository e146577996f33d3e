#pragma once

// The input of the window-family targets: a run of records, each one message for the family's windows.
// A record is a byte choosing the class among the family's (modulo their number), the body's length after
// the DataType (two bytes, little-endian, cut to what is left) and that body. The seed maker writes the
// sample server's messages in the same form, so both sides take the class lists and the key from here.
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/scobook/ItaSCOData.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <span>

namespace pushrecords {

using namespace larkspan;

// The classes each family's windows take from the server, by target.
inline constexpr int32_t Boards[] = {NedanData::kDataType, FxNedanData::kDataType,
                                     RegetNedanShnMasterReply::kDataType};
// The host's open-order list of the plain book and of the SCO book travel as records too, under numbers no
// message class has; the body after the number is the list's text in UTF-8.
inline constexpr int32_t HostList = 1;
inline constexpr int32_t ScoHostList = 2;
inline constexpr int32_t OrderBooks[] = {ItaData::kDataType, GetItaNehabaReply::kDataType, ItaSCOData::kDataType,
                                         HostList, ScoHostList};
inline constexpr int32_t CandleChart[] = {CandleData::kDataType, CandlePreData::kDataType, GetCandleReply::kDataType,
                                          GetCandlePreReply::kDataType, FxCandleData::kDataType};
inline constexpr int32_t IntradayChart[] = {DailyData::kDataType, FxDailyData::kDataType, GetDailyReply::kDataType,
                                            GetFxDailyReply::kDataType};
inline constexpr int32_t DailyBarChart[] = {InheritanceData::kDataType, FxInheritanceData::kDataType,
                                            OneDayData::kDataType, FxOneDayData::kDataType};
inline constexpr int32_t CircuitBreaker[] = {CircuitBreakerDataList::kDataType,
                                             GetCircuitBreakerShnMasterReply::kDataType};

// The sample server's first product (fixtures): the gold contract of December and its spread pair.
struct Key {
    QString ToriCD = QStringLiteral("01");
    QString ShiCD = QStringLiteral("1");
    QString ShnCD = QStringLiteral("11");
    QString Gen = QStringLiteral("202612");
    QString SCOCD = QStringLiteral("1");
    QString ScoGen = QStringLiteral("202612202702");
};

inline const Key& TheKey()
{
    static const Key key;
    return key;
}

// Puts the key into every key field the message class has; a spread book's message takes the pair month.
template <typename M>
void SetKey(M& message, const Key& key)
{
    if constexpr (requires { message.SetToriCD(key.ToriCD); })
        message.SetToriCD(key.ToriCD);
    if constexpr (requires { message.SetShiCD(key.ShiCD); })
        message.SetShiCD(key.ShiCD);
    if constexpr (requires { message.SetShnCD(key.ShnCD); })
        message.SetShnCD(key.ShnCD);
    if constexpr (requires { message.SetSCOCD(key.SCOCD); }) {
        message.SetSCOCD(key.SCOCD);
        message.SetGen(key.ScoGen);
    } else if constexpr (requires { message.SetGen(key.Gen); }) {
        message.SetGen(key.Gen);
    }
}

// What the windows of the targets are opened with, and what the seed maker asks the sample server for:
// a candle length of 5 minutes over 1 day, an intraday chart of 1 day, daily bars over the widest range.
inline constexpr int CandleUnit = 5;
inline constexpr int CandleRange = 1;
inline constexpr int IntradayDays = 1;
inline constexpr int DailyBarRange = 6;

// A message body whose first four bytes are its DataType.
struct Record {
    int32_t dataType;
    QByteArray body;
};

// At most `limit` records; a record cut short by the end of the input is taken as far as it goes.
inline QList<Record> Read(const uint8_t* data, size_t size, std::span<const int32_t> types, int limit = 24)
{
    QList<Record> records;
    size_t at = 0;
    while (size - at >= 3 && records.size() < limit) {
        const int32_t type = types[data[at] % types.size()];
        const size_t length = std::min<size_t>(qFromLittleEndian<quint16>(data + at + 1), size - at - 3);
        at += 3;
        QByteArray body(4, '\0');
        qToLittleEndian<qint32>(type, body.data());
        body.append(reinterpret_cast<const char*>(data + at), qsizetype(length));
        records.append({type, body});
        at += length;
    }
    return records;
}

// The record of a whole body (DataType first) for a target whose list holds its class; empty otherwise.
inline QByteArray Write(std::span<const int32_t> types, const QByteArray& body)
{
    if (body.size() < 4 || body.size() - 4 > 0xFFFF)
        return {};
    const int32_t type = qFromLittleEndian<qint32>(body.constData());
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] != type)
            continue;
        QByteArray record(3, '\0');
        record[0] = char(i);
        qToLittleEndian<quint16>(quint16(body.size() - 4), record.data() + 1);
        return record + body.mid(4);
    }
    return {};
}

} // namespace pushrecords
