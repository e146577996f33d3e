// The host's open-order list of a book: "price:sell:buy" entries joined by ",", read with every question a
// ladder asks of it. Input (UTF-8): the lower bound, a line break, the upper bound, a line break, a price to
// look up, a line break, then the list. Whatever the host sends, the list holds at most one entry per piece,
// finds what a lookup asks as the host keyed it, and sums the orders outside the bounds without overflow.
#include "larkspan/orderbook/UncontractList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList parts = input.split(u'\n');
    if (parts.size() < 4)
        return 0;
    const QString text = parts.mid(3).join(u'\n');
    const larkspan::UncontractList list = larkspan::UncontractList::Parse(text);
    Check(list.Count() <= text.count(u',') + 1);
    Check(list.IsEmpty() == (list.Count() == 0));

    QString sell, buy;
    list.GetUncontractIta(parts[2], sell, buy);
    list.GetUncontractItaSCO(parts[2], sell, buy);
    // A price listed once is found with its quantities as the host wrote them.
    QHash<QString, int> prices;
    QList<QStringList> entries;
    for (const QString& piece : text.split(u',')) {
        const QStringList fields = piece.split(u':');
        if (fields.size() == 3) {
            ++prices[fields[0]];
            entries << fields;
        }
    }
    Check(list.Count() == prices.size());
    for (const QStringList& fields : std::as_const(entries)) {
        if (prices.value(fields[0]) != 1)
            continue;
        list.GetUncontractIta(fields[0], sell, buy);
        Check(sell == fields[1] && buy == fields[2]);
    }
    const larkspan::UncontractList::OutRange sums = list.GetOutRengeUncontractIta(parts[0], parts[1]);
    for (const QString& sum : {sums.UpperUriMai, sums.UpperKaiMai, sums.LowerUriMai, sums.LowerKaiMai}) {
        bool number = false;
        sum.toLongLong(&number);
        Check(number);
    }
    return 0;
}
