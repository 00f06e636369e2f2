// The drawing surface of a grid cell: brush, font and pen over a QPainter.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

class QPainter;
class QRect;

namespace kelvra {

enum class BrushFill { bsSolid, bsClear };
enum class ScrollDirection { sdLeft, sdRight };

// The drawing surface of a grid cell: a painter plus the brush, font and pen state
// that cell drawing and the OnDrawColumnCell hook share. The grid attaches its
// painter while it paints; outside painting, drawing calls do nothing.
class GridCanvas {
public:
    [[nodiscard]] QPainter* Painter() const { return FPainter; }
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
    void Detach();

private:
    QPainter* FPainter = nullptr;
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
