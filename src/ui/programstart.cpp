// The program's start sequence.
// SPDX-License-Identifier: MIT
#include "programstart.h"

#include "closingsignals.h"
#include "displaycheck.h"
#include "fontsubstitutes.h"
#include "mainform.h"
#include "programfacts.h"
#include "startup/seged.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <string>

namespace kelvra {
namespace {

// Qt's own texts (the entry boxes' context menus, its standard dialogs) in
// Hungarian, the program's language, whatever the desktop's. Qt takes the
// layout direction from the loaded translation and, in places, from the
// system locale: the window is laid out left to right in every locale, so
// that player 1's side stays on the left and each dart points at the player
// on turn.
void InstallQtTranslation(Application& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        Application::installTranslator(translator);
    } else {
        delete translator;
    }
    Application::setLayoutDirection(Qt::LeftToRight);
}

} // namespace

std::unique_ptr<Application> StartApplication(const char* programName)
{
    InitializeStartupFolders(facts::InstalledConfigFolder);

    // On a Wayland session whose X server answers, the window goes to X11;
    // that server has answered already, so only Qt's own choice is checked.
    static std::string platform;
    const DisplayEnvironment environment = CurrentDisplayEnvironment();
    const std::optional<std::string> preferred = PreferredPlatform(environment);
    if (preferred) {
        platform = *preferred;
    } else if (const auto reason = NoDisplayReason(environment)) {
        std::fprintf(stderr, "kelvra: %s\n", reason->c_str());
        return nullptr;
    }

    // Qt keeps references to the argument count and list for the life of
    // the application object: they live as long as the process.
    static std::string name;
    static std::string platformOption = "-platform";
    static char* arguments[4] = {};
    static int count = 1;
    name = programName != nullptr ? programName : "kelvra";
    arguments[0] = name.data();
    count = 1;
    // The one option the program gives Qt: its choice of platform.
    if (preferred) {
        arguments[count++] = platformOption.data();
        arguments[count++] = platform.data();
    }

    // Without its stand-ins the window still works, in fontconfig's own
    // choice of fonts.
    if (!InstallFontSubstitutes())
        std::fprintf(stderr, "kelvra: the stand-ins of the window's fonts could not be set up\n");
    auto app = std::make_unique<Application>(count, arguments);
    Application::setApplicationName(QStringLiteral("Kelvra"));
    Application::setApplicationDisplayName(QStringLiteral("Kelvra"));
    // Docks and window lists match the window to the installed desktop entry.
    Application::setDesktopFileName(QLatin1String(facts::DesktopId));
    InstallQtTranslation(*app);
    return app;
}

std::unique_ptr<Tfrm_Main> MakeMainWindow() { return std::make_unique<Tfrm_Main>(); }

int RunProgram(const char* programName)
{
    // First of all: a logout while the program starts still closes its window.
    CatchClosingSignals();
    const std::unique_ptr<Application> app = StartApplication(programName);
    if (!app)
        return 1;
    return RunMainWindow([] { return MakeMainWindow(); }, [] { frm_Main = nullptr; });
}

} // namespace kelvra
