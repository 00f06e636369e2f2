// Tfrm_Logo, the fading splash window.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QCloseEvent;
class QGraphicsOpacityEffect;
class QShowEvent;
class QTimer;

namespace Ui {
class Tfrm_Logo;
}

namespace kelvra {

// Where a window of `window` size goes when it is centred on a virtual screen
// of `screen` size: half the spare room from the origin of the primary
// screen, but never left of it or above it. A screen smaller than the window
// puts the window at 0 on that axis, and the rest of it lies off the screen.
[[nodiscard]] QPoint DesktopCenterTopLeft(QSize screen, QSize window);

// The splash: a borderless 600 x 400 picture kept above other windows and
// centred on the desktop. It stays fully opaque for a second (Timer1), then
// fades out in steps of 10 of its 8-bit alpha value every 21 ms (Timer2) and
// closes and frees itself at 33 or less: 23 steps, from 255 down to 25.
// Pixels of the key colour (KeyColour) are see-through throughout. On
// Wayland, which lets no window place itself, it is a popup over its owner's
// window, and its picture fades rather than the window.
//
// Create it with the window that owns it, which frees it if it still exists
// when the owner goes; it never keeps the program running.
class Tfrm_Logo : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tfrm_Logo)

public:
    explicit Tfrm_Logo(QWidget* owner);
    ~Tfrm_Logo() override;

    // 255 fully opaque, 0 fully transparent; the window's opacity follows
    // it, or on Wayland the opacity its picture is painted with.
    [[nodiscard]] quint8 AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(quint8 value);

    // Hands the requests made so far to the window system now.
    static void FlushToWindowSystem();

public slots:
    void FormShow();    // starts the wait
    void Timer1Timer(); // the wait is over: the fade starts
    void Timer2Timer(); // one fade step; the last one closes the splash
    void FormClose();   // a closed splash is freed, not merely hidden

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_Logo> ui;
    QTimer* Timer2 = nullptr;
    QTimer* Timer1 = nullptr;
    // The picture's opacity where the window has none of its own (Wayland).
    QGraphicsOpacityEffect* FPaintedFade = nullptr;
    quint8 FAlphaBlendValue = 255;
};

// The splash of this run, set by the window that shows it. It turns null
// once the splash has freed itself.
extern QPointer<Tfrm_Logo> frm_Logo;

} // namespace kelvra
