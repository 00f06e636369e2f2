// Window description extras: pixel font sizes, second shortcuts, tool button sizes.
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
//  - "buttonSize" (size) on a tool bar: the size of each of its buttons; a
//    button grows beyond it only when its caption needs more room, as with a
//    fall-back font wider than the designed one.
void ApplyDescriptionExtras(QObject* form);

} // namespace kelvra
