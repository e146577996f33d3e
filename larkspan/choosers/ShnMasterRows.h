#pragma once

#include "larkspan/foundation/ContractMonthText.h"
#include "larkspan/foundation/GuiLogic.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace larkspan {

class ItaSCOShnMaster;

// The row texts of the product choosers, built from the server's master lists: each row is its column
// values in column order, each followed by a TAB, written into the grid at once. A record whose product key
// (the codes run together, letter case ignored) came earlier in the same list gives no row: the first
// record stands, as it does in the product masters, which note the repeat in the error log.
class ShnMasterRows {
public:
    using Log = std::function<void(const QString& text)>;

    // How a contract row shows and passes its month.
    enum class MonthForm {
        Dashed, // "000000" shows and is kept as "------" (the chart choosers)
        AsListed // the month as the master lists it (the order-book and favourites choosers)
    };

    // One row per contract month, in list order: the name on the first row of a product (the name rule
    // below), the month as "0000/00", an empty button field, the codes, the month, the name on every row,
    // and the price class when the record has one. Empty months give no row but count for the name rule: a name equal
    // to the one remembered shows empty, for that month and the product's further months.
    template <typename Record> static QStringList Contracts(const QList<std::shared_ptr<Record>>& list, MonthForm form)
    {
        QStringList rows;
        QSet<QString> keys;
        QString remembered;
        for (const auto& record : list) {
            if (!record || !FirstOfKey(keys, record->ToriCD() + record->ShiCD() + record->ShnCD()))
                continue;
            QString name = record->ShnMei();
            for (const QString& gen : record->Gens()) {
                if (name != remembered)
                    remembered = name;
                else
                    name.clear();
                const QString month = form == MonthForm::Dashed ? GuiLogic::ZerosToDashes(gen) : gen;
                if (month.isEmpty())
                    continue;
                QStringList fields {name,
                                    ContractMonthText::Long(month),
                                    {},
                                    record->ToriCD(),
                                    record->ShiCD(),
                                    record->ShnCD(),
                                    month,
                                    record->ShnMei()};
                if constexpr (requires(const Record& r) { r.NedanKbn(); })
                    fields << record->NedanKbn();
                rows << Row(fields);
            }
        }
        return rows;
    }

    // The FX products below a chart chooser's contracts: one row each, "------" for the month, no month
    // passed.
    template <typename Record> static QStringList FxContracts(const QList<std::shared_ptr<Record>>& list)
    {
        QStringList rows;
        QSet<QString> keys;
        for (const auto& record : list) {
            if (record && FirstOfKey(keys, record->ToriCD() + record->ShiCD() + record->ShnCD())) {
                rows << Row({record->ShnMei(),
                             QStringLiteral("------"),
                             {},
                             record->ToriCD(),
                             record->ShiCD(),
                             record->ShnCD(),
                             {},
                             record->ShnMei(),
                             record->NedanKbn()});
            }
        }
        return rows;
    }

    // One row per product, the name on every row: name, an empty button field, the codes, the name, then
    // last() of the record (the joined months, the price class, or nothing).
    template <typename Record, typename Last>
    static QStringList Products(const QList<std::shared_ptr<Record>>& list, Last last)
    {
        QStringList rows;
        QSet<QString> keys;
        for (const auto& record : list) {
            if (record && FirstOfKey(keys, record->ToriCD() + record->ShiCD() + record->ShnCD())) {
                rows << Row({record->ShnMei(),
                             {},
                             record->ToriCD(),
                             record->ShiCD(),
                             record->ShnCD(),
                             record->ShnMei(),
                             last(*record)});
            }
        }
        return rows;
    }

    // The SCO rows: one per month pair, grouped by product name (groups in order of first appearance, made
    // before the pair is looked at), ordered within a group by the pair's key, the name on a group's first
    // row only. A key that repeats within a group keeps its first row; the others are noted through log.
    static QStringList ScoGroups(const QList<std::shared_ptr<ItaSCOShnMaster>>& list, const Log& log);

    // The sort key of a month pair: the year's last two digits and the month of each month.
    static QString ScoKey(const QString& gen) { return gen.left(6).right(4) + gen.right(6).right(4); }

private:
    static QString Row(const QStringList& fields);
    // True for a key not seen before in the list (and remembers it).
    static bool FirstOfKey(QSet<QString>& keys, const QString& key);
};

} // namespace larkspan
