#include <QApplication>
#include <gtest/gtest.h>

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
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
