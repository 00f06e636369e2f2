#pragma once

// Test stand-in for the score grid, used only while the controls library is
// not part of the build.
#include <QTableView>

namespace kelvra {

class TThemeDBGrid : public QTableView
{
public:
    using QTableView::QTableView;
};

} // namespace kelvra
