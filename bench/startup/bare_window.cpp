// The floor for start-up: a bare Qt Widgets window with a line edit and a
// table view, built with the same flags as the program, quitting at first paint.
// SPDX-License-Identifier: MIT
#include "barewindow.h"
#include "firstpaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    FillBareWindow(window);
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}
