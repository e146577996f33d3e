#pragma once

#include <QImage>
#include <QWidget>

namespace larkspan {

// The visible chart: shows the image it is given and reports the mouse in whole pixels of that image.
class ChartPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit ChartPictureBox(QWidget* parent = nullptr);
    // Shows the image at the next paint. The image stays its owner's and must outlive the box; it is read,
    // never shared, so that its owner keeps drawing on it without a copy.
    void Show(const QImage* image);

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
    const QImage* image_ = nullptr;
};

} // namespace larkspan
