// A baseline JPEG writer without chroma subsampling.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

namespace artwork {

// A baseline JPEG with every colour component at full resolution (4:4:4).
// Qt's own writer always halves the chroma, and the decoder's smoothing of
// halved chroma would tint the flat key-colour blocks next to the picture.
[[nodiscard]] QByteArray BaselineJpeg(const QImage& image, int quality);

} // namespace artwork
