// Window description extras: pixel font sizes, second shortcuts, tool button sizes, side alignment.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace kelvra {

// A Designer description cannot state everything a window needs, so the
// rest is stored in it as dynamic properties, and this applies them after
// setupUi(), once for the whole window:
//  - "fontPixelSize" (int) on a widget: its font's height in pixels. uic only
//    writes point sizes, which would make every height depend on the dots
//    per inch of the screen.
//  - "secondaryShortcuts" (text, key names separated by "; ") on an action:
//    shortcuts that act beside the one in its "shortcut" property.
//  - "buttonSize" (size) on a tool bar: the fixed size of each of its
//    buttons, whatever their captions' font asks for, so that each button
//    starts at its designed place; separators keep their own width.
//  - "align" (text, "alLeft" or "alRight") on a widget: it is held at that
//    side of its parent (EdgeLayout), with its width and the parent's
//    height, in the order of the description.
void ApplyDescriptionExtras(QObject* form);

// While one lives, a widget takes its "fontPixelSize" the moment the property
// is set on it. Around setupUi() (which sets a widget's font and properties
// before it makes the widget's children) every widget is then made with its
// final font, and no font is measured at a height that nothing shows; the
// ApplyDescriptionExtras() that follows finds the sizes already in place.
class FontPixelSizesAsSet final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FontPixelSizesAsSet)

public:
    FontPixelSizesAsSet();
    ~FontPixelSizesAsSet() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kelvra
