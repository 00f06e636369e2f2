// The tool bar's metrics inside the cool bar band.
// SPDX-License-Identifier: MIT
#include "coolbandstyle.h"

namespace kelvra {

CoolBandStyle::CoolBandStyle() = default;

CoolBandStyle::~CoolBandStyle() = default;

int CoolBandStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemMargin:
    case PM_ToolBarItemSpacing: return 0;
    case PM_ToolBarSeparatorExtent: return SeparatorWidth;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace kelvra
