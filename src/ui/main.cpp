// The program: fixes the folders, makes the scoring window and runs until it closes.
#include "application.h"
#include "displaycheck.h"
#include "fontsubstitutes.h"
#include "mainform.h"
#include "startup/seged.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // The settings folder must be known before the window loads the settings.
    kelvra::InitializeStartupFolders();

    // Without a display Qt's X11 platform would abort the process.
    if (const auto reason = kelvra::NoDisplayReason(kelvra::CurrentDisplayEnvironment())) {
        std::fprintf(stderr, "kelvra: %s\n", reason->c_str());
        return 1;
    }

    kelvra::TApplication app(argc, argv);
    kelvra::TApplication::setApplicationName(QStringLiteral("Kelvra"));
    kelvra::TApplication::setApplicationDisplayName(QStringLiteral("Kelvra"));
    kelvra::InstallFontSubstitutes();

    return kelvra::RunMainWindow([] { return std::make_unique<kelvra::Tfrm_Main>(); },
                                 [] { kelvra::frm_Main = nullptr; });
}
