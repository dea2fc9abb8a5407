// The window's built-in pictures: background, border frame and the two tab
// looks drawn in code; the icon from the program's icon drawing. The
// background and the frame are painted straight onto the window when it
// draws, never kept as window-sized images.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace tallora::pictures {

// White band across the top over a light-blue gradient, for a window of height h.
void PaintBackground(QPainter& p, int w, int h);
// White panel with a thin light-blue rounded frame filling rect.
void PaintBorder(QPainter& p, const QRect& rect);
QPixmap Tab(bool selected);  // 120 x 40: pale gradient, a green bar on the left when selected
QIcon Icon();                // the icon of the desktop entry, at the window icon sizes

// Image_Border: the frame around the page area, drawn when it is painted.
class BorderImage : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallora::pictures
