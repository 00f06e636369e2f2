// The Windows families of the window descriptions and their free stand-ins.
// SPDX-License-Identifier: MIT
#include "fontsubstitutes.h"

#include <QCoreApplication>
#include <QFont>

#if KELVRA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <array>
#endif

namespace kelvra {
#if KELVRA_HAVE_FONTCONFIG
namespace {

// How Qt is led to a stand-in. Qt's font database does not know a described
// family, so a font asking for it costs one fallback search in fontconfig
// either way. As a fontconfig alias, that search answers with the stand-in
// first, and nothing more is looked up. The search names each face by its
// first family name only, though: Lato's semibold face is "Lato" first and
// "Lato Semibold" second, and Qt lists the second as a family of its own, so
// an alias would draw that one at regular weight. Such a stand-in is a Qt
// substitute instead, which also has Qt search the stand-in's own fallbacks
// as soon as it loads it.
enum class Route { FontconfigAlias, QtSubstitute };

struct StandIn {
    const char* Described;
    const char* Family;
    Route Through;
};

// Arial has a metric-compatible free twin. For Segoe UI, the candidates that
// Debian packages were measured on the window's own captions at 13 pixels
// against Segoe UI's advance widths (bench/fonts/fontmeasure): Lato came
// closest (1.2 % off), ahead of Liberation Sans (1.5), Roboto (2.1),
// Cantarell (2.7), Open Sans (6.8), Inter (7.4), Noto Sans (7.8) and DejaVu
// Sans (14.7). Lato also has the semibold face of the grids.
constexpr std::array<StandIn, 3> StandIns{{
    {"Arial", "Liberation Sans", Route::FontconfigAlias},
    {"Segoe UI", "Lato", Route::FontconfigAlias},
    {"Segoe UI Semibold", "Lato Semibold", Route::QtSubstitute},
}};

} // namespace
#endif

namespace {

bool standInsInPlace = false;

} // namespace

bool InstallFontSubstitutes()
{
    // Qt reads the font configuration as the application object comes up;
    // rules added later reach some fonts and miss others.
    if (QCoreApplication::instance() != nullptr)
        return false;
#if KELVRA_HAVE_FONTCONFIG
    std::string aliases = "<?xml version=\"1.0\"?><fontconfig>";
    for (const StandIn& standIn : StandIns) {
        if (standIn.Through == Route::FontconfigAlias) {
            aliases += std::string("<alias binding=\"same\"><family>") + standIn.Described +
                       "</family><prefer><family>" + standIn.Family + "</family></prefer></alias>";
        }
    }
    aliases += "</fontconfig>";
    if (!AddFontconfigRules(aliases))
        return false;
    for (const StandIn& standIn : StandIns) {
        if (standIn.Through == Route::QtSubstitute) {
            QFont::insertSubstitution(QString::fromLatin1(standIn.Described),
                                      QString::fromLatin1(standIn.Family));
        }
    }
#endif
    standInsInPlace = true;
    return true;
}

bool FontSubstitutesInPlace() { return standInsInPlace; }

bool AddFontconfigRules(const std::string& rules)
{
#if KELVRA_HAVE_FONTCONFIG
    // The rules join the configuration that fontconfig has loaded; Qt's font
    // database finds it loaded and takes it as it is. Without rescans,
    // fontconfig never reloads its configuration files while the program
    // runs, which would drop the rules.
    FcConfig* config = FcConfigGetCurrent();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) !=
        FcTrue)
        return false;
    FcConfigSetRescanInterval(config, 0);
    return true;
#else
    static_cast<void>(rules);
    return false;
#endif
}

QString SubstituteFamily(const QString& family)
{
#if KELVRA_HAVE_FONTCONFIG
    for (const StandIn& standIn : StandIns) {
        if (family.compare(QLatin1String(standIn.Described), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standIn.Family);
    }
#endif
    return QFont::substitute(family);
}

} // namespace kelvra
