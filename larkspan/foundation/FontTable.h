#pragma once

#include <QFont>
#include <QString>

namespace larkspan {

// The fonts of the original windows ("ＭＳ ゴシック" and the other Windows Japanese faces) and the installed
// faces that stand in for them. The table is also installed as Qt's font substitution, so a QFont made
// with an original face name finds the same font.
class FontTable {
public:
    // The installed family that stands for the face; the face itself when the table has no entry.
    static QString Family(const QString& face);
    // A font of the face at the point size, sized in pixels as a 96-dpi display shows it.
    static QFont Font(const QString& face, double pointSize, bool bold = false);
    // Puts the table into Qt's substitutions; runs once, Family and Font call it themselves.
    static void Install();
};

} // namespace larkspan
