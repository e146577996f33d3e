#include "raventry/Common.h"
#include "raventry/InstanceChannel.h"
#include "raventry/MainWindow.h"

#include <QApplication>

#include <csignal>

// Started with the process number of the main program as its command line: closes an earlier reporter,
// then watches that process and asks the user to report its failure.
int main(int argc, char** argv)
{
    // A write beyond the file-size limit fails like any other write instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Raventry"));
    // The window stays loaded while hidden (during the watch and the post); the program ends when it unloads.
    app.setQuitOnLastWindowClosed(false);

    raventry::InstanceChannel channel;
    if (channel.ClosePrevious())
        raventry::Common::AppendTitleBlank();

    const int32_t pid = raventry::Common::ParseProcessId(app.arguments().mid(1));
    if (pid <= 0)
        return 0;

    channel.Listen();
    raventry::MainWindow window(raventry::Common::Folder());
    window.SetParentProcessID(pid);
    QObject::connect(&channel, &raventry::InstanceChannel::CloseRequested, &window, &raventry::MainWindow::Unload);
    QObject::connect(&window, &raventry::MainWindow::Unloaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.Load();
    return app.exec();
}
