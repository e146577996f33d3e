/*
 * Builds the fixed-size waiting window and runs the update list from its single-shot start timer.
 * Every event body goes through RunEvent, which traces it and turns any exception that escapes
 * into a logged error and a message box. Unload hides the window once and, only after a cancel,
 * writes the marker and logs the cancel. Finished is emitted only when the window is unloaded and
 * no run is going on, so a cancel pressed during a run through PumpMessages ends the process after
 * the run returns.
 */
#include "tidewell/TidewellWindow.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "platform/dialogs/MessageBox.h"
#include "tidewell/FileError.h"
#include "tidewell/ListInterpreter.h"
#include "tidewell/RunContext.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace tidewell {

namespace {

const QString ApplicationTitle = QStringLiteral("Mirelon Pro");

// Twips to pixels at 96 dpi.
constexpr int Px(int twips)
{
    // Integer division: 5430 twips give 362 pixels and 2325 give 155.
    return twips / 15;
}

} // namespace

TidewellWindow::TidewellWindow(RunLog& log, SystemServices& system, CommandLine options, QString ownFolder,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      log_(log), system_(system), options_(std::move(options)), ownFolder_(std::move(ownFolder))
{
    setWindowTitle(ApplicationTitle);
    setWindowIcon(QIcon(QPixmap::fromImage(larkspan::GuiLogic::BitmapResource(larkspan::GuiLogic::FormBackgroundBitmap))));
    BuildControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    tmrStart_.setInterval(StartDelayMs);
    tmrStart_.setSingleShot(true);
    connect(&tmrStart_, &QTimer::timeout, this, &TidewellWindow::StartTimer);
    connect(cmdCancel_, &QPushButton::clicked, this, &TidewellWindow::CancelClick);
    // The timer fires once, StartDelayMs later, so the run begins only after the event loop has
    // started and the window is shown.
    tmrStart_.start();
}

// The window's outer size is 5430 x 2325 twips on the system the lists come from; the controls fill that
// client area exactly, so it is taken as the client size here, whatever frame the window manager adds.
void TidewellWindow::BuildControls()
{
    setFixedSize(Px(5430), Px(2325));
    picWaitLabel_ = new QLabel(this);
    picWaitLabel_->setGeometry(Px(240), Px(240), Px(4935), Px(1215));
    picWaitLabel_->setPixmap(WaitPicture());
    picWaitLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The status label is a child of the picture label, so its geometry is relative to the
    // picture's top-left corner.
    lblMessage_ = new QLabel(QStringLiteral("待機中"), picWaitLabel_);
    lblMessage_->setGeometry(0, Px(360), Px(4935), Px(495));
    lblMessage_->setAlignment(Qt::AlignCenter);
    lblMessage_->setAttribute(Qt::WA_TranslucentBackground);
    lblMessage_->setFont(larkspan::FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 14.25, true));
    QPalette text = lblMessage_->palette();
    text.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    lblMessage_->setPalette(text);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setGeometry(Px(2040), Px(1680), Px(1215), Px(495));
    setTabOrder(cmdCancel_, picWaitLabel_);
    cmdCancel_->setFocus();
}

// A quiet band of the wait picture's size; the picture box shows its top-left part, with the status text over
// its middle and a row of dots below.
QPixmap TidewellWindow::WaitPicture()
{
    QPixmap picture(424, 101);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, 101);
    band.setColorAt(0.0, QColor(250, 252, 255));
    band.setColorAt(1.0, QColor(205, 220, 240));
    painter.fillRect(picture.rect(), band);
    painter.setPen(QColor(120, 145, 180));
    painter.drawRect(0, 0, 423, 100);
    painter.setPen(Qt::NoPen);
    // Ten dots 28 pixels apart, from x 38 to x 290, each more opaque than the last: alpha starts
    // at 60 and rises by 18 to 222.
    for (int i = 0; i < 10; ++i) {
        painter.setBrush(QColor(90, 125, 175, 60 + i * 18));
        painter.drawEllipse(QPointF(38 + i * 28.0, 68), 3.0, 3.0);
    }
    return picture;
}

template <typename F>
void TidewellWindow::RunEvent(const char* name, F&& body)
{
    // The depth taken before entering lets a normal return cut the trace back; after an exception
    // the trace is left uncut when HandleError reads it.
    const int32_t depth = larkspan::Common::TraceDepth();
    larkspan::Common::TraceEnter("TidewellWindow", name);
    try {
        body();
        larkspan::Common::TraceCutToDepth(depth);
    } catch (...) {
        HandleError(larkspan::EventBoundary::ToNumberedError(std::current_exception()));
    }
}

void TidewellWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RunEvent("Form_Resize", [this] { larkspan::GuiLogic::TileFormBackground(this); });
}

void TidewellWindow::StartTimer()
{
    running_ = true;
    bool finished = false;
    RunEvent("tmrStart_Timer", [&] {
        tmrStart_.stop();
        RunContext run(log_, system_, *this, ownFolder_);
        ListInterpreter interpreter(run, options_);
        // finished is set only when the run returns. After an exception, HandleError has run and
        // the window is not unloaded here, so it stays open until a cancel or close.
        exitStatus_ = interpreter.RenewMainFiles();
        finished = true;
    });
    running_ = false;
    if (finished)
        Unload();
    // A cancel or close during the run unloaded the window but could not emit Finished while
    // running_ was set, so it is emitted here.
    if (unloaded_)
        emit Finished();
}

void TidewellWindow::CancelClick()
{
    RunEvent("cmdCancel_Click", [this] {
        cancel_ = true;
        Unload();
    });
    // When the click is handled inside a run, the end of that run emits Finished instead.
    if (unloaded_ && !running_)
        emit Finished();
}

void TidewellWindow::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    tmrStart_.stop();
    hide();
    // Run as its own event so that a failing marker or log write is reported; the window is
    // already hidden, so the error box then has no owner.
    RunEvent("Form_Unload", [this] { FormUnload(); });
}

void TidewellWindow::FormUnload()
{
    if (!cancel_)
        return;
    // The marker is written before the log entry; if the marker cannot be created, the cancel is
    // not logged.
    WriteCancelMarker();
    log_.Write(QStringLiteral("キャンセル"));
}

void TidewellWindow::WriteCancelMarker()
{
    if (options_.CancelMarker.isEmpty())
        return;
    QFile marker(options_.CancelMarker);
    // Truncate leaves the marker empty whether or not it already existed.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError::Make(marker.error() == QFileDevice::PermissionsError ? FileError::AccessDenied
                                                                              : FileError::PathNotFound);
}

void TidewellWindow::HandleError(const platform::NumberedError& error)
{
    // Set before logging, so the status stands even if the log write fails.
    exitStatus_ = 1;
    try {
        log_.Write(QStringLiteral("ErrorOccured : Number = ") + QString::number(error.Number())
                   + QStringLiteral(", Description = \"") + error.Description() + QStringLiteral("\"\r\n")
                   + larkspan::Common::GetTraceText(QStringLiteral("\r\n")));
    } catch (const std::exception&) {
    }
    platform::MessageBox::Show(larkspan::Common::SystemErrorMessage(error.Description()).replace(
                                   QStringLiteral("\r\n"), QStringLiteral("\n")),
                               ApplicationTitle, platform::MessageBox::Icon::Critical,
                               platform::MessageBox::Buttons::OkOnly, isVisible() ? this : nullptr);
}

void TidewellWindow::SetStatusText(const QString& text)
{
    lblMessage_->setText(text);
}

void TidewellWindow::SetCancelEnabled(bool enabled)
{
    cmdCancel_->setEnabled(enabled);
}

void TidewellWindow::PumpMessages()
{
    QCoreApplication::processEvents();
}

void TidewellWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape on a disabled button is swallowed and not passed to the base class.
        if (cmdCancel_->isEnabled())
            cmdCancel_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A close from the window manager unloads without cancelling.
void TidewellWindow::closeEvent(QCloseEvent* event)
{
    // The close is never refused; running_ decides whether Finished is emitted now or when the run
    // ends.
    event->accept();
    Unload();
    if (!running_)
        emit Finished();
}

} // namespace tidewell
