// The match: the score sheet, the players' state and the handlers that change them.
// SPDX-License-Identifier: MIT
#pragma once

#include "match/scoretable.h"

#include <cstdint>
#include <string>

namespace kelvra {

class MatchView;

// One count-down leg after another for two players: the score sheet `Tbl`,
// who opened the leg and who is on turn, both scores still needed, and the
// window's handlers that change them. The board is reached only through the
// view, so the whole match runs without a window.
//
// The sheet has one row per round: the opener's visit appends a row, the
// other player's visit completes it. Player 1 always writes e1/h1/a1 and
// player 2 e2/h2/a2. After every handler the sheet's current row is its last.
class Match {
public:
    // A visit above this is refused.
    static constexpr std::int32_t MaxVisit = 180;

    // `view` must outlive the match. The settings file Kelvra.ini is read
    // from and written to `settingsFolder` (the program passes DataFolder()).
    Match(MatchView& view, std::string settingsFolder);
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // The window's creation step: player 1 opens and is on turn, the settings
    // are loaded, both players need the start score, the sheet opens empty
    // and the board shows it.
    void FormCreate();
    // Reads StartScore and ExactCheckout from the settings file (501 and on
    // when missing) and shows them in the settings panel.
    void LoadSettings();
    // Writes the panel's option and start score to the settings file; a
    // failure leaves the file as it was and is not reported.
    void SaveSettings();
    // The window is closing: the settings are saved.
    void FormClose();
    // Shows or hides the settings panel.
    void aBeallitExecute();
    // Records the visit typed into the entry box for the player on turn.
    void EnterVisit();
    // A new leg: empty sheet, both at the start score, the other player opens.
    void aUjExecute();
    // Shows who is on turn, empties the entry box, writes both scores still
    // needed; leaves the box's colour and the sheet alone.
    void RefreshBoard();
    // Takes back the last recorded visit of the leg; nothing on an empty sheet.
    void aTorolExecute();

    [[nodiscard]] const ScoreTable& Table() const { return Tbl; }
    // For the grid models; an observer must be removed before it dies.
    void AddTableObserver(ScoreTableObserver* observer) { Tbl.AddObserver(observer); }
    void RemoveTableObserver(ScoreTableObserver* observer) { Tbl.RemoveObserver(observer); }

    [[nodiscard]] bool Player1Opens() const { return FPlayer1Opens; }
    [[nodiscard]] bool Player1Turn() const { return FPlayer1Turn; }
    [[nodiscard]] std::int32_t Remaining1() const { return FRemaining1; }
    [[nodiscard]] std::int32_t Remaining2() const { return FRemaining2; }
    [[nodiscard]] std::int32_t GetStartScore() const { return StartScore; }
    [[nodiscard]] bool GetExactCheckout() const { return ExactCheckout; }

private:
    friend struct MatchTestAccess;

    // Whether recording `visit` for the player on turn keeps his score still
    // needed and his points in the leg within 32 bits.
    [[nodiscard]] bool VisitStaysInRange(std::int32_t visit) const;
    void RefuseVisit();

    [[nodiscard]] std::string SettingsFilePath() const;

    MatchView& FView;
    std::string FSettingsFolder;
    ScoreTable Tbl;
    bool FPlayer1Opens = false;
    bool FPlayer1Turn = false;
    std::int32_t FRemaining1 = 0;
    std::int32_t FRemaining2 = 0;
    // Set by the settings load; read at every new game and every average.
    std::int32_t StartScore = 0;
    // Carries the option between the settings file and CheckBox1; the visit
    // entry reads the check box itself.
    bool ExactCheckout = false;
};

} // namespace kelvra
