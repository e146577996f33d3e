/*
 * Searches other programs' top-level windows over a separate xcb connection opened from DISPLAY:
 * the window manager's stacking list, or else the root's children, is walked from the top, and the
 * first viewable window whose WM_CLASS class part and title match gives its id and _NET_WM_PID.
 * Each property and attribute read is a blocking round trip, and atoms are interned anew on each
 * use.
 */
#include "platform/windowing/TopLevelWindowFinder.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Bounds of what one property read may bring, in 32-bit items.
constexpr uint32_t ListLimit = 65536;
// 1024 items are 4096 bytes of title or class text; a longer value is cut there.
constexpr uint32_t TextLimit = 1024;

std::vector<uint32_t> ReadWindows(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    std::vector<uint32_t> result;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, ListLimit), nullptr);
    if (reply && reply->format == 32) {
        const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so 3 windows give 12 bytes and 3 ids.
        result.assign(items, items + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

QByteArray ReadBytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    QByteArray result;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, TextLimit), nullptr);
    if (reply && reply->format == 8)
        result = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                            xcb_get_property_value_length(reply));
    std::free(reply);
    return result;
}

} // namespace

TopLevelWindowFinder::TopLevelWindowFinder()
{
    // Without a display the connection stays null, so Find finds nothing and RequestClose does
    // nothing.
    if (!std::getenv("DISPLAY"))
        return;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even when it fails, and that object still has to be
    // disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // screenNumber comes from the display name, for example 1 for ":0.1"; the roots are walked to
    // that screen.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = screens.data->root;
}

TopLevelWindowFinder::~TopLevelWindowFinder()
{
    if (connection_)
        xcb_disconnect(connection_);
}

uint32_t TopLevelWindowFinder::Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    // A failed request gives XCB_ATOM_NONE; only_if_exists is 0, so a name not yet known is
    // created on the server.
    const uint32_t atom = reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QString TopLevelWindowFinder::Title(uint32_t window)
{
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const QByteArray name = ReadBytes(connection_, window, Atom("_NET_WM_NAME"), utf8);
    // An empty or missing _NET_WM_NAME falls back to WM_NAME, read as Latin-1.
    if (!name.isEmpty())
        return QString::fromUtf8(name);
    return QString::fromLatin1(ReadBytes(connection_, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
}

// WM_CLASS holds the instance name and the class name, each ended by a NUL.
QString TopLevelWindowFinder::ClassName(uint32_t window)
{
    const QByteArray both = ReadBytes(connection_, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    // For xterm, NUL, XTerm, NUL the first NUL is at 5, the class part starts at 6 and its
    // trailing NUL is chopped, giving XTerm; a value with no NUL gives an empty class.
    const qsizetype end = both.indexOf('\0');
    if (end < 0)
        return {};
    QByteArray name = both.mid(end + 1);
    if (name.endsWith('\0'))
        name.chop(1);
    return QString::fromLatin1(name);
}

bool TopLevelWindowFinder::IsMapped(uint32_t window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    // Only viewable windows count: unmapped ones, and windows under an unmapped parent, are
    // skipped.
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return mapped;
}

TopLevelWindowFinder::Found TopLevelWindowFinder::Find(const QString& windowClass, const QString& title)
{
    Found found;
    if (!connection_)
        return found;
    // The window manager's list in stacking order, bottom first; without a window manager the root's
    // children, also bottom first.
    std::vector<uint32_t> windows = ReadWindows(connection_, root_, Atom("_NET_CLIENT_LIST_STACKING"));
    if (windows.empty()) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            windows.assign(children, children + xcb_query_tree_children_length(tree));
        }
        std::free(tree);
    }
    // Walking the list from its end visits the topmost window first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (ClassName(*it) != windowClass || Title(*it) != title || !IsMapped(*it))
            continue;
        found.Window = *it;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, *it, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        // _NET_WM_PID is one CARDINAL: it is used only when exactly 4 bytes of format 32 came
        // back, else Pid stays 0.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            found.Pid = static_cast<int32_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return found;
    }
    return found;
}

void TopLevelWindowFinder::RequestClose(uint64_t window)
{
    if (!connection_ || window == 0)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the X server delivers the event to the client that created the
    // destination window, which is the program that owns it.
    xcb_send_event(connection_, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // Requests are buffered and this one has no reply to wait for, so the flush is what sends it.
    xcb_flush(connection_);
}

} // namespace platform
