/*
 * Tests the technical chart settings window against a FakeParent holding two indicator configs and
 * a FakeProbe that answers pointer questions. SetUp points the config folder at the test's
 * ConfigFolder and sets the codes and month the window uses for its title and saved section; rows
 * exist only after Load. Edits go through the parameter cells, and the window hands changed
 * configs to the parent through ReflectTechnicalChartConfig, which FakeParent records as text via
 * Text and writes back into its own list so later comparisons see the applied values. Closing is
 * counted in removed through RemoveTechnicalChartConfigSettingWindow.
 */
#include "larkspan/charts/indicators/TechnicalChartConfigSettingWindow.h"

#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/indicators/TechnicalChartConfigSettingParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/OleColor.h"
#include "larkspan/foundation/Twips.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace larkspan {
namespace {

// Renders a config as index, name, on or off, and name=value pairs in the order added, e.g.
// 0:移動平均線:off:移動平均1=12,移動平均2=48 for the first fake config.
QString Text(const TechnicalChartConfig& config)
{
    QStringList parameters;
    for (const auto& parameter : config.GetParameters())
        parameters << parameter->ParameterName + u'=' + QString::number(parameter->Parameter);
    return QStringLiteral("%1:%2:%3:%4")
        .arg(config.TechnicalChartIndex)
        .arg(config.TechnicalChartName)
        .arg(config.IsShow ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(parameters.join(u','));
}

// Holds two indicators' settings as the chart does and records what the window hands over.
class FakeParent : public TechnicalChartConfigSettingParent {
public:
    // Index 0 holds two parameters and index 1 holds five; IsShow is never set here, and the
    // expected strings show it as off.
    FakeParent()
    {
        configs << Make(0, QStringLiteral("移動平均線"), {{QStringLiteral("移動平均1"), 12}, {QStringLiteral("移動平均2"), 48}})
                << Make(1, QStringLiteral("一目均衡表"),
                        {{QStringLiteral("基準"), 26}, {QStringLiteral("転換"), 9}, {QStringLiteral("遅行"), 26},
                         {QStringLiteral("先行1"), 26}, {QStringLiteral("先行2"), 52}});
    }
    static std::shared_ptr<TechnicalChartConfig> Make(int32_t index, const QString& name,
                                                      QList<std::pair<QString, int32_t>> parameters)
    {
        auto config = std::make_shared<TechnicalChartConfig>();
        config->TechnicalChartIndex = index;
        config->TechnicalChartName = name;
        for (const auto& [label, value] : parameters)
            config->AddParameter(label, value);
        return config;
    }

    QList<std::shared_ptr<TechnicalChartConfig>> GetTechnicalChartConfigs() override { return configs; }
    std::shared_ptr<TechnicalChartConfig> GetTechnicalChartConfig(int32_t index) override { return configs.at(index); }
    // Each entry is recorded as key>text and one call's entries are joined with '|', so an empty
    // collection records a single empty string. Writing back by TechnicalChartIndex needs each
    // config's index to equal its list position, as the constructor makes it.
    void ReflectTechnicalChartConfig(const TechnicalChartConfig::Collection& modified) override
    {
        QStringList handed;
        for (const auto& [key, config] : modified) {
            handed << key + u'>' + Text(*config);
            configs[config->TechnicalChartIndex] = config;
        }
        reflected << handed.join(u'|');
    }
    void RemoveTechnicalChartConfigSettingWindow() override { ++removed; }

    QList<std::shared_ptr<TechnicalChartConfig>> configs;
    QStringList reflected;
    int removed = 0;
};

// Always over the widget with no button held, so only the position in at decides hover.
class FakeProbe : public PointerProbe {
public:
    QPoint at;
    bool IsOver(const QWidget*) const override { return true; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return false; }
};

class TechnicalChartConfigSettingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A trailing slash is added to the folder path; TearDown resets the folder so later tests
        // do not write into it.
        Common::SetConfigFolder(folder.Path() + u'/');
        window = std::make_unique<TechnicalChartConfigSettingWindow>();
        window->Parent = &parent;
        window->SetPointerProbe(&probe);
        // Codes 1, 2 and 3 with month 201503 make the saved section name
        // TechnicalChartConfigSettingWindow.123201503 and the title month 2015/03.
        window->ToriCD = QStringLiteral("1");
        window->ShiCD = QStringLiteral("2");
        window->ShnCD = QStringLiteral("3");
        window->Gen = QStringLiteral("201503");
        window->ShnMei = QStringLiteral("日経225");
    }
    void TearDown() override { Common::SetConfigFolder({}); }

    void Edit(int32_t row, int value) { window->ParameterCell(row)->setValue(value); }
    // Round-trips through QColor so the value has the same form BaseColor returns.
    static uint32_t ButtonFace() { return OleColor::FromQColor(OleColor::ToQColor(OleColor::ButtonFace)); }
    uint32_t BaseColor(int32_t row)
    {
        return OleColor::FromQColor(window->BaseLabel(row)->palette().color(QPalette::Window));
    }

    test::ConfigFolder folder;
    FakeParent parent;
    FakeProbe probe;
    std::unique_ptr<TechnicalChartConfigSettingWindow> window;
};

TEST_F(TechnicalChartConfigSettingWindowTest, LoadListsTheIndicatorsAndShowsTheFirst)
{
    window->Load();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("テクニカルチャート設定 日経225 - 2015/03"));
    ASSERT_EQ(window->RowCount(), 2);
    EXPECT_EQ(window->SelectIndex(), 0);
    EXPECT_EQ(window->ParameterCount(), 2);
    EXPECT_EQ(window->LineName(1)->text(), QStringLiteral("移動平均2"));
    EXPECT_EQ(window->ParameterSlider(1)->value(), 48);
    EXPECT_EQ(window->ParameterCell(1)->value(), 48);
    EXPECT_EQ(BaseColor(0), TechnicalChartConfigSettingWindow::SelectedColor);
    const QString section = QStringLiteral("TechnicalChartConfigSettingWindow.123201503");
    ConfigUtil store;
    store.SetPath(QStringLiteral("TechnicalChartConfigSettingWindow"));
    // The size is saved as soon as Load runs, before any close.
    EXPECT_FALSE(store.GetKeyProperty(QStringLiteral("Width"), section).isEmpty()) << "written at once";

    window->ChangeSelectTechnicalChart(1);
    EXPECT_EQ(window->ParameterCount(), 5);
    EXPECT_EQ(window->LineName(4)->text(), QStringLiteral("先行2"));
    EXPECT_EQ(window->ParameterCell(4)->value(), 52);
    window->ChangeSelectTechnicalChart(0);
    // Going back from five rows to two shows the extra rows are dropped, not hidden.
    EXPECT_EQ(window->ParameterCount(), 2) << "the rows beyond the first are unloaded";
}

TEST_F(TechnicalChartConfigSettingWindowTest, SliderAndCellFollowEachOther)
{
    window->Load();
    window->ParameterSlider(0)->setValue(30);
    EXPECT_EQ(window->ParameterCell(0)->value(), 30);
    window->ParameterCell(0)->setValue(77);
    EXPECT_EQ(window->ParameterSlider(0)->value(), 77);
}

// A fresh window over a fresh parent, for one sequence of a table.
struct Harness {
    FakeParent parent;
    FakeProbe probe;
    // Harness sets no codes of its own; it is built inside a TEST_F, so SetUp's config folder is
    // in place when Load runs.
    std::unique_ptr<TechnicalChartConfigSettingWindow> window = std::make_unique<TechnicalChartConfigSettingWindow>();

    Harness()
    {
        window->Parent = &parent;
        window->SetPointerProbe(&probe);
        window->Load();
    }
    void Edit(int32_t row, int value) { window->ParameterCell(row)->setValue(value); }
};

TEST_F(TechnicalChartConfigSettingWindowTest, SequencesOfEditsHandOverTheChangedIndicatorsOnly)
{
    struct Case {
        const char* name;
        std::function<void(Harness&)> steps;
        QStringList reflected;
        bool closed;
    };
    // Each case is one run of window actions and the recorded hand-overs it should produce, e.g.
    // editing row 0 to 20, moving to row 1 and pressing Apply hands over index 0 only, with
    // 移動平均1=20.
    const Case cases[] = {
        {"edit, other row, Cancel: nothing",
         [](Harness& h) {
             h.Edit(0, 20);
             h.window->ChangeSelectTechnicalChart(1);
             h.window->CancelButton()->click();
         },
         {}, true},
        {"edit, other row, Apply: the averages",
         [](Harness& h) {
             h.Edit(0, 20);
             h.window->ChangeSelectTechnicalChart(1);
             h.window->ReflectButton()->click();
         },
         {"0>0:移動平均線:off:移動平均1=20,移動平均2=48"}, false},
        {"edit and back, OK: an empty collection",
         [](Harness& h) {
             h.Edit(1, 50);
             h.Edit(1, 48);
             h.window->OkButton()->click();
         },
         {""}, true},
        {"ticking another row selects it; the toggle goes with Apply",
         [](Harness& h) {
             h.window->ShowBox(1)->click();
             EXPECT_EQ(h.window->SelectIndex(), 1);
             h.Edit(4, 60);
             h.window->ReflectButton()->click();
         },
         {"1>1:一目均衡表:on:基準=26,転換=9,遅行=26,先行1=26,先行2=60"}, false},
        {"a toggle of the other row is recorded when that row loses the selection",
         [](Harness& h) {
             h.window->ShowBox(1)->click();
             h.window->ChangeSelectTechnicalChart(0);
             h.window->OkButton()->click();
         },
         {"1>1:一目均衡表:on:基準=26,転換=9,遅行=26,先行1=26,先行2=52"}, true},
        {"after Apply the row compares with what the chart now holds",
         [](Harness& h) {
             h.Edit(0, 20);
             h.window->ReflectButton()->click();
             h.window->ChangeSelectTechnicalChart(1);
             // Row 0 now belongs to the second indicator, so 27 changes its first parameter, 基準,
             // while the first indicator is compared with the 20 already applied.
             h.Edit(0, 27);
             h.window->OkButton()->click();
         },
         {"0>0:移動平均線:off:移動平均1=20,移動平均2=48", "1>1:一目均衡表:off:基準=27,転換=9,遅行=26,先行1=26,先行2=52"},
         true},
        {"a later Apply hands earlier changes over again",
         [](Harness& h) {
             h.Edit(0, 20);
             h.window->ChangeSelectTechnicalChart(1);
             h.window->ReflectButton()->click();
             // A second Apply with no new edit hands the same indicator over again.
             h.window->ReflectButton()->click();
         },
         {"0>0:移動平均線:off:移動平均1=20,移動平均2=48", "0>0:移動平均線:off:移動平均1=20,移動平均2=48"}, false},
    };
    // Each case gets a fresh harness, shown first so that isVisible tells whether the steps closed
    // the window.
    for (const Case& c : cases) {
        Harness h;
        h.window->show();
        c.steps(h);
        EXPECT_EQ(h.parent.reflected, c.reflected) << c.name;
        EXPECT_EQ(h.parent.removed, c.closed ? 1 : 0) << c.name;
        EXPECT_EQ(h.window->isVisible(), !c.closed) << c.name;
    }
}

TEST_F(TechnicalChartConfigSettingWindowTest, HoverHighlightLeavesWithThePointer)
{
    window->Load();
    window->MouseMoveTechinicalChartConf(1);
    EXPECT_EQ(window->HoverIndex(), 1);
    EXPECT_EQ(BaseColor(1), TechnicalChartConfigSettingWindow::HoverColor);
    window->MouseMoveTechinicalChartConf(0);
    EXPECT_EQ(BaseColor(1), ButtonFace());
    EXPECT_EQ(BaseColor(0), TechnicalChartConfigSettingWindow::SelectedColor) << "the selected row keeps its grey";
    window->MouseMoveTechinicalChartConf(1);
    // A point inside the list keeps the hover on row 1 through a timer tick.
    probe.at = QPoint(Twips::ToPixels(2175 + 120 - 60) - 2, Twips::ToPixels(360 + 120) + 2);
    window->HoverTick();
    EXPECT_EQ(window->HoverIndex(), 1) << "inside the list";
    // A point outside the list clears the hover to -1 and returns row 1 to the button face colour,
    // while the selected row keeps its own.
    probe.at = QPoint(Twips::ToPixels(5000), Twips::ToPixels(600));
    window->HoverTick();
    EXPECT_EQ(window->HoverIndex(), -1);
    EXPECT_EQ(BaseColor(1), ButtonFace());
    EXPECT_EQ(BaseColor(0), TechnicalChartConfigSettingWindow::SelectedColor);
}

TEST_F(TechnicalChartConfigSettingWindowTest, CaptionShowsAnEmptyMonthAsDashes)
{
    // A month of all zeros is shown as six dashes in the title instead of a year and month.
    window->Gen = QStringLiteral("000000");
    window->Load();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("テクニカルチャート設定 日経225 - ------"));
}

} // namespace
} // namespace larkspan
