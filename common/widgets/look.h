// The look every tab shares, the host's pages and the panel libraries alike:
// the house colours, the near-white back, captions, the page heading with its
// dotted line, the results heading with its light-blue line, push buttons and
// the accessible name a field takes from its caption. Only Qt Widgets: a panel
// takes it without anything else of the host's.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "common/palette.h"

namespace tallora::look {

inline QColor ToColor(palette::Rgb c) { return QColor(c.r, c.g, c.b); }

inline const QColor kBack = ToColor(palette::kBack);
inline const QColor kBlue = ToColor(palette::kBlue);
inline const QColor kRed = ToColor(palette::kRed);
inline const QColor kGrey = ToColor(palette::kGrey);
inline const QColor kLine = ToColor(palette::kLine);

// The size of the container a tab's page or panel fills.
inline constexpr int kPanelWidth = 553;
inline constexpr int kPanelHeight = 483;

// Gives a page or a panel (or a page inside one) the near-white back colour.
void PaintBack(QWidget* w);

// Colours a widget's text while it is enabled; a disabled one greys out as usual.
void SetTextColor(QWidget* w, const QColor& color);

// How a caption is sized and coloured.
enum class CaptionFit {
    // The pages' captions: a transparent caption whose colour stays when it is
    // disabled, sized from its text without measuring it (FitCaption); the
    // natural size is taken unless both w and h are given.
    Estimated,
    // The panels' captions: coloured as SetTextColor does (greyed out when
    // disabled) and measured with their font; w and h each replace the
    // natural width or height where given.
    Measured,
};

// A caption in the given colour at (x, y) with its natural size, or w × h
// where given (see CaptionFit).
QLabel* Caption(QWidget* parent, const QString& text, const QColor& color, int x, int y, int w = -1,
                int h = -1, CaptionFit fit = CaptionFit::Estimated);

// The bold page heading "计算公式 - <name>" with a dotted line under it,
// lineGap pixels below the heading's box (the mortgage panel's line sits a
// pixel closer, 3); returns the heading label.
QLabel* PageHeading(QWidget* parent, const QString& text, int y = 8, int lineGap = 4);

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

// The accessible name of a field caption: the caption without its trailing
// "：" (or ":").
QString AccessibleFromCaption(const QString& caption);

}  // namespace tallora::look
