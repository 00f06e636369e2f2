#pragma once

// Test stand-in for the aligned entry box, used only while the controls
// library is not part of the build.
#include <QLineEdit>

namespace kelvra {

class TEditEx : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
};

} // namespace kelvra
