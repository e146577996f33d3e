/*
 * Keeps one process-wide pair of maps between objects and positive handles. Of hands out the next
 * free number on first use and clears both entries when the object is destroyed, while Find and
 * Window only look up.
 */
#include "brindle/subclass/WindowHandles.h"

#include <QHash>
#include <limits>

namespace brindle {

namespace {

struct HandleTable {
    QHash<const QObject*, int32_t> handles;
    QHash<int32_t, QObject*> windows;
    int32_t last = 0;

    int32_t NextFree()
    {
        do {
            // Wraps from INT32_MAX back to 1, so 0 and negatives never become handles; the loop
            // skips numbers still held by live objects.
            last = last == std::numeric_limits<int32_t>::max() ? 1 : last + 1;
        } while (windows.contains(last));
        return last;
    }
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

} // namespace

int32_t WindowHandles::Of(QObject* window)
{
    if (!window)
        return 0;
    HandleTable& table = Table();
    if (const int32_t known = table.handles.value(window))
        return known;
    const int32_t handle = table.NextFree();
    table.handles.insert(window, handle);
    table.windows.insert(handle, window);
    QObject::connect(window, &QObject::destroyed, [window, handle] {
        Table().handles.remove(window);
        Table().windows.remove(handle);
    });
    return handle;
}

int32_t WindowHandles::Find(const QObject* window)
{
    return Table().handles.value(window);
}

QObject* WindowHandles::Window(int32_t handle)
{
    return Table().windows.value(handle);
}

} // namespace brindle
