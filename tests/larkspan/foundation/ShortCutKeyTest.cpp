/*
 * Tests ShortCutKey in three ways: how Qt keys and key events map to integer key codes, which
 * stored code a pressed code triggers, and the caption built for a button. Each test walks a table
 * of cases and compares the result row by row.
 */
#include "larkspan/foundation/ShortCutKey.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using larkspan::ShortCutKey;

TEST(ShortCutKeyTest, QtKeysBecomeVirtualKeyCodes)
{
    struct Case {
        int qtKey;
        int32_t code;
    };
    // Letters and digits map to their ASCII values ('A' 65, '0' 48), F1 to F13 run from 112 to
    // 124, and an unmapped key such as LaunchMail gives 0.
    const Case cases[] = {{Qt::Key_F1, 112}, {Qt::Key_F3, 114}, {Qt::Key_F12, 123}, {Qt::Key_F13, 124},
                          {Qt::Key_A, 65},   {Qt::Key_C, 67},   {Qt::Key_Z, 90},    {Qt::Key_0, 48},
                          {Qt::Key_9, 57},   {Qt::Key_Return, 13}, {Qt::Key_Escape, 27}, {Qt::Key_LaunchMail, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutKey::FromQtKey(c.qtKey), c.code) << std::hex << c.qtKey;
}

TEST(ShortCutKeyTest, KeypadKeysHaveTheirOwnCodes)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
    };
    // The keypad modifier changes the code: Key_1 gives 0x61 from the keypad but '1' otherwise,
    // while Shift and Control leave F5 and C unchanged.
    const Case cases[] = {{Qt::Key_1, Qt::KeypadModifier, 0x61},  {Qt::Key_1, Qt::NoModifier, '1'},
                          {Qt::Key_Plus, Qt::KeypadModifier, 0x6B}, {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
                          {Qt::Key_F5, Qt::ShiftModifier, 116},    {Qt::Key_C, Qt::ControlModifier, 'C'}};
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
        EXPECT_EQ(ShortCutKey::FromKeyEvent(&event), c.code) << std::hex << c.qtKey;
    }
}

TEST(ShortCutKeyTest, OnlyCodesUpToF12Trigger)
{
    struct Case {
        int32_t shortcut;
        int32_t pressed;
        bool triggers;
    };
    // Triggering needs equal codes that are also at most 123 (F12), so 124 and 135 fail even when
    // equal, and 0 never triggers.
    const Case cases[] = {{112, 112, true}, {123, 123, true}, {65, 65, true},   {124, 124, false},
                          {135, 135, false}, {113, 112, false}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutKey::Triggers(c.shortcut, c.pressed), c.triggers) << c.shortcut << "/" << c.pressed;
}

TEST(ShortCutKeyTest, ButtonsShowFunctionKeyNumbersOnlyForFunctionKeys)
{
    struct Case {
        int32_t code;
        const char16_t* caption;
    };
    // Only codes 112 to 123 append " F" and a number, so 114 gives "F3"; 111, 124, 200, 65 and 0
    // return the caption unchanged.
    const Case cases[] = {{112, u"売 F1"}, {114, u"売 F3"}, {123, u"売 F12"}, {124, u"売"},
                          {200, u"売"},     {111, u"売"},     {65, u"売"},      {0, u"売"}};
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutKey::ButtonCaption(QStringLiteral("売"), c.code), QString::fromUtf16(c.caption)) << c.code;
}
