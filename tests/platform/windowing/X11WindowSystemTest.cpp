#include "platform/windowing/NullWindowSystem.h"
#include "platform/windowing/WindowSystem.h"
#include "platform/windowing/X11WindowSystem.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/PrivateDisplay.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using larkspan::test::PrivateDisplay;
using larkspan::test::Spin;
using platform::NativeWindowId;
using platform::WindowSystem;

namespace {

constexpr const char* ChildVariable = "LARKSPAN_X11_CHILD";

xcb_connection_t* Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char* name)
{
    auto* reply = xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

std::vector<uint32_t> Property32(xcb_window_t window, xcb_atom_t property)
{
    auto* reply = xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

// What a window manager keeps: the list of managed top-level windows on the root window.
void SetClientList(const std::vector<xcb_window_t>& windows)
{
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, Root(), Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32,
                        static_cast<uint32_t>(windows.size()), windows.data());
    xcb_flush(Connection());
}

// A bare X11 window titled only through WM_NAME, as older toolkits title theirs.
xcb_window_t LegacyTitledWindow(const QByteArray& title)
{
    const xcb_window_t window = xcb_generate_id(Connection());
    xcb_create_window(Connection(), XCB_COPY_FROM_PARENT, window, Root(), 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.constData());
    xcb_flush(Connection());
    return window;
}

// Returns once the server has handled every request the connection sent.
void Sync(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A window of another client of the display, titled through _NET_WM_NAME as current toolkits title theirs.
xcb_window_t ForeignWindow(xcb_connection_t* other, const QString& title, QRect place = QRect(0, 0, 10, 10))
{
    const xcb_window_t window = xcb_generate_id(other);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    xcb_create_window(other, XCB_COPY_FROM_PARENT, window, root, static_cast<int16_t>(place.x()),
                      static_cast<int16_t>(place.y()), static_cast<uint16_t>(place.width()),
                      static_cast<uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      0, nullptr);
    const QByteArray utf8 = title.toUtf8();
    xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8,
                        static_cast<uint32_t>(utf8.size()), utf8.constData());
    Sync(other);
    return window;
}

// The checks proper; they run in a child process whose application is on the X server.
void RunOnX11()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(platform::X11WindowSystem::IsAvailable());
    WindowSystem& system = WindowSystem::Instance();
    ASSERT_NE(dynamic_cast<platform::X11WindowSystem*>(&system), nullptr);

    // The host's windows belong to another client of the display.
    xcb_connection_t* hostClient = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(hostClient), 0);
    const xcb_window_t hostId = ForeignWindow(hostClient, QStringLiteral("Mirelon Pro"), QRect(30, 40, 200, 100));
    const xcb_window_t log = ForeignWindow(hostClient, QStringLiteral("発注ログ"));
    const xcb_window_t legacy = LegacyTitledWindow("Mirelon Pro");
    // A window of ours under the host's title, as every message window is.
    QWidget ownMessage;
    ownMessage.setWindowTitle(QStringLiteral("Mirelon Pro"));
    ownMessage.show();
    const auto ownId = static_cast<xcb_window_t>(ownMessage.winId());
    Spin(50);

    // The first match in the client list wins, never one of our own windows; WM_NAME serves when
    // _NET_WM_NAME is missing.
    SetClientList({log, ownId, hostId});
    EXPECT_EQ(system.FindTopLevelWindow(QStringLiteral("Mirelon Pro")), hostId);
    EXPECT_EQ(system.FindTopLevelWindow(QStringLiteral("発注ログ")), log);
    EXPECT_EQ(system.FindTopLevelWindow(QStringLiteral("Mirelon")), 0u);
    SetClientList({legacy, hostId});
    EXPECT_EQ(system.FindTopLevelWindow(QStringLiteral("Mirelon Pro")), legacy);
    SetClientList({ownId});
    EXPECT_EQ(system.FindTopLevelWindow(QStringLiteral("Mirelon Pro")), 0u);
    SetClientList({});
    EXPECT_EQ(system.FindTopLevelWindow(QStringLiteral("Mirelon Pro")), 0u);

    // The host's frame: its place on the root window, widened by the frame extents its window manager
    // announces (left, right, top, bottom).
    EXPECT_EQ(system.FrameGeometry(hostId), QRect(30, 40, 200, 100));
    const uint32_t extents[] = {4, 6, 20, 8};
    xcb_change_property(hostClient, XCB_PROP_MODE_REPLACE, hostId, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL,
                        32, 4, extents);
    Sync(hostClient);
    EXPECT_EQ(system.FrameGeometry(hostId), QRect(26, 20, 210, 128));
    EXPECT_TRUE(system.FrameGeometry(0).isEmpty());

    // The owner is set before the window exists and holds across hide and show, for tool windows (which
    // Qt gives an owner of its own on every show) and plain ones (whose owner Qt removes on every show).
    for (Qt::WindowFlags flags : {Qt::WindowFlags(Qt::Tool), Qt::WindowFlags(Qt::Window)}) {
        QWidget owned(nullptr, flags);
        system.SetOwner(&owned, hostId);
        EXPECT_EQ(system.Owner(&owned), hostId);
        owned.show();
        Spin(50);
        const xcb_window_t id = static_cast<xcb_window_t>(owned.winId());
        EXPECT_EQ(Property32(id, XCB_ATOM_WM_TRANSIENT_FOR), std::vector<uint32_t>{hostId}) << int(flags);
        owned.hide();
        owned.show();
        Spin(50);
        EXPECT_EQ(Property32(id, XCB_ATOM_WM_TRANSIENT_FOR), std::vector<uint32_t>{hostId}) << int(flags);
        system.SetOwner(&owned, 0);
        Spin(20);
        EXPECT_TRUE(Property32(id, XCB_ATOM_WM_TRANSIENT_FOR).empty() || flags == Qt::Tool) << int(flags);
    }

    // Always-on-top set before mapping reaches the window's state; opacity its opacity property.
    QWidget above(nullptr, Qt::Tool);
    system.SetAbove(&above, true);
    EXPECT_TRUE(system.IsAbove(&above));
    above.show();
    Spin(50);
    const auto state = Property32(static_cast<xcb_window_t>(above.winId()), Atom("_NET_WM_STATE"));
    EXPECT_NE(std::find(state.begin(), state.end(), Atom("_NET_WM_STATE_ABOVE")), state.end());
    EXPECT_TRUE(above.isVisible());
    system.SetOpacity(&above, 0.5);
    Spin(20);
    const auto opacity = Property32(static_cast<xcb_window_t>(above.winId()), Atom("_NET_WM_WINDOW_OPACITY"));
    ASSERT_EQ(opacity.size(), 1u);
    EXPECT_NEAR(opacity[0] / double(0xFFFFFFFFu), 0.5, 0.01);

    // Out of the taskbar: set before the first show it survives the mapping, and it can be taken back; the
    // window's other states stay.
    const auto hasState = [](const QWidget& window, const char* name) {
        const auto state = Property32(static_cast<xcb_window_t>(window.winId()), Atom("_NET_WM_STATE"));
        return std::find(state.begin(), state.end(), Atom(name)) != state.end();
    };
    QWidget dialog;
    system.SetSkipTaskbar(&dialog, true);
    dialog.show();
    Spin(50);
    EXPECT_TRUE(hasState(dialog, "_NET_WM_STATE_SKIP_TASKBAR"));
    dialog.hide();
    dialog.show();
    Spin(50);
    EXPECT_TRUE(hasState(dialog, "_NET_WM_STATE_SKIP_TASKBAR")) << "lost at the second show";
    system.SetSkipTaskbar(&above, true);
    Spin(20);
    EXPECT_TRUE(hasState(above, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(hasState(above, "_NET_WM_STATE_ABOVE"));
    system.SetSkipTaskbar(&above, false);
    Spin(20);
    EXPECT_FALSE(hasState(above, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(hasState(above, "_NET_WM_STATE_ABOVE"));

    // A colour key shapes the top-level window: the key pixels of the picture drop out where the surface
    // shows it, and clearing gives the whole window back.
    QWidget keyed;
    keyed.resize(20, 10);
    QWidget surface(&keyed);
    surface.setGeometry(5, 2, 3, 2);
    keyed.show();
    Spin(50);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0xEE, 0xEE, 0xEE));
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    system.SetColorKey(&surface, picture, 0xEEEEEE);
    EXPECT_EQ(keyed.mask(), QRegion(0, 0, 20, 10) - QRegion(5, 2, 3, 2) + QRegion(6, 2, 1, 1));
    system.ClearColorKey(&surface);
    EXPECT_TRUE(keyed.mask().isEmpty());
    xcb_disconnect(hostClient);
}

} // namespace

TEST(X11WindowSystemTest, WithoutAWindowSystemNothingHappens)
{
    if (qEnvironmentVariableIsSet(ChildVariable))
        GTEST_SKIP();
    WindowSystem& system = WindowSystem::Instance();
    ASSERT_NE(dynamic_cast<platform::NullWindowSystem*>(&system), nullptr);
    QWidget window;
    system.SetOwner(&window, 0x1200005);
    system.SetAbove(&window, true);
    EXPECT_EQ(system.Owner(&window), 0u);
    EXPECT_FALSE(system.IsAbove(&window));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(system.FindTopLevelWindow(QStringLiteral("Mirelon Pro")), 0u);
    system.SetColorKey(&window, QImage(4, 4, QImage::Format_RGB32), 0);
    EXPECT_TRUE(window.mask().isEmpty());
}

TEST(X11WindowSystemTest, OnAnXServer)
{
    if (qEnvironmentVariableIsSet(ChildVariable)) {
        RunOnX11();
        return;
    }
    if (PrivateDisplay::Program().isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";

    // A private server on a display number of its own.
    PrivateDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb gave no display number";

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=X11WindowSystemTest.OnAnXServer")});
    const bool finished = child.waitForFinished(60000);
    const QByteArray output = child.readAll();
    display.Stop();
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}
