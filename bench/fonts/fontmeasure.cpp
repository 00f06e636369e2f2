// Measures free sans families against Segoe UI on the scoring window's captions.
// SPDX-License-Identifier: MIT
//
// Segoe UI is not on Linux, so the window maps it to an installed family (see
// src/ui/fontsubstitutes.cpp). This prints, for each candidate family, how
// wide the window's captions come out at the designed 13 pixels, next to the
// widths Segoe UI gives them. The reference widths are the advance widths of
// Selawik Regular, Microsoft's free font made to Segoe UI's metrics, in units
// of 1/2048 em, for the letters that make up most of the captions; letters
// outside the table are left out of both sides, accented letters count as
// their base letter (both fonts give them the same advance).
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace {

const QHash<QChar, int> SegoeUiAdvance = {
    {QLatin1Char('a'), 1042}, {QLatin1Char('e'), 1071}, {QLatin1Char('o'), 1200}, {QLatin1Char('l'), 496},
    {QLatin1Char('i'), 496},  {QLatin1Char('t'), 694},  {QLatin1Char('s'), 869},  {QLatin1Char('n'), 1159},
    {QLatin1Char('r'), 712},  {QLatin1Char('k'), 1018}, {QLatin1Char('0'), 1104},
};
constexpr double UnitsPerEm = 2048.0;
constexpr int PixelSize = 13;

QChar Base(QChar c)
{
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? c : decomposed.front();
}

// The caption with only the letters of the reference table, accents dropped.
QString Known(const QString& caption)
{
    QString known;
    for (const QChar c : caption) {
        if (SegoeUiAdvance.contains(Base(c)))
            known += Base(c);
    }
    return known;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList captions = {
        QStringLiteral("Új játék"),
        QStringLiteral("Töröl"),
        QStringLiteral("Beállítások"),
        QStringLiteral("Bezár"),
        QStringLiteral("Kell kiszálló pontosan"),
        QStringLiteral("Induló pontszám"),
        QStringLiteral("Névjegy"),
        QStringLiteral("Verzió: 0.1.0.7 béta"),
        QStringLiteral("Kelvra"),
    };
    const QStringList candidates =
        argc > 1 ? app.arguments().mid(1) : QStringList{QStringLiteral("Noto Sans"),
                                                        QStringLiteral("Open Sans"),
                                                        QStringLiteral("Liberation Sans"),
                                                        QStringLiteral("DejaVu Sans"),
                                                        QStringLiteral("Cantarell"),
                                                        QStringLiteral("Roboto"),
                                                        QStringLiteral("Lato"),
                                                        QStringLiteral("Inter")};

    std::printf("%-24s", "caption (letters measured)");
    std::printf(" %9s", "Segoe UI");
    for (const QString& family : candidates)
        std::printf(" %15s", qPrintable(family.left(15)));
    std::printf("\n");

    QList<double> totalError(candidates.size(), 0.0);
    double totalReference = 0;
    for (const QString& caption : captions) {
        const QString known = Known(caption);
        double reference = 0;
        for (const QChar c : known)
            reference += SegoeUiAdvance.value(c) * PixelSize / UnitsPerEm;
        totalReference += reference;
        std::printf("%-24s %9.2f", qPrintable(known.left(24)), reference);
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            QFont font(candidates[i]);
            font.setPixelSize(PixelSize);
            const double width = QFontMetricsF(font).horizontalAdvance(known);
            totalError[i] += std::abs(width - reference);
            std::printf(" %15.2f", width);
        }
        std::printf("\n");
    }
    std::printf("%-24s %9.2f", "sum |difference| (%)", totalReference);
    for (qsizetype i = 0; i < candidates.size(); ++i)
        std::printf(" %15.1f", 100.0 * totalError[i] / totalReference);
    std::printf("\n\nfamily actually used:");
    for (const QString& family : candidates) {
        QFont font(family);
        font.setPixelSize(PixelSize);
        std::printf(" [%s -> %s]", qPrintable(family), qPrintable(QFontInfo(font).family()));
    }
    std::printf("\n");
    return 0;
}
