// Ends the program right after a window's first paint, so that a whole
// process run from start to first paint can be timed from outside.
// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class QuitAfterFirstPaint final : public QObject {
public:
    explicit QuitAfterFirstPaint(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !quitting) {
            quitting = true;
            // Quit after this paint has finished, not in the middle of it.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting = false;
};
