#pragma once

#include <QString>

namespace larkspan {

// What the foundation calls of the hidden main window of the client. The hub's MainWindow implements it
// (it is a loaded form that also derives from this interface); FindMainWindow finds it among the loaded
// forms. Keeping the interface here lets the foundation reach the hub without depending on it.
class HubWindow {
public:
    virtual ~HubWindow() = default;

    // Unloads the main window (closing every window and the connection) and then shows the message in a
    // critical box titled with the application title; does nothing when the window is already unloading.
    // Returns normally in both cases.
    virtual void EndApplicationWithError(const QString& message) = 0;

    // True while the main window unloads: it rebuilds the lists of windows to reopen from the windows it closes
    // and saves them once, at its end, so that until then the saved lists keep naming every open window.
    virtual bool RebuildsSavedLists() const { return false; }

    // True from the moment an end of the session is asked for until the main window has unloaded: no window
    // opens any more, as whatever it opened would reach the host and the server after their end.
    virtual bool IsEnding() const { return false; }

    // Class name of the main window's window; only the development environment reports "ThunderMDIForm".
    virtual QString WindowClassName() const { return QStringLiteral("ThunderRT6MDIForm"); }

    // Adds a line at the Debug level to the log window while it is loaded, and nothing otherwise: the trace
    // of what is worth knowing but is no failure, which the error log is kept for.
    virtual void DebugAppend(const QString& text) { static_cast<void>(text); }
};

} // namespace larkspan
