#include "tidewell/ListInterpreter.h"

#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "tidewell/FileError.h"
#include "tidewell/ListFile.h"

#include <QDir>
#include <QFileInfo>

namespace tidewell {

namespace {

const QString Tab = QStringLiteral("\t");

} // namespace

ListInterpreter::ListInterpreter(RunContext& run, CommandLine options)
    : run_(run), options_(std::move(options)), files_(run), processes_(run), inis_(run), flows_(run)
{
    const auto add = [this](const char* word, auto handler) {
        commands_.insert(QString::fromLatin1(word), handler);
    };
    add("rem", [this](const QStringList& f) { files_.DoRem(f); });
    add("move", [this](const QStringList& f) { files_.DoMove(f); });
    add("copy", [this](const QStringList& f) { files_.DoCopy(f); });
    add("remove", [this](const QStringList& f) { files_.DoRemove(f); });
    add("regsvrdll", [this](const QStringList& f) { processes_.DoRegsvrDLL(f); });
    add("regsvrexe", [this](const QStringList& f) { processes_.DoRegsvrEXE(f); });
    add("unregsvrdll", [this](const QStringList& f) { processes_.DoUnregsvrDLL(f); });
    add("unregsvrexe", [this](const QStringList& f) { processes_.DoUnregsvrEXE(f); });
    add("sendmessage", [this](const QStringList& f) { processes_.DoSendMessage(f); });
    add("waitexit", [this](const QStringList& f) { processes_.DoWaitExit(f); });
    add("shell", [this](const QStringList& f) { processes_.DoShell(f); });
    add("shellwait", [this](const QStringList& f) { processes_.DoShellWaitExit(f); });
    add("insertini", [this](const QStringList& f) { inis_.DoInsertIni(f); });
    add("updateini", [this](const QStringList& f) { inis_.DoUpdateIni(f); });
    add("deleteini", [this](const QStringList& f) { inis_.DoDeleteIni(f); });
    add("updateiniif", [this](const QStringList& f) { inis_.DoUpdateIniIf(f); });
    add("sleep", [this](const QStringList& f) { flows_.DoSleep(f); });
    add("setcaption", [this](const QStringList& f) { flows_.DoSetCaption(f); });
    add("showmessage", [this](const QStringList& f) { flows_.DoShowMessage(f); });
    add("lockbutton", [this](const QStringList& f) { flows_.DoLockButton(f); });
    add("unlockbutton", [this](const QStringList& f) { flows_.DoUnLockButton(f); });
}

QString ListInterpreter::ListPath() const
{
    return run_.OwnPath(options_.ListName);
}

// The first entries are written outside the guarded steps: a log that cannot be written ends the run here,
// before the list is run or deleted, and the window reports it.
int ListInterpreter::RenewMainFiles()
{
    larkspan::TraceGuard trace("TidewellWindow", "RenewMainFiles");
    RunLog& log = run_.RunLogFile();
    log.SetOff(options_.NoLog);
    const QString current = QDir::currentPath();
    const QString settings = options_.SettingsFolder.isEmpty() ? current : options_.SettingsFolder;
    log.Write(QStringLiteral("入替え作業開始"));
    if (current != settings) {
        log.Write(QStringLiteral("設定ファイル入替え開始"));
        MoveConfigFile();
        log.Write(QStringLiteral("設定ファイル入替え終了"));
    }
    log.Write(QStringLiteral("ファイル入替え作業開始"));
    log.Write(QStringLiteral("入替えリストファイル読込開始"));

    int exitStatus = 0;
    const QStringList lines = ReadList(exitStatus);
    run_.Log(QStringLiteral("入替えリストファイル読込終了"));
    run_.Log(QStringLiteral("入替えリストファイル入替え開始"));
    for (const QString& line : lines) {
        if (run_.Host().CancelRequested()) {
            run_.Log(QStringLiteral("ユーザーキャンセル"));
            break;
        }
        if (RunLine(ListFile::Fields(line)))
            break;
    }
    run_.Log(QStringLiteral("入替えリストファイル入替え終了"));
    // A list that was not trusted stays for whoever looks into the failed update, and the log names a
    // deletion only when the list is gone.
    if (exitStatus == 0 && !FileCommands::DeleteFile(ListPath(), false))
        run_.Log(Tab + QStringLiteral("入替えリストファイルを削除"));
    run_.Log(QStringLiteral("ファイル入替え作業終了"));
    run_.Log(QStringLiteral("入替え作業終了"));
    return exitStatus;
}

QStringList ListInterpreter::ReadList(int& exitStatus)
{
    QStringList lines;
    try {
        if (!IsInOwnFolder(ListPath()))
            throw platform::NumberedError(FileError::AccessError,
                                          QStringLiteral("更新プログラムのフォルダーの外にあるリストは実行しません。"),
                                          QStringLiteral("Tidewell"));
        lines = ListFile::CommandLines(ListFile::ReadTrusted(ListPath()));
    } catch (const platform::NumberedError& error) {
        run_.Log(Tab + ListPath() + QStringLiteral("の読込に失敗(") + QString::number(error.Number())
                 + QLatin1Char(',') + error.Description() + QLatin1Char(')'));
        exitStatus = 1;
        return {};
    }
    for (const QString& line : lines)
        run_.Log(Tab + QStringLiteral("読み取りライン：") + line);
    return lines;
}

bool ListInterpreter::RunLine(const QStringList& fields)
{
    larkspan::TolerantBlock block;
    bool stop = false;
    const QString& word = fields.front();
    if (word == QLatin1String("iferrorexit")) {
        block.Try([&] { flows_.DoIfErrorExit(fields, stop); });
        return stop;
    }
    if (word == QLatin1String("iferrormsg")) {
        block.Try([&] { flows_.DoIfErrorMsg(fields, stop); });
        return false;
    }
    const auto command = commands_.constFind(word);
    if (command != commands_.cend())
        block.Try([&] { (*command)(fields); });
    return false;
}

// The list is named relative to the own folder; a name that climbs out of it ("../"), or a link that
// leads out, would run, and then delete, a file the update never staged. A missing list is left to the
// read, which reports it.
bool ListInterpreter::IsInOwnFolder(const QString& file) const
{
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return canonical.isEmpty()
        || canonical.startsWith(QFileInfo(run_.OwnFolder()).canonicalFilePath() + QLatin1Char('/'));
}

// The list file and the run logs sit in the own folder and end in "dat" too; they are no settings files.
bool ListInterpreter::IsKeptInPlace(const QString& file) const
{
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty() && canonical == QFileInfo(ListPath()).canonicalFilePath())
        return true;
    return RunLog::IsRunLogName(info.fileName())
        && info.canonicalPath() == QFileInfo(run_.OwnFolder()).canonicalFilePath();
}

void ListInterpreter::MoveConfigFile()
{
    larkspan::TraceGuard trace("TidewellWindow", "MoveConfigFile");
    larkspan::TolerantBlock block;
    QString target = QDir::currentPath();
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    const QFileInfoList found = QDir(options_.SettingsFolder)
        .entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : found) {
        if (file.suffix() != QLatin1String("dat") || IsKeptInPlace(file.absoluteFilePath()))
            continue;
        block.Try([&] { files_.MoveSettingsFile(file.absoluteFilePath(), target + file.fileName()); });
    }
}

} // namespace tidewell
