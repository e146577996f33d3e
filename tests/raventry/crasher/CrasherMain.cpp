// A program that fails the way the main program does: it leaves an error log "Larkspan_-0.err" (CP932, CR LF
// lines) and the lock file ".lock" in the given folder, prints "READY <pid>", waits for one line on its
// standard input (so a reporter can be started on its number) and aborts.
#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: raventry_crasher <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // "20261212 235959:ErrorOccured : Number = 91, ..." with the description in CP932 ("オブジェクト変数").
    const QByteArray log = "20261212 235959:ErrorOccured : Number = 91, Description = \""
                           "\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4E\x83\x67\x95\xCF\x90\x94\"\r\n"
                           "MainWindow.tmrPing_Timer\r\n";
    if (!WriteFile(folder + QStringLiteral("/Larkspan_-0.err"), log) || !WriteFile(folder + QStringLiteral("/.lock"), {}))
        return 1;
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::printf("READY %d\n", static_cast<int>(getpid()));
    std::fflush(stdout);
    char line[64];
    std::fgets(line, sizeof line, stdin);
    std::abort();
}
