/*
 * Builds the report dialog and drives it through a fixed sequence. Load starts a single-shot timer
 * whose tick starts the process watch. Decide then shows the dialog only when a lock or error file
 * remains, and otherwise unloads. Sending hands the body's building to a worker; BodyBuilt posts
 * the result through inet_, and Inet_Finished deletes the sent logs on a 2xx reply. Every ending
 * goes through Unload, which the unloaded_ flag makes run once, and late callbacks check that flag
 * before acting.
 */
#include "raventry/MainWindow.h"

#include "raventry/Common.h"
#include "raventry/HttpUtil.h"

#include "larkspan/foundation/FontTable.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windowing/WindowSystem.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

namespace raventry {

namespace {

constexpr int WatchInterval = 100;

// Positions and sizes of the layout are kept in twips, 15 to a pixel.
constexpr int Px(int twips)
{
    // Integer division drops the rest: the window's 6015 by 6255 twips become 401 by 417 pixels.
    return twips / 15;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

} // namespace

MainWindow::MainWindow(const QString& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , folder_(folder)
    , config_(folder)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(Common::DialogCaption());
    setFixedSize(Px(6015), Px(6255));
    BuildControls();
    // Single-shot, so the watch is started once, at the first tick after Load, and its end arrives
    // through Ended.
    tmrWatch_.setSingleShot(true);
    tmrWatch_.setInterval(WatchInterval);
    connect(&tmrWatch_, &QTimer::timeout, this, &MainWindow::tmrWatch_Timer);
    connect(&watch_, &platform::ProcessWatch::Ended, this, &MainWindow::Decide);
    connect(&inet_, &ReportPoster::Finished, this, &MainWindow::Inet_Finished);
    // BodyBuilt runs on the window's thread once the worker's future is done.
    connect(&building_, &QFutureWatcher<BuiltReport>::finished, this, &MainWindow::BodyBuilt);
}

void MainWindow::BuildControls()
{
    setFont(larkspan::FontTable::Font(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    lblMessage_ = new QLabel(this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setGeometry(TwipsRect(120, 120, 5805, 2100));
    lblMessage_->setWordWrap(true);
    lblMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Captions only show text; each is sized to its text and never referred to again.
    const auto caption = [this](const QString& text, int top) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("lblCaption"));
        label->move(Px(120), Px(top));
        label->adjustSize();
    };
    caption(QStringLiteral("発生頻度　："), 2280);
    caption(QStringLiteral("発生手順　："), 3120);

    struct Option {
        const char16_t* text;
        int left;
        int width;
    };
    // Left edge and width in twips of each frequency choice, all on the row at top 2520.
    static constexpr Option Options[] = {{u"初回", 120, 975}, {u"少ない", 1080, 975}, {u"多い", 2040, 855},
                                         {u"毎回", 2880, 855}};
    QWidget* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(Options[i].text), this);
        option->setObjectName(QStringLiteral("optFreq%1").arg(i));
        option->setGeometry(TwipsRect(Options[i].left, 2520, Options[i].width, 495));
        // The id is the index, so FrequencyCode can read the choices back in this order.
        optFreq_.addButton(option, i);
        if (previous != nullptr)
            setTabOrder(previous, option);
        previous = option;
    }

    txtProcess_ = new QPlainTextEdit(this);
    txtProcess_->setObjectName(QStringLiteral("txtProcess"));
    txtProcess_->setGeometry(TwipsRect(120, 3360, 5775, 1935));
    txtProcess_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtProcess_->setTabChangesFocus(true);

    cmdSend_ = new QPushButton(QStringLiteral("送信する"), this);
    cmdSend_->setObjectName(QStringLiteral("cmdSend"));
    cmdSend_->setGeometry(TwipsRect(3240, 5520, 1215, 495));
    cmdSend_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("送信しない"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(TwipsRect(4680, 5520, 1215, 495));
    // previous is the last choice here, so tab runs from the choices to the text box, then to the
    // two buttons.
    setTabOrder(previous, txtProcess_);
    setTabOrder(txtProcess_, cmdSend_);
    setTabOrder(cmdSend_, cmdCancel_);

    connect(cmdSend_, &QPushButton::clicked, this, &MainWindow::cmdSend_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &MainWindow::cmdCancel_Click);
}

QString MainWindow::GetConfigName()
{
    return objectName();
}

QStringList MainWindow::GetConfigPropertyNames()
{
    // Splitting a single name yields a one-item list naming only the ReportURL property.
    return QStringLiteral("ReportURL").split(QLatin1Char(','));
}

QString MainWindow::MessageText()
{
    static const char16_t* const Lines[] = {
        u"申し訳ありません。",
        u"",
        u"アプリケーションの不具合により、強制終了しました。",
        u"品質向上のためのフィードバックに、ご協力をお願いします。",
        u"",
        u"このフィードバックは匿名で送信され、個人情報は含まれません。",
        u"内容はアプリケーション不具合調査のみで使用されます。",
        u"",
        u"送信内容には、入力された発生頻度、手順、",
        u"アプリケーションの不具合箇所を示すスタックトレースが含まれます。",
    };
    QString text;
    for (const char16_t* line : Lines)
        text += QString::fromUtf16(line) + QStringLiteral("\r\n");
    return text;
}

QString MainWindow::ThanksText()
{
    return QStringLiteral("フィードバックにご協力いただきありがとうございます。今後の品質改善に利用させていただきます。");
}

QString MainWindow::NotSentText()
{
    return QStringLiteral("フィードバックを送信できませんでした。障害の記録は残してありますので、次回あらためて送信できます。");
}

void MainWindow::Load()
{
    config_.Load(this);
    // A label breaks lines at LF; the message keeps its CR LF lines for whoever reads it as text.
    lblMessage_->setText(MessageText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    tmrWatch_.start();
}

void MainWindow::Unload()
{
    // Unload is reached from the close box, reject, the cancel button, a newer reporter and every
    // end of a report; only the first call saves and emits.
    if (unloaded_)
        return;
    unloaded_ = true;
    // Stopping the timer and the watch first means no later tick or process end starts anything
    // after the window is gone.
    tmrWatch_.stop();
    watch_.Stop();
    hide();
    config_.Save(this);
    emit Unloaded();
}

// The watch opens the process at the first tick and then waits without blocking; Decide follows its end.
void MainWindow::tmrWatch_Timer()
{
    watch_.Start(parentProcessId_);
}

void MainWindow::Decide()
{
    if (unloaded_)
        return;
    // With neither file left there is nothing to report, so the reporter ends without ever
    // showing.
    if (Common::ExistsLockFile(folder_) || Common::ExistsErrorFile(folder_))
        ShowDialog();
    else
        Unload();
}

void MainWindow::ShowDialog()
{
    // Centers on the primary screen's available area; with no screen the window keeps its place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    platform::WindowSystem::Instance().SetSkipTaskbar(this, true);
    show();
    raise();
    activateWindow();
}

int MainWindow::FrequencyCode() const
{
    for (int i = 0; i < 4; ++i) {
        // For example, id 2 checked gives 3; with none checked the loop falls through to 0.
        if (optFreq_.button(i)->isChecked())
            return i + 1;
    }
    return 0;
}

void MainWindow::cmdSend_Click()
{
    const bool started = SendReport(FrequencyCode(), txtProcess_->toPlainText());
    // The dialog hides at once whether or not the post started; BodyBuilt carries on when it did.
    hide();
    if (!started) {
        TellNotSent();
        Unload();
    }
}

// Collects the logs as they are now and starts building the body; the same files are deleted once the
// server has taken them. False when the address cannot be posted to: nothing is read then.
bool MainWindow::SendReport(int frequency, const QString& remarks)
{
    // An empty setting falls back to the built-in address.
    const QString url = reportUrl_.isEmpty() ? Common::BuiltInReportUrl() : reportUrl_;
    // StrictMode makes a malformed address invalid, so CanPost refuses it before any log is read.
    if (!ReportPoster::CanPost(QUrl(url, QUrl::StrictMode)))
        return false;
    files_.Collect(folder_);
    // The init-capture gives the worker its own copy of files_, so it never touches the window's
    // members; mutable lets it call non-const members of that copy.
    building_.setFuture(QtConcurrent::run([files = files_, frequency, remarks]() mutable {
        try {
            const QByteArray log = files.ReadErrorLog();
            return BuiltReport{HttpUtil::ReportBody(frequency, remarks, log), files};
        } catch (const std::exception&) {
            // Nothing crosses back to the event loop: an empty body says the report could not be made.
            return BuiltReport{{}, files};
        }
    }));
    return true;
}

void MainWindow::BodyBuilt()
{
    // A window unloaded while the body was built ignores the result, so nothing is posted or
    // deleted.
    if (unloaded_)
        return;
    const BuiltReport report = building_.result();
    // files_ takes the copy the worker read, so DeleteSent removes exactly the files that went
    // into the body.
    files_ = report.files;
    // Filling reportUrl_ here makes the address actually used the one config_.Save writes at
    // Unload.
    if (reportUrl_.isEmpty())
        reportUrl_ = Common::BuiltInReportUrl();
    // An empty body means the log could not be read, and Post returns false for an address CanPost
    // refuses; both end as not sent and leave every file.
    if (report.body.isEmpty() || !inet_.Post(QUrl(reportUrl_, QUrl::StrictMode), report.body)) {
        TellNotSent();
        Unload();
    }
}

void MainWindow::Inet_Finished(int state, int httpStatus)
{
    // Any other status, such as 500, or a Failed state with status 0, keeps the logs and the lock
    // file.
    if (state == ReportPoster::Completed && httpStatus >= 200 && httpStatus < 300) {
        files_.DeleteSent();
        FinishReport();
        return;
    }
    TellNotSent();
    Unload();
}

void MainWindow::FinishReport()
{
    platform::MessageBox::Show(ThanksText(), Common::ApplicationTitle(), platform::MessageBox::Icon::Information);
    ErrorFiles::DeleteLockFile(folder_);
    Unload();
}

void MainWindow::TellNotSent()
{
    platform::MessageBox::Show(NotSentText(), Common::ApplicationTitle(), platform::MessageBox::Icon::Exclamation);
}

void MainWindow::cmdCancel_Click()
{
    // Collects afresh, since a cancel may come with no send before it, then deletes the logs and
    // the lock file.
    files_.Collect(folder_);
    files_.Delete();
    ErrorFiles::DeleteLockFile(folder_);
    Unload();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape alone acts as the cancel button and so deletes the logs, while the close box and
    // reject delete nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::reject()
{
    // reject only unloads: the logs and the lock file stay.
    Unload();
}

} // namespace raventry
