/*
 * Carries out the INI list commands. Each one builds the file path from the current directory and
 * field 1, takes the section and key from fields 2 and 3, and reads the key's present value with
 * an IniControl inside a TolerantBlock. It then writes the new value or refuses, depending on
 * whether the key exists, whether field 5 forces the write or whether the value matches an
 * expected one. Every outcome is logged between an opening and a closing entry.
 */
#include "tidewell/IniCommands.h"

#include "larkspan/foundation/IniControl.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "tidewell/CommandLine.h"

#include <QDir>

namespace tidewell {

namespace {

const QString Tab = QStringLiteral("\t");

// Only the exact text "True" forces the write; "true" or "1" does not.
bool IsForced(const QStringList& fields)
{
    return fields.size() >= 6 && fields[5] == QLatin1String("True");
}

} // namespace

IniCommands::IniCommands(RunContext& run) : run_(run) {}

QString IniCommands::FilePath(const QString& field)
{
    // QDir::currentPath() has no trailing "/" except at the root, hence the check. For example,
    // "/opt/app" gives "/opt/app/" followed by the field as PathField returns it.
    const QString folder = QDir::currentPath();
    return folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
        + CommandLine::PathField(field);
}

QString IniCommands::ForceWord(bool forced)
{
    return forced ? QStringLiteral("強制") : QStringLiteral("非強制");
}

void IniCommands::DoInsertIni(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoInsertIni");
    if (fields.size() < 5)
        return;
    const QString path = FilePath(fields[1]);
    const QString &section = fields[2], &key = fields[3], &value = fields[4];
    const bool forced = IsForced(fields);
    const QString words = path + QStringLiteral("に[") + section + QStringLiteral("]、") + key + QLatin1Char('=')
        + value + QStringLiteral("を追加");
    const QString force = QStringLiteral("（") + ForceWord(forced) + QStringLiteral("）");
    run_.Log(Tab + words + QStringLiteral("開始") + force);
    larkspan::IniControl ini;
    larkspan::TolerantBlock block;
    QString current;
    block.Try([&] { current = ini.GetValue(key, QString(), section, path); });
    // current starts empty, so a read that does not assign it counts as no key. A key whose value
    // is empty also counts as absent, so an insert writes over it even without force.
    if (!current.isEmpty() && !forced) {
        run_.Log(Tab + Tab + words + QStringLiteral("失敗") + force + QStringLiteral("（該当キーが既に存在）"));
    } else {
        bool written = false;
        // written starts false, so a write that does not finish is logged as a failure.
        block.Try([&] { written = ini.SetValue(value, key, section, path); });
        run_.Log(Tab + Tab + words + (written ? QStringLiteral("成功") : QStringLiteral("失敗")) + force);
    }
    run_.Log(Tab + words + QStringLiteral("終了") + force);
}

void IniCommands::DoUpdateIni(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoUpdateIni");
    if (fields.size() < 5)
        return;
    const QString path = FilePath(fields[1]);
    const QString &section = fields[2], &key = fields[3], &value = fields[4];
    const bool forced = IsForced(fields);
    const QString entry = QLatin1Char('[') + section + QStringLiteral("]、") + key + QLatin1Char('=') + value
        + QStringLiteral("を更新");
    const QString force = QStringLiteral("（") + ForceWord(forced) + QStringLiteral("）");
    run_.Log(Tab + path + QStringLiteral("の") + entry + QStringLiteral("開始") + force);
    larkspan::IniControl ini;
    larkspan::TolerantBlock block;
    QString current;
    block.Try([&] { current = ini.GetValue(key, QString(), section, path); });
    // The mirror of the insert test: an update without force needs a non-empty value already in
    // place, while a forced one writes whether or not the key exists.
    if (current.isEmpty() && !forced) {
        run_.Log(Tab + Tab + path + QStringLiteral("の") + entry + QStringLiteral("失敗") + force
                 + QStringLiteral("（該当キーが存在しない）"));
    } else {
        bool written = false;
        block.Try([&] { written = ini.SetValue(value, key, section, path); });
        run_.Log(Tab + Tab + path + QStringLiteral("の") + entry
                 + (written ? QStringLiteral("成功") : QStringLiteral("失敗")) + force);
    }
    run_.Log(Tab + path + QStringLiteral("に") + entry + QStringLiteral("終了") + force);
}

// Field 3 is the key whenever the line has it, also on lines of five fields or more; an empty key field
// removes the section.
void IniCommands::DoDeleteIni(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoUpdateIni");
    if (fields.size() < 3)
        return;
    const QString path = FilePath(fields[1]);
    const QString& section = fields[2];
    const QString key = fields.size() >= 4 ? fields[3] : QString();
    const QString words = Tab + path + QStringLiteral("の[") + section
        + (key.isEmpty() ? QStringLiteral("]") : QStringLiteral("]、") + key) + QStringLiteral("を削除");
    run_.Log(words + QStringLiteral("開始"));
    larkspan::IniControl ini;
    larkspan::TolerantBlock block;
    bool removed = false;
    // Worked: "deleteini\tx.ini\tS" and "deleteini\tx.ini\tS\t" both remove section S, while
    // "deleteini\tx.ini\tS\tK" removes only key K.
    block.Try([&] { removed = key.isEmpty() ? ini.RemoveSection(section, path) : ini.RemoveValue(key, section, path); });
    // words already begins with a tab, so this result entry gets two, as the other commands'
    // result entries do.
    run_.Log(Tab + words + (removed ? QStringLiteral("成功") : QStringLiteral("失敗")));
    run_.Log(words + QStringLiteral("終了"));
}

void IniCommands::DoUpdateIniIf(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoUpdateIni");
    if (fields.size() < 6)
        return;
    const QString path = FilePath(fields[1]);
    const QString &section = fields[2], &key = fields[3], &expected = fields[4], &value = fields[5];
    const QString entry = QLatin1Char('[') + section + QStringLiteral("]、") + key + QLatin1Char('=') + expected
        + QStringLiteral("を") + value + QStringLiteral("に更新");
    run_.Log(Tab + path + QStringLiteral("の") + entry + QStringLiteral("開始"));
    larkspan::IniControl ini;
    larkspan::TolerantBlock block;
    QString current;
    block.Try([&] { current = ini.GetValue(key, QString(), section, path); });
    // The comparison is exact and a missing key reads as empty. An empty field 4 therefore matches
    // a missing key or an empty value, and the write goes ahead; no force field applies here.
    if (current == expected) {
        bool written = false;
        block.Try([&] { written = ini.SetValue(value, key, section, path); });
        run_.Log(Tab + Tab + path + QStringLiteral("の") + entry
                 + (written ? QStringLiteral("成功") : QStringLiteral("失敗")));
    } else {
        run_.Log(Tab + Tab + path + QStringLiteral("の") + entry + QStringLiteral("失敗（値が一致しない）"));
    }
    run_.Log(Tab + path + QStringLiteral("に") + entry + QStringLiteral("終了"));
}

} // namespace tidewell
