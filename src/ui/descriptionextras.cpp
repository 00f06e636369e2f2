// Applying what the window descriptions store as dynamic properties.
// SPDX-License-Identifier: MIT
#include "descriptionextras.h"

#include "edgelayout.h"

#include <QAction>
#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QHash>
#include <QKeySequence>
#include <QToolBar>
#include <QWidget>

namespace kelvra {
namespace {

constexpr char FontPixelSize[] = "fontPixelSize";

void ApplyFontPixelSize(QWidget* widget)
{
    bool ok = false;
    const int pixels = widget->property(FontPixelSize).toInt(&ok);
    if (ok && pixels > 0) {
        QFont font = widget->font();
        font.setPixelSize(pixels);
        widget->setFont(font);
    }
}

void ApplySecondaryShortcuts(QAction* action)
{
    const QString names = action->property("secondaryShortcuts").toString();
    if (names.isEmpty()) {
        return;
    }
    QList<QKeySequence> shortcuts = action->shortcuts();
    shortcuts += QKeySequence::listFromString(names, QKeySequence::PortableText);
    action->setShortcuts(shortcuts);
}

void ApplyButtonSize(QToolBar* toolBar)
{
    const QSize size = toolBar->property("buttonSize").toSize();
    if (!size.isValid()) {
        return;
    }
    for (QAction* action : toolBar->actions()) {
        if (QWidget* button = toolBar->widgetForAction(action); button && !action->isSeparator()) {
            button->setFixedSize(size);
        }
    }
}

// The widgets that name a side of their parent, held there by one EdgeLayout
// for each parent, in the order of the description.
void ApplyAlignment(const QList<QWidget*>& widgets)
{
    QHash<QWidget*, EdgeLayout*> layouts;
    for (QWidget* widget : widgets) {
        const QString align = widget->property("align").toString();
        if (align != QLatin1String("alLeft") && align != QLatin1String("alRight"))
            continue;
        QWidget* parent = widget->parentWidget();
        if (parent == nullptr)
            continue;
        EdgeLayout*& layout = layouts[parent];
        if (layout == nullptr)
            layout = new EdgeLayout(parent);
        layout->addWidget(widget, align == QLatin1String("alLeft") ? EdgeLayout::Edge::Left
                                                                   : EdgeLayout::Edge::Right);
    }
}

} // namespace

void ApplyDescriptionExtras(QObject* form)
{
    // Children before their parents (findChildren() lists parents first):
    // a child with a size of its own then keeps it when its parent's size
    // spreads to its children, so no widget takes a font it will not keep,
    // and no font is looked up at a size that nothing shows. A child without
    // a size of its own still inherits its parent's final font.
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
        ApplyFontPixelSize(*it);
    }
    if (auto* widget = qobject_cast<QWidget*>(form)) {
        ApplyFontPixelSize(widget);
    }
    ApplyAlignment(widgets);
    for (QAction* action : form->findChildren<QAction*>()) {
        ApplySecondaryShortcuts(action);
    }
    for (QToolBar* toolBar : form->findChildren<QToolBar*>()) {
        ApplyButtonSize(toolBar);
    }
}

FontPixelSizesAsSet::FontPixelSizesAsSet() { QCoreApplication::instance()->installEventFilter(this); }

FontPixelSizesAsSet::~FontPixelSizesAsSet() { QCoreApplication::instance()->removeEventFilter(this); }

bool FontPixelSizesAsSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType() &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == FontPixelSize) {
        ApplyFontPixelSize(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvra
