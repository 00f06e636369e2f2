// EngravedTextStyle: disabled label text drawn engraved, on every style.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

class QWidget;

namespace kelvra {

// The desktop the windows were designed on draws the text of a disabled
// label engraved: once in the 3D highlight colour (the palette's Light) one
// pixel right of and below its place, then in the 3D shadow colour (Dark) in
// place. Qt's styles draw it flat in the disabled text colour instead. This
// style draws disabled item text that way and leaves everything else, the
// text's place, alignment, wrapping and font among it, to the application's
// style; when the application's style is replaced, it moves on to the new
// one with the rest of the window.
class EngravedTextStyle final : public QProxyStyle {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngravedTextStyle)

public:
    EngravedTextStyle();
    ~EngravedTextStyle() override;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    // Stands on a fresh instance of the application's present style, and
    // watches for that style to be replaced.
    void FollowApplicationStyle();
    void ApplicationStyleGone(QObject* style);
};

// Gives every label of `window` the engraved look for its disabled state;
// the window owns the style.
void EngraveDisabledLabels(QWidget* window);

} // namespace kelvra
