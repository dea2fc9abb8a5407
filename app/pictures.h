// The window's built-in pictures, drawn in code: background, border frame,
// the two tab looks and the icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tallora::pictures {

QPixmap Background(int w, int h);  // white band across the top over a light-blue gradient
QPixmap Border(int w, int h);      // white panel with a thin light-blue rounded frame
QPixmap Tab(bool selected);        // 120 x 40: pale gradient, a green bar on the left when selected
QIcon Icon();

}  // namespace tallora::pictures
