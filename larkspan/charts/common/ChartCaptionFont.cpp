/*
 * Builds the caption font on the first call and returns that same stored font on every later call.
 */
#include "larkspan/charts/common/ChartCaptionFont.h"

#include "larkspan/foundation/FontTable.h"

namespace larkspan {

const QFont& ChartCaptionFont::Font()
{
    if (!font_)
        font_ = FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9);
    return *font_;
}

} // namespace larkspan
