// The program's start sequence.
// SPDX-License-Identifier: MIT
#include "programstart.h"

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
// the desktop's language, from the translations installed with Qt. Without
// one for that language they stay English.
void InstallQtTranslation(Application& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        Application::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

std::unique_ptr<Application> StartApplication(const char* programName)
{
    InitializeStartupFolders(facts::InstalledConfigFolder);

    if (const auto reason = NoDisplayReason(CurrentDisplayEnvironment())) {
        std::fprintf(stderr, "kelvra: %s\n", reason->c_str());
        return nullptr;
    }

    // Qt keeps references to the argument count and list for the life of
    // the application object: they live as long as the process.
    static std::string name;
    static char* arguments[2] = {};
    static int count = 1;
    name = programName != nullptr ? programName : "kelvra";
    arguments[0] = name.data();
    count = 1;

    InstallFontSubstitutes();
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
    const std::unique_ptr<Application> app = StartApplication(programName);
    if (!app)
        return 1;
    return RunMainWindow([] { return MakeMainWindow(); }, [] { frm_Main = nullptr; });
}

} // namespace kelvra
