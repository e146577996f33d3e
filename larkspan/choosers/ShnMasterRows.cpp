/*
 * Builds the tab-separated rows of the SCO chooser. Records are first deduplicated by product key,
 * and then each month pair becomes an item under the group of its product name, with groups kept
 * in order of first appearance. After all records are read, each group is sorted by pair key and
 * written out, with the name only on its first row.
 */
#include "larkspan/choosers/ShnMasterRows.h"

#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/masters/ItaSCOShnMasterKobetsu.h"

#include <QHash>
#include <algorithm>

namespace larkspan {

namespace {

struct ScoGroup {
    QString name;
    QList<ItaSCOShnMasterKobetsu> items;
};

ItaSCOShnMasterKobetsu ScoItem(const ItaSCOShnMaster& record, const QString& gen)
{
    ItaSCOShnMasterKobetsu item;
    item.SetToriCD(record.ToriCD());
    item.SetShiCD(record.ShiCD());
    item.SetShnCD(record.ShnCD());
    item.SetSCOCD(record.SCOCD());
    item.SetShnMei(record.ShnMei());
    item.SetSShnMei(record.SShnMei());
    item.SetGen(gen);
    // Gen1 and Gen2 are the first and last six characters of the twelve-character pair.
    item.SetGen1(gen.left(6));
    item.SetGen2(gen.right(6));
    item.SetKey(ShnMasterRows::ScoKey(gen));
    return item;
}

bool HasKey(const ScoGroup& group, const QString& key)
{
    return std::any_of(group.items.begin(), group.items.end(), [&](const auto& item) { return item.Key() == key; });
}

} // namespace

QString ShnMasterRows::Row(const QStringList& fields)
{
    QString row;
    for (const QString& field : fields)
        row += field + u'\t';
    return row;
}

bool ShnMasterRows::FirstOfKey(QSet<QString>& keys, const QString& key)
{
    // Keys are compared case-folded, so "ab1" coming after "AB1" counts as a repeat.
    const QString folded = key.toCaseFolded();
    if (keys.contains(folded))
        return false;
    keys.insert(folded);
    return true;
}

QStringList ShnMasterRows::ScoGroups(const QList<std::shared_ptr<ItaSCOShnMaster>>& list, const Log& log)
{
    QList<ScoGroup> groups;
    QHash<QString, qsizetype> byName;
    QSet<QString> keys;
    for (const auto& record : list) {
        if (!record || !FirstOfKey(keys, record->ToriCD() + record->ShiCD() + record->ShnCD() + record->SCOCD()))
            continue;
        for (const QString& gen : record->Gens()) {
            // The group is made before the empty-month check, so a record whose months are all
            // empty still fixes its name's place in the group order but adds no row.
            qsizetype index = byName.value(record->ShnMei(), -1);
            if (index < 0) {
                index = groups.size();
                byName.insert(record->ShnMei(), index);
                groups.push_back({record->ShnMei(), {}});
            }
            if (gen.isEmpty())
                continue;
            ScoGroup& group = groups[index];
            const QString key = ScoKey(gen);
            // A repeated key inside one group is skipped; the same key under another name is
            // allowed.
            if (HasKey(group, key)) {
                if (log)
                    log(QStringLiteral("ItaSCOShnMasterWindow: month pair \"%1\" of \"%2\" skipped, key \"%3\" "
                                       "already listed under \"%4\"")
                            .arg(gen, record->ToriCD() + record->ShiCD() + record->ShnCD() + record->SCOCD(), key,
                                 group.name));
                continue;
            }
            group.items.push_back(ScoItem(*record, gen));
        }
    }
    QStringList rows;
    for (ScoGroup& group : groups) {
        // Keys are unique within a group (repeats were skipped above), so a plain sort keeps the order.
        std::sort(group.items.begin(), group.items.end(),
                  [](const auto& a, const auto& b) { return a.Key() < b.Key(); });
        for (qsizetype i = 0; i < group.items.size(); ++i) {
            const ItaSCOShnMasterKobetsu& item = group.items[i];
            // Example: the pair "202403202406" shows as its two long month texts joined by "-" and
            // sorts under key "24032406".
            rows << Row({i == 0 ? item.ShnMei() : QString(),
                         ContractMonthText::Long(item.Gen1()) + u'-' + ContractMonthText::Long(item.Gen2()),
                         {},
                         item.ToriCD(),
                         item.ShiCD(),
                         item.ShnCD(),
                         item.SCOCD(),
                         item.Gen(),
                         item.SShnMei()});
        }
    }
    return rows;
}

} // namespace larkspan
