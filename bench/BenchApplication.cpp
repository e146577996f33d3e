/*
 * Builds the benchmarks' single application on the first call and returns that same one on every
 * call.
 */
#include "bench/BenchApplication.h"

#include <QApplication>
#include <cerrno>

QApplication& BenchApplication::Get()
{
    // Static, because the application keeps using argc and argv after it is constructed.
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}
