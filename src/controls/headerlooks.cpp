// Finding whether a style shows hot and pressed header sections, and drawing them where it does not.
// SPDX-License-Identifier: MIT
#include "headerlooks.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <map>

namespace kelvra {

namespace {

QImage RenderSection(const QStyle& style, QStyle::State state)
{
    // Wide and tall enough for any style's frame and gradient to show.
    QImage image(48, 20, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = style.standardPalette();
    image.fill(palette.color(QPalette::Window));
    QStyleOptionHeader option;
    option.rect = image.rect();
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal | state;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    QPainter painter(&image);
    style.drawControl(QStyle::CE_Header, &option, &painter, nullptr);
    return image;
}

HeaderStateLooks Probe(const QStyle& style)
{
    const QImage normal = RenderSection(style, QStyle::State_Raised);
    const QImage hot = RenderSection(style, QStyle::State_Raised | QStyle::State_MouseOver);
    const QImage pressed = RenderSection(style, QStyle::State_Sunken);
    return {hot != normal, pressed != normal && pressed != hot};
}

} // namespace

HeaderStateLooks StyleHeaderStateLooks(const QStyle& style)
{
    // User-interface thread only, like all painting.
    static std::map<const QStyle*, HeaderStateLooks> known;
    if (const auto found = known.find(&style); found != known.end())
        return found->second;
    const HeaderStateLooks looks = Probe(style);
    known.emplace(&style, looks);
    QObject::connect(&style, &QObject::destroyed, [key = &style] { known.erase(key); });
    return looks;
}

void DrawOwnHotLook(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    QColor tint = palette.color(QPalette::Active, QPalette::Highlight);
    tint.setAlpha(64);
    painter.fillRect(rect, tint);
}

void DrawOwnPressedLook(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    QColor shade = palette.color(QPalette::Active, QPalette::Shadow);
    shade.setAlpha(56);
    painter.fillRect(rect, shade);
}

} // namespace kelvra
