// TEditEx: a line edit whose text alignment is a property of its own.
#pragma once

#include "alignment.h"

#include <QLineEdit>

#include <array>

namespace kelvra {

// Qt's horizontal alignment for each TAlignment, in the order of the enumeration
// (so right comes before centre).
inline constexpr std::array<Qt::AlignmentFlag, 3> AlignStyles{Qt::AlignLeft, Qt::AlignRight,
                                                              Qt::AlignHCenter};

// A single-line entry box whose text alignment is a property of its own. Qt line
// edits realign in place, so a change shows at once and keeps the text, the
// selection and the focus; nothing is re-created.
class TEditEx : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(kelvra::TAlignment Alignment READ Alignment WRITE ChangeAlignment)

public:
    explicit TEditEx(QWidget* parent = nullptr);

    [[nodiscard]] TAlignment Alignment() const { return FTextAlignment; }
    // Does nothing for the value already set or for a value outside the enumeration.
    void ChangeAlignment(TAlignment Value);

    // uic writes a property named "Alignment" as setAlignment(value); keep Qt's own too.
    using QLineEdit::setAlignment;
    void setAlignment(TAlignment Value) { ChangeAlignment(Value); }

private:
    TAlignment FTextAlignment = TAlignment::taLeftJustify;
};

} // namespace kelvra
