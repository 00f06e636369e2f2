// The Windows families of the window descriptions and their free stand-ins.
#include "fontsubstitutes.h"

#include <QFont>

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
    for (const auto& [family, substitute] : Substitutes)
        QFont::insertSubstitution(QString::fromLatin1(family), QString::fromLatin1(substitute));
#endif
}

QString SubstituteFamily(const QString& family) { return QFont::substitute(family); }

} // namespace kelvra
