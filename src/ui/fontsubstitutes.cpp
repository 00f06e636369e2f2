// The Windows families of the window descriptions and their free stand-ins.
#include "fontsubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#ifndef Q_OS_WIN
#include <qpa/qplatformfontdatabase.h>
#endif

#include <array>
#include <utility>

namespace kelvra {
namespace {

// Arial has a metric-compatible free twin. For Segoe UI, the candidates that
// Debian packages were measured on the window's own captions at 13 pixels
// against Segoe UI's advance widths (bench/fonts/fontmeasure): Lato came
// closest (1.2 % off), ahead of Liberation Sans (1.5), Roboto (2.1),
// Cantarell (2.7), Open Sans (6.8), Inter (7.4), Noto Sans (7.8) and DejaVu
// Sans (14.7). Lato also has the semibold face of the grids.
constexpr std::array<std::pair<const char*, const char*>, 3> Substitutes{{
    {"Arial", "Liberation Sans"},
    {"Segoe UI", "Lato"},
    {"Segoe UI Semibold", "Lato Semibold"},
}};

} // namespace

void InstallFontSubstitutes()
{
#ifndef Q_OS_WIN
    // A described family is made another name of its stand-in, so that it
    // matches at once. As a substitute instead, it would first match nothing,
    // which costs a fontconfig search for its fallbacks (a sort of every
    // installed font), and the substitute list would have Qt look up the
    // fallbacks of each stand-in as soon as its font is loaded, not when a
    // glyph is missing. The aliases go on the font database's families, so
    // the database is read here (the first font would read it anyway); the
    // stand-ins are found by a call that takes their names as given, where
    // QFontDatabase::hasFamily would cost a fontconfig alias lookup each.
    for (const auto& [family, substitute] : Substitutes) {
        const QString described = QString::fromLatin1(family);
        const QString standIn = QString::fromLatin1(substitute);
        if (QFontDatabase::isSmoothlyScalable(standIn))
            QPlatformFontDatabase::registerAliasToFontFamily(standIn, described);
        else
            QFont::insertSubstitution(described, standIn);
    }
#endif
}

QString SubstituteFamily(const QString& family)
{
#ifndef Q_OS_WIN
    for (const auto& [described, substitute] : Substitutes) {
        if (family.compare(QLatin1String(described), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(substitute);
    }
#endif
    return QFont::substitute(family);
}

} // namespace kelvra
