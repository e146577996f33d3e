#include "larkspan/orderbook/UncontractList.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/orderbook/LadderNumber.h"
#include "platform/core/Rounding.h"

namespace larkspan {

namespace {

// The sum of two quantity texts; a text that is not a number adds as itself only when the other is empty.
QString AddQuantity(const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty())
        return b;
    if (b.trimmed().isEmpty())
        return a;
    return LadderNumber::Shortest(LadderNumber::OrZero(a) + LadderNumber::OrZero(b));
}

int64_t Whole(const QString& text)
{
    return platform::Rounding::TryToInteger<int64_t>(LadderNumber::OrZero(text)).value_or(0);
}

} // namespace

UncontractList UncontractList::Parse(const QString& text)
{
    UncontractList list;
    if (text.isEmpty())
        return list;
    for (const QString& piece : text.split(u',')) {
        const QStringList fields = piece.split(u':');
        if (fields.size() != 3)
            continue;
        auto found = list.entries_.find(fields[0]);
        if (found == list.entries_.end()) {
            list.entries_.insert(fields[0], Entry{fields[1], fields[2]});
            list.order_.append(fields[0]);
        } else {
            found->UriMai = AddQuantity(found->UriMai, fields[1]);
            found->KaiMai = AddQuantity(found->KaiMai, fields[2]);
        }
    }
    return list;
}

void UncontractList::GetUncontractIta(const QString& Sashine, QString& UriMai, QString& KaiMai) const
{
    const auto found = entries_.constFind(Sashine);
    if (found == entries_.constEnd()) {
        UriMai.clear();
        KaiMai.clear();
        return;
    }
    UriMai = found->UriMai;
    KaiMai = found->KaiMai;
}

void UncontractList::GetUncontractItaSCO(const QString& Sashine, QString& UriMai, QString& KaiMai) const
{
    if (entries_.contains(Sashine) || !Sashine.startsWith(QStringLiteral("0.")))
        GetUncontractIta(Sashine, UriMai, KaiMai);
    else
        GetUncontractIta(Sashine.mid(1), UriMai, KaiMai);
}

UncontractList::OutRange UncontractList::GetOutRengeUncontractIta(const QString& lower, const QString& upper) const
{
    const int64_t low = Common::ToCurrencyOrZero(lower);
    const int64_t high = Common::ToCurrencyOrZero(upper);
    int64_t upperUri = 0, upperKai = 0, lowerUri = 0, lowerKai = 0;
    for (const QString& key : order_) {
        if (!LadderNumber::Parse(key))
            continue;
        const Entry& entry = entries_[key];
        const int64_t price = Common::ToCurrencyOrZero(key);
        if (price > high) {
            upperUri += Whole(entry.UriMai);
            upperKai += Whole(entry.KaiMai);
        } else if (price < low) {
            lowerUri += Whole(entry.UriMai);
            lowerKai += Whole(entry.KaiMai);
        }
    }
    OutRange sums;
    sums.UpperUriMai = QString::number(upperUri);
    sums.UpperKaiMai = QString::number(upperKai);
    sums.LowerUriMai = QString::number(lowerUri);
    sums.LowerKaiMai = QString::number(lowerKai);
    return sums;
}

} // namespace larkspan
