// Making the splash picture's key colour see-through.
// SPDX-License-Identifier: MIT
#include "keycolour.h"

namespace kelvra {

QImage WithKeyColourSeeThrough(QImage picture)
{
    // A decoded JPEG is RGB32, whose pixels already are ARGB32 ones: the
    // conversion only relabels them unless the picture is shared.
    picture.convertTo(QImage::Format_ARGB32);
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb opaque = line[x] | 0xFF000000u;
            line[x] = opaque == KeyColour ? 0u : opaque;
        }
    }
    return picture;
}

} // namespace kelvra
