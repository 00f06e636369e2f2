#include "gridcanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace kelvra {

void TGridCanvas::SetBrushColor(const QColor& color)
{
    m_brushColor = color;
    m_brushStyle = TBrushStyle::bsSolid;
}

void TGridCanvas::FillRect(const QRect& rect)
{
    if (m_painter != nullptr && m_brushStyle == TBrushStyle::bsSolid)
        m_painter->fillRect(rect, m_brushColor);
}

void TGridCanvas::TextOut(int X, int Y, const QString& text)
{
    if (m_painter == nullptr)
        return;
    const QFontMetrics metrics(m_font);
    if (m_brushStyle == TBrushStyle::bsSolid)
        m_painter->fillRect(QRect(X, Y, metrics.horizontalAdvance(text), metrics.height()), m_brushColor);
    m_painter->setFont(m_font);
    m_painter->setPen(m_fontColor);
    m_painter->drawText(QPoint(X, Y + metrics.ascent()), text);
}

void TGridCanvas::TextRect(const QRect& rect, int X, int Y, const QString& text)
{
    if (m_painter == nullptr)
        return;
    m_painter->save();
    m_painter->setClipRect(rect, Qt::IntersectClip);
    TextOut(X, Y, text);
    m_painter->restore();
}

int TGridCanvas::TextHeight(const QString&) const { return QFontMetrics(m_font).height(); }

int TGridCanvas::TextWidth(const QString& text) const { return QFontMetrics(m_font).horizontalAdvance(text); }

void TGridCanvas::Attach(QPainter* painter, bool rightToLeft)
{
    m_painter = painter;
    m_rightToLeft = rightToLeft;
}

void TGridCanvas::Detach() { m_painter = nullptr; }

void DrawArrow(TGridCanvas& canvas, TScrollDirection direction, QPoint location, int size)
{
    QPainter* painter = canvas.Painter();
    if (painter == nullptr || size < 0)
        return;
    // Row by row, so the pixels are exact whatever the painter's antialiasing.
    for (int i = 0; i <= 2 * size; ++i) {
        const int span = size - std::abs(i - size);
        const int left = direction == TScrollDirection::sdRight ? location.x() : location.x() + size - span;
        painter->fillRect(QRect(left, location.y() + i, span + 1, 1), canvas.PenColor());
    }
}

} // namespace kelvra
