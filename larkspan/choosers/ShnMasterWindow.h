#pragma once

#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;

namespace larkspan {

class CommonShortCutKeyParent;
class ConfigUtil;
class GetCandleShnMasterReply;
class GetDailyShnMasterReply;
class GetInheritanceShnMasterReply;
class GetItaSCOShnMasterReply;
class GetItaShnMasterReply;
class GetNedanShnMasterReply;
class GetOneDayShnMasterReply;
class GridControl;

// A product chooser: a small window listing one family's products as the server sends them, with an "追加"
// button per row that asks the main window to open that product's window. The eight choosers differ only
// in the parameters of Style (and in the hooks ShnMasterWindows gives them): caption, sizes, columns, the
// button column, the key handling and the save policy.
//
// Loading shows the wait picture and an empty list and asks for the family's list; the reply (ReflectAll)
// stores the lists in the product masters and refills the grid. The hub keeps the object over closes: each
// load runs the whole start-up again.
class ShnMasterWindow : public QWidget, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)

public:
    enum class Family { Daily, Candle, OneDay, Inheritance, Ita, ItaSCO, Nedan, FavNedan };

    struct Style {
        const char* name; // form name, settings section, trace object
        const char* caption;
        int32_t width; // design size of the window, twips
        int32_t height;
        int32_t gridWidth; // the grid's width fixes the window's width
        int32_t waitLeft; // the wait picture's left edge
        int32_t cols; // the grid's columns
        int32_t lastCol; // columns written per row; a further one stays empty
        int32_t buttonCol; // 2 (one row per product) or 3 (a month column before it)
        double nameWidth; // column 1; the month column and the buttons take monthWidth and 8
        double monthWidth;
        bool keyPreview; // the window sees every key first; else the grid's KeyDown alone
        bool savesWhileOpen; // saves at the end of loading and on every resize, not only on unload
        bool waitBackground; // the wait picture has a background picture
    };
    static const Style& StyleOf(Family family);

    // The cells a click passes on: the texts of the columns after the button column, up to lastCol.
    using Choose = std::function<void(const QStringList& cells)>;
    // Whether a row's target can be opened: its button shows only then. fx: the row's ToriCD is "99".
    using Offers = std::function<bool(bool fx)>;

    ShnMasterWindow(Family family, CommonShortCutKeyParent* keys, std::function<void()> request, Choose choose);
    ~ShnMasterWindow() override;

    Family Kind() const { return family_; }
    void SetOffers(Offers offers) { offers_ = std::move(offers); }
    // Where the skipped SCO rows are noted; the error log by default.
    void SetLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

    // The start-up (once while loaded) and the unload of the user's close and of the program alike.
    void Load();
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    void ShowWaitLabel();
    void HideWaitLabel();
    bool IsWaitLabelVisible() const;

    // Stores the reply's lists in the product masters (a reply the server did not send, such as the empty
    // one of the start-up, leaves them) and refills the grid from them.
    void ReflectAll(const GetDailyShnMasterReply& reply);
    void ReflectAll(const GetCandleShnMasterReply& reply);
    void ReflectAll(const GetOneDayShnMasterReply& reply);
    void ReflectAll(const GetInheritanceShnMasterReply& reply);
    void ReflectAll(const GetItaShnMasterReply& reply);
    void ReflectAll(const GetItaSCOShnMasterReply& reply);
    void ReflectAll(const GetNedanShnMasterReply& reply);

    GridControl& Spread() const { return *spread_; }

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

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormLoad();
    void FormResize();
    // Grid set-up and one block write per row; rows whose target cannot be opened get no button.
    void ReflectRows(const QStringList& rows);
    void FitTextColumns();
    void SetUpGrid(int32_t rowCount);
    void SetRowValue(const QString& rowText, int32_t row);
    void SpreadButtonClicked(int32_t col, int32_t row);
    void KeyPressed(int32_t keyCode);

    Family family_;
    const Style& style_;
    CommonShortCutKeyParent* keys_;
    std::function<void()> request_;
    Choose choose_;
    Offers offers_;
    std::function<void(const QString&)> log_;
    std::unique_ptr<ConfigUtil> config_;
    GridControl* spread_;
    QWidget* picWaitLabel_;
    QLabel* lblCaption_;
    bool loading_ = false;
    FormLoadState state_ {this};
};

} // namespace larkspan
