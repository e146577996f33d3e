/*
 * Implements the window system on Qt's own xcb connection. Owner and skip-taskbar wishes are kept
 * as dynamic properties on the top-level widget, written to the X window at once if it exists, and
 * written again from an event filter after each Show, because Qt resets them when it maps the
 * window. Always-on-top and opacity go through Qt's window flags and opacity, colour keys through
 * a widget mask. Searching and frame geometry send several requests before reading replies, and
 * atoms are cached per object after their first lookup.
 */
#include "platform/windowing/X11WindowSystem.h"

#include "platform/windowing/ColorKeyShape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <QSet>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Dynamic property names on the top-level widget: the owner id wanted, whether the event filter is
// installed, and the skip-taskbar wish.
constexpr const char* OwnerProperty = "_platform_windowing_owner";
constexpr const char* WatchedProperty = "_platform_windowing_watched";
constexpr const char* SkipTaskbarProperty = "_platform_windowing_skip_taskbar";
// Upper bound of the client list read at once, in 32-bit items; far above any real desktop.
constexpr uint32_t ClientListLimit = 65536;
// Titles longer than this are not the one searched for; 32-bit items.
constexpr uint32_t TitleLimit = 256;

QWidget* TopLevel(QWidget* window)
{
    return window ? window->window() : nullptr;
}

// The X11 windows this process has made; windows not yet made have no id to compare.
QSet<xcb_window_t> OwnWindows()
{
    QSet<xcb_window_t> ids;
    for (QWindow* window : QGuiApplication::allWindows()) {
        // A QWindow without a platform handle has no X window yet, and calling winId() on it would
        // create one.
        if (window->handle())
            ids.insert(static_cast<xcb_window_t>(window->winId()));
    }
    return ids;
}

} // namespace

bool X11WindowSystem::IsAvailable()
{
    // Both checks are needed: another platform plugin, or no application object, gives no xcb
    // connection to use.
    return QGuiApplication::platformName() == QLatin1String("xcb") && Connection() != nullptr;
}

xcb_connection_t* X11WindowSystem::Connection()
{
    // The connection belongs to Qt and is shared with it; this object never closes it.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

uint32_t X11WindowSystem::Atom(const char* name) const
{
    const QByteArray key(name);
    // Atoms do not change while the server runs, so each name costs one round trip per object.
    auto found = atoms_.constFind(key);
    if (found != atoms_.cend())
        return *found;
    xcb_connection_t* connection = Connection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(key.size()), name), nullptr);
    const uint32_t atom = reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
    std::free(reply);
    // A failed lookup is not cached, so the next call asks the server again.
    if (atom != XCB_ATOM_NONE)
        atoms_.insert(key, atom);
    return atom;
}

NativeWindowId X11WindowSystem::Owner(const QWidget* window) const
{
    if (!window)
        return 0;
    // A widget never given an owner has no property, which converts to 0.
    return window->window()->property(OwnerProperty).toULongLong();
}

void X11WindowSystem::SetOwner(QWidget* window, NativeWindowId owner)
{
    QWidget* top = TopLevel(window);
    if (!top)
        return;
    // Stored before applying, so a widget not yet created still gets the owner from the Show
    // handling.
    top->setProperty(OwnerProperty, QVariant::fromValue<qulonglong>(owner));
    Watch(top);
    ApplyOwner(top);
}

void X11WindowSystem::Watch(QWidget* window)
{
    // The flag makes repeated calls install the filter only once per widget.
    if (!window->property(WatchedProperty).toBool()) {
        window->setProperty(WatchedProperty, true);
        window->installEventFilter(this);
    }
}

void X11WindowSystem::SetSkipTaskbar(QWidget* window, bool skip)
{
    QWidget* top = TopLevel(window);
    if (!top)
        return;
    top->setProperty(SkipTaskbarProperty, skip);
    Watch(top);
    ApplySkipTaskbar(top);
}

void X11WindowSystem::ApplySkipTaskbar(QWidget* window) const
{
    const QVariant wanted = window->property(SkipTaskbarProperty);
    // An unset wish leaves the window's state alone; as with the owner, a window not yet created
    // is handled on Show.
    if (!wanted.isValid() || !window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle())
        return;
    const bool skip = wanted.toBool();
    xcb_connection_t* connection = Connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const uint32_t netWmState = Atom("_NET_WM_STATE");
    const uint32_t skipTaskbar = Atom("_NET_WM_STATE_SKIP_TASKBAR");
    // The state property: read, the one atom added or taken out, written back with the others kept.
    std::vector<uint32_t> atoms;
    // At most 64 state atoms are read; the reply holds values only when the property exists with
    // type ATOM.
    if (auto* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, netWmState, XCB_ATOM_ATOM, 0, 64), nullptr)) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    // Erasing before appending keeps the atom once: [A, SKIP, B] with skip gives [A, B, SKIP],
    // without it [A, B].
    std::erase(atoms, skipTaskbar);
    if (skip)
        atoms.push_back(skipTaskbar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    // A mapped window's state belongs to the window manager: ask it too.
    if (window->isVisible()) {
        // The _NET_WM_STATE client message to the root: data32[0] is the action, data32[1] the
        // first property, data32[2] a second one left 0.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = netWmState;
        message.data.data32[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
        message.data.data32[1] = skipTaskbar;
        message.data.data32[3] = 1;  // a normal application
        // The root is taken from the first screen of the connection; a widget with no QScreen
        // sends no message.
        const xcb_window_t root = window->screen() ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root
                                                   : XCB_NONE;
        if (root != XCB_NONE)
            xcb_send_event(connection, 0, root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&message));
    }
    // Flushes the property write and the message; xcb only buffers them until then.
    xcb_flush(connection);
}

void X11WindowSystem::ApplyOwner(QWidget* window) const
{
    // Only a window that already has its X11 window; one not yet created gets the owner when it is shown.
    if (!window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle())
        return;
    xcb_connection_t* connection = Connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto owner = static_cast<xcb_window_t>(Owner(window));
    if (owner != 0) {
        // WM_TRANSIENT_FOR names the owner window to the window manager as a single 32-bit WINDOW
        // value.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &owner);
    } else {
        // Owner 0 deletes the property, which removes the relation.
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
}

bool X11WindowSystem::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of a watched widget passes here; only Show needs work.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        // QPointer turns null if the widget is destroyed before the queued call runs, which the
        // lambda checks.
        QPointer<QWidget> window = static_cast<QWidget*>(watched);
        // The Show event comes before Qt maps the window and resets the property: write it afterwards.
        QMetaObject::invokeMethod(
            this,
            [this, window]() {
                if (window) {
                    ApplyOwner(window);
                    ApplySkipTaskbar(window);
                }
            },
            Qt::QueuedConnection);
    }
    return false;
}

bool X11WindowSystem::IsAbove(const QWidget* window) const
{
    // Reads Qt's flag, not the window manager's state of the window.
    return window && window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void X11WindowSystem::SetAbove(QWidget* window, bool above)
{
    QWidget* top = TopLevel(window);
    if (!top)
        return;
    // Only the stays-on-top bit changes; the other flags of the window are kept.
    Qt::WindowFlags flags = top->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    // overrideWindowFlags keeps the window mapped (setWindowFlags would hide and re-create it); the
    // QWindow's own flags reach the window manager at once, or at the next map.
    top->overrideWindowFlags(flags);
    if (QWindow* handle = top->windowHandle())
        handle->setFlags(flags);
}

void X11WindowSystem::SetOpacity(QWidget* window, double opacity)
{
    if (QWidget* top = TopLevel(window))
        top->setWindowOpacity(opacity);
}

void X11WindowSystem::SetColorKey(QWidget* surface, const QImage& picture, QRgb key)
{
    QWidget* top = TopLevel(surface);
    if (!top)
        return;
    // mapTo gives the surface's offset in its top-level widget: a surface at (10, 20) places the
    // picture's pixel (0, 0) at window pixel (10, 20), and the mask covers the window's current
    // size.
    top->setMask(ColorKeyShape::Shape(top->size(), surface->mapTo(top, QPoint()), picture, key));
}

void X11WindowSystem::ClearColorKey(QWidget* surface)
{
    if (QWidget* top = TopLevel(surface))
        top->clearMask();
}

// Takes the sequence numbers of two pending property requests and always reads both replies, so
// neither stays queued on Qt's connection.
QString X11WindowSystem::WindowTitle(uint32_t utf8NameCookie, uint32_t nameCookie) const
{
    xcb_connection_t* connection = Connection();
    QString title;
    bool haveUtf8 = false;
    if (auto* reply = xcb_get_property_reply(connection, xcb_get_property_cookie_t{utf8NameCookie}, nullptr)) {
        // Type NONE means the window has no such property.
        if (reply->format == 8 && reply->type != XCB_ATOM_NONE) {
            title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                      xcb_get_property_value_length(reply));
            haveUtf8 = true;
        }
        std::free(reply);
    }
    if (auto* reply = xcb_get_property_reply(connection, xcb_get_property_cookie_t{nameCookie}, nullptr)) {
        if (!haveUtf8 && reply->format == 8 && reply->type != XCB_ATOM_NONE) {
            const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
            const int length = xcb_get_property_value_length(reply);
            // WM_NAME was asked for with any type, so a UTF8_STRING value is decoded as UTF-8 and
            // any other as Latin-1.
            title = reply->type == Atom("UTF8_STRING") ? QString::fromUtf8(bytes, length)
                                                       : QString::fromLatin1(bytes, length);
        }
        std::free(reply);
    }
    return title;
}

NativeWindowId X11WindowSystem::FindTopLevelWindow(const QString& title) const
{
    xcb_connection_t* connection = Connection();
    // An empty title never matches, which also keeps untitled windows from being found.
    if (!connection || title.isEmpty())
        return 0;
    const uint32_t clientList = Atom("_NET_CLIENT_LIST");
    const uint32_t wmName = Atom("_NET_WM_NAME");
    const uint32_t utf8 = Atom("UTF8_STRING");
    // Each screen's root has its own client list; the first screen with a match wins.
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem; xcb_screen_next(&roots)) {
        auto* list = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, roots.data->root, clientList, XCB_ATOM_WINDOW, 0, ClientListLimit),
            nullptr);
        if (!list)
            continue;
        std::vector<xcb_window_t> windows;
        if (list->format == 32) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
            windows.assign(ids, ids + xcb_get_property_value_length(list) / 4);
        }
        std::free(list);
        // Ask for every title first and read the answers afterwards: one round trip instead of one per window.
        std::vector<std::pair<uint32_t, uint32_t>> cookies;
        cookies.reserve(windows.size());
        for (xcb_window_t window : windows) {
            // Only the sequence numbers are kept; WindowTitle rebuilds the cookies from them.
            cookies.emplace_back(
                xcb_get_property(connection, 0, window, wmName, utf8, 0, TitleLimit).sequence,
                xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, TitleLimit)
                    .sequence);
        }
        // Taken after the requests are sent, once per screen, so windows made by this process are
        // left out.
        const QSet<xcb_window_t> own = OwnWindows();
        NativeWindowId found = 0;
        for (size_t i = 0; i < windows.size(); ++i) {
            // Every reply is read even after a match, so none stays queued on Qt's connection.
            const QString windowTitle = WindowTitle(cookies[i].first, cookies[i].second);
            // _NET_CLIENT_LIST is in mapping order, so the earliest-mapped match wins.
            if (found == 0 && windowTitle == title && !own.contains(windows[i]))
                found = windows[i];
        }
        if (found != 0)
            return found;
    }
    return 0;
}

QRect X11WindowSystem::FrameGeometry(NativeWindowId window) const
{
    xcb_connection_t* connection = Connection();
    const auto id = static_cast<xcb_window_t>(window);
    if (!connection || id == 0)
        return {};
    // Both requests go out before either answer is read.
    const auto geometryCookie = xcb_get_geometry(connection, id);
    const auto extentsCookie =
        xcb_get_property(connection, 0, id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
    auto* geometry = xcb_get_geometry_reply(connection, geometryCookie, nullptr);
    auto* extents = xcb_get_property_reply(connection, extentsCookie, nullptr);
    QRect frame;
    if (geometry) {
        // get_geometry's position is relative to the parent, which may be a window manager frame;
        // translating (0, 0) to the root gives the position on the desktop.
        auto* place = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr);
        if (place) {
            frame = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
            std::free(place);
        }
    }
    // _NET_FRAME_EXTENTS is four CARDINALs, 16 bytes; without it the client rectangle is returned
    // alone.
    if (!frame.isEmpty() && extents && extents->format == 32 && xcb_get_property_value_length(extents) == 16) {
        // left, right, top, bottom
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents));
        // Extents left 2, right 2, top 30, bottom 2 turn (100, 130, 800x600) into (98, 100,
        // 804x632).
        frame.adjust(-static_cast<int>(sides[0]), -static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                     static_cast<int>(sides[3]));
    }
    // Both replies are freed on every path; freeing a null reply does nothing.
    std::free(geometry);
    std::free(extents);
    return frame;
}

} // namespace platform
