#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A scratch folder for the files a target writes on every input, made once per run: in memory (/dev/shm)
// where the machine has it, so that a write, a sync or a rename costs no disk I/O and the run's speed is that
// of the code under test. Removed when the run ends.
class MemoryFolder {
public:
    MemoryFolder() : dir_(Base() + QStringLiteral("/larkspan-fuzz-XXXXXX")) {}

    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    static QString Base()
    {
        const QString shm = QStringLiteral("/dev/shm");
        return QDir(shm).exists() ? shm : QDir::tempPath();
    }

    QTemporaryDir dir_;
};
