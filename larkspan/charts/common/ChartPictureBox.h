#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>

namespace larkspan {

// The visible chart: shows the image it is given and reports the mouse in whole pixels of that image.
// With a colour key, the image's pixels of that colour are see-through and let clicks pass (the chart's
// background, "背景を透過"); the window's shape follows the shown image at most every ShapeDelay ms, so a
// moving cross-hair does not rebuild it at every pointer tick.
class ChartPictureBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int ShapeDelay = 100;

    explicit ChartPictureBox(QWidget* parent = nullptr);
    // Shows the image at the next paint. The image stays its owner's and must outlive the box; it is read,
    // never shared, so that its owner keeps drawing on it without a copy.
    void Show(const QImage* image);
    // The same when only the rectangle changed since the image was last shown: only it is painted again,
    // unless the image or its size is new. An empty rectangle paints nothing.
    void Show(const QImage* image, const QRect& changed);
    // Makes the pixels of colour bgr (0x00BBGGRR) see-through at once and after each change of the image.
    void SetColorKey(uint32_t bgr);
    void ClearColorKey();
    bool HasColorKey() const { return keyed_; }

signals:
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyColorKey();

    void ReshapeLater();

    const QImage* image_ = nullptr;
    QSize shownSize_;
    bool keyed_ = false;
    QRgb key_ = 0;
    QTimer shapeTimer_;
};

} // namespace larkspan
