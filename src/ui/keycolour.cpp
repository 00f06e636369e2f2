// Making the splash picture's key colour see-through.
#include "keycolour.h"

namespace kelvra {

QImage WithKeyColourSeeThrough(const QImage& picture)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            const QRgb opaque = line[x] | 0xFF000000u;
            line[x] = opaque == KeyColour ? 0u : opaque;
        }
    }
    return keyed;
}

} // namespace kelvra
