// The panels' look, the same as the host's pages: the house colours, the
// near-white back, coloured captions and push buttons with their accessible
// names. Nothing here comes from the host: a panel library stands alone.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "common/palette.h"

namespace tallora::panelkit {

inline QColor ToColor(palette::Rgb c) { return QColor(c.r, c.g, c.b); }

inline const QColor kBack = ToColor(palette::kBack);
inline const QColor kBlue = ToColor(palette::kBlue);
inline const QColor kRed = ToColor(palette::kRed);
inline const QColor kGrey = ToColor(palette::kGrey);
inline const QColor kLine = ToColor(palette::kLine);

// The size of a host container.
inline constexpr int kPanelWidth = 553;
inline constexpr int kPanelHeight = 483;

// Gives a panel (or a page inside it) the near-white back colour.
void PaintBack(QWidget* w);

// Colours a widget's text while it is enabled; a disabled one greys out as usual.
void SetTextColor(QWidget* w, const QColor& color);

// A caption at (x, y): its natural width and height, or w and h where given.
QLabel* Caption(QWidget* parent, const QString& text, const QColor& color, int x, int y, int w = -1,
                int h = -1);

// A push button with its caption as accessible name and the tooltip given.
QPushButton* Button(QWidget* parent, const QString& caption, const QString& tooltip, int x, int y, int w,
                    int h);

// The accessible name of a field caption: the caption without its trailing "：".
QString AccessibleFromCaption(QString caption);

}  // namespace tallora::panelkit
