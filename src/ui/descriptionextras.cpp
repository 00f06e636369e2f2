// Applying what the window descriptions store as dynamic properties.
#include "descriptionextras.h"

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <QWidget>

namespace kelvra {
namespace {

void ApplyFontPixelSize(QWidget* widget)
{
    bool ok = false;
    const int pixels = widget->property("fontPixelSize").toInt(&ok);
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
            button->setMinimumSize(size);
        }
    }
}

} // namespace

void ApplyDescriptionExtras(QObject* form)
{
    // Parents before children (findChildren() lists depth first), so that a
    // child without a size of its own inherits its parent's final font.
    if (auto* widget = qobject_cast<QWidget*>(form)) {
        ApplyFontPixelSize(widget);
    }
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        ApplyFontPixelSize(widget);
    }
    for (QAction* action : form->findChildren<QAction*>()) {
        ApplySecondaryShortcuts(action);
    }
    for (QToolBar* toolBar : form->findChildren<QToolBar*>()) {
        ApplyButtonSize(toolBar);
    }
}

} // namespace kelvra
