#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace larkspan {

class HubWindow;

// The process-wide list of loaded windows, in load order. A window is added when it loads and removed
// when it unloads; visibility plays no part. A window destroyed without unloading drops out by itself.
class LoadedForms {
public:
    static void Load(QWidget* form);       // appends; loading a window twice keeps its first place
    static void Unload(QWidget* form);     // removes; unknown windows are ignored
    static bool Contains(const QWidget* form);
    static QList<QWidget*> Forms();        // the loaded windows, oldest first

    // The first loaded window that is the hub's main window, or null.
    static HubWindow* FindMainWindow();
    static QWidget* FindMainWindowForm();

    static void Clear();                   // for a second facade in one process, and for tests
};

} // namespace larkspan
