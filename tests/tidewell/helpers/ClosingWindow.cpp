// A small window with a known class and title for the updater's window commands:
//   ClosingWindow <class> <title> <close requests to ignore> [milliseconds to live on after closing]
// It writes "shown" to stdout once mapped, ignores the first close requests as told, and after the one it
// accepts hides its window and lives on for the given time before it exits.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class ClosingWindow : public QWidget {
public:
    ClosingWindow(int ignore, int linger) : ignore_(ignore), linger_(linger) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (ignore_ > 0) {
            --ignore_;
            event->ignore();
            return;
        }
        event->accept();
        QTimer::singleShot(linger_, qApp, &QCoreApplication::quit);
    }

private:
    int ignore_;
    int linger_;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4)
        return 2;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    QGuiApplication::setDesktopFileName(QString());
    ClosingWindow window(std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 0);
    window.setWindowTitle(QString::fromUtf8(argv[2]));
    window.resize(200, 80);
    window.show();
    QTimer::singleShot(0, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    return app.exec();
}
