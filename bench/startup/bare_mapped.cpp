// The floor for a mapped window: a bare Qt Widgets window with a line edit and
// a table view, given the work area before it is shown, running until ended.
// SPDX-License-Identifier: MIT
#include "barewindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    FillBareWindow(window);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    return QApplication::exec();
}
