#include "larkspan/orderbook/UncontractList.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/orderbook/LadderNumber.h"
#include "platform/core/Rounding.h"

#include <limits>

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

// sum + quantity rounded half to even to a whole number; a sum past the 64-bit range stays at its end.
int64_t AddWhole(int64_t sum, double quantity)
{
    const double exact = double(sum) + quantity;
    if (const auto whole = platform::Rounding::TryToInteger<int64_t>(exact))
        return *whole;
    return exact > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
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
        list.AddSummable(fields);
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

// Only an order whose price (as a fixed-point value) and both quantities can be read counts in the sums
// beyond the shown range.
void UncontractList::AddSummable(const QStringList& fields)
{
    const auto price = LadderNumber::Parse(fields[0]);
    const auto uri = LadderNumber::Parse(fields[1]);
    const auto kai = LadderNumber::Parse(fields[2]);
    if (price && platform::Rounding::TryToInteger<int64_t>(*price * 10000.0) && uri && kai)
        summable_.append({Common::ToCurrencyOrZero(fields[0]), *uri, *kai});
}

UncontractList::OutRange UncontractList::GetOutRengeUncontractIta(const QString& lower, const QString& upper) const
{
    const int64_t low = Common::ToCurrencyOrZero(lower);
    const int64_t high = Common::ToCurrencyOrZero(upper);
    int64_t upperUri = 0, upperKai = 0, lowerUri = 0, lowerKai = 0;
    for (const Summable& order : summable_) {
        if (order.price > high) {
            upperUri = AddWhole(upperUri, order.uri);
            upperKai = AddWhole(upperKai, order.kai);
        } else if (order.price < low) {
            lowerUri = AddWhole(lowerUri, order.uri);
            lowerKai = AddWhole(lowerKai, order.kai);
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
