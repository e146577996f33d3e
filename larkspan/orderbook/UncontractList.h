#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace larkspan {

// The user's open orders of one contract as the host lists them: "price:sell:buy" entries joined by ",".
// Entries are keyed by the price text exactly as the host sent it. An entry without exactly three fields
// is skipped; two entries at one price are added up, so that no order the host reported is lost and no
// list from the host can end the client.
class UncontractList {
public:
    struct Entry {
        QString UriMai;
        QString KaiMai;
    };
    struct OutRange {
        QString UpperUriMai = QStringLiteral("0");
        QString UpperKaiMai = QStringLiteral("0");
        QString LowerUriMai = QStringLiteral("0");
        QString LowerKaiMai = QStringLiteral("0");
    };

    static UncontractList Parse(const QString& text);

    bool IsEmpty() const { return entries_.isEmpty(); }
    int Count() const { return int(order_.size()); }
    // The open quantities at a price (the key as the host sent it); both empty when there are none.
    void GetUncontractIta(const QString& Sashine, QString& UriMai, QString& KaiMai) const;
    // The same, and when nothing is found a second try without the leading zero of a price below one
    // (0.5 also finds the host's .5). Only a leading "0." is shortened: 100.5 never finds 10.5.
    void GetUncontractItaSCO(const QString& Sashine, QString& UriMai, QString& KaiMai) const;
    // The sums of the open orders priced above upper and below lower; a price on a bound counts in neither.
    // Each order of the host's text counts on its own, rounded to a whole number as it is added; one whose
    // price or quantities are not all numbers counts in no sum; a sum stops at the end of the 64-bit range.
    OutRange GetOutRengeUncontractIta(const QString& lower, const QString& upper) const;

private:
    struct Summable {
        int64_t price;
        double uri;
        double kai;
    };
    void AddSummable(const QStringList& fields);

    QHash<QString, Entry> entries_;
    QStringList order_;
    QList<Summable> summable_;
};

} // namespace larkspan
