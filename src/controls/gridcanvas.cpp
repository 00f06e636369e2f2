// The drawing surface a grid hands to its cell-drawing handlers.
#include "gridcanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace kelvra {

void GridCanvas::SetBrushColor(const QColor& color)
{
    FBrushColor = color;
    FBrushStyle = BrushFill::bsSolid;
}

void GridCanvas::FillRect(const QRect& rect)
{
    if (FPainter != nullptr && FBrushStyle == BrushFill::bsSolid)
        FPainter->fillRect(rect, FBrushColor);
}

void GridCanvas::TextOut(int X, int Y, const QString& text)
{
    if (FPainter == nullptr)
        return;
    const QFontMetrics metrics(FFont);
    if (FBrushStyle == BrushFill::bsSolid)
        FPainter->fillRect(QRect(X, Y, metrics.horizontalAdvance(text), metrics.height()), FBrushColor);
    FPainter->setFont(FFont);
    FPainter->setPen(FFontColor);
    FPainter->drawText(QPoint(X, Y + metrics.ascent()), text);
}

void GridCanvas::TextRect(const QRect& rect, int X, int Y, const QString& text)
{
    if (FPainter == nullptr)
        return;
    FPainter->save();
    FPainter->setClipRect(rect, Qt::IntersectClip);
    TextOut(X, Y, text);
    FPainter->restore();
}

int GridCanvas::TextHeight(const QString&) const { return QFontMetrics(FFont).height(); }

int GridCanvas::TextWidth(const QString& text) const { return QFontMetrics(FFont).horizontalAdvance(text); }

void GridCanvas::Attach(QPainter* painter, bool rightToLeft)
{
    FPainter = painter;
    FRightToLeft = rightToLeft;
}

void GridCanvas::Detach() { FPainter = nullptr; }

void DrawArrow(GridCanvas& canvas, ScrollDirection direction, QPoint location, int size)
{
    QPainter* painter = canvas.Painter();
    if (painter == nullptr || size < 0)
        return;
    // Row by row, so the pixels are exact whatever the painter's antialiasing.
    for (int i = 0; i <= 2 * size; ++i) {
        const int span = size - std::abs(i - size);
        const int left = direction == ScrollDirection::sdRight ? location.x() : location.x() + size - span;
        painter->fillRect(QRect(left, location.y() + i, span + 1, 1), canvas.PenColor());
    }
}

} // namespace kelvra
