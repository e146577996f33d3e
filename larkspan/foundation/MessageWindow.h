#pragma once

#include "larkspan/foundation/FormLoadState.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTextEdit;

namespace larkspan {

class MessageWindowParent;

// A small always-on-top message with an OK button (Enter presses it), after which the client goes on.
// OK hides it, tells the parent (one lock fewer) and unloads it; nothing else closes it. Ctrl+C copies the
// whole message. It shows centred on its owner. An unloaded message window deletes itself: hold it by QPointer.
class MessageWindow : public QDialog {
    Q_OBJECT

public:
    explicit MessageWindow(QWidget* parent = nullptr);
    ~MessageWindow() override;

    MessageWindowParent* Parent() const { return parent_; }
    void SetParent(MessageWindowParent* parent) { parent_ = parent; }
    const QString& Message() const { return message_; }
    void SetMessage(const QString& message) { message_ = message; }

    // Sets the owner and always-on-top and shows the message in the box. The caller shows the window.
    void Load();
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    QTextEdit* TextBox() const { return txtMessage_; }
    QPushButton* OkButton() const { return cmdOK_; }

public slots:
    // Escape and the frame's close do nothing: only OK ends the message.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormLoad();
    void cmdOK_Click();
    bool PreviewKey(const QKeyEvent* event);

    MessageWindowParent* parent_ = nullptr;
    QString message_;
    FormLoadState state_{this};
    bool placed_ = false;
    QTextEdit* txtMessage_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

} // namespace larkspan
