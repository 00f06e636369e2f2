// Drawing of the dartboard, the darts, the tool-bar glyphs and the splash card.
// SPDX-License-Identifier: MIT
#include "drawing.h"

#include "keycolour.h"
#include "programfacts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <utility>

namespace artwork {
namespace {

// The board's five colours, shared by every size of DrawDartboard; Wire is used only for the ring
// circles and spokes.
constexpr QColor BoardBlack{24, 24, 24};
constexpr QColor BoardCream{238, 226, 196};
constexpr QColor BoardRed{206, 32, 38};
constexpr QColor BoardGreen{18, 132, 62};
constexpr QColor Wire{206, 210, 214};

// Clockwise from the top, as on every board.
constexpr std::array<int, 20> Numbers{20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};

// Premultiplied ARGB filled with transparent, so painting starts on nothing. Each image built on
// it is passed through ToStraightAlpha before being returned.
QImage TransparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A ring sector between two radii; angles in degrees, counter-clockwise from
// three o'clock as QPainterPath counts them.
QPainterPath Sector(QPointF centre, qreal inner, qreal outer, qreal start, qreal sweep)
{
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    // arcMoveTo puts the current point at the start angle on the outer circle without drawing
    // anything, so the path does not begin with a stray line from the origin.
    path.arcMoveTo(outerBox, start);
    path.arcTo(outerBox, start, sweep);
    if (inner > 0) {
        // The inner arc runs backwards, from start + sweep to start, so the outline goes out,
        // around, back and closes as one band. With inner 0 the path closes at the centre instead,
        // as a pie slice.
        path.arcTo(innerBox, start + sweep, -sweep);
    } else {
        path.lineTo(centre);
    }
    path.closeSubpath();
    return path;
}

// Leaves the pen off and the brush set on the painter; later drawing sets its own.
void Disc(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

QImage ToStraightAlpha(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The small score table of the "new game" and "undo" images.
void DrawTable(QPainter& painter)
{
    // Antialiasing is off so the one-pixel rules land on whole pixels of the 16-pixel glyph.
    // NewGameImage relies on it still being off for its plus.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(1, 1, 12, 12);
    painter.setBrush(QColor(196, 208, 222)); // the title row
    painter.drawRect(1, 1, 12, 3);
    painter.setPen(QColor(120, 124, 130));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(1, 1, 12, 12);
    painter.drawLine(7, 1, 7, 13);
    // Draws y = 4, 7 and 10: three row rules, the first just under the three-pixel title band.
    for (int y = 4; y <= 10; y += 3) {
        painter.drawLine(1, y, 13, y);
    }
}

} // namespace

// Only the width sets the radius, so bounds should be square. Detail comes in tiers: a 16-pixel
// icon (radius 8) has no wires or numbers, and the splash board (radius 150) has both.
void DrawDartboard(QPainter& painter, const QRectF& bounds)
{
    const qreal radius = bounds.width() / 2.0;
    const QPointF centre = bounds.center();
    const bool detailed = radius >= 40;
    const bool wires = radius >= 24;
    const bool numbers = radius >= 60;

    // Saved and restored so the caller's painter comes back unchanged; Splash goes on drawing with
    // it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The black number ring, with a soft rim so that the board has some depth.
    QRadialGradient rim(centre, radius);
    rim.setColorAt(0.0, BoardBlack);
    rim.setColorAt(0.93, BoardBlack);
    rim.setColorAt(1.0, QColor(60, 60, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawEllipse(centre, radius, radius);

    // Radii as parts of the whole board; the rings are a little wider than on
    // a real board so that they stay visible at 16 pixels.
    const qreal doubleOuter = radius * (numbers ? 0.80 : detailed ? 0.84 : 0.86);
    const qreal doubleInner = radius * (numbers ? 0.74 : detailed ? 0.76 : 0.72);
    const qreal trebleOuter = radius * (numbers ? 0.52 : detailed ? 0.54 : 0.52);
    const qreal trebleInner = radius * (numbers ? 0.46 : detailed ? 0.46 : 0.40);
    const qreal outerBull = radius * (numbers ? 0.10 : detailed ? 0.12 : 0.16);
    const qreal bull = radius * (numbers ? 0.045 : detailed ? 0.06 : 0.08);

    // A hair of overlap hides the anti-aliasing seams between segments.
    constexpr qreal Overlap = 0.4;
    // Segment 0 is centred on 90 degrees (the top, 20). Lowering the angle by 18 per step goes
    // clockwise on screen, matching Numbers. Each band is painted from the outside in, and even
    // segments get black singles with red rings.
    for (int i = 0; i < 20; ++i) {
        const qreal middle = 90.0 - 18.0 * i;
        const qreal start = middle - 9.0 - Overlap / 2;
        const qreal sweep = 18.0 + Overlap;
        const bool even = i % 2 == 0;
        const QColor single = even ? BoardBlack : BoardCream;
        const QColor ring = even ? BoardRed : BoardGreen;
        painter.setBrush(ring);
        painter.drawPath(Sector(centre, doubleInner, doubleOuter, start, sweep));
        painter.setBrush(single);
        painter.drawPath(Sector(centre, trebleOuter, doubleInner, start, sweep));
        painter.setBrush(ring);
        painter.drawPath(Sector(centre, trebleInner, trebleOuter, start, sweep));
        painter.setBrush(single);
        painter.drawPath(Sector(centre, outerBull, trebleInner, start, sweep));
    }
    // Drawn after the segments, so the bulls cover the inner ends of the innermost sectors.
    Disc(painter, centre, outerBull, BoardGreen);
    Disc(painter, centre, bull, BoardRed);

    if (wires) {
        // At radius 150 the wire is 150 / 160 ≈ 0.94 pixels; below the detailed tier it is a fixed
        // half pixel.
        QPen wire(Wire, detailed ? radius / 160.0 : 0.5);
        painter.setPen(wire);
        painter.setBrush(Qt::NoBrush);
        for (const qreal r : {doubleOuter, doubleInner, trebleOuter, trebleInner, outerBull}) {
            painter.drawEllipse(centre, r, r);
        }
        for (int i = 0; i < 20; ++i) {
            // 81 - 18i degrees is a segment boundary, half a segment before each segment's middle.
            // The bull disc is left without a spoke.
            const qreal angle = qDegreesToRadians(90.0 - 9.0 - 18.0 * i);
            // The sine is negated because image y grows downward.
            const QPointF direction(std::cos(angle), -std::sin(angle));
            painter.drawLine(centre + direction * outerBull, centre + direction * doubleOuter);
        }
    }

    // At radius 150 the font is round(15.75) = 16 pixels. The text sits at radius (150 + 120) / 2
    // = 135, in a 60 by 30 box centred there.
    if (numbers) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(qRound(radius * 0.105));
        painter.setFont(font);
        painter.setPen(QColor(240, 240, 240));
        const qreal textRadius = (radius + doubleOuter) / 2.0;
        for (int i = 0; i < 20; ++i) {
            const qreal angle = qDegreesToRadians(90.0 - 18.0 * i);
            const QPointF at = centre + QPointF(std::cos(angle), -std::sin(angle)) * textRadius;
            const QRectF box(at.x() - radius * 0.2, at.y() - radius * 0.1, radius * 0.4, radius * 0.2);
            painter.drawText(box, Qt::AlignCenter, QString::number(Numbers[static_cast<size_t>(i)]));
        }
    }
    painter.restore();
}

// The dart points left: needle tip at x = 1, flight at the right edge. Parts are painted back to
// front, so the shaft covers the flight's narrow end and the barrel covers the shaft's left end.
QImage LeftDart()
{
    QImage image = TransparentImage(125, 30);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    // Flight: the fin seen from the side spans the height; the other fin,
    // seen edge-on, is the darker band along the middle.
    QLinearGradient flightShade(0, 0, 0, 30);
    flightShade.setColorAt(0.0, QColor(70, 130, 235));
    flightShade.setColorAt(0.5, QColor(30, 80, 200));
    flightShade.setColorAt(1.0, QColor(20, 50, 150));
    QPainterPath flight;
    // A pentagon narrowing from the full height at x = 123.5 to a point at (84, 15).
    flight.moveTo(84, 15);
    flight.lineTo(100, 2.5);
    flight.lineTo(123.5, 1.0);
    flight.lineTo(123.5, 29.0);
    flight.lineTo(100, 27.5);
    flight.closeSubpath();
    painter.setBrush(flightShade);
    painter.drawPath(flight);
    painter.setPen(QPen(QColor(15, 35, 110), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(flight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(15, 40, 130));
    // A 2.8-pixel band centred on y = 15 (13.6 + 1.4), the dart's axis.
    painter.drawRect(QRectF(88, 13.6, 35.5, 2.8));

    // Shaft.
    QLinearGradient shaftShade(0, 12, 0, 18);
    shaftShade.setColorAt(0.0, QColor(250, 110, 110));
    shaftShade.setColorAt(0.45, QColor(215, 25, 30));
    shaftShade.setColorAt(1.0, QColor(130, 10, 15));
    painter.setBrush(shaftShade);
    // 5.6 high and centred on y = 15. The darker 2.2-pixel strip is the collar where the barrel
    // meets the shaft.
    painter.drawRoundedRect(QRectF(58, 12.2, 34, 5.6), 1.5, 1.5);
    painter.setBrush(QColor(120, 8, 12));
    painter.drawRect(QRectF(58, 12.2, 2.2, 5.6));

    // Barrel, knurled in the middle.
    QLinearGradient barrelShade(0, 10, 0, 20);
    barrelShade.setColorAt(0.0, QColor(235, 237, 240));
    barrelShade.setColorAt(0.35, QColor(170, 174, 180));
    barrelShade.setColorAt(1.0, QColor(80, 84, 90));
    QPainterPath barrel;
    // Symmetric about y = 15, tapering at both ends.
    barrel.moveTo(21, 13);
    barrel.cubicTo(24, 10.2, 28, 10, 32, 10);
    barrel.lineTo(52, 10);
    barrel.cubicTo(56, 10, 58, 11.5, 59, 12.5);
    barrel.lineTo(59, 17.5);
    barrel.cubicTo(58, 18.5, 56, 20, 52, 20);
    barrel.lineTo(32, 20);
    barrel.cubicTo(28, 20, 24, 19.8, 21, 17);
    barrel.closeSubpath();
    painter.setBrush(barrelShade);
    painter.drawPath(barrel);
    painter.setPen(QPen(QColor(70, 74, 80, 200), 1.0));
    // Seven rules at x = 33, 36, …, 51. The half-pixel offset puts each one on pixel centres, so a
    // one-pixel pen stays crisp.
    for (int x = 33; x <= 51; x += 3) {
        painter.drawLine(QPointF(x + 0.5, 10.8), QPointF(x + 0.5, 19.2));
    }
    painter.setPen(Qt::NoPen);

    // Needle point.
    QPainterPath point;
    // The base at x = 22 overlaps the barrel's nose at 21, so no gap shows.
    point.moveTo(1.0, 15.0);
    point.lineTo(22.0, 13.0);
    point.lineTo(22.0, 17.0);
    point.closeSubpath();
    painter.setBrush(QColor(20, 20, 22));
    painter.drawPath(point);
    painter.setPen(QPen(QColor(75, 75, 80), 0.5));
    painter.drawLine(QPointF(8, 14.4), QPointF(21, 13.6));
    painter.end();
    // The painter must end before the image is converted, so every stroke is in the copy.
    return ToStraightAlpha(image);
}

// Mirrored horizontally only, so the tip is on the right.
QImage RightDart() { return LeftDart().mirrored(true, false); }

QImage Dartboard(int size)
{
    // The board fills the square; sizes below 48 (radius under 24) get no wires.
    QImage image = TransparentImage(size, size);
    QPainter painter(&image);
    DrawDartboard(painter, QRectF(0, 0, size, size));
    painter.end();
    return ToStraightAlpha(image);
}

QImage CloseCross()
{
    // Index 0 white, 1 black. The white is marked see-through: a glyph on a
    // button shows only its cross, the square takes the button's face.
    QImage image(16, 16, QImage::Format_Mono);
    image.setColorTable({qRgba(255, 255, 255, 0), qRgb(0, 0, 0)});
    // Index 0 everywhere: the see-through white.
    image.fill(0);
    constexpr int First = 4;
    // Seven pixels on each diagonal, (4,4) to (10,10) and (10,4) to (4,10), crossing at (7,7).
    // Being mono, the image skips ToStraightAlpha.
    for (int i = 0; i < 7; ++i) {
        image.setPixel(First + i, First + i, 1);
        image.setPixel(First + 6 - i, First + i, 1);
    }
    return image;
}

QImage NewGameImage()
{
    QImage image = TransparentImage(16, 16);
    QPainter painter(&image);
    DrawTable(painter);
    // Green plus at the bottom right, outlined so that it reads on the table.
    painter.setPen(Qt::NoPen);
    // Dark 3 by 9 and 9 by 3 bars, then bright one-pixel bars inside them, leaving a one-pixel
    // dark rim.
    painter.setBrush(QColor(20, 90, 20));
    painter.drawRect(11, 7, 3, 9);
    painter.drawRect(8, 10, 9, 3);
    painter.setBrush(QColor(40, 180, 40));
    painter.drawRect(12, 8, 1, 7);
    painter.drawRect(9, 11, 7, 1);
    painter.end();
    return ToStraightAlpha(image);
}

namespace {

// A red cross corner to corner in `box`: a dark outline stroke, then the red one.
void DrawRedCross(QPainter& painter, const QRectF& box, const QColor& outline, qreal outlineWidth,
                  const QColor& red, qreal redWidth, Qt::PenCapStyle cap)
{
    // Turns antialiasing back on, which DrawTable turned off. The wider outline stroke goes first,
    // so a rim of (outline - red) / 2 shows on each side: 0.8 pixels in the undo glyph, 1.0 in the
    // close glyph.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& [colour, width] : {std::pair{outline, outlineWidth}, std::pair{red, redWidth}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, cap));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }
}

} // namespace

QImage UndoImage()
{
    QImage image = TransparentImage(16, 16);
    QPainter painter(&image);
    DrawTable(painter);
    // Small red cross at the bottom left.
    DrawRedCross(painter, QRectF(QPointF(1.5, 9.5), QPointF(6.5, 14.5)), QColor(120, 0, 0), 3.2,
                 QColor(235, 30, 30), 1.6, Qt::RoundCap);
    painter.end();
    return ToStraightAlpha(image);
}

QImage SettingsImage()
{
    QImage image = TransparentImage(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Spanner from the bottom left to an open jaw at the top right.
    const QColor steelDark(85, 90, 98);
    const QColor steel(165, 170, 178);
    // Dark wide strokes first, then the steel ones 1.8 thinner and a circle 1 smaller, leaving a
    // dark rim around the spanner.
    painter.setPen(QPen(steelDark, 3.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 13.5), QPointF(10, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(steelDark);
    painter.drawEllipse(QPointF(11.3, 4.7), 4.0, 4.0);
    painter.setPen(QPen(steel, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 13.5), QPointF(10, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(steel);
    painter.drawEllipse(QPointF(11.3, 4.7), 3.0, 3.0);
    // The jaw's opening.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.save();
    // The slot is rotated 45 degrees about (12.6, 3.4) and runs 4.5 outward past it, opening the
    // jaw toward the top right.
    painter.translate(12.6, 3.4);
    painter.rotate(45);
    painter.drawRect(QRectF(-1.3, -4.5, 2.6, 5.0));
    painter.restore();
    // restore() brings back the state saved after Clear was chosen, so the mode is reset by hand;
    // without this the screwdriver would erase instead of paint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Screwdriver from the top left (blade) to the bottom right (handle).
    painter.setPen(QPen(QColor(60, 64, 70), 2.2, Qt::SolidLine, Qt::FlatCap));
    // Blade: dark 2.2 stroke with a 0.9 highlight. Handle: brown 4.6, lighter 2.8, then a 0.8
    // sheen offset up and right.
    painter.drawLine(QPointF(2, 2), QPointF(8.5, 8.5));
    painter.setPen(QPen(QColor(200, 204, 210), 0.9, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(2.3, 2.3), QPointF(8.5, 8.5));
    painter.setPen(QPen(QColor(80, 40, 10), 4.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 9), QPointF(13.3, 13.3));
    painter.setPen(QPen(QColor(170, 100, 40), 2.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 9), QPointF(13.3, 13.3));
    painter.setPen(QPen(QColor(215, 150, 85), 0.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9.4, 8.6), QPointF(13.0, 12.2));
    painter.end();
    return ToStraightAlpha(image);
}

QImage CloseImage()
{
    QImage image = TransparentImage(16, 16);
    QPainter painter(&image);
    DrawRedCross(painter, QRectF(QPointF(2.8, 2.8), QPointF(13.2, 13.2)), QColor(130, 0, 0), 4.6,
                 QColor(230, 30, 30), 2.6, Qt::SquareCap);
    painter.end();
    return ToStraightAlpha(image);
}

QRect SplashCard()
{
    // Edges on the 8-pixel grid of JPEG blocks: a block then holds either the
    // key colour alone or none of it, and flat key blocks decode exactly.
    return {16, 16, 568, 368};
}

QImage Splash()
{
    // No alpha channel, so the image is returned unconverted. The area outside the card stays
    // KeyColour.
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(kelvra::KeyColour));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRect card = SplashCard();
    // Everything after, including the glow and shadow, stays inside the card, so the margin keeps
    // the pure key colour.
    painter.setClipRect(card);

    QLinearGradient background(card.topLeft(), card.bottomRight());
    background.setColorAt(0.0, QColor(14, 52, 40));
    background.setColorAt(1.0, QColor(6, 20, 30));
    painter.fillRect(card, background);
    // A warm light behind the board.
    const QPointF board(180, 200);
    constexpr qreal BoardRadius = 150;
    QRadialGradient glow(board, 230);
    glow.setColorAt(0.0, QColor(255, 220, 150, 70));
    glow.setColorAt(1.0, QColor(255, 220, 150, 0));
    painter.fillRect(card, glow);

    // Shadow, then the board.
    const QPointF shadowCentre = board + QPointF(8, 10);
    // The shadow is offset (8, 10) with radius 166. It is an even dark up to 85 percent (about 141
    // pixels), then fades out toward 166.
    QRadialGradient shadow(shadowCentre, BoardRadius + 16);
    shadow.setColorAt(0.85, QColor(0, 0, 0, 150));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, BoardRadius + 16, BoardRadius + 16);
    DrawDartboard(painter,
                  QRectF(board.x() - BoardRadius, board.y() - BoardRadius, 2 * BoardRadius, 2 * BoardRadius));

    // A dart stuck in the treble twenty, coming in from the upper right.
    const QImage dart = LeftDart().scaled(220, 52, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.save();
    // The pivot is at 0.49 of the radius, midway between the treble's 0.46 and 0.52. Drawing at
    // (-2, -26) puts the tip (about -0.24, 0) and the half-height line on it. Rotating by -20
    // turns the image counter-clockwise on screen, so the flight rises to the right.
    painter.translate(board.x() + 2, board.y() - BoardRadius * 0.49);
    painter.rotate(-20);
    painter.drawImage(QPointF(-2, -26), dart);
    painter.restore();

    // The name, as large as fits beside the board.
    const QRectF titleBox(346, 150, 226, 90);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    // Shrinks by 2 until "Kelvra" fits in 218 pixels. If nothing fits, the loop leaves the last
    // size tried, 22.
    for (int pixels = 80; pixels > 20; pixels -= 2) {
        title.setPixelSize(pixels);
        if (QFontMetricsF(title).horizontalAdvance(QStringLiteral("Kelvra")) <= titleBox.width() - 8) {
            break;
        }
    }
    painter.setFont(title);
    // A translucent copy offset (3, 3) is drawn first as a drop shadow under the light text.
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawText(titleBox.translated(3, 3), Qt::AlignCenter, QStringLiteral("Kelvra"));
    painter.setPen(QColor(250, 244, 228));
    painter.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Kelvra"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(19);
    painter.setFont(subtitle);
    painter.setPen(QColor(232, 196, 120));
    painter.drawText(QRectF(titleBox.left(), 236, titleBox.width(), 30), Qt::AlignCenter,
                     QStringLiteral("darts pontszámláló"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(13);
    painter.setFont(small);
    painter.setPen(QColor(150, 180, 170));
    // Right-aligned, ending at x = 572, inside the card's right edge at 583.
    painter.drawText(QRectF(362, 340, 210, 24), Qt::AlignRight | Qt::AlignVCenter,
                     QLatin1String(kelvra::facts::Version));

    // A thin gold frame on the card's edge.
    const QColor gold(200, 160, 80);
    // Two-pixel bars on each inner edge. card.bottom() is 383 and card.right() is 583, so the bars
    // cover rows 382–383 and columns 582–583, all within the clip.
    painter.fillRect(QRect(card.left(), card.top(), card.width(), 2), gold);
    painter.fillRect(QRect(card.left(), card.bottom() - 1, card.width(), 2), gold);
    painter.fillRect(QRect(card.left(), card.top(), 2, card.height()), gold);
    painter.fillRect(QRect(card.right() - 1, card.top(), 2, card.height()), gold);
    painter.end();
    return image;
}

} // namespace artwork
