#pragma once

#include "larkspan/charts/common/ChartLineOptions.h"
#include "larkspan/foundation/CaptionClock.h"
#include "larkspan/foundation/ChartDrawMethod.h"
#include "larkspan/charts/common/ChartWindowLayout.h"
#include "larkspan/charts/common/PenLines.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/ConfigUtil.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QToolButton;

namespace larkspan {

class ChartDrawMethod;
class ChartPicture;
class ChartPictureBox;
class CommonShortCutKeyParent;
class PointerProbe;
class SlotTable;
class Value;
class ValuePool;

// What every chart window has around its chart: size and place saved in twips, the bottom band with the
// sibling-chart buttons and the settings panel the expand button opens, translucency, top-most, the owner
// kept on the host window, the shortcut key that opens the product chooser, the drawing-memory error (480)
// on a resize, the entries of the list of open charts, the load and unload sequences and the settings. A chart
// kind builds its controls with the builders below, hands the chassis those it has (absent ones stay null) and
// fills in the hooks.
class ChartWindowBase : public QWidget, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Width READ WidthTwips WRITE SetWidthTwips)
    Q_PROPERTY(int Height READ HeightTwips WRITE SetHeightTwips)
    Q_PROPERTY(int Top READ TopTwips WRITE SetTopTwips)
    Q_PROPERTY(int Left READ LeftTwips WRITE SetLeftTwips)
    Q_PROPERTY(bool TopMost READ TopMost WRITE SetTopMost)
    Q_PROPERTY(bool IsExpand MEMBER isExpand_)

public:
    static constexpr int OwnerInterval = 1000;

    void SetShortCutKeyParent(CommonShortCutKeyParent* keys) { keys_ = keys; }
    bool TopMost() const { return topMost_; }
    void SetTopMost(bool topMost);
    bool IsLoaded() const { return loaded_; }

    // ---- Set by the owner before Load: the product's codes, name and price class ----
    QString ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn;
    // The registry key and settings section: the product's codes run together.
    virtual QString Key() const = 0;
    // Reads the settings, builds the chart and requests the data. Errors go to the caller, which closes the
    // window again.
    void Load();
    // Ends the requests, leaves the owner's registry and the list of open charts, saves the settings.
    void Unload();
    // The next unload leaves the chart in the list of open charts: a close by a fault in its data is not
    // the trader's, and the layout must come back at the next start.
    void KeepListedAtUnload() { keepListed_ = true; }

    QString GetConfigName() override { return QString::fromLatin1(name_); }

    // The kind's draw method and pool; null while there is no chart.
    virtual ChartDrawMethod* DrawMethod() const { return nullptr; }
    virtual ValuePool* Pool() const { return nullptr; }
    // Shows the record under the pointer or at the picked time in the read-out.
    virtual void UpdatePointData() {}
    // Composes the layers and shows the chart.
    virtual void PaintPrimary() {}

    // Set by the owner before Load: where the pointer timer asks for the pointer.
    void SetPointerProbe(PointerProbe* probe) { penLines_->SetProbe(probe); }

    // ---- Pen lines, in slots and prices ----
    void AppendTempLine(int32_t jikan, int32_t nedan) { penLines_->AppendTempLine(jikan, nedan); }
    void UpdateTempLine(int32_t jikan, int32_t nedan) { penLines_->UpdateTempLine(jikan, nedan); }
    void AppendLine(int32_t jikan, int32_t nedan) { penLines_->AppendLine(jikan, nedan); }
    void RemoveLastUserLine() { penLines_->RemoveLastUserLine(); }
    void RemoveAllUserLine() { penLines_->RemoveAllUserLine(); }
    qsizetype UserLineCount() const { return penLines_->UserLines().size(); }
    PenLines& Pens() { return *penLines_; }
    // The pointer timer's step, public so that tests can run it with a fake probe.
    void MouseMoveTick() { penLines_->Tick(); }

signals:
    // The window has unloaded; the owner may delete it.
    void Unloaded();
    // A layer for the new size could not be made: the window has closed and the owner explains why.
    void LowMemory();

protected:
    using Options = ChartLineOptions;

    // The caption: prefix, the update time, "更新". The time text is made at most once a second, and a push
    // sets the caption again only when CaptionTimeMoved says that second has passed.
    void SetTimedCaption(const QString& prefix);
    bool CaptionTimeMoved();

    // The controls the chassis places and wires.
    struct Chassis {
        ChartPictureBox* Chart = nullptr;
        QWidget* Panel = nullptr;                  // the settings panel under the row of buttons
        QPushButton* Expand = nullptr;
        QPushButton* Daily = nullptr;
        QPushButton* Candle5 = nullptr;
        QPushButton* OneDay = nullptr;
        QPushButton* Inheritance = nullptr;
        QLabel* Pattern = nullptr;
        QScrollBar* Clearness = nullptr;
        QCheckBox* TransWindow = nullptr;
        QCheckBox* TransChart = nullptr;
        QCheckBox* TopMostBox = nullptr;
        QPushButton* RemoveLast = nullptr;        // the pen lines' two remove buttons
        QPushButton* RemoveAll = nullptr;
        QToolButton* UseMouse = nullptr;          // the read-out follows the pointer while it is down
        QGroupBox* ReadOut = nullptr;              // the read-out's frame
        QPushButton* DummyFocus = nullptr;         // takes the focus off a list once it has been used
        QList<QWidget*> ExpandControls;            // enabled only while the panel is open
    };

    // Where a colour, width and show group and its controls sit, in twips: the group on the panel, and the
    // rest inside it.
    struct LineGroupPlace {
        QRect Group;
        int FrameWidth = 0;  // above 0: a titled frame this wide at the group's corner, the controls over it
        int FrameHeight = 735;
        QPoint ColorCaption;
        int ColorLeft = 0, ColorStep = 600, ColorTop = 0;
        QSize ColorSize{555, 240};
        QPoint WidthCaption;
        QRect WidthBox;
        QRect ShowBox;
    };
    struct LineGroup {
        QWidget* Group = nullptr;
        QButtonGroup* Colors = nullptr;
        QSpinBox* Width = nullptr;
        QCheckBox* Show = nullptr;
    };
    // Where the translucency and top-most controls sit on the panel, in twips.
    struct TranslucencyPlace {
        QRect WindowBox, Slider, ChartBox, TopMostBox;
    };
    using SiblingButton = QPushButton* Chassis::*;

    // name names the window in the trace, in error texts and as its settings file.
    ChartWindowBase(const char* name, QWidget* owner);

    static int Px(int twips);
    static void Place(QWidget* widget, int left, int top, int width, int height);
    static QLabel* Caption(const QString& text, QWidget* parent, int left, int top);
    // The settings' names: the window's place and top-most, the kind's own, the expand state, then more of
    // the kind's.
    static QStringList ConfigNames(const QStringList& own, const QStringList& after = {});

    // ---- Builders of the controls every kind has ----
    // The sibling-chart buttons in the order given, the one of the kind itself disabled, then the expand
    // button.
    void BuildBandButtons(std::initializer_list<SiblingButton> order, SiblingButton own);
    // The kind's caption in the band, in bold gothic.
    QLabel* BuildPattern(const QString& text);
    // The "＋" button of the read-out that makes it follow the pointer.
    QToolButton* BuildUseMouse(QWidget* frame);
    // The read-out's titled cells of a bar: the time or date, then open, high, low and close.
    static void BuildBarCells(QWidget* frame, const QString& firstTitle, bool boxedTitles, QLabel* (&cells)[5]);
    // The translucency box, its slider, the see-through box and the top-most box on the panel.
    void BuildTranslucency(QWidget* panel, const TranslucencyPlace& place);
    // A titled colour, width and show group.
    LineGroup BuildLineGroup(QWidget* panel, const QString& title, const LineGroupPlace& place, int width,
                             int color);
    // The pen lines' remove buttons on the group, each repainting the lines after it removed them.
    void BuildRemoveButtons(QWidget* group, const QRect& last, const QRect& all, std::function<void()> repaint);
    // Wires each sibling button but the kind's own to open that sibling chart.
    void ConnectSiblings(std::function<void(SiblingButton)> open);
    // A handler that runs body at the error boundary under the trace name.
    template <typename F>
    auto Guarded(const char* procedure, F body)
    {
        return [this, procedure, body] { EventBoundary::Run(traceName_, procedure, body); };
    }
    // Wires a group's controls to the options; a null field leaves that control unwired.
    void ConnectLineGroup(const LineGroup& group, int Options::*color, int Options::*width,
                          bool Options::*show);

    // The read-out's pickers are usable, and its frame says so, only while it does not follow the pointer.
    void ShowReadOutMode(std::initializer_list<QComboBox*> pickers, const QString& mouseTitle,
                         const QString& pickedTitle);
    // The record the read-out shows: under the pointer while it follows the pointer, else the picked one.
    template <typename T, typename Picked>
    std::shared_ptr<T> ReadOutValue(ChartDrawMethod* method, Picked picked) const
    {
        if (!UseMouse())
            return picked();
        return method ? std::dynamic_pointer_cast<T>(method->GetLineValue()) : nullptr;
    }
    bool UseMouse() const;
    // The pool's record the slot table points at from slot; null outside the table or the pool.
    std::shared_ptr<Value> ValueAtSlot(const SlotTable& table, int64_t slot) const;

    // Wires the expand button, translucency and top-most, and lets the window see every key before the
    // control that has the focus. Called once the chassis is filled in and every control exists.
    void ConnectChassis();
    // Enables the translucency controls where the platform can do it and applies their settings.
    void InitTranslucency();
    void SetClearness();
    void StartOwnerTimer();
    void StopOwnerTimer() { ownerTimer_.stop(); }
    // Lays the window out from its size and the expand state and repaints the chart. A layer that cannot be
    // made raises 480 while loading; later the window closes and signals LowMemory.
    void LayoutWindow();

    // Makes the pen lines on the chassis's chart, once the chart exists. Points of picture convert through the
    // draw method and the pool; lines start only while mayDraw says so (the pointer timer also stops then),
    // repaint shows them, and a move of the pointer updates the read-out.
    void MakePenLines(ChartPicture& picture, std::function<void()> repaint,
                      std::function<bool()> mayDraw = [] { return true; });
    // Hands the chart's presses, releases and moves straight to the pen lines (kinds that pan or zoom with
    // the pointer wire their own).
    void ConnectPenLines();
    // A point of the chart picture as (axis time, absolute price); (0, 0) until there is a chart to ask.
    static QPoint ChartPoint(ChartDrawMethod* method, ValuePool* pool, ChartPicture& chart, int x, int y);

    // The line options' controls: a change rebuilds the draw method and repaints the chart. A width below 1
    // is ignored.
    void ConnectLineColor(QButtonGroup* group, int Options::*field);
    void ConnectLineWidth(QSpinBox* box, int Options::*field);
    void ConnectLineShow(QCheckBox* box, bool Options::*field);
    template <typename T>
    void OnOptionChanged(T Options::*field, T value)
    {
        if (options_.*field == value)
            return;
        options_.*field = value;
        ResetDrawMethod();
        RefreshChartForce();
    }

    // The "T:S:N[:G]," list of open charts under listKey in the main window's section.
    static void AppendOpenEntry(const QString& listKey, const QStringList& fields);

    // The window's entry in a list of open charts, added while loading and removed while unloading: the
    // list's key (none: not listed), the entry's fields, and whether a code that cannot be listed is logged.
    struct OpenEntry {
        QString ListKey;
        QStringList Fields;
        bool LogUnlisted = false;
    };
    virtual OpenEntry OpenChart() const { return {}; }
    // The product's codes, with the contract month or without.
    QStringList Codes(bool withGen) const;

    // ---- Filled in by the kind ----
    // Whether the codes make a settings section that can be written back; an unsavable window is neither
    // listed nor saved.
    virtual bool Savable() const { return true; }
    virtual void InitControl() {}
    virtual void InitChartResource() {}
    virtual void RequestData() {}
    virtual void EndRequests() {}
    // Lets go of the pool, the draw method and what hangs on them.
    virtual void ReleaseChart() {}
    // Leaves the owner's registry.
    virtual void LeaveOwner() {}
    virtual void ResizeChart(int width, int height) = 0;
    virtual void PlaceKindControls(const ChartWindowLayout::Places&) {}
    // Paints what changed: the values, the pen lines, then the composition shown.
    void RefreshChart();
    // The same after the pool is told to draw everything again.
    virtual void RefreshChartForce();
    virtual void PaintSecondary() {}
    virtual void PaintUserLine() {}
    // The values onto picture, the scales and the frame first when the pool asks for them again.
    void DrawValues(ChartPicture& picture, ChartPicture* temp);
    // The pen lines onto line and their mask onto mask.
    void DrawPenLines(ChartPicture& line, ChartPicture& mask, ChartPicture* temp);
    // Builds the draw method again from the options and the kind's own parameters.
    virtual void ResetDrawMethod() {}
    virtual void SaveSettings();
    // The shortcut key was pressed: open the product chooser.
    virtual void ShortCutKeyPressed() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    const char* name_;
    // Names the pen lines' and line options' events in the trace; the window's name unless the kind says.
    const char* traceName_;
    Chassis chassis_;
    CommonShortCutKeyParent* keys_ = nullptr;
    bool loading_ = false;
    bool loaded_ = false;
    bool keepListed_ = false;
    bool isExpand_ = false;
    bool topMost_ = false;
    PenLines* penLines_ = nullptr;
    Options options_;
    ConfigUtil config_;

private:
    CaptionClock captionClock_;

    int WidthTwips() const;
    void SetWidthTwips(int twips);
    int HeightTwips() const;
    void SetHeightTwips(int twips);
    int TopTwips() const;
    void SetTopTwips(int twips);
    int LeftTwips() const;
    void SetLeftTwips(int twips);
    void PlaceBottomBand(const ChartWindowLayout::Places& places);
    void ApendShowIni();
    void ReMoveShowIni();

    QTimer ownerTimer_;
    SiblingButton ownSibling_ = nullptr;
};

} // namespace larkspan
