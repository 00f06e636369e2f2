// What the match needs of its window: the board's texts, colours and visibilities.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kelvra {

// The entry box colours the match sets: the window background, and red for a
// refused or busted visit.
enum class Color { clWindow, clRed };

// What the match logic needs of the scoring window. The window implements it;
// texts are 8-bit (UTF-8) as typed.
class MatchView {
public:
    virtual ~MatchView() = default;

    // The visit entry box EditEx1.
    [[nodiscard]] virtual std::string EditEx1Text() const = 0;
    virtual void SetEditEx1Text(std::string_view text) = 0;
    virtual void SetEditEx1Color(Color color) = 0;
    virtual void SelectAllEditEx1() = 0;

    // The large score still needed of player 1 (Label1) and player 2 (Label2).
    virtual void SetLabel1Caption(std::string_view caption) = 0;
    virtual void SetLabel2Caption(std::string_view caption) = 0;

    // The dart pictures that show who is on turn: Image1 for player 1,
    // Image2 for player 2.
    virtual void SetImage1Visible(bool visible) = 0;
    virtual void SetImage2Visible(bool visible) = 0;

    // The settings panel Panel4: the exact-checkout check box CheckBox1 and
    // the start-score box Edit1.
    [[nodiscard]] virtual bool CheckBox1Checked() const = 0;
    virtual void SetCheckBox1Checked(bool checked) = 0;
    [[nodiscard]] virtual std::string Edit1Text() const = 0;
    virtual void SetEdit1Text(std::string_view text) = 0;
    [[nodiscard]] virtual bool Panel4Visible() const = 0;
    virtual void SetPanel4Visible(bool visible) = 0;
};

} // namespace kelvra
