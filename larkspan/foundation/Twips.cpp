#include "larkspan/foundation/Twips.h"

#include <QWidget>
#include <cmath>

namespace larkspan {

int32_t Twips::ToPixels(int32_t twips)
{
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(twips) / PerPixel));
}

int32_t Twips::Left(const QWidget* window) { return FromPixels(window->x()); }
int32_t Twips::Top(const QWidget* window) { return FromPixels(window->y()); }
int32_t Twips::Width(const QWidget* window) { return FromPixels(window->frameGeometry().width()); }
int32_t Twips::Height(const QWidget* window) { return FromPixels(window->frameGeometry().height()); }

void Twips::SetLeft(QWidget* window, int32_t twips)
{
    window->move(ToPixels(twips), window->y());
}

void Twips::SetTop(QWidget* window, int32_t twips)
{
    window->move(window->x(), ToPixels(twips));
}

void Twips::SetWidth(QWidget* window, int32_t twips)
{
    const int frame = window->frameGeometry().width() - window->width();
    window->resize(qMax(0, ToPixels(twips) - frame), window->height());
}

void Twips::SetHeight(QWidget* window, int32_t twips)
{
    const int frame = window->frameGeometry().height() - window->height();
    window->resize(window->width(), qMax(0, ToPixels(twips) - frame));
}

} // namespace larkspan
