/*
 * When the masters reply arrives, this file builds sets of product keys from it and prunes three
 * saved stores against them: each window kind's own settings sections, the MainWindow lists of
 * windows to reopen, and the favourites. SetShnMaster is the entry point. It builds every set
 * first and then runs the three pruners; the pruners are also usable on their own. Every key is a
 * plain concatenation of codes with no separator, so a saved entry survives only when its key text
 * equals one of the built keys exactly.
 */
#include "larkspan/hub/SavedWindowPruning.h"

#include "larkspan/boards/FavNedanEntry.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"

#include <QObject>
#include <QVariant>

namespace larkspan {

namespace {

// Section of the main settings that holds the Show* lists of windows to reopen.
const QString kMainSection = QStringLiteral("MainWindow");
// Section whose key/value pairs are the saved favourites, one parsed entry per value.
const QString kFavourites = QStringLiteral("FavNedanList");

// Only membership matters to the callers, so the stored value is always 0; the Contains check
// skips a key that is already there, such as a month listed twice for one product.
void AddOnce(SavedWindowPruning::KeySet& keys, const QString& key)
{
    if (!keys.Contains(key))
        keys.Add(key, 0);
}

// One key per contract month of each record: the product key followed by the month.
template <typename Record>
SavedWindowPruning::KeySet MonthKeys(const QList<std::shared_ptr<Record>>& records, bool withSco = false)
{
    SavedWindowPruning::KeySet keys;
    for (const auto& record : records) {
        // Null records are skipped, so they contribute no keys.
        if (!record)
            continue;
        QString product = record->ToriCD() + record->ShiCD() + record->ShnCD();
        // The SCO code is appended only when the record type has SCOCD() and withSco is set; for
        // other record types the branch is not compiled at all. For example, codes "T", "S", "N",
        // SCO "X" and months {"G1", "G2"} give "TSNXG1" and "TSNXG2".
        if constexpr (requires { record->SCOCD(); }) {
            if (withSco)
                product += record->SCOCD();
        }
        for (const QString& gen : record->Gens())
            AddOnce(keys, product + gen);
    }
    return keys;
}

} // namespace

SavedWindowPruning::SavedWindowPruning(QObject& lists, Log log) : lists_(lists), log_(std::move(log)) {}

void SavedWindowPruning::SetShnMaster(const GetAllMasterReply& reply)
{
    // Each master list gives its own set of product-plus-month keys; only the SCO board set
    // includes the SCO code.
    const KeySet dailyGenKeys = MonthKeys(reply.DailyShnMasterDatas());
    const KeySet itaGenKeys = MonthKeys(reply.ItaShnMasterDatas());
    const KeySet itaScoGenKeys = MonthKeys(reply.ItaSCOShnMasterDatas(), true);
    const KeySet nedanGenKeys = MonthKeys(reply.NedanShnMasterDatas());
    // The price-board and inheritance-chart windows are keyed by product alone, so this set has no
    // month in it.
    KeySet nedanKeys;
    for (const auto& record : reply.NedanShnMasterDatas()) {
        if (!record)
            continue;
        const QString key = record->ToriCD() + record->ShiCD() + record->ShnCD();
        // A product listed twice keeps its first record; the session goes on.
        if (nedanKeys.Contains(key))
            log_(QStringLiteral("The price-board masters list the product \"%1\" more than once; the first record counts.").arg(key));
        else
            nedanKeys.Add(key, 0);
    }

    // The candle and one-day charts share the daily set, and the inheritance chart shares the
    // price-board product set.
    RemoveSectionFromIniFile(QStringLiteral("DailyChartWindow"), dailyGenKeys);
    RemoveSectionFromIniFile(QStringLiteral("ItaWindow"), itaGenKeys);
    RemoveSectionFromIniFile(QStringLiteral("ItaSCOWindow"), itaScoGenKeys);
    RemoveSectionFromIniFile(QStringLiteral("NedanWindow"), nedanKeys);
    RemoveSectionFromIniFile(QStringLiteral("CandleChartWindow"), dailyGenKeys);
    RemoveSectionFromIniFile(QStringLiteral("OneDayChartWindow"), dailyGenKeys);
    RemoveSectionFromIniFile(QStringLiteral("InheritanceChartWindow"), nedanKeys);

    // The reopen lists are pruned with the same kind-to-set pairing as the sections above.
    RemoveParameterFromIniFile(QStringLiteral("ShowDailys"), dailyGenKeys);
    RemoveParameterFromIniFile(QStringLiteral("ShowItas"), itaGenKeys);
    RemoveParameterFromIniFile(QStringLiteral("ShowItaSCOs"), itaScoGenKeys);
    RemoveParameterFromIniFile(QStringLiteral("ShowNedans"), nedanKeys);
    RemoveParameterFromIniFile(QStringLiteral("ShowCandles"), dailyGenKeys);
    RemoveParameterFromIniFile(QStringLiteral("ShowOneDays"), dailyGenKeys);
    RemoveParameterFromIniFile(QStringLiteral("ShowInheritances"), nedanKeys);

    // Favourites are checked against price-board product-plus-month keys, not against the
    // product-only set.
    RemoveStaleFavourites(nedanGenKeys);
}

// The store is pointed at the kind's file and its section names are read once. The section list is
// a local copy, so removing sections does not disturb the loop.
void SavedWindowPruning::RemoveSectionFromIniFile(const QString& kind, const KeySet& keys)
{
    ConfigUtil store;
    store.SetPath(kind);
    QStringList sections;
    store.EnumSections(sections);
    for (const QString& section : sections) {
        // A section name with no dot carries no key, so it is always kept.
        if (!section.contains(u'.'))
            continue;
        // Only the text between the first and second dots is the key: "Kind.TSN.Pos" is checked as
        // "TSN", and "Kind.TSN" is also checked as "TSN".
        if (!FindRegistryItem(keys, section.section(u'.', 1, 1)))
            store.RemoveSection(section);
    }
}

void SavedWindowPruning::RemoveParameterFromIniFile(const QString& listName, const KeySet& keys)
{
    ConfigUtil store;
    const QString saved = store.GetKeyProperty(listName, kMainSection);
    // OpenWindowList::Keep filters the saved text entry by entry, using the set lookup as its
    // predicate.
    const QString kept = OpenWindowList::Keep(saved, [&](const QString& key) { return FindRegistryItem(keys, key); });
    // The property is set on every call, even when nothing was dropped, so the object always holds
    // the list as read and filtered here.
    lists_.setProperty(listName.toLatin1().constData(), kept);
    // Each write rewrites the whole file: a list that keeps every entry is left as it is.
    if (kept != saved)
        store.SaveKeyProperty(kept, listName, kMainSection);
}

void SavedWindowPruning::RemoveStaleFavourites(const KeySet& contracts)
{
    ConfigUtil store;
    QStringList keys, values;
    store.EnumKeyAndValue(kFavourites, keys, values);
    // Both bounds are checked so that keys and values of different lengths never index past either
    // list; the lists are local copies, so removals do not shift them.
    for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
        const auto entry = FavNedanEntry::Parse(values[i]);
        // A value that Parse rejects gives no entry and is kept; only parsed entries with an
        // unknown key are removed.
        if (entry && !FindRegistryItem(contracts, entry->Key()))
            store.RemoveKey(kFavourites, keys[i]);
    }
}

} // namespace larkspan
