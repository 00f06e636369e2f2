// The pictures compiled into the program and the icon files beside them:
// sizes, transparency, the content that the windows rely on, and the splash
// picture's key colour surviving JPEG decoding exactly.
// SPDX-License-Identifier: MIT

#include "icofile.h"
#include "keycolour.h"
#include "programfacts.h"
#include "programicon.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// The splash picture's inner card. With a 16-pixel border on every side of the 600 by 400 picture,
// it spans x 16 to 583 and y 16 to 383. Every pixel outside it must be the key colour, and none
// inside it may be.
const QRect SplashCard(16, 16, 568, 368);

// Every picture is converted to ARGB32 so that pixel() gives comparable values whatever format the
// file was stored in. Pictures from different files can then be compared pixel for pixel with ==.
QImage Load(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

// Near-black and fully opaque: all three channels must be under 60. So (40, 40, 40) passes and
// (40, 40, 70) does not.
bool IsDark(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60 && qAlpha(c) == 255; }

// An opaque neutral grey that is not too dark. Red–green and green–blue must each differ by under
// 20, and red must be above 70. So (128, 130, 125) passes, while (50, 50, 50) counts as dark
// rather than grey.
bool IsGrey(QRgb c)
{
    return qAbs(qRed(c) - qGreen(c)) < 20 && qAbs(qGreen(c) - qBlue(c)) < 20 && qRed(c) > 70 &&
           qAlpha(c) == 255;
}

// True when the given channel (0 red, 1 green, 2 blue) beats each of the other two by at least 60
// and the pixel is mostly opaque. (200, 120, 90) is red-dominant, since 200 ≥ 180 and 200 ≥ 150;
// (200, 150, 90) is not, since 200 < 210. Its signature matches CountIn's predicate, so it can be
// passed to CountIn directly.
bool Dominant(QRgb c, int channel)
{
    const int values[] = {qRed(c), qGreen(c), qBlue(c)};
    for (int i = 0; i < 3; ++i) {
        if (i != channel && values[channel] < values[i] + 60) {
            return false;
        }
    }
    return qAlpha(c) > 200;
}

// Counts the pixels in area for which test holds. QRect's right() and bottom() are inclusive, so
// QRect(9, 9, 7, 7) visits x and y 9 through 15, which is 49 pixels.
int CountIn(const QImage& image, const QRect& area, bool (*test)(QRgb, int), int channel)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += test(image.pixel(x, y), channel) ? 1 : 0;
        }
    }
    return count;
}

// Sampling factors of every component in the frame header, and whether the
// frame is baseline (SOF0). Empty when no frame header is found.
QList<int> JpegFrame(const QByteArray& jpeg, bool* baseline)
{
    // Bytes are read as unsigned so that marker and length bytes above 0x7F compare and shift
    // correctly instead of going negative through char.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg.at(i)); };
    // Walks the segments that follow the two start-of-image bytes. It stops when the next byte is
    // not a marker prefix or when fewer than four bytes remain for a marker and its length.
    for (qsizetype i = 2; i + 4 <= jpeg.size() && byte(i) == 0xFF;) {
        const unsigned char marker = byte(i + 1);
        // The start-of-frame range of markers, minus the three codes inside it that are not frame
        // headers. Only 0xC0 counts as baseline.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            *baseline = marker == 0xC0;
            QList<int> sampling;
            // In a frame header the component count sits 9 bytes after the marker's 0xFF, past the
            // marker, length, precision, height and width. Each component then takes 3 bytes:
            // identifier, sampling factors, table. That puts component c's sampling byte at i + 11
            // + 3c.
            for (int c = 0; c < byte(i + 9); ++c) {
                sampling.append(byte(i + 11 + 3 * c));
            }
            return sampling;
        }
        // The two length bytes are big-endian and count themselves but not the marker, so the next
        // marker is 2 + length bytes on. A segment of length 16 moves i by 18.
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    return {};
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void PicturesHaveTheirSizesAndAlpha_data();
    void PicturesHaveTheirSizesAndAlpha();
    void LeftDartPointsLeft();
    void RightDartMirrorsTheLeftOne();
    void DartboardIsRoundWithItsColours();
    void CloseCrossIsASmallTwoColourCross();
    void ToolBarImagesShowTheirActions();
    void ProgramIconComesInItsSizes();
    void IcoFileHoldsTheProgramIconsSizesLargestFirst();
    void DesktopIconsAreTheSameDartboardInEverySize_data();
    void DesktopIconsAreTheSameDartboardInEverySize();
    void SplashIsBaselineWithFullChroma();
    void SplashKeyColourSurvivesDecodingExactly();
};

// Each row holds a resource path, its expected pixel size, and whether the top-left and
// bottom-right corners must be fully transparent. Settings and close are the two rows whose
// corners are not checked.
void ResourcesTest::PicturesHaveTheirSizesAndAlpha_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparentCorner");
    QTest::newRow("left dart") << ":/kelvra/images/dart-left.png" << QSize(125, 30) << true;
    QTest::newRow("right dart") << ":/kelvra/images/dart-right.png" << QSize(125, 30) << true;
    QTest::newRow("dartboard") << ":/kelvra/images/dartboard.png" << QSize(64, 64) << true;
    QTest::newRow("close cross") << ":/kelvra/images/close-cross.png" << QSize(16, 16) << true;
    QTest::newRow("new game") << ":/kelvra/images/toolbar-new.png" << QSize(16, 16) << true;
    QTest::newRow("settings") << ":/kelvra/images/toolbar-settings.png" << QSize(16, 16) << false;
    QTest::newRow("close") << ":/kelvra/images/toolbar-close.png" << QSize(16, 16) << false;
    QTest::newRow("undo") << ":/kelvra/images/toolbar-undo.png" << QSize(16, 16) << true;
    // One row per program icon size from the facts list, so adding a size there adds a case here.
    for (const int size : kelvra::facts::IconSizes) {
        QTest::addRow("icon %d", size)
            << QStringLiteral(":/kelvra/icons/kelvra-%1.png").arg(size) << QSize(size, size) << true;
    }
}

void ResourcesTest::PicturesHaveTheirSizesAndAlpha()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, transparentCorner);
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    // Alpha is checked on the image as loaded, because after conversion to ARGB32 every image
    // would report an alpha channel.
    QVERIFY(QImage(path).hasAlphaChannel());
    if (transparentCorner) {
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
    }
}

void ResourcesTest::LeftDartPointsLeft()
{
    const QImage dart = Load(QStringLiteral(":/kelvra/images/dart-left.png"));
    // From the left: black needle point, grey barrel, red shaft, blue flight.
    QVERIFY(IsDark(dart.pixel(12, 15)));
    QVERIFY(IsGrey(dart.pixel(40, 13)));
    QVERIFY(Dominant(dart.pixel(75, 14), 0));
    QVERIFY(Dominant(dart.pixel(110, 8), 2));
    QVERIFY(Dominant(dart.pixel(110, 22), 2));
    // The tip is the thin end: nothing above or below it.
    QCOMPARE(qAlpha(dart.pixel(3, 5)), 0);
    QCOMPARE(qAlpha(dart.pixel(3, 25)), 0);
}

void ResourcesTest::RightDartMirrorsTheLeftOne()
{
    const QImage left = Load(QStringLiteral(":/kelvra/images/dart-left.png"));
    const QImage right = Load(QStringLiteral(":/kelvra/images/dart-right.png"));
    // mirrored(true, false) flips horizontally only, so the right dart must be the left dart's
    // exact mirror image, pixel for pixel.
    QCOMPARE(right, left.mirrored(true, false));
}

void ResourcesTest::DartboardIsRoundWithItsColours()
{
    const QImage board = Load(QStringLiteral(":/kelvra/images/dartboard.png"));
    // (5, 5) lies about 38 pixels from the centre (32, 32), beyond the 32-pixel radius. So it must
    // be transparent like the four corners.
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63), QPoint(5, 5)}) {
        QCOMPARE(qAlpha(board.pixel(corner)), 0);
    }
    QVERIFY(IsDark(board.pixel(32, 1)));       // the number ring at the top
    QVERIFY(IsDark(board.pixel(62, 32)));      // and at the right
    QVERIFY(Dominant(board.pixel(32, 32), 0)); // the bull
    const QRect all(0, 0, 64, 64);
    // Counted across the whole 64 by 64 board, which needs more than 40 red-dominant and more than
    // 40 green-dominant pixels.
    QVERIFY(CountIn(board, all, Dominant, 0) > 40); // red rings
    QVERIFY(CountIn(board, all, Dominant, 1) > 40); // green rings
    int light = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb c = board.pixel(x, y);
            // Near-white: red over 200, green over 190, blue over 150, fully opaque. A cream such
            // as (240, 220, 170) counts.
            light += qRed(c) > 200 && qGreen(c) > 190 && qBlue(c) > 150 && qAlpha(c) == 255 ? 1 : 0;
        }
    }
    QVERIFY(light > 200); // the white segments
}

void ResourcesTest::CloseCrossIsASmallTwoColourCross()
{
    const QImage glyph(QStringLiteral(":/kelvra/images/close-cross.png"));
    // The cross must be stored as a 1-bit image with a two-entry colour table.
    QCOMPARE(glyph.depth(), 1);
    QCOMPARE(glyph.colorCount(), 2);
    const QImage pixels = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The two diagonals of the 7 by 7 square from (4, 4) to (10, 10): x == y or x + y ==
            // 14, for example (4, 4), (7, 7) and (4, 10). The x bounds also keep y within 4 to 10.
            const bool onCross = x >= 4 && x <= 10 && (x - 4 == y - 4 || x - 4 == 10 - y);
            // Every other pixel must be transparent white exactly, not just any transparent
            // colour, so the palette's second entry is pinned too.
            const QRgb expected = onCross ? qRgb(0, 0, 0) : qRgba(255, 255, 255, 0);
            QVERIFY2(pixels.pixel(x, y) == expected, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

void ResourcesTest::ToolBarImagesShowTheirActions()
{
    const QImage newGame = Load(QStringLiteral(":/kelvra/images/toolbar-new.png"));
    const QImage settings = Load(QStringLiteral(":/kelvra/images/toolbar-settings.png"));
    const QImage close = Load(QStringLiteral(":/kelvra/images/toolbar-close.png"));
    const QImage undo = Load(QStringLiteral(":/kelvra/images/toolbar-undo.png"));
    // The 7 by 7 corner squares: x and y 9 to 15 for the bottom right; x 0 to 6 and y 9 to 15 for
    // the bottom left.
    const QRect bottomRight(9, 9, 7, 7);
    const QRect bottomLeft(0, 9, 7, 7);
    QVERIFY(CountIn(newGame, bottomRight, Dominant, 1) >= 9); // green plus
    QCOMPARE(CountIn(newGame, bottomLeft, Dominant, 0), 0);
    QVERIFY(CountIn(undo, bottomLeft, Dominant, 0) >= 6); // red cross
    QCOMPARE(CountIn(undo, bottomRight, Dominant, 1), 0);
    // The same table in both: its top rows are equal.
    QCOMPARE(newGame.copy(0, 0, 16, 7), undo.copy(0, 0, 16, 7));
    QVERIFY(CountIn(close, QRect(0, 0, 16, 16), Dominant, 0) >= 40); // a large red cross
    QVERIFY(Dominant(close.pixel(8, 8), 0) && Dominant(close.pixel(2, 2), 0) &&
            Dominant(close.pixel(13, 2), 0));
    int brown = 0;
    int grey = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb c = settings.pixel(x, y);
            // Brown means opaque, red above green by more than 40, and green above blue by more
            // than 20, as in (160, 100, 50).
            brown += qAlpha(c) > 200 && qRed(c) > qGreen(c) + 40 && qGreen(c) > qBlue(c) + 20 ? 1 : 0;
            grey += IsGrey(c) ? 1 : 0;
        }
    }
    QVERIFY(brown >= 6); // the screwdriver's handle
    QVERIFY(grey >= 10); // the spanner
}

void ResourcesTest::ProgramIconComesInItsSizes()
{
    const QIcon icon = kelvra::ProgramIcon();
    QList<QSize> expected;
    for (const int size : kelvra::facts::IconSizes) {
        expected.append(QSize(size, size));
        // The pixmap asked for at each listed size must come back at exactly that size.
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }
    // availableSizes must list exactly the facts list's sizes, in the same order, with none extra.
    QCOMPARE(icon.availableSizes(), expected);
}

void ResourcesTest::IcoFileHoldsTheProgramIconsSizesLargestFirst()
{
    // The .ico file is read from the resources folder on disk, whose path the build supplies, not
    // from the compiled resources.
    QFile file(QStringLiteral(KELVRA_RESOURCES_DIR "/kelvra.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QImage> entries = artwork::ReadIcoFile(file.readAll());
    QList<int> sizes(std::begin(kelvra::facts::IconSizes), std::end(kelvra::facts::IconSizes));
    // std::greater<> sorts the sizes descending, the order the entries must appear in. With sizes
    // 16, 32 and 48, the entries must be 48, 32, 16.
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    QCOMPARE(entries.size(), sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        QCOMPARE(entries[i].size(), QSize(sizes[i], sizes[i]));
        QVERIFY(entries[i].hasAlphaChannel());
        const QImage png = Load(QStringLiteral(":/kelvra/icons/kelvra-%1.png").arg(sizes[i]));
        // Each entry must equal the compiled PNG of its size exactly once both are ARGB32.
        QCOMPARE(entries[i].convertToFormat(QImage::Format_ARGB32), png);
    }
}

void ResourcesTest::DesktopIconsAreTheSameDartboardInEverySize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : kelvra::facts::DesktopIconSizes) {
        QTest::addRow("%d px", size) << size;
    }
}

// The icons that the install puts into the desktop's icon theme: each file
// is its size, round with see-through corners, with the red bull in the middle;
// the program icon's sizes are the very files compiled into the program.
void ResourcesTest::DesktopIconsAreTheSameDartboardInEverySize()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(KELVRA_RESOURCES_DIR "/icons/kelvra-%1.png").arg(size);
    const QImage icon = Load(path);
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    // The centre must be opaque; at 16 px that is pixel (8, 8).
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    if (size >= 32) {
        QVERIFY(Dominant(icon.pixel(size / 2, size / 2), 0)); // the bull, too small to tell at 16 px
    }
    // Only the desktop sizes that are also program icon sizes are compared to the compiled PNG.
    // The other sizes are checked for shape alone.
    const auto* const programSize =
        std::find(std::begin(kelvra::facts::IconSizes), std::end(kelvra::facts::IconSizes), size);
    if (programSize != std::end(kelvra::facts::IconSizes)) {
        QCOMPARE(icon, Load(QStringLiteral(":/kelvra/icons/kelvra-%1.png").arg(size)));
    }
}

void ResourcesTest::SplashIsBaselineWithFullChroma()
{
    QFile file(QStringLiteral(":/kelvra/images/splash.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    bool baseline = false;
    const QList<int> sampling = JpegFrame(file.readAll(), &baseline);
    QVERIFY(baseline);
    // A sampling byte of 0x11 gives horizontal and vertical factors of 1. With all three
    // components at 0x11, chroma is not subsampled.
    QCOMPARE(sampling, QList<int>({0x11, 0x11, 0x11}));
}

void ResourcesTest::SplashKeyColourSurvivesDecodingExactly()
{
    // Converting to RGB32 makes every pixel read back fully opaque before it is compared with the
    // key colour.
    const QImage splash =
        QImage(QStringLiteral(":/kelvra/images/splash.jpg")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(splash.size(), QSize(600, 400));
    int outsideNotKey = 0;
    int insideKey = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 600; ++x) {
            // Exact equality with no tolerance, so a single border pixel that decodes differently
            // fails the test.
            const bool key = splash.pixel(x, y) == kelvra::KeyColour;
            if (SplashCard.contains(x, y)) {
                insideKey += key ? 1 : 0;
            } else {
                outsideNotKey += key ? 0 : 1;
            }
        }
    }
    QCOMPARE(outsideNotKey, 0); // the whole border is see-through
    QCOMPARE(insideKey, 0);     // and the picture has no holes
}

QTEST_MAIN(ResourcesTest)
#include "resources_test.moc"
