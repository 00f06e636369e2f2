// The drawing surface of a grid cell: brush, font and pen over a QPainter.
// SPDX-License-Identifier: MIT
#pragma once

#include "textmeasures.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace kelvra {

enum class BrushFill { bsSolid, bsClear };
enum class ScrollDirection { sdLeft, sdRight };

// The drawing surface of a grid cell: a painter plus the brush, font and pen state
// that cell drawing and the OnDrawColumnCell hook share. The grid attaches its
// painter while it paints; outside painting, drawing calls do nothing.
//
// A cell is often drawn twice over, its default look and then a handler's
// filling it anew: what the canvas draws is held back until the painter is
// asked for or let go, and whatever a later opaque fill covers is dropped
// unseen. Text widths are measured once per font and text, and a text's
// background box is not filled again on a fill of its own colour. The
// pixels are those of drawing every call as it comes.
class GridCanvas {
public:
    // The painter, with everything drawn through the canvas so far on it.
    [[nodiscard]] QPainter* Painter();
    [[nodiscard]] bool RightToLeft() const { return FRightToLeft; }

    [[nodiscard]] QColor BrushColor() const { return FBrushColor; }
    // Like the platform's brush: choosing a colour makes the brush solid again.
    void SetBrushColor(const QColor& color);
    [[nodiscard]] BrushFill BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(BrushFill style) { FBrushStyle = style; }

    [[nodiscard]] const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font) { FFont = font; }
    [[nodiscard]] QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& color) { FFontColor = color; }
    [[nodiscard]] QColor PenColor() const { return FPenColor; }
    void SetPenColor(const QColor& color) { FPenColor = color; }

    void FillRect(const QRect& rect);
    // Writes one line with its top-left corner at (X, Y), unclipped; with a solid
    // brush the text's background is filled first.
    void TextOut(int X, int Y, const QString& text);
    // The same, clipped to rect.
    void TextRect(const QRect& rect, int X, int Y, const QString& text);
    [[nodiscard]] int TextHeight(const QString& text) const;
    [[nodiscard]] int TextWidth(const QString& text) const;

    void Attach(QPainter* painter, bool rightToLeft);
    // Hands what is held back to the painter, then lets go of it.
    void Detach();

private:
    // One fill or one line of text, as drawn later.
    struct Drawing {
        QRect Reach;   // every pixel it may set
        QRect Box;     // a fill's rectangle, or a text's background box (empty: clear brush)
        QColor Brush;  // the fill's colour
        QString Text;  // null for a fill
        QPoint Origin; // the text's baseline start
        QRect Extent;  // every pixel the text and its box may set, unclipped
        QRect Clip;    // null: unclipped
        QFont Font;
        QColor FontColor;
    };

    void Hold(Drawing drawing);
    // Draws what is held back; `handOut`: the painter is about to be used
    // directly, with the font and pen that drawing each call as it came
    // would have left on it.
    void Flush(bool handOut);
    void Draw(const Drawing& drawing);
    // Under the painter's state an opaque fill sets exactly the pixels of its
    // rectangle to its colour, whatever lay there.
    [[nodiscard]] bool FillsReplace() const;
    void Write(int X, int Y, const QString& text, const QRect* clip);

    QPainter* FPainter = nullptr;
    std::vector<Drawing> FHeld;
    // Where the painter's pixels are known to be all of one opaque colour.
    QRect FPlainArea;
    QColor FPlainColor;
    // The font and pen that drawing each call as it came would have left on
    // the painter: a text written unclipped leaves its own.
    QFont FPainterFont;
    QPen FPainterPen;
    mutable TextMeasures FMeasures;
    bool FRightToLeft = false;
    QColor FBrushColor{Qt::white};
    BrushFill FBrushStyle = BrushFill::bsSolid;
    QFont FFont;
    QColor FFontColor{Qt::black};
    QColor FPenColor{Qt::black};
};

// A filled triangle in the pen colour, outline included. Pointing right its corners
// are (x, y), (x + size, y + size), (x, y + 2 size); pointing left
// (x + size, y), (x, y + size), (x + size, y + 2 size).
void DrawArrow(GridCanvas& canvas, ScrollDirection direction, QPoint location, int size);

} // namespace kelvra
