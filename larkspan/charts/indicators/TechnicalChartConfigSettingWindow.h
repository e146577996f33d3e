#pragma once

#include "larkspan/charts/indicators/TechnicalChartConfig.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/ConfigUtil.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace larkspan {

class PointerProbe;
class TechnicalChartConfigSettingParent;

// The indicator settings of one candle chart: a list of the indicators with a show box each and, for the
// selected one, a slider and a number cell per period. Changes are kept per indicator when its row loses
// the selection and handed to the chart by Apply or OK; Cancel closes without handing anything over. The
// window's size and place are saved per product and contract month.
class TechnicalChartConfigSettingWindow : public QWidget, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Width READ WidthTwips WRITE SetWidthTwips)
    Q_PROPERTY(int Height READ HeightTwips WRITE SetHeightTwips)
    Q_PROPERTY(int Top READ TopTwips WRITE SetTopTwips)
    Q_PROPERTY(int Left READ LeftTwips WRITE SetLeftTwips)

public:
    static constexpr uint32_t SelectedColor = 0xA9A9A9;
    static constexpr uint32_t HoverColor = 0xD3D3D3;

    explicit TechnicalChartConfigSettingWindow(QWidget* owner = nullptr);
    ~TechnicalChartConfigSettingWindow() override;

    // ---- Set by the opener before Load ----
    TechnicalChartConfigSettingParent* Parent = nullptr;
    QString ChartKind, ToriCD, ShiCD, ShnCD, Gen, ShnMei;
    // The pointer as the hover timer sees it; the cursor's when none is set.
    void SetPointerProbe(PointerProbe* probe) { probe_ = probe; }

    // Reads the saved place, fills the list from the parent and selects the first indicator. Once.
    void Load();
    void UpdateCaption();

    QString GetConfigName() override { return QStringLiteral("TechnicalChartConfigSettingWindow"); }
    QStringList GetConfigPropertyNames() override;

    // ---- Steps a user's action runs, public so that tests can run them ----
    void ChangeSelectTechnicalChart(int32_t index);
    void MouseMoveTechinicalChartConf(int32_t index);
    void HoverTick();
    void ReflectModifiedData();

    int32_t SelectIndex() const { return selectIndex_; }
    int32_t HoverIndex() const { return hoverIndex_; }
    int32_t ParameterCount() const { return parameterCount_; }
    const TechnicalChartConfig::Collection& ModifiedTecConfs() const { return modifiedTecConfs_; }
    int32_t RowCount() const { return int32_t(rows_.size()); }
    QCheckBox* ShowBox(int32_t row) const { return rows_.at(size_t(row)).Check; }
    QLabel* BaseLabel(int32_t row) const { return rows_.at(size_t(row)).Base; }
    QSlider* ParameterSlider(int32_t row) const { return parameters_.at(size_t(row)).Slider; }
    QSpinBox* ParameterCell(int32_t row) const { return parameters_.at(size_t(row)).Cell; }
    QLabel* LineName(int32_t row) const { return parameters_.at(size_t(row)).Name; }
    QPushButton* OkButton() const { return cmdOK_; }
    QPushButton* CancelButton() const { return cmdCancel_; }
    QPushButton* ReflectButton() const { return cmdReflect_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ListRow {
        QFrame* Frame;
        QCheckBox* Check;
        QLabel* Base;
        QLabel* Name;
    };
    struct ParameterRow {
        QFrame* Frame;
        QLabel* Name;
        QSlider* Slider;
        QSpinBox* Cell;
    };

    int WidthTwips() const;
    void SetWidthTwips(int twips);
    int HeightTwips() const;
    void SetHeightTwips(int twips);
    int TopTwips() const;
    void SetTopTwips(int twips);
    int LeftTwips() const;
    void SetLeftTwips(int twips);

    QString Key() const { return ToriCD + ShiCD + ShnCD + Gen; }
    void InitControl();
    void AddTechnicalChartConf();
    void ShowDetail(int32_t index);
    void InitDetail();
    void AppendLineParameter(const TechnicalChartConfigParameter& parameter);
    void SaveModifiedConfig(int32_t index);
    bool IsModifiedConfig(int32_t index) const;
    std::shared_ptr<TechnicalChartConfig> MakeTechnicalChartConfigInfo(int32_t index) const;
    void SetRowColor(int32_t row, uint32_t color);
    int32_t RowOf(QObject* control) const;
    void Unload();
    void Layout();

    ConfigUtil config_;
    PointerProbe* probe_ = nullptr;
    std::unique_ptr<PointerProbe> cursorProbe_;
    bool loaded_ = false;
    bool isLoading_ = false;
    int32_t hoverIndex_ = -1;
    int32_t selectIndex_ = -1;
    int32_t parameterCount_ = 0;
    TechnicalChartConfig::Collection modifiedTecConfs_;
    int32_t listLeft_ = 0;
    int32_t listRight_ = 0;
    int32_t listTop_ = 0;
    int32_t listBottom_ = 0;

    QFrame* fraList_ = nullptr;
    QFrame* fraDetail_ = nullptr;
    QTimer tmrSelectTechnicalChart_;
    std::vector<ListRow> rows_;
    std::vector<ParameterRow> parameters_;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdReflect_ = nullptr;
};

} // namespace larkspan
