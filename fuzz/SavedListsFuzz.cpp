// The saved lists of the settings file: the lists of windows to reopen ("01:1:11:202612,...") and the
// favourites board's values ("ToriCD,ShiCD,ShnCD,Gen,ShnMei,Width", one a line). Input: CP932 text, taken
// whole as a reopen list and line by line as favourites. A list keeps its entries through a removal of
// another, a keep-all and an append (of an entry whose codes it can hold; any other leaves it as it was);
// favourites read back as they were written, at most the limit.
#include "larkspan/boards/FavNedanList.h"
#include "larkspan/foundation/CodeText.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "platform/core/Cp932Codec.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

using larkspan::FavNedanEntry;
using larkspan::FavNedanList;
using larkspan::OpenWindowList;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReopenList(const QString& list)
{
    for (qsizetype fields : {3, 4, 5}) {
        const QList<QStringList> entries = OpenWindowList::Entries(list, fields);
        Check(OpenWindowList::Entries(OpenWindowList::Keep(list, [](const QString&) { return true; }), fields)
              == entries);
        if (entries.isEmpty())
            continue;
        const QStringList& first = entries.front();
        const QList<QStringList> rest = OpenWindowList::Entries(OpenWindowList::Remove(list, first), fields);
        Check(!rest.contains(first));
        Check(rest.size() == entries.size() - entries.count(first));
        // A list written by the client ends each entry with ",": an entry appended to it comes last.
        const QString written = OpenWindowList::Remove(list, {});
        const QList<QStringList> appended = OpenWindowList::Entries(OpenWindowList::Append(written, first), fields);
        if (larkspan::CodeText::Fault(first).isEmpty())
            Check(!appended.isEmpty() && appended.back() == first);
        else
            Check(appended == OpenWindowList::Entries(written, fields));
    }
}

void Favourites(const QString& text)
{
    const FavNedanList list = FavNedanList::Read(text.split(u'\n'), [](const QString&) {});
    Check(list.Count() <= FavNedanList::Limit);
    const QStringList values = list.Values();
    const FavNedanList again = FavNedanList::Read(values, [](const QString&) { std::abort(); });
    Check(again.Values() == values);
    FavNedanList changed = list;
    // A full list refuses even a move.
    if (changed.Count() > 0 && changed.Count() < FavNedanList::Limit) {
        const FavNedanEntry last = changed.Entries().back();
        bool moved = false;
        Check(changed.Add(last, 1, &moved) && moved);
        Check(changed.Count() == list.Count() && changed.IndexOf(last.Key()) == 1);
        changed.RemoveAt(1);
        Check(changed.IndexOf(last.Key()) == -1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        platform::Cp932Codec::Decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ReopenList(text);
    Favourites(text);
    return 0;
}
