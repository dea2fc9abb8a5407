// The look every page shares: colours, captions, the page heading with its
// dotted line and the results heading with its light-blue line.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "common/palette.h"

namespace tallora::look {

inline const QColor kBack(palette::kBack.r, palette::kBack.g, palette::kBack.b);
inline const QColor kBlue(palette::kBlue.r, palette::kBlue.g, palette::kBlue.b);
inline const QColor kRed(palette::kRed.r, palette::kRed.g, palette::kRed.b);
inline const QColor kGrey(palette::kGrey.r, palette::kGrey.g, palette::kGrey.b);
inline const QColor kLine(palette::kLine.r, palette::kLine.g, palette::kLine.b);

// Gives a page container the near-white back colour.
void PaintBack(QWidget* w);

// A transparent caption in the given colour at (x, y) with its natural size
// (or w × h when given).
QLabel* Caption(QWidget* parent, const QString& text, const QColor& color, int x, int y, int w = -1,
                int h = -1);

// The bold page heading "计算公式 - <name>" with a dotted line under it; returns the heading label.
QLabel* PageHeading(QWidget* parent, const QString& text, int y = 8);

// A horizontal line across the page: dotted grey or solid light blue.
QWidget* DottedLine(QWidget* parent, int y, int x = 10, int width = 533);
QWidget* SolidLine(QWidget* parent, int y, int x = 10, int width = 533);

// A push button with caption, tooltip and accessible name (the caption).
QPushButton* Button(QWidget* parent, const QString& caption, const QString& tooltip, int x, int y, int w = 75,
                    int h = 25);

// Sizes a caption to hold its text without measuring it: measuring shapes
// the text and loads its fonts, which a caption on a page behind others
// doesn't need until it is first painted. The box is a little generous; a
// transparent, left-aligned caption looks the same in it. Word-wrapped
// captions are measured as usual.
void FitCaption(QLabel* label);

// Makes a widget's font bold, at pointSize points when one is given.
void MakeBold(QWidget* w, int pointSize = -1);

// Makes a caption bold and sizes it to its text again (FitCaption); returns it.
QLabel* BoldCaption(QLabel* label);

// The accessible name of a field caption: the caption without its trailing "：".
QString AccessibleFromCaption(const QString& caption);

}  // namespace tallora::look
