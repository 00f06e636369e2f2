// Whether visual styles are in force for a widget.
// SPDX-License-Identifier: MIT
#include "themeservices.h"

#include <QProxyStyle>
#include <QWidget>

namespace kelvra {

bool ThemesEnabled(const QWidget& widget)
{
    const QStyle* style = widget.style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style != nullptr && style->name().compare(u"windows", Qt::CaseInsensitive) != 0;
}

} // namespace kelvra
