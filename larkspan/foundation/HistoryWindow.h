#pragma once

#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QPlainTextEdit;

namespace larkspan {

class ConfigUtil;
class HubWindow;

// The log window "発注ログ": a read-only box collecting lines at or above Level (Debug 0, Info 1, Warn 2,
// Error 3, Fatal 4), at most LineCount lines as the box counts them. Double-clicking empties it. Saves
// LineCount, Width, Height, Top, Left and Level in the section "HistoryWindow". Users cannot close it.
class HistoryWindow : public QWidget, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int LineCount READ LineCount WRITE SetLineCount)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Level READ Level WRITE SetLevel)

public:
    enum MsgLevel : int32_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

    explicit HistoryWindow(QWidget* parent = nullptr);
    ~HistoryWindow() override;

    HubWindow* Parent() const { return hub_; }
    void SetParent(HubWindow* hub) { hub_ = hub; }

    // Restores the saved settings, keeps the window on screen and sets its owner. The caller shows it.
    void Load();
    // Saves the settings and hides the window.
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    void Append(int32_t MsgLevel, const QString& text);
    void DebugAppend(const QString& text);
    void InfoAppend(const QString& text);
    void WarnAppend(const QString& text);
    void ErrorAppend(const QString& text);
    void FatalAppend(const QString& text);

    int32_t Level() const { return level_; }
    void SetLevel(int32_t level) { level_ = level; }
    int32_t LineCount() const { return lineCount_; }
    void SetLineCount(int32_t count) { lineCount_ = count; }
    int32_t Width() const;
    void SetWidth(int32_t twips);
    int32_t Height() const;
    void SetHeight(int32_t twips);
    int32_t Top() const;
    void SetTop(int32_t twips);
    int32_t Left() const;
    void SetLeft(int32_t twips);

    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;

    QPlainTextEdit* TextBox() const { return txtMessage_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AppendWhen(bool shown, const QString& text);
    void FormLoad();
    void FormResize();

    HubWindow* hub_ = nullptr;
    std::unique_ptr<ConfigUtil> config_;
    int32_t level_ = Info;
    int32_t lineCount_ = 30;
    FormLoadState state_{this};
    QPlainTextEdit* txtMessage_ = nullptr;
};

} // namespace larkspan
