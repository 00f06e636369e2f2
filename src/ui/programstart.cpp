// The program's start sequence.
#include "programstart.h"

#include "displaycheck.h"
#include "fontsubstitutes.h"
#include "mainform.h"
#include "startup/seged.h"

#include <cstdio>
#include <string>

namespace kelvra {

std::unique_ptr<Application> StartApplication(const char* programName)
{
    InitializeStartupFolders();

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
