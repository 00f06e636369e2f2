// Disabled label text drawn engraved.
// SPDX-License-Identifier: MIT
#include "engravedtext.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>

namespace kelvra {

EngravedTextStyle::EngravedTextStyle() { FollowApplicationStyle(); }

EngravedTextStyle::~EngravedTextStyle() = default;

// A fresh instance of the application's style underneath: a proxy cannot
// share the application's own instance, which it would take over and delete.
void EngravedTextStyle::FollowApplicationStyle()
{
    QStyle* application = QApplication::style();
    // QApplication::setStyle deletes the style it replaces once the new one
    // is in place, and only then; the watch ends with either style object.
    connect(application, &QObject::destroyed, this, &EngravedTextStyle::ApplicationStyleGone);
    // A style the factory cannot make by name (an application's own class)
    // leaves the present base in place.
    QStyle* base = QStyleFactory::create(application->name());
    if (base == nullptr)
        return;
    QList<QWidget*> users;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->style() == this && widget->testAttribute(Qt::WA_WState_Polished))
            users << widget;
    for (QWidget* widget : users)
        unpolish(widget);
    // The old base is deleted later, after whatever may still be drawing with it.
    setBaseStyle(base);
    for (QWidget* widget : users) {
        polish(widget);
        // Widgets given a style of their own hear nothing of the
        // application's: their sizes and looks are worked out anew here.
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
        widget->update();
    }
}

void EngravedTextStyle::ApplicationStyleGone(QObject* style)
{
    // The application deleting its last style as it ends: nothing follows.
    if (QCoreApplication::closingDown() || QApplication::style() == style)
        return;
    FollowApplicationStyle();
}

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
