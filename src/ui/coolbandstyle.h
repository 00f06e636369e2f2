// CoolBandStyle: the tool bar's metrics as the cool bar band lays it out.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace kelvra {

// The tool bar sits in its band without frame, margins or spacing of its
// own: its buttons lie side by side from the band's grip on, and each
// separator is 8 wide. Everything else is the application's style.
class CoolBandStyle final : public QProxyStyle {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoolBandStyle)

public:
    static constexpr int SeparatorWidth = 8;

    CoolBandStyle();
    ~CoolBandStyle() override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace kelvra
