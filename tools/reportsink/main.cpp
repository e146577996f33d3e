/*
 * Starts the sink from the command line: checks the options, builds a ReportSink that writes to
 * standard output, listens on loopback and runs the event loop.
 */
#include "tools/reportsink/ReportSink.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// reportsink [--port N] [--status S] [--drop] [--reply-bytes N]: prints "LISTENING <port>", then every request it takes.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Takes HTTP requests on 127.0.0.1 and prints them."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption status(QStringLiteral("status"), QStringLiteral("Status of every answer."),
                                    QStringLiteral("S"), QStringLiteral("200"));
    const QCommandLineOption drop(QStringLiteral("drop"), QStringLiteral("Close each connection unanswered."));
    const QCommandLineOption replyBytes(QStringLiteral("reply-bytes"),
                                        QStringLiteral("Answer with a body of N bytes, made as they leave."),
                                        QStringLiteral("N"));
    parser.addOptions({port, status, drop, replyBytes});
    parser.process(app);

    bool portOk = false;
    bool statusOk = false;
    // bytesOk starts true because an unset --reply-bytes is never parsed; bodyBytes then stays -1,
    // which the sink reads as the short text answer.
    bool bytesOk = true;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    const int statusCode = parser.value(status).toInt(&statusOk);
    const qint64 bodyBytes = parser.isSet(replyBytes) ? parser.value(replyBytes).toLongLong(&bytesOk) : -1;
    // Rejects, among others, --port 70000, --status 42 and --reply-bytes -5; bad options end with
    // status 2, and a port that cannot be taken ends with status 1 below.
    if (!portOk || portNumber > 65535 || !statusOk || statusCode < 100 || statusCode > 999 || !bytesOk
        || (parser.isSet(replyBytes) && bodyBytes < 0)) {
        std::fprintf(stderr, "reportsink: bad --port, --status or --reply-bytes\n");
        return 2;
    }
    QTextStream out(stdout);
    reportsink::ReportSink sink(statusCode, parser.isSet(drop), out);
    sink.SetReplyBytes(bodyBytes);
    if (!sink.Listen(static_cast<quint16>(portNumber))) {
        std::fprintf(stderr, "reportsink: cannot listen on port %u\n", portNumber);
        return 1;
    }
    // Port() gives the port actually bound, so with --port 0 a caller learns the free one;
    // Qt::endl flushes, so this line is seen before any request.
    out << "LISTENING " << sink.Port() << Qt::endl;
    return app.exec();
}
