#pragma once

#include <QString>
#include <cstdint>

struct xcb_connection_t;

namespace platform {

// Finds top-level windows of other programs on the X display named by DISPLAY, by the class part of WM_CLASS
// and the exact title, and asks one to close. It keeps its own display connection, so it works whatever the
// Qt platform of the process is; without a display it finds nothing.
class TopLevelWindowFinder {
public:
    struct Found {
        uint64_t Window = 0;    // 0: no window
        int32_t Pid = 0;        // _NET_WM_PID, 0 when the window does not tell it
    };

    TopLevelWindowFinder();
    ~TopLevelWindowFinder();
    TopLevelWindowFinder(const TopLevelWindowFinder&) = delete;
    TopLevelWindowFinder& operator=(const TopLevelWindowFinder&) = delete;

    // The topmost mapped window whose class and title equal the given texts; an empty text matches only an
    // empty value.
    Found Find(const QString& windowClass, const QString& title);
    // Sends WM_DELETE_WINDOW, the window manager's close request.
    void RequestClose(uint64_t window);

private:
    uint32_t Atom(const char* name);
    QString Title(uint32_t window);
    QString ClassName(uint32_t window);
    bool IsMapped(uint32_t window);

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
};

} // namespace platform
