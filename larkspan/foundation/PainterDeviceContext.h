#pragma once

#include "larkspan/foundation/DeviceContext.h"

#include <QFont>
#include <QFontMetrics>
#include <optional>

class QPainter;

namespace larkspan {

// DeviceContext over a QPainter: the painter's font, pen (text colour) and background mode apply.
// Metrics are kept for the font last used, since labels are measured many times per repaint.
class PainterDeviceContext : public DeviceContext {
public:
    explicit PainterDeviceContext(QPainter& painter);

    QSize TextExtent(const QString& text) override;
    void TextOut(int32_t x, int32_t y, const QString& text) override;

private:
    const QFontMetrics& Metrics();

    QPainter& painter_;
    QFont metricsFont_;
    std::optional<QFontMetrics> metrics_;
};

} // namespace larkspan
