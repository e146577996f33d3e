/*
 * Checks ChartLineOptions from two sides. AddTo writes the options into a draw method's parameter
 * context as nine entries, with colours as "&HBBGGRR" strings and flags as "True"/"False". A bare
 * ChartWindowBase subclass binds a radio group, a spin box and a check box to the pen options. It
 * then shows that each accepted control change updates the options, rebuilds the draw method and
 * repaints once.
 */
#include "larkspan/charts/common/ChartLineOptions.h"
#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/ChartWindowBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

// The draw methods read colours as "&HBBGGRR" and flags as "True"/"False"; a kind without volume never
// shows it, whatever the box says.
TEST(ChartLineOptionsTest, OptionsBecomeTheDrawMethodsParameters)
{
    ChartLineOptions options;
    // Pen colour index 2 yields the same string as the volume line's default colour, "&H009900".
    options.PenColor = 2;
    options.PenShow = false;
    options.DekiWidth = 4;
    const struct {
        bool HasVolume;
        const char16_t* Key;
        const char* Expected;
    } cases[] = {
        {true, u"NEDANLINECOLOR", "&HFF0000"}, {true, u"DEKILINECOLOR", "&H009900"},
        {true, u"PENLINECOLOR", "&H009900"},   {true, u"NEDANSHOW", "True"},
        {true, u"DEKISHOW", "True"},           {false, u"DEKISHOW", "False"},
        {true, u"PENSHOW", "False"},           {true, u"NEDANLINEWIDTH", "1"},
        {true, u"DEKILINEWIDTH", "4"},         {true, u"PENLINEWIDTH", "1"},
    };
    for (const auto& c : cases) {
        ChartDrawMethod::ParamContext context;
        options.AddTo(context, c.HasVolume);
        // The count stays nine whether or not the kind has volume; only DEKISHOW's value depends
        // on that.
        EXPECT_EQ(context.Count(), 9);
        EXPECT_EQ(context.Item(c.Key), QString::fromLatin1(c.Expected)) << QString::fromUtf16(c.Key).toStdString();
    }
}

// A chart kind with one control of each sort, counting the draw methods it builds and the repaints.
class OptionsWindow : public ChartWindowBase {
public:
    OptionsWindow() : ChartWindowBase("OptionsWindow", nullptr)
    {
        // Gives the window its chart box before any control is connected.
        chassis_.Chart = new ChartPictureBox(this);
        colors = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i)
            colors->addButton(new QRadioButton(this), i);
        width = new QSpinBox(this);
        // The range admits 0 so that the test can offer a width the window must refuse.
        width->setRange(0, 5);
        width->setValue(1);
        show = new QCheckBox(this);
        show->setChecked(true);
        ConnectLineColor(colors, &Options::PenColor);
        ConnectLineWidth(width, &Options::PenWidth);
        ConnectLineShow(show, &Options::PenShow);
    }
    const ChartLineOptions& Current() const { return options_; }

    QString Key() const override { return {}; }
    QString GetConfigName() override { return QStringLiteral("OptionsWindow"); }
    QStringList GetConfigPropertyNames() override { return {}; }

    QButtonGroup* colors = nullptr;
    QSpinBox* width = nullptr;
    QCheckBox* show = nullptr;
    // Count ResetDrawMethod and RefreshChartForce calls, so a test can see one rebuild and one
    // repaint per accepted change.
    int rebuilds = 0;
    int refreshes = 0;

protected:
    void ResizeChart(int, int) override {}
    void RefreshChartForce() override { ++refreshes; }
    void ResetDrawMethod() override { ++rebuilds; }
    void SaveSettings() override {}
    void ShortCutKeyPressed() override {}
};

TEST(ChartLineOptionsTest, AChangeRebuildsTheDrawMethodAndRepaintsOnce)
{
    OptionsWindow window;
    window.colors->button(2)->setChecked(true);
    EXPECT_EQ(window.Current().PenColor, 2);
    window.width->setValue(3);
    EXPECT_EQ(window.Current().PenWidth, 3);
    window.show->setChecked(false);
    EXPECT_FALSE(window.Current().PenShow);
    // Three accepted changes give three rebuilds and three repaints, one of each per change.
    EXPECT_EQ(window.rebuilds, 3);
    EXPECT_EQ(window.refreshes, 3);

    // A width below 1 is no width: nothing changes.
    window.width->setValue(0);
    // The refused width keeps PenWidth at 3 and adds no rebuild.
    EXPECT_EQ(window.Current().PenWidth, 3);
    EXPECT_EQ(window.rebuilds, 3);
}

} // namespace
} // namespace larkspan
