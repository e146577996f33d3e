#pragma once

#include "platform/core/Cp932Codec.h"
#include "tidewell/CommandLine.h"
#include "tidewell/ListInterpreter.h"
#include "tidewell/RunContext.h"
#include "tidewell/RunHost.h"
#include "tidewell/RunLog.h"
#include "tidewell/SystemServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <vector>

namespace tidewell::test {

// A clock that moves only when the run sleeps, a recorder of message boxes, and, when a test gives them,
// other programs' windows. Programs are started for real.
class FakeSystem : public SystemServices {
public:
    struct Box {
        QString Text;
        QString Title;
        int32_t Style;
    };

    void Sleep(int32_t milliseconds) override
    {
        Slept.push_back(milliseconds);
        Clock += static_cast<uint32_t>(milliseconds);
        if (OnSleep)
            OnSleep(Slept.size());
    }
    uint32_t TickCount() override { return Clock; }
    void ShowMessage(const QString& text, const QString& title, int32_t style, QWidget*) override
    {
        Boxes.push_back({text, title, style});
    }
    platform::TopLevelWindowFinder::Found FindWindow(const QString& windowClass, const QString& title) override
    {
        return Windows ? Windows(windowClass, title) : SystemServices::FindWindow(windowClass, title);
    }
    void RequestClose(uint64_t window) override
    {
        CloseRequests.push_back(window);
        if (!Windows)
            SystemServices::RequestClose(window);
    }

    uint32_t Clock = 0;
    std::vector<int32_t> Slept;
    std::vector<Box> Boxes;
    std::vector<uint64_t> CloseRequests;
    std::function<void(size_t)> OnSleep;
    std::function<platform::TopLevelWindowFinder::Found(const QString&, const QString&)> Windows;
};

// The window's side of a run; a test may act at the points where the window handles its messages.
class FakeHost : public RunHost {
public:
    bool CancelRequested() const override { return Cancel; }
    QString Caption() const override { return QStringLiteral("Mirelon Pro"); }
    void SetStatusText(const QString& text) override { Status = text; }
    void SetCancelEnabled(bool enabled) override { CancelEnabled = enabled; }
    void PumpMessages() override
    {
        ++Pumps;
        if (OnPump)
            OnPump(Pumps);
    }
    QWidget* MessageOwner() override { return nullptr; }

    bool Cancel = false;
    bool CancelEnabled = true;
    QString Status;
    int Pumps = 0;
    std::function<void(int)> OnPump;
};

// An own folder (staged files, the list, the run log), an install folder that is the current directory
// for the test, and a settings folder.
class UpdaterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        for (const char* folder : {"own", "install", "settings"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(folder)));
        previous_ = QDir::currentPath();
        QDir::setCurrent(Install());
        log_.SetPath(log_.NextFreePath());
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QString Own() const { return root_.path() + QStringLiteral("/own"); }
    QString Install() const { return root_.path() + QStringLiteral("/install"); }
    QString Settings() const { return root_.path() + QStringLiteral("/settings"); }

    static void Write(const QString& path, const QByteArray& bytes, int mode = 0644)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
        file.close();
        ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static bool Exists(const QString& path) { return QFile::exists(path); }

    // Writes the list (lines joined by CR LF, CP932) as the updater's own, only its owner may write it.
    void WriteList(const QStringList& lines, const QString& name = QStringLiteral("renew.dat"))
    {
        Write(Own() + QLatin1Char('/') + name, platform::Cp932Codec::Encode(lines.join(QStringLiteral("\r\n"))),
              0600);
    }

    // Runs the list with the command line; the run's exit status.
    int Run(const QString& commandLine = {})
    {
        RunContext run(log_, system_, host_, Own());
        ListInterpreter interpreter(run, CommandLine::Parse(commandLine));
        return interpreter.RenewMainFiles();
    }

    // The lines of the list's commands, between the start and end entries of the command phase.
    QStringList RunCommands(const QStringList& lines)
    {
        WriteList(lines);
        Run();
        const QStringList entries = LogEntries();
        const qsizetype first = entries.indexOf(QStringLiteral("入替えリストファイル入替え開始"));
        const qsizetype last = entries.indexOf(QStringLiteral("入替えリストファイル入替え終了"));
        if (first < 0 || last < first)
            return entries;
        return entries.mid(first + 1, last - first - 1);
    }

    // The run log's entries without their time stamps, own and install folder written as $OWN and $INST.
    QStringList LogEntries() const
    {
        QStringList entries;
        const QString text = platform::Cp932Codec::Decode(Read(log_.Path()));
        for (QString line : text.split(QStringLiteral("\r\n"))) {
            if (line.isEmpty())
                continue;
            if (line.size() > 16 && line[15] == QLatin1Char(':'))
                line = line.mid(16);
            entries.append(line.replace(Own(), QStringLiteral("$OWN")).replace(Install(), QStringLiteral("$INST")));
        }
        return entries;
    }

    QTemporaryDir root_;
    QString previous_;
    RunLog log_{root_.path() + QStringLiteral("/own")};
    FakeSystem system_;
    FakeHost host_;
};

} // namespace tidewell::test
