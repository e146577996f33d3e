#pragma once

#include "larkspan/foundation/Common.h"
#include "platform/windowing/WindowSystem.h"

#include <QFile>
#include <QHash>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace foundation_test {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's contents.
inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A configuration folder of its own for each test.
class ConfigFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        larkspan::Common::SetConfigFolder(folder.path());
    }
    void TearDown() override { larkspan::Common::SetConfigFolder(QString()); }

    QString FilePath(const QString& name) const { return folder.filePath(name); }
    QString CommonSettingsPath() const { return FilePath(QStringLiteral("Larkspan_.exe.dat")); }

    QTemporaryDir folder;
};

// Keeps owners and always-on-top per window, and counts owner changes, so that a timer calling
// SetOwnerWindow on every tick can be seen not to churn.
class RecordingWindowSystem : public platform::WindowSystem {
public:
    platform::NativeWindowId Owner(const QWidget* window) const override { return owners.value(window); }
    void SetOwner(QWidget* window, platform::NativeWindowId owner) override
    {
        owners[window] = owner;
        ++ownerChanges;
    }
    bool IsAbove(const QWidget* window) const override { return above.value(window); }
    void SetAbove(QWidget* window, bool on) override { above[window] = on; }
    void SetOpacity(QWidget*, double) override {}
    platform::NativeWindowId FindTopLevelWindow(const QString&) const override { return 0; }
    QRect FrameGeometry(platform::NativeWindowId window) const override { return frames.value(window); }

    QHash<const QWidget*, platform::NativeWindowId> owners;
    QHash<platform::NativeWindowId, QRect> frames;
    QHash<const QWidget*, bool> above;
    int ownerChanges = 0;
};

// Puts a fake window system in place for its lifetime.
struct WindowSystemScope {
    explicit WindowSystemScope(platform::WindowSystem& fake) { platform::WindowSystem::SetInstance(&fake); }
    ~WindowSystemScope() { platform::WindowSystem::SetInstance(nullptr); }
    WindowSystemScope(const WindowSystemScope&) = delete;
    WindowSystemScope& operator=(const WindowSystemScope&) = delete;
};

} // namespace foundation_test
