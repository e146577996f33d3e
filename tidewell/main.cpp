#include "larkspan/foundation/Common.h"
#include "tidewell/CommandLine.h"
#include "tidewell/RunLog.h"
#include "tidewell/SystemServices.h"
#include "tidewell/TidewellWindow.h"

#include <QApplication>

#include <csignal>

// Tidewell [list[,NOLOG[,settings folder[,cancel marker]]]]: started by a launcher in the install folder, it
// moves the main program's settings files into it and runs the update list staged beside the program.
int main(int argc, char* argv[])
{
    // A write beyond the file-size limit fails like any other write instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QString ownFolder = QCoreApplication::applicationDirPath();
    tidewell::RunLog log(ownFolder);
    log.SetPath(log.NextFreePath());
    larkspan::Common::CreateTraceList();
    tidewell::SystemServices system;
    tidewell::TidewellWindow window(log, system,
                                    tidewell::CommandLine::FromArguments(QCoreApplication::arguments().mid(1)),
                                    ownFolder);
    QObject::connect(&window, &tidewell::TidewellWindow::Finished, &app,
                     [&] { QCoreApplication::exit(window.ExitStatus()); });
    window.show();
    return app.exec();
}
