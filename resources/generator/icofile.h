// A Windows icon file holding PNG-compressed images.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace artwork {

// A Windows icon file holding one PNG-compressed entry per image, in the
// given order. Windows reads PNG entries since Vista; Qt's icon reader and
// the resource compilers take them as well.
[[nodiscard]] QByteArray IcoFile(const QList<QImage>& images);

// The entries of an icon file made by IcoFile(): their sizes and images.
// Returns an empty list when the data is not such a file.
[[nodiscard]] QList<QImage> ReadIcoFile(const QByteArray& data);

} // namespace artwork
