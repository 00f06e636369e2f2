// The drawing surface a grid hands to its cell-drawing handlers.
// SPDX-License-Identifier: MIT
#include "gridcanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvra {

void GridCanvas::SetBrushColor(const QColor& color)
{
    FBrushColor = color;
    FBrushStyle = BrushFill::bsSolid;
}

QPainter* GridCanvas::Painter()
{
    Flush(true);
    return FPainter;
}

void GridCanvas::FillRect(const QRect& rect)
{
    if (FPainter != nullptr && FBrushStyle == BrushFill::bsSolid)
        Hold({.Reach = rect,
              .Box = rect,
              .Brush = FBrushColor,
              .Text = {},
              .Origin = {},
              .Extent = rect,
              .Clip = {},
              .Font = {},
              .FontColor = {}});
}

void GridCanvas::TextOut(int X, int Y, const QString& text) { Write(X, Y, text, nullptr); }

void GridCanvas::TextRect(const QRect& rect, int X, int Y, const QString& text) { Write(X, Y, text, &rect); }

void GridCanvas::Write(int X, int Y, const QString& text, const QRect* clip)
{
    if (FPainter == nullptr)
        return;
    const QFontMetrics& metrics = FMeasures.Metrics(FFont);
    const TextMeasure& measure = FMeasures.Measure(FFont, text);
    const QPoint origin(X, Y + metrics.ascent());
    const QRect box =
        FBrushStyle == BrushFill::bsSolid ? QRect(X, Y, measure.Advance, metrics.height()) : QRect();
    // A pixel around the ink for antialiasing, which may spill over.
    QRect extent = box;
    if (!text.isEmpty())
        extent |= measure.Ink.translated(origin).adjusted(-1, -1, 1, 1);
    const QRect clipRect = clip != nullptr ? clip->normalized() : QRect();
    Hold({.Reach = clip != nullptr ? extent & clipRect : extent,
          .Box = box,
          .Brush = FBrushColor,
          .Text = text.isNull() ? QStringLiteral("") : text,
          .Origin = origin,
          .Extent = extent,
          .Clip = clipRect,
          .Font = FFont,
          .FontColor = FFontColor});
    // Clipped, the text is written between a save and a restore.
    if (clip == nullptr) {
        FPainterFont = FFont;
        FPainterPen = QPen(FFontColor.isValid() ? FFontColor : QColor(Qt::black));
    }
}

int GridCanvas::TextHeight(const QString&) const { return FMeasures.Metrics(FFont).height(); }

int GridCanvas::TextWidth(const QString& text) const { return FMeasures.Measure(FFont, text).Advance; }

void GridCanvas::Attach(QPainter* painter, bool rightToLeft)
{
    Flush(false);
    FPainter = painter;
    FRightToLeft = rightToLeft;
}

void GridCanvas::Detach()
{
    Flush(false);
    FPainter = nullptr;
}

namespace {

bool Whole(qreal value) { return value == std::round(value); }

} // namespace

bool GridCanvas::FillsReplace() const
{
    if (FPainter->compositionMode() != QPainter::CompositionMode_SourceOver || FPainter->opacity() != 1.0)
        return false;
    // The device pixel ratio and the world transform together: a fractional
    // ratio (1.25, 1.5) puts a rectangle's edges between device pixels.
    const QTransform transform = FPainter->deviceTransform();
    if (transform.type() > QTransform::TxScale)
        return false;
    // Drawn aliased, every pixel is set wholly or not at all, wherever the
    // edges fall. Antialiased, an edge between pixels blends its pixels with
    // what lay there, so only edges on the pixel grid replace them.
    if (!FPainter->testRenderHint(QPainter::Antialiasing))
        return true;
    return Whole(transform.m11()) && Whole(transform.m22()) && Whole(transform.dx()) && Whole(transform.dy());
}

void GridCanvas::Hold(Drawing drawing)
{
    if (FHeld.empty()) {
        FPainterFont = FPainter->font();
        FPainterPen = FPainter->pen();
    }
    // An opaque fill hides whatever lies wholly under it.
    if (drawing.Text.isNull() && drawing.Brush.alpha() == 255 && !FHeld.empty() && FillsReplace()) {
        const QRect& fill = drawing.Box;
        std::erase_if(FHeld, [&](const Drawing& held) { return fill.contains(held.Reach); });
    }
    FHeld.push_back(std::move(drawing));
}

void GridCanvas::Flush(bool handOut)
{
    if (FPainter == nullptr || FHeld.empty())
        return;
    for (const Drawing& drawing : FHeld)
        Draw(drawing);
    FHeld.clear();
    if (handOut) {
        if (FPainter->font() != FPainterFont)
            FPainter->setFont(FPainterFont);
        if (FPainter->pen() != FPainterPen)
            FPainter->setPen(FPainterPen);
    }
    // Once the painter is handed out, anything may be drawn with it.
    FPlainArea = {};
}

void GridCanvas::Draw(const Drawing& drawing)
{
    if (drawing.Text.isNull()) {
        FPainter->fillRect(drawing.Box, drawing.Brush);
        const bool plain = drawing.Brush.alpha() == 255 && FillsReplace();
        FPlainArea = plain ? drawing.Box : QRect();
        FPlainColor = drawing.Brush;
        return;
    }
    // A clip that holds every pixel of the text changes nothing.
    const bool clipped = !drawing.Clip.isNull() && !drawing.Clip.contains(drawing.Extent);
    if (clipped) {
        FPainter->save();
        FPainter->setClipRect(drawing.Clip, Qt::IntersectClip);
    }
    const QRect box = drawing.Clip.isNull() ? drawing.Box : drawing.Box & drawing.Clip;
    // The box filled again in the colour it already has would change nothing.
    if (!drawing.Box.isEmpty() && !(drawing.Brush == FPlainColor && FPlainArea.contains(box)))
        FPainter->fillRect(drawing.Box, drawing.Brush);
    FPainter->setFont(drawing.Font);
    FPainter->setPen(drawing.FontColor);
    FPainter->drawText(drawing.Origin, drawing.Text);
    if (clipped)
        FPainter->restore();
    FPlainArea = {};
}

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
