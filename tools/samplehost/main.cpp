#include "tools/samplehost/HostOptions.h"
#include "tools/samplehost/SampleHost.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

int Run(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The frame needs a window system (offscreen without a display); without it the host is a console program.
    bool frame = arguments.contains(QStringLiteral("--frame"));
    if (frame && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (frame) {
        app = std::make_unique<QApplication>(argc, argv);
        // Closing the frame releases the client; the host ends when the client has.
        QApplication::setQuitOnLastWindowClosed(false);
    } else
        app = std::make_unique<QCoreApplication>(argc, argv);

    larkspan::HostOptions options;
    if (!options.Parse(arguments)) {
        std::fprintf(stderr, "samplehost: %s\n%s", qPrintable(options.Error()),
                     qPrintable(larkspan::HostOptions::Usage()));
        return 64;
    }
    larkspan::SampleHost host(options);
    if (!host.Start())
        return larkspan::SampleHost::ClientFailed;
    return app->exec();
}

} // namespace

int main(int argc, char** argv)
{
    const int status = Run(argc, argv);
    // The host's work ends with its client. Qt 6.4's D-Bus library can hang for good in its exit teardown
    // when a just-closed peer connection is still being dismantled on its thread under load; the host
    // leaves without that teardown once its own objects are gone.
    std::fflush(nullptr);
    std::_Exit(status);
}
