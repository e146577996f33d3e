#pragma once

#include "platform/core/KeyedCollection.h"

#include <QString>
#include <functional>

class QObject;

namespace larkspan {

class GetAllMasterReply;

// Drops, once the masters have arrived, what the settings keep of windows whose product or contract month
// the server no longer lists: the windows' own settings sections, their entries in the lists of windows to
// reopen, and the favourites. FX windows are not pruned.
class SavedWindowPruning {
public:
    using KeySet = platform::KeyedCollection<int>;
    using Log = std::function<void(const QString&)>;

    // `lists` is the object whose properties hold the lists (the main window's settings); `log` takes
    // the error-log lines.
    SavedWindowPruning(QObject& lists, Log log);

    void SetShnMaster(const GetAllMasterReply& reply);

    // Removes the sections "<kind>.<key>..." of "<kind>.dat" whose key is not in the set.
    static void RemoveSectionFromIniFile(const QString& kind, const KeySet& keys);
    // Keeps only the list's entries whose key is in the set, in the saved text and the property alike.
    void RemoveParameterFromIniFile(const QString& listName, const KeySet& keys);
    // Removes the favourites whose contract is not in the set; a damaged favourite is left for the board
    // to report when it reads the list.
    static void RemoveStaleFavourites(const KeySet& contracts);

    static bool FindRegistryItem(const KeySet& keys, const QString& key) { return keys.Contains(key); }

private:
    QObject& lists_;
    Log log_;
};

} // namespace larkspan
