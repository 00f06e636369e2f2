// TEditEx: a line edit whose text alignment is a property of its own.
// SPDX-License-Identifier: MIT
#pragma once

#include "alignment.h"

#include <QLineEdit>

#include <array>

namespace kelvra {

// Qt's horizontal alignment for each TAlignment, in the order of the enumeration
// (so right comes before centre).
inline constexpr std::array<Qt::AlignmentFlag, 3> AlignStyles{Qt::AlignLeft, Qt::AlignRight,
                                                              Qt::AlignHCenter};

// The TAlignment a line edit shows for a Qt alignment: right or centre only when
// that is the one horizontal flag, as QLineEdit places its text; left otherwise.
[[nodiscard]] TAlignment AlignmentFromQt(Qt::Alignment alignment);

// A single-line entry box whose text alignment is a property of its own. Qt line
// edits realign in place, so a change shows at once and keeps the text, the
// selection and the focus; nothing is re-created.
//
// The box's shown alignment is the one store of the property: Alignment() reads
// it back, so Qt's own `alignment` property, a call through a QLineEdit pointer and
// ChangeAlignment can never leave the property and the text's place apart.
class TEditEx : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(kelvra::TAlignment Alignment READ Alignment WRITE ChangeAlignment)

public:
    explicit TEditEx(QWidget* parent = nullptr);

    [[nodiscard]] TAlignment Alignment() const { return AlignmentFromQt(alignment()); }
    // Does nothing for the alignment already shown or for a value outside the
    // enumeration; otherwise changes only the horizontal placement.
    void ChangeAlignment(TAlignment Value);

    // uic writes a property named "Alignment" as setAlignment(value); Qt's own stays.
    using QLineEdit::setAlignment;
    void setAlignment(TAlignment Value) { ChangeAlignment(Value); }
};

} // namespace kelvra
