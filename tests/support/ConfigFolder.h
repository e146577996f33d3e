#pragma once

#include "platform/core/Cp932Codec.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace larkspan::test {

// A configuration folder for the client with its main settings file "Larkspan_.exe.dat", whose section
// "MainWindow" names the information server, its port and key, then any extra lines.
class ConfigFolder {
public:
    ConfigFolder() = default;
    ConfigFolder(quint16 port, const QString& key, const QStringList& extra = {}) { Write(port, key, extra); }

    // Writes the settings file anew; a null key leaves "CryptKey" out.
    void Write(quint16 port, const QString& key, const QStringList& extra = {}) const
    {
        QString text = QStringLiteral("[MainWindow]\r\nHostAddress=127.0.0.1\r\nHostPort=") + QString::number(port)
                       + QStringLiteral("\r\n");
        if (!key.isNull())
            text += QStringLiteral("CryptKey=") + key + QStringLiteral("\r\n");
        for (const QString& line : extra)
            text += line + QStringLiteral("\r\n");
        QFile file(SettingsFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(platform::Cp932Codec::Encode(text));
    }

    QString Path() const { return dir_.path(); }
    QString SettingsFile() const { return dir_.filePath(QStringLiteral("Larkspan_.exe.dat")); }

    QString ReadSettings() const { return ReadText(SettingsFile()); }

    // The value of a key of section "MainWindow" as the file holds it, or a null string.
    QString Value(const QString& key) const
    {
        bool inSection = false;
        for (const QString& line : ReadSettings().split(QStringLiteral("\r\n"))) {
            if (line.startsWith(u'['))
                inSection = line == u"[MainWindow]";
            else if (inSection && line.startsWith(key + u'='))
                return line.mid(key.size() + 1);
        }
        return {};
    }

    // The texts of the error logs written into the folder, by file name.
    QStringList ErrorLogs() const
    {
        QStringList texts;
        const QDir dir(Path());
        for (const QString& name : dir.entryList({QStringLiteral("*.err")}, QDir::Files, QDir::Name))
            texts.append(ReadText(dir.filePath(name)));
        return texts;
    }

private:
    static QString ReadText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? platform::Cp932Codec::Decode(file.readAll()) : QString();
    }

    QTemporaryDir dir_;
};

} // namespace larkspan::test
