// TextMeasures: the widths and ink of cell texts, measured once per font.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>

#include <vector>

namespace kelvra {

// What drawing one text needs to know of it.
struct TextMeasure {
    int Advance = 0; // how far the pen moves
    QRect Ink;       // covers every pixel the text sets, drawn with its baseline at (0, 0)
};

// A grid writes the same few texts (its field values) in the same few fonts
// at every paint; each text is measured once per font and then looked up.
// Only the latest fonts are kept, and only so many texts of each.
class TextMeasures {
public:
    [[nodiscard]] const QFontMetrics& Metrics(const QFont& font);
    [[nodiscard]] const TextMeasure& Measure(const QFont& font, const QString& text);

private:
    struct FontTexts {
        QFont Font;
        QFontMetrics Metrics;
        QHash<QString, TextMeasure> Texts;
    };
    FontTexts& Of(const QFont& font);

    static constexpr std::size_t MaxFonts = 4;
    static constexpr qsizetype MaxTexts = 1024;
    std::vector<FontTexts> FFonts; // the latest font used first
};

} // namespace kelvra
