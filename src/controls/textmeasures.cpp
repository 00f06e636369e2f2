// The per-font measures of cell texts.
// SPDX-License-Identifier: MIT
#include "textmeasures.h"

#include <algorithm>

namespace kelvra {

TextMeasures::FontTexts& TextMeasures::Of(const QFont& font)
{
    // Fonts shared with the widget compare by their shared data first: cheap.
    const auto found = std::find_if(FFonts.begin(), FFonts.end(),
                                    [&](const FontTexts& known) { return known.Font == font; });
    if (found != FFonts.end()) {
        // Rotating moves the found entry to the front and shifts the ones before it back by one,
        // so the list stays ordered by latest use.
        std::rotate(FFonts.begin(), found, found + 1);
        return FFonts.front();
    }
    // At four fonts the last one, the least recently used, is dropped before the new one goes in
    // front.
    if (FFonts.size() == MaxFonts)
        FFonts.pop_back();
    FFonts.insert(FFonts.begin(), FontTexts{font, QFontMetrics(font), {}});
    return FFonts.front();
}

const QFontMetrics& TextMeasures::Metrics(const QFont& font) { return Of(font).Metrics; }

const TextMeasure& TextMeasures::Measure(const QFont& font, const QString& text)
{
    FontTexts& fontTexts = Of(font);
    const auto found = fontTexts.Texts.constFind(text);
    if (found != fontTexts.Texts.constEnd())
        return *found;
    // At 1024 texts the whole table of this font is emptied at once, and the new text starts it
    // again.
    if (fontTexts.Texts.size() >= MaxTexts)
        fontTexts.Texts.clear();
    return *fontTexts.Texts.insert(
        text, {fontTexts.Metrics.horizontalAdvance(text), fontTexts.Metrics.boundingRect(text)});
}

} // namespace kelvra
