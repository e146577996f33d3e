#pragma once

#include <QFont>
#include <optional>

namespace larkspan {

// The font of a chart's captions ("ＭＳ ゴシック", 9 points), made on first use and kept by the draw method
// that owns it: every redraw sets it for each caption group, and building it each time costs a font lookup.
// It lives with its owner, not in a static, which would outlive the application object and its font engines.
class ChartCaptionFont {
public:
    const QFont& Font();

private:
    std::optional<QFont> font_;
};

} // namespace larkspan
