// The window's built-in pictures: background, border frame and the two tab
// looks drawn in code; the icon from the program's icon drawing.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tallora::pictures {

QPixmap Background(int w, int h);  // white band across the top over a light-blue gradient
QPixmap Border(int w, int h);      // white panel with a thin light-blue rounded frame
QPixmap Tab(bool selected);        // 120 x 40: pale gradient, a green bar on the left when selected
QIcon Icon();                      // the icon of the desktop entry, at the window icon sizes

}  // namespace tallora::pictures
