// Draws the program's pictures and icons and writes them into the resources
// folder given as the only argument. The build never runs it: its output is
// kept in the repository. Every file is checked after writing by reading it
// back; the program exits with 1 when a check fails.
// SPDX-License-Identifier: MIT
//
//   kelvra_artgen <resources folder>

#include "drawing.h"
#include "icofile.h"
#include "jpegfile.h"
#include "keycolour.h"
#include "programfacts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

namespace {

[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "kelvra_artgen: %s\n", qPrintable(message));
    std::exit(1);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        Fail(QStringLiteral("cannot write %1").arg(path));
    }
}

QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        Fail(QStringLiteral("cannot encode %1: %2").arg(QLatin1String(format), writer.errorString()));
    }
    return bytes;
}

// Writes a PNG and checks that it reads back with the same size and pixels.
void WritePng(const QString& path, const QImage& image)
{
    const QByteArray bytes = Encode(image, "png");
    WriteFile(path, bytes);
    const QImage back = QImage::fromData(bytes, "PNG");
    if (back.size() != image.size() ||
        back.convertToFormat(QImage::Format_ARGB32) != image.convertToFormat(QImage::Format_ARGB32)) {
        Fail(QStringLiteral("%1 does not read back as written").arg(path));
    }
}

// The frame header of a JPEG file: baseline (SOF0) and every component
// sampled 1 x 1, i.e. no chroma subsampling, whose smoothing would bleed
// colour into the flat key-colour blocks next to the picture.
void CheckBaselineFullChroma(const QByteArray& jpeg)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg.at(i)); };
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        if (byte(i) != 0xFF) {
            Fail(QStringLiteral("splash: malformed JPEG marker"));
        }
        const unsigned char marker = byte(i + 1);
        const int length = byte(i + 2) << 8 | byte(i + 3);
        if (marker == 0xC0) {
            const int components = byte(i + 9);
            for (int c = 0; c < components; ++c) {
                if (byte(i + 11 + 3 * c) != 0x11) {
                    Fail(QStringLiteral("splash: chroma is subsampled"));
                }
            }
            return;
        }
        if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            Fail(QStringLiteral("splash: not a baseline JPEG"));
        }
        i += 2 + length;
    }
    Fail(QStringLiteral("splash: no frame header"));
}

// The splash window's see-through colour, keyed in the picture's border.
using kelvra::KeyColour;

// Greys within a few steps of the key colour inside the card would come back
// from the JPEG as exact key pixels now and then: holes in the picture. They
// are nudged towards blue before encoding.
void KeepKeyOutOfCard(QImage& image, const QList<QPoint>& extra)
{
    const QRect card = artwork::SplashCard();
    const auto nudge = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        image.setPixel(x, y, qRgb(qRed(c), qGreen(c), qMin(255, qBlue(c) + 8)));
    };
    for (int y = card.top(); y <= card.bottom(); ++y) {
        for (int x = card.left(); x <= card.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAbs(qRed(c) - qRed(KeyColour)) <= 3 && qAbs(qGreen(c) - qGreen(KeyColour)) <= 3 &&
                qAbs(qBlue(c) - qBlue(KeyColour)) <= 3) {
                nudge(x, y);
            }
        }
    }
    for (const QPoint& p : extra) {
        nudge(p.x(), p.y());
    }
}

void WriteSplash(const QString& path)
{
    QImage picture = artwork::Splash();
    const QRect card = artwork::SplashCard();
    QList<QPoint> strays;
    for (int attempt = 0; attempt < 10; ++attempt) {
        KeepKeyOutOfCard(picture, strays);
        const QByteArray jpeg = artwork::BaselineJpeg(picture, 95);
        CheckBaselineFullChroma(jpeg);
        const QImage decoded = QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
        if (decoded.size() != QSize(600, 400)) {
            Fail(QStringLiteral("splash: decodes to the wrong size"));
        }
        strays.clear();
        qsizetype keyPixels = 0;
        for (int y = 0; y < decoded.height(); ++y) {
            for (int x = 0; x < decoded.width(); ++x) {
                const bool isKey = decoded.pixel(x, y) == KeyColour;
                if (card.contains(x, y)) {
                    if (isKey) {
                        strays.append({x, y});
                    }
                } else if (!isKey) {
                    Fail(QStringLiteral("splash: border pixel (%1, %2) is not exactly the key colour "
                                        "after decoding")
                             .arg(x)
                             .arg(y));
                }
                keyPixels += isKey ? 1 : 0;
            }
        }
        if (strays.isEmpty()) {
            WriteFile(path, jpeg);
            QTextStream(stdout) << "splash: " << jpeg.size() << " bytes, " << keyPixels
                                << " key-colour pixels, all outside the card, after " << attempt + 1
                                << " encoding(s)\n";
            return;
        }
    }
    Fail(QStringLiteral("splash: key-coloured pixels inside the picture keep coming back"));
}

// Every desktop icon size as a PNG; the program icon's sizes, largest
// first, also in the Windows icon file.
void WriteIcons(const QString& folder)
{
    for (const int size : kelvra::facts::DesktopIconSizes) {
        WritePng(QStringLiteral("%1/icons/kelvra-%2.png").arg(folder).arg(size), artwork::Dartboard(size));
    }
    QList<int> sizes(std::begin(kelvra::facts::IconSizes), std::end(kelvra::facts::IconSizes));
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    QList<QImage> images;
    for (const int size : sizes) {
        images.append(artwork::Dartboard(size));
    }
    const QByteArray ico = artwork::IcoFile(images);
    WriteFile(folder + QStringLiteral("/kelvra.ico"), ico);
    const QList<QImage> back = artwork::ReadIcoFile(ico);
    if (back.size() != images.size()) {
        Fail(QStringLiteral("kelvra.ico does not read back"));
    }
    for (qsizetype i = 0; i < back.size(); ++i) {
        if (back[i].convertToFormat(QImage::Format_ARGB32) != images[i]) {
            Fail(QStringLiteral("kelvra.ico entry %1 differs").arg(i));
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Text on the splash needs a font engine, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        Fail(QStringLiteral("usage: kelvra_artgen <resources folder>"));
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const char* sub : {"images", "icons"}) {
        if (!QDir(folder).mkpath(QLatin1String(sub))) {
            Fail(QStringLiteral("cannot create %1/%2").arg(folder, QLatin1String(sub)));
        }
    }

    const QString images = folder + QStringLiteral("/images/");
    WritePng(images + QStringLiteral("dart-left.png"), artwork::LeftDart());
    WritePng(images + QStringLiteral("dart-right.png"), artwork::RightDart());
    WritePng(images + QStringLiteral("dartboard.png"), artwork::Dartboard(64));
    WritePng(images + QStringLiteral("close-cross.png"), artwork::CloseCross());
    WritePng(images + QStringLiteral("toolbar-new.png"), artwork::NewGameImage());
    WritePng(images + QStringLiteral("toolbar-settings.png"), artwork::SettingsImage());
    WritePng(images + QStringLiteral("toolbar-close.png"), artwork::CloseImage());
    WritePng(images + QStringLiteral("toolbar-undo.png"), artwork::UndoImage());
    WriteIcons(folder);
    WriteSplash(images + QStringLiteral("splash.jpg"));
    return 0;
}
