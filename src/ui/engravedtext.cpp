// Disabled label text drawn engraved.
// SPDX-License-Identifier: MIT
#include "engravedtext.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace kelvra {

// A fresh instance of the application's style underneath: a proxy cannot
// share the application's own instance, which it would take over and delete.
EngravedTextStyle::EngravedTextStyle() : QProxyStyle(QApplication::style()->name()) {}

EngravedTextStyle::~EngravedTextStyle() = default;

void EngravedTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                                     bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    if (enabled || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    // The desktop's 3D colours, not their disabled variants: the disabled
    // group of some palettes turns the shadow into the faint grey of flat
    // disabled text.
    const QPen pen = painter->pen();
    painter->setPen(pal.color(QPalette::Active, QPalette::Light));
    painter->drawText(rect.translated(1, 1), flags, text);
    painter->setPen(pal.color(QPalette::Active, QPalette::Dark));
    painter->drawText(rect, flags, text);
    painter->setPen(pen);
}

void EngraveDisabledLabels(QWidget* window)
{
    auto* style = new EngravedTextStyle();
    style->setParent(window);
    for (QLabel* label : window->findChildren<QLabel*>())
        label->setStyle(style);
}

} // namespace kelvra
