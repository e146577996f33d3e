#include "larkspan/foundation/ShortCutKey.h"

#include <QKeyEvent>

namespace larkspan {

namespace {

struct KeyCode {
    int qtKey;
    int32_t code;
};

// Keys other than letters, digits and function keys that the windows may be given as shortcuts.
constexpr KeyCode OtherKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},   {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},    {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},       {Qt::Key_Pause, 0x13},    {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Print, 0x2C},    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},      {Qt::Key_NumLock, 0x90},  {Qt::Key_ScrollLock, 0x91},
};

// The numeric keypad has codes of its own: 0x60 to 0x69 for its digits, 0x6A to 0x6F for its operators.
constexpr KeyCode KeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F}, {Qt::Key_Enter, 0x0D},
};

} // namespace

int32_t ShortCutKey::FromQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // F13 to F24 continue the Windows numbering (124 to 135); they never act as shortcuts.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return F1 + (qtKey - Qt::Key_F1);
    for (const KeyCode& key : OtherKeys) {
        if (key.qtKey == qtKey)
            return key.code;
    }
    return 0;
}

int32_t ShortCutKey::FromKeyEvent(const QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers().testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + (key - Qt::Key_0);
        for (const KeyCode& keypad : KeypadKeys) {
            if (keypad.qtKey == key)
                return keypad.code;
        }
    }
    return FromQtKey(key);
}

bool ShortCutKey::Triggers(int32_t shortcutCode, int32_t pressedCode)
{
    return pressedCode != 0 && shortcutCode == pressedCode && shortcutCode <= F12;
}

QString ShortCutKey::ButtonCaption(const QString& bare, int32_t shortcutCode)
{
    // Only real function keys get a number: a code below 112 would otherwise read "F0" or "F-60".
    if (shortcutCode < F1 || shortcutCode > F12)
        return bare;
    return bare + QStringLiteral(" F") + QString::number(shortcutCode - (F1 - 1));
}

} // namespace larkspan
