// Visits, new games, undo and the board refresh of a match.
// SPDX-License-Identifier: MIT
#include "match/match.h"

#include "match/average.h"
#include "match/matchview.h"
#include "match/misuse.h"
#include "startup/seged.h"

#include <limits>
#include <string_view>
#include <utility>

namespace kelvra {

namespace {

// A player's three fields of a row.
struct PlayerFields {
    ScoreField e;
    ScoreField h;
    ScoreField a;
};

constexpr PlayerFields Player1Fields{ScoreField::e1, ScoreField::h1, ScoreField::a1};
constexpr PlayerFields Player2Fields{ScoreField::e2, ScoreField::h2, ScoreField::a2};

constexpr const PlayerFields& FieldsOf(bool player1) { return player1 ? Player1Fields : Player2Fields; }

constexpr bool FitsInt32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// The visit guard keeps every sum in range; this only makes sure no value is
// ever wrapped should that promise be broken.
std::int32_t Narrow(std::int64_t value)
{
    if (!detail::Require(FitsInt32(value), "Match: score outside 32 bits"))
        return value < 0 ? std::numeric_limits<std::int32_t>::min()
                         : std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

Match::Match(MatchView& view, std::string settingsFolder)
    : FView(view), FSettingsFolder(std::move(settingsFolder))
{}

void Match::FormCreate()
{
    FPlayer1Opens = true;
    FPlayer1Turn = true;
    LoadSettings();
    FRemaining1 = StartScore;
    FRemaining2 = StartScore;
    Tbl.Open();
    RefreshBoard();
}

bool Match::VisitStaysInRange(std::int32_t visit) const
{
    const std::int32_t remaining = FPlayer1Turn ? FRemaining1 : FRemaining2;
    const bool bust = FView.CheckBox1Checked() && visit > remaining;
    const std::int64_t newRemaining = std::int64_t{remaining} - (bust ? 0 : visit);
    return FitsInt32(newRemaining) && FitsInt32(std::int64_t{StartScore} - newRemaining);
}

void Match::RefuseVisit()
{
    FView.SetEditEx1Color(Color::clRed);
    FView.SelectAllEditEx1();
}

void Match::EnterVisit()
{
    const std::int32_t visit = TextToInt(FView.EditEx1Text());
    // A visit whose score still needed or points would leave 32 bits (only
    // possible far below zero) is refused like one over 180.
    if (visit > MaxVisit || !VisitStaysInRange(visit)) {
        RefuseVisit();
        return;
    }
    FView.SetEditEx1Color(Color::clWindow);

    const bool player1 = FPlayer1Turn;
    const PlayerFields& fields = FieldsOf(player1);
    std::int32_t& remaining = player1 ? FRemaining1 : FRemaining2;

    // Exact checkout: more than the score still needed counts as 0. The
    // option and the box are read afresh, so a change acts from this visit on.
    if (FView.CheckBox1Checked() && TextToInt(FView.EditEx1Text()) > remaining) {
        FView.SetEditEx1Text("0");
        FView.SetEditEx1Color(Color::clRed);
        FView.SelectAllEditEx1();
    }

    const bool appends = FPlayer1Turn == FPlayer1Opens;
    if (appends) {
        Tbl.Append();
    } else {
        Tbl.Last();
        Tbl.Edit();
    }
    Tbl.SetFieldValues(fields.e, TextToInt(FView.EditEx1Text()));
    Tbl.SetFieldValues(fields.h, Narrow(std::int64_t{remaining} - VarToIntDef(Tbl.FieldValues(fields.e), 0)));
    remaining = VarToIntDef(Tbl.FieldValues(fields.h), 0);

    // The opener's new row is not counted yet, a completed row is: either way
    // the divisor is this player's number of visits in the leg.
    const std::int32_t visits = appends ? Tbl.RecordCount() + 1 : Tbl.RecordCount();
    Tbl.SetFieldValues(fields.a, Average(Narrow(std::int64_t{StartScore} - remaining), visits));
    Tbl.Post();

    FPlayer1Turn = !FPlayer1Turn;
    RefreshBoard();
}

void Match::aUjExecute()
{
    Tbl.EmptyTable();
    FRemaining1 = StartScore;
    FRemaining2 = StartScore;
    FPlayer1Opens = !FPlayer1Opens;
    FPlayer1Turn = FPlayer1Opens;
    RefreshBoard();
}

void Match::RefreshBoard()
{
    FView.SetImage1Visible(FPlayer1Turn);
    FView.SetImage2Visible(!FPlayer1Turn);
    FView.SetEditEx1Text("");
    FView.SetLabel1Caption(VarToIntText(FRemaining1));
    FView.SetLabel2Caption(VarToIntText(FRemaining2));
}

void Match::aTorolExecute()
{
    if (Tbl.RecordCount() == 0)
        return;
    // The player on turn tells whose visit was last: when the other player is
    // on turn, the opener's visit ended the sheet in a row of its own.
    if (FPlayer1Turn != FPlayer1Opens) {
        const bool player1 = FPlayer1Opens;
        Tbl.Delete();
        const FieldValue before = Tbl.FieldValues(FieldsOf(player1).h);
        (player1 ? FRemaining1 : FRemaining2) =
            VarToIntDef(VarIif(!before.has_value(), StartScore, before), 0);
    } else {
        const bool player1 = !FPlayer1Opens;
        const PlayerFields& fields = FieldsOf(player1);
        (player1 ? FRemaining1 : FRemaining2) =
            Narrow(std::int64_t{VarToIntDef(Tbl.FieldValues(fields.h), 0)} +
                   VarToIntDef(Tbl.FieldValues(fields.e), 0));
        Tbl.Edit();
        Tbl.ClearField(fields.e);
        Tbl.ClearField(fields.h);
        Tbl.ClearField(fields.a);
        Tbl.Post();
    }
    FPlayer1Turn = !FPlayer1Turn;
    RefreshBoard();
}

} // namespace kelvra
