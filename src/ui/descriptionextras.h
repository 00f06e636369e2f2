#pragma once

class QObject;

namespace kelvra {

// A Designer description cannot state everything a window needs, so the
// rest is stored in it as dynamic properties, and this applies them after
// setupUi(), once for the whole window:
//  - "fontPixelSize" (int) on a widget: its font's height in pixels. uic only
//    writes point sizes, which would make every height depend on the dots
//    per inch of the screen.
//  - "secondaryShortcuts" (text, key names separated by "; ") on an action:
//    shortcuts that act beside the one in its "shortcut" property.
//  - "buttonSize" (size) on a tool bar: the fixed size of each of its buttons.
void ApplyDescriptionExtras(QObject *form);

} // namespace kelvra
