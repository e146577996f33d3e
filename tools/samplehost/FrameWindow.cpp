/*
 * Builds the host's frame and turns its buttons into facade calls. Each button sends its method
 * name with the argument line through HostOptions::ParseCall to SampleHost::Call, and failures are
 * logged with AppendEvent. Closing the frame shuts the host down first.
 */
#include "tools/samplehost/FrameWindow.h"

#include "tools/samplehost/HostOptions.h"
#include "tools/samplehost/SampleHost.h"

#include "larkspan/contracts/FacadeDispatchTable.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace larkspan {

FrameWindow::FrameWindow(SampleHost& host, QWidget* parent)
    : QWidget(parent), host_(host), arguments_(new QLineEdit(this)), log_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Mirelon Pro"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QGridLayout;
    int index = 0;
    // Only openers named Load…Window get a button, three to a row; index runs on into the push
    // buttons, so the fifth button overall sits at row 1, column 1.
    for (const auto& method : FacadeDispatchTable::Methods()) {
        if (!method.Name.startsWith(u"Load") || !method.Name.endsWith(u"Window"))
            continue;
        auto* button = new QPushButton(method.Name, this);
        connect(button, &QPushButton::clicked, this, [this, name = method.Name] { Open(name); });
        buttons->addWidget(button, index / 3, index % 3);
        ++index;
    }
    // The host's pushes into the order books, plain and SCO: open orders, quantities, function keys and, for
    // the SCO books, a repaint.
    static const QStringView kPushes[] = {u"SetUncontractListForIta",    u"SetItaShnMaisu",
                                          u"SetFunctionKey",             u"SetItaFunctionKeyCaption",
                                          u"ReloadUncontractItaList",    u"SetUncontractListForItaSCO",
                                          u"SetItaSCOShnMaisu",          u"SetItaSCOFunctionKeyCaption",
                                          u"PaintTimerForItaSCO"};
    for (QStringView push : kPushes) {
        auto* button = new QPushButton(push.toString(), this);
        connect(button, &QPushButton::clicked, this, [this, name = push.toString()] { Open(name); });
        buttons->addWidget(button, index / 3, index % 3);
        ++index;
    }
    layout->addLayout(buttons);
    auto* help = new QLabel(QStringLiteral("Arguments (ToriCD ShiCD ShnCD [SCOCD] Gen ShnMei; "
                                           "SetUncontractListForIta[SCO]: the key, then \"price:sell:buy,...\"; "
                                           "SetFunctionKey: Uri Kai Zen ReLoad ShnLoad; an SCO book of the "
                                           "sample server: 01 1 11 1 202612202702 金SP):"),
                            this);
    // The help wraps rather than widening the frame past the screen.
    help->setWordWrap(true);
    layout->addWidget(help);
    arguments_->setPlaceholderText(QStringLiteral("10 11 123 200406 \"商品名\""));
    layout->addWidget(arguments_);
    log_->setReadOnly(true);
    // The oldest lines drop out once the log passes 5000 blocks.
    log_->setMaximumBlockCount(5000);
    layout->addWidget(log_, 1);
    resize(720, 480);
}

void FrameWindow::AppendEvent(const QString& line)
{
    // Tabs become two spaces before comparing, so a repeat is judged on the text as shown.
    const QString text = QString(line).replace(u'\t', QStringLiteral("  "));
    // repeats_ is 0 before the first line, so that line is always appended. For a repeat the last
    // block is rewritten, so the third equal line reads "text  (×3)", while lastLine_ keeps the
    // bare text for the next comparison.
    if (repeats_ > 0 && text == lastLine_) {
        QTextCursor last(log_->document()->lastBlock());
        last.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        last.insertText(QStringLiteral("%1  (×%2)").arg(text).arg(++repeats_));
        return;
    }
    lastLine_ = text;
    repeats_ = 1;
    log_->appendPlainText(text);
}

void FrameWindow::Open(const QString& method)
{
    HostCall call;
    QString error;
    QString text = method;
    // A blank argument line adds nothing, so the method is parsed alone.
    if (!arguments_->text().trimmed().isEmpty())
        text += u' ' + arguments_->text();
    // Openers without parameters ignore the argument line.
    if (const auto* member = FacadeDispatchTable::FindMethod(method); member && member->Parameters.isEmpty())
        text = method;
    // ParseCall checks the argument count and types against the facade's table; on failure its
    // message goes to the log and nothing is called.
    if (!HostOptions::ParseCall(text, call, error)) {
        AppendEvent(error);
        return;
    }
    if (!host_.Call(*call.Method, call.Args))
        AppendEvent(QStringLiteral("%1 failed: %2").arg(method, host_.LastError()));
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The host is shut down before the window is accepted as closed.
    host_.Shutdown();
    event->accept();
}

} // namespace larkspan
