#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace larkspan {

// The texts a layer draws in one font, each kept from its first drawing as the pixels its glyphs cover:
// drawing it again copies them instead of shaping and rasterizing the text, and a chart draws the same
// captions redraw after redraw and the same few prices push after push. The glyphs are drawn without
// antialiasing, so a pixel is covered or not whatever the colour. At most Capacity texts are kept; one
// more starts the collection again.
class TextStamps {
public:
    static constexpr qsizetype Capacity = 256;

    struct Stamp {
        // The advance width and the font's height.
        QSize Extent;
        // What a drawing marks as painted, from the text's top-left corner.
        QRect Cell;
        // Where Mask's top-left pixel lies from the text's top-left corner; the glyphs' pixels are opaque.
        QPoint Origin;
        QImage Mask;
        // The smallest rectangle holding the glyphs' pixels, from the text's top-left corner; empty for blanks.
        QRect Ink;
    };

    // A different font starts the collection again.
    void SetFont(const QFont& font);
    QSize Extent(const QString& text);
    // The stamp of a text that is not empty, drawn on first use.
    const Stamp& StampOf(const QString& text);

private:
    Stamp& Entry(const QString& text);
    const QFontMetrics& Metrics();

    QFont font_;
    std::optional<QFontMetrics> metrics_;
    QHash<QString, Stamp> stamps_;
};

} // namespace larkspan
