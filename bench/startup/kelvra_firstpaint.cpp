// The program as it starts for a user, ending right after the scoring
// window's first paint, so that start-up can be timed from outside.
#include "firstpaint.h"
#include "mainform.h"
#include "startup/seged.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kelvra::InitializeStartupFolders();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvra"));
    kelvra::Tfrm_Main window;
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return QApplication::exec();
}
