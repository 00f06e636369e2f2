// The program as it starts for a user, ending right after the scoring
// window's first paint, so that start-up can be timed from outside.
// SPDX-License-Identifier: MIT
#include "firstpaint.h"
#include "mainform.h"
#include "programstart.h"

int main(int /*argc*/, char* argv[])
{
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    const auto window = kelvra::MakeMainWindow();
    QuitAfterFirstPaint quitter;
    window->installEventFilter(&quitter);
    window->show();
    return QApplication::exec();
}
