#pragma once

#include "larkspan/foundation/GdiRect.h"
#include "larkspan/foundation/GuiLogic.h"
#include "platform/core/KeyedCollection.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace larkspan {

// The open windows of one kind, at most one per key (the window's codes run together), in the order they
// were opened. A window is registered from its creation until its own unload takes it out; a window that
// is gone meanwhile counts as not registered.
template <typename Window>
class WindowRegistry {
public:
    Window* Find(QStringView key) const
    {
        const QPointer<Window>* found = windows_.Find(key);
        return found ? found->data() : nullptr;
    }
    // The same with the key in its folded form (a received message's key).
    Window* FindFolded(QByteArrayView key) const
    {
        const QPointer<Window>* found = windows_.FindFolded(key);
        return found ? found->data() : nullptr;
    }

    void Add(const QString& key, Window* window)
    {
        if (windows_.Find(key))
            windows_.Remove(key);
        windows_.Add(key, QPointer<Window>(window));
    }

    // Removing a key that is not registered does nothing.
    void Remove(const QString& key)
    {
        if (windows_.Find(key))
            windows_.Remove(key);
    }

    // The live windows in registry order; a copy, since windows leave the registry while they unload.
    QList<Window*> Windows() const
    {
        QList<Window*> windows;
        for (const auto& entry : windows_) {
            if (entry.second)
                windows.push_back(entry.second.data());
        }
        return windows;
    }

    // Tiles the visible windows that are not minimised over the rectangle, or over the whole desktop
    // while the rectangle is unset. With no such window there is nothing to tile.
    void Tile(const GdiRect& rect) const
    {
        QList<QWidget*> shown;
        for (Window* window : Windows()) {
            if (window->isVisible() && !window->windowState().testFlag(Qt::WindowMinimized))
                shown.push_back(window);
        }
        if (shown.isEmpty())
            return;
        if (rect.Height() <= 0 || rect.Width() <= 0)
            GuiLogic::TileWindows(0, shown);
        else
            GuiLogic::TileWindowsInRect(0, rect, shown);
    }

private:
    platform::KeyedCollection<QPointer<Window>> windows_;
};

} // namespace larkspan
