/*
 * Checks that TileRectWindow opens on the rectangle stored in MainWindowSettings and writes its
 * current frame back only when its tiled button closes it. The settings hold the four edges as
 * strings, so the fixture writes and reads them through Store and Stored.
 */
#include "larkspan/foundation/Twips.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/TileRectWindow.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

class TileRectWindowTest : public ::testing::Test {
protected:
    void Store(int left, int top, int right, int bottom)
    {
        settings.SetTileLeft(QString::number(left));
        settings.SetTileTop(QString::number(top));
        settings.SetTileRight(QString::number(right));
        settings.SetTileBottom(QString::number(bottom));
    }
    QStringList Stored() const
    {
        return {settings.TileLeft(), settings.TileTop(), settings.TileRight(), settings.TileBottom()};
    }

    // Declaration order matters: settings is built on owner and the window on settings, and
    // members are constructed in this order.
    QWidget owner;
    MainWindowSettings settings{owner};
    TileRectWindow window{settings};
};

TEST_F(TileRectWindowTest, OpensOnTheStoredRectangleAndStoresWhereItStands)
{
    // Edges 100, 50, 900, 650 give a frame 800 wide and 600 high at 100,50, as right minus left
    // and bottom minus top.
    Store(100, 50, 900, 650);
    window.Load();
    window.show();
    EXPECT_EQ(window.frameGeometry(), QRect(100, 50, 800, 600));
    window.TiledButton()->click();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(Stored(), (QStringList{u"100"_s, u"50"_s, u"900"_s, u"650"_s}));

    window.Load();
    window.show();
    window.move(window.x() + 10, window.y());
    window.TiledButton()->click();
    // A move of 10 pixels shifts both left and right by 10; top and bottom stay.
    EXPECT_EQ(Stored(), (QStringList{u"110"_s, u"50"_s, u"910"_s, u"650"_s}));
}

TEST_F(TileRectWindowTest, AUserCloseStoresNothing)
{
    Store(100, 50, 900, 650);
    window.Load();
    window.show();
    window.move(300, 300);
    // close() acts as the user's close: the window unloads, but the stored edges keep their
    // earlier values.
    window.close();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(Stored(), (QStringList{u"100"_s, u"50"_s, u"900"_s, u"650"_s}));
}

TEST_F(TileRectWindowTest, WithoutARectangleOpensAtItsDesignSizeAndKeepsItsContentCentred)
{
    // Left equals right, so the stored width is zero and the rectangle is not used.
    Store(100, 50, 100, 650);
    window.Load();
    window.show();
    // 8100 by 6300 twips is the design size, converted to pixels by Twips.
    EXPECT_EQ(window.size(), QSize(Twips::ToPixels(8100), Twips::ToPixels(6300)));
    window.resize(700, 500);
    const QRect picture = window.Picture()->geometry();
    // After a resize to 700 by 500, the picture's centre stays within a pixel of 350,250, half of
    // each side.
    EXPECT_LE(std::abs(picture.center().x() - 350), 1);
    EXPECT_LE(std::abs(picture.center().y() - 250), 1);
}

} // namespace
} // namespace larkspan
