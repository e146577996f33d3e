#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// How a draw method reads the texts of its parameter context and rounds its positions: numbers convert or
// raise 13, 16-bit values beyond their range raise 6, colours are decimal or "&H" hexadecimal (0x00BBGGRR),
// flags "True" or "False". Nearest rounds a half to the even neighbour and raises 6 beyond 32 bits.
class ChartParamReader {
public:
    explicit ChartParamReader(const char* source) : source_(QString::fromLatin1(source)) {}

    int32_t Nearest(double value) const;
    double Number(const QString& text) const;
    int32_t Int16(const QString& text) const;
    uint32_t Color(const QString& text) const;
    bool Flag(const QString& text) const;

private:
    QString source_;
};

} // namespace larkspan
