// The splash window: shown on top for a second, then faded out and freed.
// SPDX-License-Identifier: MIT
#include "logo.h"

#include "keycolour.h"
#include "ui_logo.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

#if KELVRA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace kelvra {

QPointer<Tfrm_Logo> frm_Logo;

namespace {

constexpr int WaitMs = 1000;
constexpr int FadeStepMs = 21;
constexpr quint8 FadeStep = 10;
constexpr quint8 LastVisibleAlpha = 33;

// Wayland has no window opacity, and its compositors give the keyboard to
// every new top-level window.
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// There the splash is a tool tip, which Qt makes a popup of the owner's
// window that never takes the keyboard; elsewhere it is a splash screen.
Qt::WindowFlags SplashFlags()
{
    return (OnWayland() ? Qt::ToolTip : Qt::SplashScreen) | Qt::FramelessWindowHint |
           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
}

} // namespace

QPoint DesktopCenterTopLeft(QSize screen, QSize window)
{
    return {std::max(0, (screen.width() - window.width()) / 2),
            std::max(0, (screen.height() - window.height()) / 2)};
}

Tfrm_Logo::Tfrm_Logo(QWidget* owner) : QWidget(owner, SplashFlags()), ui(std::make_unique<Ui::Tfrm_Logo>())
{
    ui->setupUi(this);
    setFixedSize(600, 400);

    // The splash must never keep the program alive, and it takes no input:
    // it is never activated, shown or clicked, so the keyboard stays with
    // the scoring window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setFocusPolicy(Qt::NoFocus);

    // Key-coloured pixels are transparent in the picture, and cut out of the
    // window's shape as well for window systems without per-pixel alpha.
    setAttribute(Qt::WA_TranslucentBackground, true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgb(KeyColour));
    setPalette(grey);
    // The format is named, so no reader has to guess it; the decoded picture
    // is keyed and handed to the pixmap without a copy.
    const QPixmap picture = QPixmap::fromImage(
        WithKeyColourSeeThrough(QImage(QStringLiteral(":/kelvra/images/splash.jpg"), "JPG")));
    ui->Image1->setPixmap(picture);
    if (!picture.isNull()) {
        setMask(picture.mask());
    }
    // Without window opacity the picture fades as it is painted.
    if (OnWayland()) {
        FPaintedFade = new QGraphicsOpacityEffect(ui->Image1);
        FPaintedFade->setOpacity(1.0);
        ui->Image1->setGraphicsEffect(FPaintedFade);
    }

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(FadeStepMs);
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(WaitMs);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_Logo::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tfrm_Logo::Timer2Timer);
}

Tfrm_Logo::~Tfrm_Logo() = default;

void Tfrm_Logo::SetAlphaBlendValue(quint8 value)
{
    FAlphaBlendValue = value;
    if (FPaintedFade != nullptr)
        FPaintedFade->setOpacity(value / 255.0);
    else
        setWindowOpacity(value / 255.0);
    FlushToWindowSystem();
}

void Tfrm_Logo::FlushToWindowSystem()
{
    // Qt's X11 platform sends requests when its event loop next reads from
    // the server, that is at the next input; without input a whole fade
    // would reach the screen in one burst with the unmap.
#if KELVRA_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection())
            xcb_flush(connection);
    }
#endif
}

void Tfrm_Logo::FormShow() { Timer1->start(); }

void Tfrm_Logo::Timer1Timer()
{
    Timer2->start();
    Timer1->stop();
}

void Tfrm_Logo::Timer2Timer()
{
    // The step acts on the splash whose timer ticked, which is the one that
    // frm_Logo holds; going through `this` needs no global to be set.
    const auto alpha = static_cast<quint8>(AlphaBlendValue() - FadeStep);
    SetAlphaBlendValue(alpha);
    if (alpha <= LastVisibleAlpha) {
        Timer2->stop();
        close();
    }
}

void Tfrm_Logo::FormClose() { setAttribute(Qt::WA_DeleteOnClose, true); }

void Tfrm_Logo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return; // the window system showing it again, not a show by the program
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(DesktopCenterTopLeft(screen->virtualSize(), size()));
    }
    FormShow();
}

void Tfrm_Logo::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

} // namespace kelvra
