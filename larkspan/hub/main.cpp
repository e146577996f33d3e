// Larkspan_: the market-information client. A host starts it with "--automation --peer <address>"; it then
// serves the facade /InfoFacade on that private peer connection until the host releases it.

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/hub/EndSignalNotifier.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/PeerHostSink.h"
#include "platform/automation/AutomationObject.h"
#include "platform/automation/AutomationPeer.h"
#include "platform/automation/AutomationRegistration.h"
#include "platform/core/NestedLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

using namespace larkspan;

// A library may end the process while the application object lives: Qt's X11 plugin calls exit(1) from the event
// loop when the display connection breaks. The ordinary exit would then run the static destructors under the
// live application, its windows and its threads, which go on using what those destructors free. Such an end
// leaves at once with the status asked for and the standard streams flushed, as the host's release does; the
// settings files keep what their last complete write left. An exit after the application object has gone runs
// the ordinary one. The program exports this definition, so that the plugin's calls reach it.
extern "C" void exit(int status) noexcept
{
    if (QCoreApplication::instance()) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    using Exit = void (*)(int);
    if (const auto next = reinterpret_cast<Exit>(::dlsym(RTLD_NEXT, "exit")))
        next(status);
    ::_exit(status);
}

namespace {

constexpr int UsageError = 2;
constexpr int StartError = 1;

void PrintError(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

void PrintUsage()
{
    std::fputs("usage: Larkspan_ --automation --peer <address>   serve the facade to the host at the D-Bus address\n"
               "       Larkspan_ --register | /regserver          register the automation class for hosts\n"
               "       Larkspan_ --unregister | /unregserver      remove that registration\n",
               stderr);
}

bool HasArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}

const char* ArgumentAfter(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    }
    return nullptr;
}

platform::AutomationRegistration::Entry RegistrationEntry(platform::AutomationInterface& methods)
{
    const platform::AutomationInterface events = FacadeDispatchTable::MakeEventInterface();
    platform::AutomationObject object(methods);
    object.SetAdviseHandler([](const QString&) {});
    platform::AutomationRegistration::Entry entry;
    entry.Library = FacadeDispatchTable::LibraryName;
    entry.ClassName = QStringLiteral("InfoFacade");
    entry.Interface = FacadeDispatchTable::InterfaceName;
    entry.ObjectPath = FacadeDispatchTable::ObjectPath;
    entry.EventInterface = FacadeDispatchTable::EventInterfaceName;
    entry.EventObjectPath = FacadeDispatchTable::EventObjectPath;
    entry.Program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    entry.DescriptionXml = object.InterfaceXml() + QStringLiteral("  <interface name=\"%1\">\n").arg(events.Name())
                           + events.MethodsXml(false) + QStringLiteral("  </interface>\n");
    return entry;
}

int Register(int argc, char** argv, bool add)
{
    QCoreApplication app(argc, argv);
    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    InfoFacade facade(nullptr);
    facade.Bind(methods);
    const platform::AutomationRegistration::Entry entry = RegistrationEntry(methods);
    QString error;
    const bool done = add ? platform::AutomationRegistration::Register(entry, error)
                          : platform::AutomationRegistration::Unregister(entry, error);
    if (!done) {
        PrintError(QStringLiteral("Larkspan_: ") + error);
        return StartError;
    }
    return 0;
}

// X11 through XWayland where a display is there; offscreen where none is.
void ChoosePlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
}

int Serve(int argc, char** argv, const QString& address)
{
    ChoosePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Larkspan_"));
    // The process ends only when the host releases the facade or fails the liveness question.
    QApplication::setQuitOnLastWindowClosed(false);
    // Nobody can answer a box that no screen shows: offscreen boxes take their default button.
    if (QGuiApplication::platformName() == u"offscreen" && !qEnvironmentVariableIsSet("LARKSPAN_AUTO_ANSWER"))
        qputenv("LARKSPAN_AUTO_ANSWER", "default");

    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    const platform::AutomationInterface events = FacadeDispatchTable::MakeEventInterface();
    platform::AutomationPeer peer(methods, FacadeDispatchTable::ObjectPath, events,
                                  FacadeDispatchTable::EventObjectPath);
    PeerHostSink sink(peer);
    InfoFacade facade(&sink);
    facade.Bind(methods);
    if (!peer.Connect(address)) {
        PrintError(QStringLiteral("Larkspan_: cannot connect to the host at %1: %2").arg(address, peer.LastError()));
        return StartError;
    }
    // A lost host and an end signal end the client as the host's release would. The loops are left with exit,
    // not quit: a quit closes every window itself, in no order of ours, and so takes windows out of the lists
    // that the unload is rebuilding.
    const auto end = [&facade] {
        facade.Terminate();
        QCoreApplication::exit(0);
    };
    QObject::connect(&peer, &platform::AutomationPeer::Disconnected, &app, end);
    EndSignalNotifier endSignals;
    QObject::connect(&endSignals, &EndSignalNotifier::EndRequested, &app, end);
    const int status = app.exec();
    // An end asked for inside a nested loop that the exit cut short is carried out before the process goes.
    platform::NestedLoop::RunPending();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // A write beyond the file-size limit fails like any other write, which the settings and logs handle,
    // instead of ending the process before it has said goodbye to the server.
    std::signal(SIGXFSZ, SIG_IGN);
    // "/regserver" and "/unregserver" are how update lists register automation servers.
    if (HasArgument(argc, argv, "--register") || HasArgument(argc, argv, "/regserver"))
        return Register(argc, argv, true);
    if (HasArgument(argc, argv, "--unregister") || HasArgument(argc, argv, "/unregserver"))
        return Register(argc, argv, false);
    const char* address = ArgumentAfter(argc, argv, "--peer");
    if (!HasArgument(argc, argv, "--automation") || !address || !*address) {
        PrintUsage();
        return UsageError;
    }
    return Serve(argc, argv, QString::fromLocal8Bit(address));
}
