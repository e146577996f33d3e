#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// Every test program owns one QApplication, so that sockets, timers and widgets work as in the client.
// Tests find fixtures and built programs through LARKSPAN_SOURCE_DIR and LARKSPAN_BINARY_DIR, which default
// to the trees this program was built from.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LARKSPAN_SOURCE_DIR"))
        qputenv("LARKSPAN_SOURCE_DIR", LARKSPAN_SOURCE_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("LARKSPAN_BINARY_DIR"))
        qputenv("LARKSPAN_BINARY_DIR", LARKSPAN_BINARY_DIR_DEFAULT);
    // Without a session's runtime folder Qt warns at every start, of this program and of the programs its tests
    // start: each run gets a private one (made with mode 0700, as Qt asks), gone when the program ends.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
        && runtime.emplace(QDir::tempPath() + QStringLiteral("/larkspan-test-runtime-XXXXXX")).isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
