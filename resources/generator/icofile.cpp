// Writing a Windows icon file of PNG-compressed entries.
// SPDX-License-Identifier: MIT
#include "icofile.h"

#include <QBuffer>
#include <QtEndian>

namespace artwork {
namespace {

// The header holds three 16-bit fields (reserved, type, entry count), and each 16-byte directory
// entry describes one image; the PNG data follows the whole directory.
constexpr int HeaderSize = 6;
constexpr int EntrySize = 16;

void PutLe16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void PutLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

quint16 Le16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 Le32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

} // namespace

QByteArray IcoFile(const QList<QImage>& images)
{
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Every entry is saved as a 32-bit ARGB PNG, which matches the 32 bits per pixel written
        // into its directory entry.
        image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        pngs.append(png);
    }

    QByteArray out;
    PutLe16(out, 0); // reserved
    PutLe16(out, 1); // type: icon
    PutLe16(out, static_cast<quint16>(images.size()));
    // The first PNG starts right after the directory. With three images that is 6 + 16 * 3 = 54,
    // and each later PNG starts where the one before it ended.
    quint32 offset = static_cast<quint32>(HeaderSize + EntrySize * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        // A size of 256 is stored as 0.
        out.append(static_cast<char>(image.width() & 0xFF));
        // The height byte wraps in the same way as the width.
        out.append(static_cast<char>(image.height() & 0xFF));
        out.append('\0'); // colours in a palette: none
        out.append('\0'); // reserved
        PutLe16(out, 1);  // colour planes
        PutLe16(out, 32); // bits per pixel
        PutLe32(out, static_cast<quint32>(pngs[i].size()));
        PutLe32(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs) {
        out.append(png);
    }
    return out;
}

QList<QImage> ReadIcoFile(const QByteArray& data)
{
    // Rejects data shorter than the header, or without the reserved 0 and icon type 1 that IcoFile
    // writes.
    if (data.size() < HeaderSize || Le16(data, 0) != 0 || Le16(data, 2) != 1) {
        return {};
    }
    const int count = Le16(data, 4);
    // The whole directory must fit before any entry is read. For example, a count of 3 needs at
    // least 54 bytes.
    if (data.size() < HeaderSize + EntrySize * count) {
        return {};
    }
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = HeaderSize + EntrySize * i;
        const quint32 size = Le32(data, entry + 8);
        const quint32 offset = Le32(data, entry + 12);
        // The offset is tested first, so the subtraction stays non-negative. Any bad entry empties
        // the whole result, and no partial list is returned.
        if (offset > static_cast<quint32>(data.size()) || size > data.size() - offset) {
            return {};
        }
        // The width and height bytes of the directory are not read; each image's size comes from
        // its PNG.
        QImage image = QImage::fromData(data.mid(offset, size), "PNG");
        if (image.isNull()) {
            return {};
        }
        images.append(image);
    }
    return images;
}

} // namespace artwork
