/*
 * Tests ChartWindowBase through a minimal subclass whose chart records the height it is given,
 * counts forced refreshes and can be made to fail when asked for a wide layer. Lay drives
 * LayoutWindow directly with the loading flag set. The tests check two things. Clicking the expand
 * button enables the panel controls and shrinks the chart. A failed layer creation propagates
 * while loading, and otherwise emits LowMemory and hides the window.
 */
#include "larkspan/charts/common/ChartWindowBase.h"

#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/LayerPicture.h"
#include "platform/core/NumberedError.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

// A chart kind with only an expand button, one sibling button and one panel control; its chart cannot get a
// layer wider than failWidth pixels.
class BareChartWindow : public ChartWindowBase {
public:
    // With no parent the window is top-level, and it owns every control created below with this as
    // parent.
    BareChartWindow() : ChartWindowBase("BareChartWindow", nullptr)
    {
        chassis_.Chart = new ChartPictureBox(this);
        chassis_.Expand = new QPushButton(this);
        chassis_.Daily = new QPushButton(this);
        panelBox = new QCheckBox(this);
        // Listing the check box among the expand controls is what lets the tests see it disabled
        // while closed and enabled once expanded.
        chassis_.ExpandControls << panelBox;
        // Connects the chassis controls, so it comes after every one of them is created.
        ConnectChassis();
    }

    // Sets the protected loading and loaded flags that the base class reads, then runs its layout.
    void Lay(bool loading)
    {
        loading_ = loading;
        loaded_ = true;
        LayoutWindow();
    }
    bool Expanded() const { return isExpand_; }

    QString Key() const override { return {}; }
    QString GetConfigName() override { return QStringLiteral("BareChartWindow"); }
    QStringList GetConfigPropertyNames() override { return {}; }

    int failWidth = 100000;
    int chartHeight = -1;
    int refreshes = 0;
    QCheckBox* panelBox = nullptr;

protected:
    void ResizeChart(int width, int height) override
    {
        // Any width above failWidth throws the error a failed image allocation raises; the
        // 633-pixel window exceeds 100 but not the default.
        if (width > failWidth)
            throw platform::NumberedError(LayerPicture::CannotCreateImage, QString(), QString());
        chartHeight = height;
    }
    void RefreshChartForce() override { ++refreshes; }
    void SaveSettings() override {}
    void ShortCutKeyPressed() override {}
};

TEST(ChartWindowBaseTest, ExpandOpensThePanelAndMovesTheBandUp)
{
    BareChartWindow window;
    window.resize(633, 500);
    window.Lay(false);
    const int closedHeight = window.chartHeight;
    EXPECT_FALSE(window.panelBox->isEnabled());
    EXPECT_EQ(window.refreshes, 1);

    // The expand button is the first QPushButton child created, so it is the one clicked.
    window.findChildren<QPushButton*>().first()->click();
    EXPECT_TRUE(window.Expanded());
    EXPECT_TRUE(window.panelBox->isEnabled());
    EXPECT_LT(window.chartHeight, closedHeight) << "3320 twips reserved instead of 1120";
    EXPECT_EQ(window.refreshes, 2);
}

TEST(ChartWindowBaseTest, NoDrawingMemoryRaisesWhileLoadingAndClosesTheWindowLater)
{
    BareChartWindow window;
    window.resize(633, 500);
    window.failWidth = 100;
    try {
        window.Lay(true);
        ADD_FAILURE() << "no error while loading";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), LayerPicture::CannotCreateImage);
    }
    EXPECT_EQ(window.refreshes, 1) << "the other layout steps still ran";

    // Raised so that showing the window cannot hit the failure, then lowered again for the layout
    // that follows.
    window.failWidth = 100000;
    window.show();
    window.failWidth = 100;
    int lowMemory = 0;
    QObject::connect(&window, &ChartWindowBase::LowMemory, [&] { ++lowMemory; });
    // Not loading, the same failure is not thrown: LowMemory fires once and the window ends up
    // hidden.
    window.Lay(false);
    EXPECT_EQ(lowMemory, 1);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace larkspan
