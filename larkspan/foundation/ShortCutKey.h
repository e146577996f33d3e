#pragma once

#include <QString>
#include <cstdint>

class QKeyEvent;

namespace larkspan {

// Shortcut keys as the host gives them: Windows virtual-key codes. One table turns Qt's keys into those
// codes for every window with shortcuts, and one rule says when a code acts and how a button shows it.
class ShortCutKey {
public:
    static constexpr int32_t F1 = 112;
    static constexpr int32_t F12 = 123;

    // The virtual-key code of a Qt key (Qt::Key), 0 for keys without one. Letters give their upper-case
    // ASCII code whatever the shift state, digits their ASCII code.
    static int32_t FromQtKey(int qtKey);
    // As FromQtKey, with the keypad's own codes for keys pressed on the numeric keypad.
    static int32_t FromKeyEvent(const QKeyEvent* event);

    // A shortcut acts when the pressed key has its code and the code is at most 123; above that the
    // shortcut is switched off.
    static bool Triggers(int32_t shortcutCode, int32_t pressedCode);

    // The caption of a function-key button: bare + " F" + (code - 111) for F1 to F12 ("売 F3" for 114),
    // the bare caption for any other code.
    static QString ButtonCaption(const QString& bare, int32_t shortcutCode);
};

} // namespace larkspan
