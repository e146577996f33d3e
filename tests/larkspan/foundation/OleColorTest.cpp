/*
 * Checks OleColor conversion both ways: plain values keep red in the low byte, green in the next
 * and blue above that, while values naming system colours are taken from the application palette.
 */
#include "larkspan/foundation/OleColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using larkspan::OleColor;

TEST(OleColorTest, PlainValuesHoldRedInTheLowByte)
{
    struct Case {
        uint32_t value;
        QColor color;
    };
    for (const Case& c : {Case{0x000000FF, QColor(255, 0, 0)}, Case{0x0000FF00, QColor(0, 255, 0)},
                          Case{0x00FF0000, QColor(0, 0, 255)}, Case{0x00FFCC99, QColor(0x99, 0xCC, 0xFF)}}) {
        EXPECT_EQ(OleColor::ToQColor(c.value), c.color) << std::hex << c.value;
        EXPECT_EQ(OleColor::FromQColor(c.color), c.value) << std::hex << c.value;
    }
}

TEST(OleColorTest, SystemColoursComeFromThePalette)
{
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(OleColor::ToQColor(OleColor::ButtonFace), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(OleColor::ToQColor(OleColor::WindowText), palette.color(QPalette::Active, QPalette::Text));
    // This value with the top bit set converts to black rather than to a palette colour.
    EXPECT_EQ(OleColor::ToQColor(0x800000FFu), QColor(0, 0, 0));
}
