#pragma once

#include <QColor>
#include <cstdint>

namespace larkspan {

// Colours as the settings and the drawing code keep them: 0x00BBGGRR (red in the low byte), or a system
// colour 0x80000000 | index (the Windows colour indices, taken from the application palette here).
// This is the one place where such a value becomes a QColor.
class OleColor {
public:
    static constexpr uint32_t SystemFlag = 0x80000000u;
    static constexpr uint32_t ButtonFace = SystemFlag | 15u;
    static constexpr uint32_t WindowText = SystemFlag | 8u;
    static constexpr uint32_t Window = SystemFlag | 5u;

    static QColor ToQColor(uint32_t value);
    // 0x00BBGGRR of a colour (alpha dropped).
    static uint32_t FromQColor(const QColor& color);
};

} // namespace larkspan
