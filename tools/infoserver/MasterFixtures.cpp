// Fixture files: one per master family, UTF-8, named after its record class ("NedanShnMaster.txt").
// Every line that is not blank and does not start with "#" is one record: the class's fields in wire order
// separated by "|"; a list of contract months (Gens) is its months separated by "," (nothing for none).
//   NedanShnMaster.txt:     01|1|11|金|202612,202702,202704
//   FxNedanShnMaster.txt:   99|1|USDJPY|ドル/円
//   ItaSCOShnMaster.txt:    01|1|11|1|金 限月間スプレッド|金SP|202612202702,202702202704
// "GetAllMasterReply.txt" holds the reply's other two fields, one per line: "FxStartTime|7" (the hour the FX
// trading day starts, 0 to 255) and "Hiduke|20261214" (a date the client only shows).
#include "tools/infoserver/MasterFixtures.h"

#include "larkspan/messages/MessageBufferPool.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "platform/core/Cp932Codec.h"

#include <QFile>
#include <QFileInfo>

namespace larkspan {

namespace {

struct FixtureLine {
    int number;
    QString text;
};

// The record lines of a fixture file; false when it exists but cannot be read.
bool ReadLines(const QString& path, QList<FixtureLine>& lines, QString& error)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QStringList all = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString text = all[i];
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (text.trimmed().isEmpty() || text.startsWith(u'#'))
            continue;
        lines.append({int(i + 1), text});
    }
    return true;
}

} // namespace

template <typename Record>
std::shared_ptr<Record> MasterFixtures::ParseRecord(const QString& line, QString& reason) const
{
    // The wire carries CP932 only; a name it cannot hold would reach the client as "?".
    if (!platform::Cp932Codec::CanHold(line)) {
        reason = QStringLiteral("holds a character that CP932 cannot carry");
        return nullptr;
    }
    auto record = std::make_shared<Record>();
    const QStringList names = record->GetPropertyNames().mid(1);
    const QStringList fields = line.split(u'|');
    if (fields.size() != names.size()) {
        reason = QStringLiteral("has %1 fields, %2 expected (%3)")
                     .arg(fields.size())
                     .arg(names.size())
                     .arg(names.join(u'|'));
        return nullptr;
    }
    // The body is written as the wire has it and read by the record class itself, so the fixture follows the
    // class's own field order and kinds.
    MessageBufferPool::Lease buffer;
    buffer->AppendLong(Record::kDataType);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (names[i] == u"Gens")
            buffer->AppendStringArray(fields[i].isEmpty() ? QStringList() : fields[i].split(u','));
        else
            buffer->AppendString(fields[i]);
    }
    record->SetSource(buffer->ToArray());
    record->Analize();
    return record;
}

template <typename Record>
bool MasterFixtures::LoadFamily(const QString& folder, QList<std::shared_ptr<Record>>& records)
{
    const QString path = folder + u'/' + QLatin1String(MessageCatalogue::Find(Record::kDataType)->className)
                         + QStringLiteral(".txt");
    QList<FixtureLine> lines;
    if (!ReadLines(path, lines, error_))
        return false;
    records.clear();
    for (const FixtureLine& line : lines) {
        QString reason;
        std::shared_ptr<Record> record = ParseRecord<Record>(line.text, reason);
        if (!record) {
            error_ = QStringLiteral("%1:%2: the line %3").arg(path).arg(line.number).arg(reason);
            return false;
        }
        records.append(std::move(record));
    }
    return true;
}

bool MasterFixtures::LoadDay(const QString& folder)
{
    const QString path = folder + QStringLiteral("/GetAllMasterReply.txt");
    QList<FixtureLine> lines;
    if (!ReadLines(path, lines, error_))
        return false;
    for (const FixtureLine& line : lines) {
        const qsizetype bar = line.text.indexOf(u'|');
        const QString name = line.text.left(bar);
        const QString value = bar < 0 ? QString() : line.text.mid(bar + 1);
        bool ok = bar > 0;
        if (name == u"FxStartTime") {
            const uint hour = value.toUInt(&ok);
            ok = ok && hour <= 255;
            if (ok)
                all_.SetFxStartTime(uint8_t(hour));
        } else if (name == u"Hiduke") {
            all_.SetHiduke(value);
        } else {
            ok = false;
        }
        if (!ok) {
            error_ = QStringLiteral("%1:%2: expected \"FxStartTime|0..255\" or \"Hiduke|text\"").arg(path).arg(line.number);
            return false;
        }
    }
    return true;
}

bool MasterFixtures::Load(const QString& folder)
{
    error_.clear();
    if (!QFileInfo(folder).isDir()) {
        error_ = QStringLiteral("%1 is no folder").arg(folder);
        return false;
    }
    GetAllMasterReply& a = all_;
    auto load = [&](auto getter, auto setter) {
        auto list = (a.*getter)();
        if (!LoadFamily(folder, list))
            return false;
        (a.*setter)(std::move(list));
        return true;
    };
    using R = GetAllMasterReply;
    return load(&R::DailyShnMasterDatas, &R::SetDailyShnMasterDatas)
           && load(&R::ItaShnMasterDatas, &R::SetItaShnMasterDatas)
           && load(&R::ItaSCOShnMasterDatas, &R::SetItaSCOShnMasterDatas)
           && load(&R::NedanShnMasterDatas, &R::SetNedanShnMasterDatas)
           && load(&R::CandleShnMasterDatas, &R::SetCandleShnMasterDatas)
           && load(&R::OneDayShnMasterDatas, &R::SetOneDayShnMasterDatas)
           && load(&R::InheritanceShnMasterDatas, &R::SetInheritanceShnMasterDatas)
           && load(&R::CircuitBreakerShnMasterDatas, &R::SetCircuitBreakerShnMasterDatas)
           && load(&R::FxDailyShnMasterDatas, &R::SetFxDailyShnMasterDatas)
           && load(&R::FxNedanShnMasterDatas, &R::SetFxNedanShnMasterDatas)
           && load(&R::FxCandleShnMasterDatas, &R::SetFxCandleShnMasterDatas)
           && load(&R::FxOneDayShnMasterDatas, &R::SetFxOneDayShnMasterDatas)
           && load(&R::FxInheritanceShnMasterDatas, &R::SetFxInheritanceShnMasterDatas) && LoadDay(folder);
}

QStringList MasterFixtures::ListedMonths(const QString& toriCD, const QString& shiCD, const QString& shnCD) const
{
    QStringList months;
    const auto take = [&](const auto& records) {
        for (const auto& record : records) {
            if (record->ToriCD() == toriCD && record->ShiCD() == shiCD && record->ShnCD() == shnCD)
                months << record->Gens();
        }
    };
    take(all_.NedanShnMasterDatas());
    take(all_.ItaShnMasterDatas());
    take(all_.CandleShnMasterDatas());
    take(all_.DailyShnMasterDatas());
    take(all_.OneDayShnMasterDatas());
    months.removeAll(QString());
    // "YYYYMM" texts sort as the months do.
    months.sort();
    months.removeDuplicates();
    return months;
}

std::shared_ptr<GetAllMasterReply> MasterFixtures::AllMasters() const
{
    return std::make_shared<GetAllMasterReply>(all_);
}

} // namespace larkspan
