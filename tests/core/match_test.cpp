// Visits, busts, refusals, new games and undo, state by state.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "fakematchview.h"
#include "match/match.h"
#include "matchtestaccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kelvra::Color;
using kelvra::FieldValue;
using kelvra::Match;
using kelvra::MatchTestAccess;
using kelvra::ScoreField;
using kelvra::test::FakeMatchView;
using kelvra::test::NoSettingsFolder;

// Min and Max bound the overflow cases. ScoreUpToInt32MaxAccepted takes 501 − (−2147483146) =
// 2147483647, which is exactly Max, so it is recorded. A visit of −2147483147 would land one past
// Max, and the case expects it to be refused, not recorded and not busted. A visit of −2147483648
// from 501 is refused as well, with the option on or off.
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
// Points are bounded as well as scores. From a start of 0 with Min + 100 still needed, a visit of
// 99 leaves Min + 1, and 0 − (Min + 1) = Max, so it is taken. A visit of 100 leaves Min, and 0 −
// Min is one past Max, so it is refused. With the option on, 180 from Min + 100 is a bust instead,
// because the score would go below zero.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// A window just created: player 1 opens, the exact-checkout option as given.
// A start score other than 501 stands for one loaded from the settings.
struct Board {
    // Builds a window the way a user finds it, then bends it to the case. A fresh match already
    // starts from 501. Only another start score, or an explicit remaining value, goes through
    // MatchTestAccess::StartFrom. For example, Board(40) calls StartFrom(match, 40, 40), and a
    // case with startScore 0 and remaining Min + 100 calls StartFrom(match, 0, Min + 100).
    explicit Board(std::int32_t startScore = 501, bool option = true, bool player2Opens = false,
                   std::optional<std::int32_t> remaining = std::nullopt)
    {
        // FormCreate runs first because it puts the view into its start state. The first test
        // shows it empties the entry box and sets checkBox1 and edit1, so anything written before
        // it would not survive.
        match.FormCreate();
        // Each visit reads checkBox1 as it is at that moment; the toggling test flips it mid-leg.
        // Setting it once here, after FormCreate, therefore picks the exact-checkout rule for the
        // whole case.
        view.checkBox1 = option;
        // One new game on a fresh sheet hands the opening to player 2. Each further new game
        // alternates the opener again, as OpenerAlternatesFromLegToLeg shows.
        if (player2Opens)
            match.aUjExecute();
        // StartFrom comes after the new game. The new game puts both scores back to the start
        // score, and doing it later would wipe a chosen remaining value such as Min + 100.
        if (startScore != 501 || remaining)
            MatchTestAccess::StartFrom(match, startScore, remaining.value_or(startScore));
    }
    // Copying is turned off, so each Board stays one view together with the match built on it. The
    // helpers below take a Board by const reference.
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Plays one visit as a user would: the text goes into the entry box, then EnterVisit reads it
    // from there. The string goes in raw, so blanks, letters, decimals and signs all reach the
    // match's own parsing.
    void Visit(const std::string& typed)
    {
        view.entryText = typed;
        // The text must be in the box before this call, since the match takes the visit from
        // entryText and not from a parameter.
        match.EnterVisit();
    }
    // Reads one field of the last sheet row, or returns an empty FieldValue when the sheet has no
    // rows. Cases that end on an empty sheet, after undo or a new game, can then expect nullopt
    // instead of reading row −1.
    [[nodiscard]] FieldValue Last(ScoreField field) const
    {
        const int rows = match.Table().RecordCount();
        return rows == 0 ? FieldValue{} : match.Table().Value(rows - 1, field);
    }

    // view is declared before match on purpose. Members are built in declaration order, and match
    // is given view in its initializer, so the view must already exist.
    FakeMatchView view;
    // With NoSettingsFolder the match starts from 501 with the option on, as
    // FirstLegStartsFromTheStartScoreWithPlayer1OnTurn checks. That is why Board skips StartFrom
    // for 501.
    Match match{view, NoSettingsFolder};
};

// The board shows the state: the dart of the player on turn, both scores.
void ExpectBoardShowsState(const Board& b)
{
    // Exactly one dart image shows: image1 while player 1 is on turn and image2 otherwise. The
    // pair must follow the turn after every handler that moves it.
    EXPECT_EQ(b.view.image1Visible, b.match.Player1Turn());
    EXPECT_EQ(b.view.image2Visible, !b.match.Player1Turn());
    // The labels hold the plain decimal text of both scores, so a negative score such as −1 must
    // show as "-1", the way std::to_string writes it.
    EXPECT_EQ(b.view.label1, std::to_string(b.match.Remaining1()));
    EXPECT_EQ(b.view.label2, std::to_string(b.match.Remaining2()));
}

// Checks the state of a fresh window after FormCreate: player 1 opens and is on turn, both scores
// and labels are at 501, the option is on, edit1 shows the start score, and the sheet is open and
// empty.
TEST(MatchStart, FirstLegStartsFromTheStartScoreWithPlayer1OnTurn)
{
    // The view is built apart from any Board so its entry box can be seeded with text before the
    // match exists. This proves FormCreate empties the box rather than finding it empty.
    FakeMatchView view;
    view.entryText = "stale";
    // The match is constructed directly, so nothing runs between construction and FormCreate that
    // could hide FormCreate's own defaults.
    Match match(view, NoSettingsFolder);
    match.FormCreate();
    EXPECT_TRUE(match.Player1Opens());
    EXPECT_TRUE(match.Player1Turn());
    EXPECT_EQ(match.GetStartScore(), 501);
    EXPECT_TRUE(match.GetExactCheckout());
    EXPECT_EQ(match.Remaining1(), 501);
    EXPECT_EQ(match.Remaining2(), 501);
    EXPECT_EQ(view.label1, "501");
    EXPECT_EQ(view.label2, "501");
    EXPECT_TRUE(view.image1Visible);
    EXPECT_FALSE(view.image2Visible);
    // The "stale" text put in before the match existed must be gone after FormCreate.
    EXPECT_EQ(view.entryText, "");
    EXPECT_TRUE(view.checkBox1);
    // edit1 shows the start score as text; this is the settings box that
    // MidLegEmptiesSheetAndRestoresStartScore later changes without effect on the running leg.
    EXPECT_EQ(view.edit1, "501");
    // The table is open but holds no row. With no row there is no current row, the same rule
    // MoveAsTheStateTableSays checks after every handler.
    EXPECT_TRUE(match.Table().Active());
    EXPECT_EQ(match.Table().RecordCount(), 0);
    EXPECT_FALSE(match.Table().CurrentRow().has_value());
}

// ---------------------------------------------------------------------------
// The state machine: opener / player on turn and what happens to the sheet.

enum class Event { Visit, Bust, Refused, NewGame, Undo };

// One row of the state table: who opened, how many visits came before, the event, and the expected
// opener, turn and shape of the last sheet row afterwards. Case names read opener first, then the
// player on turn; P1P2 means player 1 opened and player 2 is now on turn.
struct StateCase {
    const char* name;
    bool player2Opens;
    // From the start of 100 used below, each player can take two visits of 20 and still need 60,
    // so these preparatory visits are always accepted.
    int visitsBefore; // accepted visits of 20 before the event
    Event event;
    bool opensAfter; // player 1 opens
    bool turnAfter;  // player 1 on turn
    // Expected number of sheet rows after the event. One row takes one visit from each player,
    // opener first, so two visits fill row 1 and a third opens row 2.
    int rowsAfter;
    // Expected presence of e1 and e2 in the last row. One side set means the second player of that
    // row has not thrown yet; both set means the row is complete.
    bool lastHasPlayer1;
    bool lastHasPlayer2;
};
// Printing a case as its name lets gtest show that name in failure messages instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const StateCase& c) { return out << c.name; }

// Fixture parameterised on StateCase; MoveAsTheStateTableSays runs once per case listed below.
class MatchStates : public ::testing::TestWithParam<StateCase> {};

// Sets up the opener and the earlier visits, fires one event, then checks opener, turn, row count,
// the filled sides of the last row, the current row and the board display.
TEST_P(MatchStates, MoveAsTheStateTableSays)
{
    const StateCase& c = GetParam();
    // A start of 100 lets a typed 101 bust under the exact-checkout option.
    Board b(100, true, c.player2Opens);
    // Replays the earlier visits. Each 20 is accepted, so the turn alternates and rows fill in
    // order before the event.
    for (int k = 0; k < c.visitsBefore; ++k)
        b.Visit("20");
    // The opener is captured before the event, so every event except a new game can be checked to
    // leave it alone.
    const bool opensBefore = b.match.Player1Opens();
    switch (c.event) {
    case Event::Visit: b.Visit("20"); break;
    // 101 is one more than the start score of 100, so under the option it would take the score
    // below zero. That is a bust, which still records a visit and passes the turn.
    case Event::Bust: b.Visit("101"); break;
    // 181 is above the highest visit of 180, so it is refused: nothing is recorded and the turn
    // stays where it was.
    case Event::Refused: b.Visit("181"); break;
    // aUjExecute is the handler the tests fire as a new game, and aTorolExecute, on the next line,
    // the one they fire as undo.
    case Event::NewGame: b.match.aUjExecute(); break;
    case Event::Undo: b.match.aTorolExecute(); break;
    }
    EXPECT_EQ(b.match.Player1Opens(), c.opensAfter);
    EXPECT_EQ(b.match.Player1Turn(), c.turnAfter);
    EXPECT_EQ(b.match.Table().RecordCount(), c.rowsAfter);
    // Which side of the last row is set shows whose visit opened it. An empty FieldValue from
    // Last, on an empty sheet, makes both checks expect false.
    EXPECT_EQ(b.Last(ScoreField::e1).has_value(), c.lastHasPlayer1);
    EXPECT_EQ(b.Last(ScoreField::e2).has_value(), c.lastHasPlayer2);
    // Only a new game may change who opens. A visit, bust, refusal or undo must keep the opener
    // captured before the event.
    if (c.event != Event::NewGame) {
        EXPECT_EQ(b.match.Player1Opens(), opensBefore);
    }
    // After every handler the current row is the last row.
    const int rows = b.match.Table().RecordCount();
    // The current row must be the last row after any handler. With 2 rows it is index 1; on an
    // empty sheet there is none, so nullopt is expected.
    EXPECT_EQ(b.match.Table().CurrentRow(), rows == 0 ? std::nullopt : std::optional<int>(rows - 1));
    ExpectBoardShowsState(b);
}

// Worked case P1P1BustAppendsRow: two visits of 20 fill row 1 and leave player 1 on turn needing
// 80. Typing 101 busts, so row 2 is appended with e1 set and e2 empty, and player 2 goes on turn.
// In the undo cases, taking back an opener's lone visit deletes the row, while taking back a
// completing visit only clears that side.
INSTANTIATE_TEST_SUITE_P(Match, MatchStates,
                         ::testing::Values(StateCase{.name = "P1P1VisitAppendsRow",
                                                     .player2Opens = false,
                                                     .visitsBefore = 0,
                                                     .event = Event::Visit,
                                                     .opensAfter = true,
                                                     .turnAfter = false,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P1P2VisitCompletesRow",
                                                     .player2Opens = false,
                                                     .visitsBefore = 1,
                                                     .event = Event::Visit,
                                                     .opensAfter = true,
                                                     .turnAfter = true,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P2P2VisitAppendsRow",
                                                     .player2Opens = true,
                                                     .visitsBefore = 0,
                                                     .event = Event::Visit,
                                                     .opensAfter = false,
                                                     .turnAfter = true,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P2P1VisitCompletesRow",
                                                     .player2Opens = true,
                                                     .visitsBefore = 1,
                                                     .event = Event::Visit,
                                                     .opensAfter = false,
                                                     .turnAfter = false,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P1P1BustAppendsRow",
                                                     .player2Opens = false,
                                                     .visitsBefore = 2,
                                                     .event = Event::Bust,
                                                     .opensAfter = true,
                                                     .turnAfter = false,
                                                     .rowsAfter = 2,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P1P2BustCompletesRow",
                                                     .player2Opens = false,
                                                     .visitsBefore = 1,
                                                     .event = Event::Bust,
                                                     .opensAfter = true,
                                                     .turnAfter = true,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P2P2BustAppendsRow",
                                                     .player2Opens = true,
                                                     .visitsBefore = 0,
                                                     .event = Event::Bust,
                                                     .opensAfter = false,
                                                     .turnAfter = true,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P2P1BustCompletesRow",
                                                     .player2Opens = true,
                                                     .visitsBefore = 1,
                                                     .event = Event::Bust,
                                                     .opensAfter = false,
                                                     .turnAfter = false,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P1P1RefusedChangesNothing",
                                                     .player2Opens = false,
                                                     .visitsBefore = 2,
                                                     .event = Event::Refused,
                                                     .opensAfter = true,
                                                     .turnAfter = true,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P1P2RefusedChangesNothing",
                                                     .player2Opens = false,
                                                     .visitsBefore = 1,
                                                     .event = Event::Refused,
                                                     .opensAfter = true,
                                                     .turnAfter = false,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P2P1RefusedChangesNothing",
                                                     .player2Opens = true,
                                                     .visitsBefore = 1,
                                                     .event = Event::Refused,
                                                     .opensAfter = false,
                                                     .turnAfter = true,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P1P1NewGameLetsPlayer2Open",
                                                     .player2Opens = false,
                                                     .visitsBefore = 2,
                                                     .event = Event::NewGame,
                                                     .opensAfter = false,
                                                     .turnAfter = false,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P1P2NewGameLetsPlayer2Open",
                                                     .player2Opens = false,
                                                     .visitsBefore = 1,
                                                     .event = Event::NewGame,
                                                     .opensAfter = false,
                                                     .turnAfter = false,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P2P2NewGameLetsPlayer1Open",
                                                     .player2Opens = true,
                                                     .visitsBefore = 0,
                                                     .event = Event::NewGame,
                                                     .opensAfter = true,
                                                     .turnAfter = true,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P2P1NewGameLetsPlayer1Open",
                                                     .player2Opens = true,
                                                     .visitsBefore = 1,
                                                     .event = Event::NewGame,
                                                     .opensAfter = true,
                                                     .turnAfter = true,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P1P2UndoDeletesOpenersRow",
                                                     .player2Opens = false,
                                                     .visitsBefore = 1,
                                                     .event = Event::Undo,
                                                     .opensAfter = true,
                                                     .turnAfter = true,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P1P1UndoClearsPlayer2",
                                                     .player2Opens = false,
                                                     .visitsBefore = 2,
                                                     .event = Event::Undo,
                                                     .opensAfter = true,
                                                     .turnAfter = false,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = true,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P2P1UndoDeletesOpenersRow",
                                                     .player2Opens = true,
                                                     .visitsBefore = 1,
                                                     .event = Event::Undo,
                                                     .opensAfter = false,
                                                     .turnAfter = false,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P2P2UndoClearsPlayer1",
                                                     .player2Opens = true,
                                                     .visitsBefore = 2,
                                                     .event = Event::Undo,
                                                     .opensAfter = false,
                                                     .turnAfter = true,
                                                     .rowsAfter = 1,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = true},
                                           StateCase{.name = "P1P1UndoOnEmptySheetChangesNothing",
                                                     .player2Opens = false,
                                                     .visitsBefore = 0,
                                                     .event = Event::Undo,
                                                     .opensAfter = true,
                                                     .turnAfter = true,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false},
                                           StateCase{.name = "P2P2UndoOnEmptySheetChangesNothing",
                                                     .player2Opens = true,
                                                     .visitsBefore = 0,
                                                     .event = Event::Undo,
                                                     .opensAfter = false,
                                                     .turnAfter = false,
                                                     .rowsAfter = 0,
                                                     .lastHasPlayer1 = false,
                                                     .lastHasPlayer2 = false}),
                         kelvra::test::CaseName());

// ---------------------------------------------------------------------------
// One visit: what is recorded, the score still needed, the entry box.

enum class Outcome { Accepted, Bust, Refused };

// One visit entered from a chosen position. startScore and remaining set where the player on turn
// stands, and option picks the exact-checkout rule. The expected outcome says whether the visit is
// recorded, recorded as a bust, or refused.
struct VisitCase {
    const char* name;
    std::int32_t startScore;
    // The score the player on turn still needs before the visit. The completing cases show it
    // applies both when that player opens and when he completes the row; for example, player 1
    // needs 180 after player 2 opened from Min.
    std::int32_t remaining;
    bool option;
    bool player2Opens;
    // When true, the opener first throws 0, so the tested visit is the second of its row and lands
    // in the other player's fields.
    bool completesRow; // the player on turn is the one who did not open
    const char* typed;
    Outcome outcome;
    std::int32_t recorded; // when not refused
    // Expected score still needed after the visit, which must also appear in the last row's h1 or
    // h2. It is never read for a refusal, since that branch returns early.
    std::int32_t remainingAfter;
};
std::ostream& operator<<(std::ostream& out, const VisitCase& c) { return out << c.name; }

// Fixture parameterised on VisitCase; RecordsRefusesOrBusts runs once per case.
class VisitEntry : public ::testing::TestWithParam<VisitCase> {};

// Runs one visit and checks the entry box, the colour log, select-all, turn, sheet and score. The
// three outcomes differ only in box and colour handling. After that, accepted and busted visits go
// through the same checks on the recorded row.
TEST_P(VisitEntry, RecordsRefusesOrBusts)
{
    const VisitCase& c = GetParam();
    Board b(c.startScore, c.option, c.player2Opens, c.remaining);
    if (c.completesRow)
        b.Visit("0"); // the opener's visit leaves his score as it is
    // The player on turn is taken before the visit, because an accepted or busted visit hands the
    // turn over. The fields and score to read belong to the player who threw.
    const bool player1 = b.match.Player1Turn();
    // The row count is taken after the opener's visit, so a refusal can be shown to add no row and
    // to change none.
    const int rowsBefore = b.match.Table().RecordCount();
    // The colour log and the select-all counter are reset here, so the opener's visit does not
    // count toward the checks that follow.
    b.view.colorLog.clear();
    b.view.selectAllCount = 0;

    b.Visit(c.typed);

    // The score is read for the player who threw, not for the one now on turn.
    const std::int32_t remaining = player1 ? b.match.Remaining1() : b.match.Remaining2();
    const ScoreField visitField = player1 ? ScoreField::e1 : ScoreField::e2;
    const ScoreField neededField = player1 ? ScoreField::h1 : ScoreField::h2;
    switch (c.outcome) {
    // Refused: the box is coloured red once, keeps the typed text, and has all of it selected
    // once. Turn, row count and score stay as they were, and the case ends here.
    case Outcome::Refused:
        EXPECT_EQ(b.view.colorLog, std::vector<Color>{Color::clRed});
        EXPECT_EQ(b.view.entryText, c.typed);
        EXPECT_EQ(b.view.selectAllCount, 1);
        EXPECT_EQ(b.view.selectedText, c.typed);
        EXPECT_EQ(b.match.Player1Turn(), player1);
        EXPECT_EQ(b.match.Table().RecordCount(), rowsBefore);
        EXPECT_EQ(remaining, c.remaining);
        return;
    // Bust: the colour log shows clWindow then clRed, and one select-all happens with selectedText
    // "0". The visit is still recorded, as 0, and the turn still passes.
    case Outcome::Bust:
        EXPECT_EQ(b.view.colorLog, (std::vector<Color>{Color::clWindow, Color::clRed}));
        EXPECT_EQ(b.view.selectAllCount, 1);
        EXPECT_EQ(b.view.selectedText, "0");
        break;
    // Accepted: only clWindow is set, and nothing is selected.
    case Outcome::Accepted:
        EXPECT_EQ(b.view.colorLog, std::vector<Color>{Color::clWindow});
        EXPECT_EQ(b.view.selectAllCount, 0);
        break;
    }
    // Accepted and busted visits both empty the box and pass the turn to the other player.
    EXPECT_EQ(b.view.entryText, "");
    EXPECT_NE(b.match.Player1Turn(), player1);
    // The last row carries the visit as recorded and the score needed after it. For a bust that is
    // the score from before: 41 from 40 records 0 and keeps 40.
    EXPECT_EQ(b.Last(visitField), c.recorded);
    EXPECT_EQ(b.Last(neededField), c.remainingAfter);
    EXPECT_EQ(remaining, c.remainingAfter);
    ExpectBoardShowsState(b);
}

// With the option on, a visit busts when the score needed minus the visit would go below zero. So
// 40 − 41 and −10 − 0 bust, while −10 − (−10) = 0 and 40 − 40 = 0 are taken. With the option off,
// 40 − 41 = −1 is taken. 181 and 2147483647 are refused. Empty text, letters and 12.5 record 0.
// Blanks around 60 are dropped. −20 from 501 raises the score to 521.
INSTANTIATE_TEST_SUITE_P(
    Match, VisitEntry,
    ::testing::Values(VisitCase{.name = "EmptyBoxRecordsZero",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "",
                                .outcome = Outcome::Accepted,
                                .recorded = 0,
                                .remainingAfter = 501},
                      VisitCase{.name = "LettersRecordZero",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "abc",
                                .outcome = Outcome::Accepted,
                                .recorded = 0,
                                .remainingAfter = 501},
                      VisitCase{.name = "DecimalsRecordZero",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "12.5",
                                .outcome = Outcome::Accepted,
                                .recorded = 0,
                                .remainingAfter = 501},
                      VisitCase{.name = "BlanksAroundAreIgnored",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = " 60 ",
                                .outcome = Outcome::Accepted,
                                .recorded = 60,
                                .remainingAfter = 441},
                      VisitCase{.name = "Accepts180",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "180",
                                .outcome = Outcome::Accepted,
                                .recorded = 180,
                                .remainingAfter = 321},
                      VisitCase{.name = "Refuses181",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "181",
                                .outcome = Outcome::Refused,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "RefusesHugeNumber",
                                .startScore = 501,
                                .remaining = 501,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "2147483647",
                                .outcome = Outcome::Refused,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "CompletingPlayerRefused181",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = true,
                                .typed = "181",
                                .outcome = Outcome::Refused,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "NegativeVisitRaisesScore",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-20",
                                .outcome = Outcome::Accepted,
                                .recorded = -20,
                                .remainingAfter = 521},
                      VisitCase{.name = "CheckoutOfExactScore",
                                .startScore = 40,
                                .remaining = 40,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "40",
                                .outcome = Outcome::Accepted,
                                .recorded = 40,
                                .remainingAfter = 0},
                      VisitCase{.name = "OneOverScoreBusts",
                                .startScore = 40,
                                .remaining = 40,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "41",
                                .outcome = Outcome::Bust,
                                .recorded = 0,
                                .remainingAfter = 40},
                      VisitCase{.name = "CompletingPlayerOneOverBusts",
                                .startScore = 40,
                                .remaining = 40,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = true,
                                .typed = "41",
                                .outcome = Outcome::Bust,
                                .recorded = 0,
                                .remainingAfter = 40},
                      VisitCase{.name = "Player2OpensOneOverBusts",
                                .startScore = 40,
                                .remaining = 40,
                                .option = true,
                                .player2Opens = true,
                                .completesRow = false,
                                .typed = "41",
                                .outcome = Outcome::Bust,
                                .recorded = 0,
                                .remainingAfter = 40},
                      VisitCase{.name = "Player2OpensCheckout",
                                .startScore = 40,
                                .remaining = 40,
                                .option = true,
                                .player2Opens = true,
                                .completesRow = false,
                                .typed = "40",
                                .outcome = Outcome::Accepted,
                                .recorded = 40,
                                .remainingAfter = 0},
                      VisitCase{.name = "Player2OpensCompletingBusts",
                                .startScore = 40,
                                .remaining = 40,
                                .option = true,
                                .player2Opens = true,
                                .completesRow = true,
                                .typed = "41",
                                .outcome = Outcome::Bust,
                                .recorded = 0,
                                .remainingAfter = 40},
                      VisitCase{.name = "OptionOffGoesBelowZero",
                                .startScore = 40,
                                .remaining = 40,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "41",
                                .outcome = Outcome::Accepted,
                                .recorded = 41,
                                .remainingAfter = -1},
                      VisitCase{.name = "ZeroNeededPositiveBusts",
                                .startScore = 501,
                                .remaining = 0,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "1",
                                .outcome = Outcome::Bust,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "ZeroNeededZeroAccepted",
                                .startScore = 501,
                                .remaining = 0,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "0",
                                .outcome = Outcome::Accepted,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "ZeroNeededNegativeAccepted",
                                .startScore = 501,
                                .remaining = 0,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-5",
                                .outcome = Outcome::Accepted,
                                .recorded = -5,
                                .remainingAfter = 5},
                      VisitCase{.name = "BelowZeroNeededZeroBusts",
                                .startScore = 501,
                                .remaining = -10,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "0",
                                .outcome = Outcome::Bust,
                                .recorded = 0,
                                .remainingAfter = -10},
                      VisitCase{.name = "BelowZeroNeededLowerAccepted",
                                .startScore = 501,
                                .remaining = -10,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-20",
                                .outcome = Outcome::Accepted,
                                .recorded = -20,
                                .remainingAfter = 10},
                      VisitCase{.name = "BelowZeroNeededEqualAccepted",
                                .startScore = 501,
                                .remaining = -10,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-10",
                                .outcome = Outcome::Accepted,
                                .recorded = -10,
                                .remainingAfter = 0},
                      VisitCase{.name = "ScoreUpToInt32MaxAccepted",
                                .startScore = 501,
                                .remaining = 501,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-2147483146",
                                .outcome = Outcome::Accepted,
                                .recorded = -2147483146,
                                .remainingAfter = Max},
                      VisitCase{.name = "ScorePastInt32MaxRefused",
                                .startScore = 501,
                                .remaining = 501,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-2147483147",
                                .outcome = Outcome::Refused,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "LowestVisitPastInt32MaxRefused",
                                .startScore = 501,
                                .remaining = 501,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-2147483648",
                                .outcome = Outcome::Refused,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "PointsPastInt32MaxRefused",
                                .startScore = 0,
                                .remaining = Min + 100,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "100",
                                .outcome = Outcome::Refused,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "PointsUpToInt32MaxAccepted",
                                .startScore = 0,
                                .remaining = Min + 100,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "99",
                                .outcome = Outcome::Accepted,
                                .recorded = 99,
                                .remainingAfter = Min + 1},
                      VisitCase{.name = "ScorePastInt32MinRefused",
                                .startScore = -100,
                                .remaining = Min + 100,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "101",
                                .outcome = Outcome::Refused,
                                .recorded = 0,
                                .remainingAfter = 0},
                      VisitCase{.name = "ScoreToInt32MinAccepted",
                                .startScore = -100,
                                .remaining = Min + 100,
                                .option = false,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "100",
                                .outcome = Outcome::Accepted,
                                .recorded = 100,
                                .remainingAfter = Min},
                      VisitCase{.name = "BustNeverOverflows",
                                .startScore = 0,
                                .remaining = Min + 100,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "180",
                                .outcome = Outcome::Bust,
                                .recorded = 0,
                                .remainingAfter = Min + 100},
                      // Exact checkout at the extreme start scores: a visit equal to the score
                      // still needed is no bust, and the points it completes fit in 32 bits.
                      VisitCase{.name = "ExactCheckoutOf180FromInt32MaxStart",
                                .startScore = Max,
                                .remaining = 180,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "180",
                                .outcome = Outcome::Accepted,
                                .recorded = 180,
                                .remainingAfter = 0},
                      VisitCase{.name = "ExactCheckoutOfInt32MinFromInt32MaxStart",
                                .startScore = Max,
                                .remaining = Min,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-2147483648",
                                .outcome = Outcome::Accepted,
                                .recorded = Min,
                                .remainingAfter = 0},
                      VisitCase{.name = "ExactCheckoutOf180FromInt32MinStart",
                                .startScore = Min,
                                .remaining = 180,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "180",
                                .outcome = Outcome::Accepted,
                                .recorded = 180,
                                .remainingAfter = 0},
                      VisitCase{.name = "CompletingExactCheckoutOf180FromInt32MinStart",
                                .startScore = Min,
                                .remaining = 180,
                                .option = true,
                                .player2Opens = true,
                                .completesRow = true,
                                .typed = "180",
                                .outcome = Outcome::Accepted,
                                .recorded = 180,
                                .remainingAfter = 0},
                      VisitCase{.name = "ExactCheckoutOfInt32MinFromInt32MinStart",
                                .startScore = Min,
                                .remaining = Min,
                                .option = true,
                                .player2Opens = false,
                                .completesRow = false,
                                .typed = "-2147483648",
                                .outcome = Outcome::Accepted,
                                .recorded = Min,
                                .remainingAfter = 0}),
    kelvra::test::CaseName());

// ---------------------------------------------------------------------------
// Averages, as written into the sheet.

struct AverageCase {
    // Case name, printed by the operator<< below.
    const char* name;
    // When true, player 1 opens every row with 0 and player 2 throws the listed visits, so the
    // checks read h2, a2 and a1. When false, player 1 throws them and player 2 answers with 0.
    bool completesRow;
    std::vector<std::string> visits; // the player's visits; the other throws 0
    // Expected score still needed after the last visit: 501 minus the sum of the visits, for
    // example 501 − (60 + 85) = 356.
    std::int32_t needed;
    // Expected average: the player's points divided by his own visit count, rounded half to even.
    // 145 / 2 = 72.5 gives 72, and 135 / 2 = 67.5 gives 68.
    std::int32_t average;
};
std::ostream& operator<<(std::ostream& out, const AverageCase& c) { return out << c.name; }

// Fixture parameterised on AverageCase; DividesPointsByThePlayersVisits runs once per case.
class VisitAverage : public ::testing::TestWithParam<AverageCase> {};

// Plays each listed visit against a 0 from the other player, in row order. After the loop the last
// row is complete and holds both players' needed scores and averages.
TEST_P(VisitAverage, DividesPointsByThePlayersVisits)
{
    const AverageCase& c = GetParam();
    Board b;
    // The thrower is player 1 unless the case completes rows, because a default Board has player 1
    // opening.
    const bool player1 = !c.completesRow;
    for (const std::string& visit : c.visits) {
        // In completing cases, player 1 opens each row with 0 before the listed visit completes
        // it.
        if (c.completesRow)
            b.Visit("0");
        b.Visit(visit);
        // In opening cases, player 2's 0 completes the row after the listed visit, so the next
        // visit starts a fresh row.
        if (!c.completesRow)
            b.Visit("0");
    }
    // Every case lists at least one visit, so the sheet has a row and the index count − 1 is
    // valid.
    const int lastRow = b.match.Table().RecordCount() - 1;
    EXPECT_EQ(b.match.Table().Value(lastRow, player1 ? ScoreField::h1 : ScoreField::h2), c.needed);
    EXPECT_EQ(b.match.Table().Value(lastRow, player1 ? ScoreField::a1 : ScoreField::a2), c.average);
    // The other player threw only zeros: his average stays 0.
    EXPECT_EQ(b.match.Table().Value(lastRow, player1 ? ScoreField::a2 : ScoreField::a1), 0);
}

// ZeroVisitRaisesDivisorOnly: 100 + 41 + 0 = 141 over three visits gives 47, so an empty entry
// still counts as a visit. NegativeVisitLowersPoints: 60 − 20 = 40 over two visits gives 20 and
// leaves 461. OpenerSecondVisitDividedByTwo: 0 + 100 over two visits gives 50.
INSTANTIATE_TEST_SUITE_P(Match, VisitAverage,
                         ::testing::Values(AverageCase{.name = "HalfDownToEven",
                                                       .completesRow = false,
                                                       .visits = {"60", "85"},
                                                       .needed = 356,
                                                       .average = 72},
                                           AverageCase{.name = "HalfUpToEven",
                                                       .completesRow = false,
                                                       .visits = {"60", "75"},
                                                       .needed = 366,
                                                       .average = 68},
                                           AverageCase{.name = "ZeroVisitRaisesDivisorOnly",
                                                       .completesRow = false,
                                                       .visits = {"100", "41", ""},
                                                       .needed = 360,
                                                       .average = 47},
                                           AverageCase{.name = "NegativeVisitLowersPoints",
                                                       .completesRow = false,
                                                       .visits = {"60", "-20"},
                                                       .needed = 461,
                                                       .average = 20},
                                           AverageCase{.name = "CompletingFirstVisitDividedByOne",
                                                       .completesRow = true,
                                                       .visits = {"26"},
                                                       .needed = 475,
                                                       .average = 26},
                                           AverageCase{.name = "CompletingHalfToEven",
                                                       .completesRow = true,
                                                       .visits = {"60", "85"},
                                                       .needed = 356,
                                                       .average = 72},
                                           AverageCase{.name = "OpenerSecondVisitDividedByTwo",
                                                       .completesRow = false,
                                                       .visits = {"0", "100"},
                                                       .needed = 401,
                                                       .average = 50}),
                         kelvra::test::CaseName());

// A bust is recorded as 0 and still counts in the divisor. From 150, 100 leaves 50, and then 60
// would go to −10, so it busts. Points stay 100, over two visits.
TEST(VisitAverage, BustCountsAsAVisitOfZero)
{
    Board b(150);
    b.Visit("100"); // 50 left
    b.Visit("0");
    b.Visit("60"); // bust: recorded 0
    EXPECT_EQ(b.Last(ScoreField::e1), 0);
    EXPECT_EQ(b.Last(ScoreField::a1), 50); // 100 / 2
}

// ---------------------------------------------------------------------------
// The option and the red colour during a leg.

TEST(ExactCheckout, TogglingTheOptionActsFromTheNextVisit)
{
    // Walks one leg from 40 while the option is switched. Each visit obeys checkBox1 as it is at
    // that moment, and a −1 taken while the option was off stays on the board after the option
    // comes back.
    Board b(40);
    b.Visit("41"); // on: bust
    EXPECT_EQ(b.Last(ScoreField::e1), 0);
    b.Visit("0");
    // Turned off between visits, the option lets player 1 go from 40 to −1 with 41.
    b.view.checkBox1 = false;
    b.Visit("41"); // off: taken
    EXPECT_EQ(b.match.Remaining1(), -1);
    // Back on, the option makes player 2's 41 from 40 a bust, so he keeps 40.
    b.view.checkBox1 = true;
    b.Visit("41"); // on again: player 2 busts
    EXPECT_EQ(b.Last(ScoreField::e2), 0);
    EXPECT_EQ(b.match.Remaining2(), 40);
    b.Visit("-1"); // on, below zero: -1 equals the score still needed
    EXPECT_EQ(b.match.Remaining1(), 0);
}

// Tracks the entry box colour through a refusal, an accepted visit, a bust, an undo and a new
// game. Undo and new game leave the colour as they find it.
TEST(EntryColour, RedComesAndGoes)
{
    Board b(40);
    // Enters a visit and returns the colour the box has right after it.
    const auto enter = [&](const char* typed) {
        b.Visit(typed);
        return b.view.entryColor;
    };
    // 181 is refused, so the box goes red and player 1 stays on turn.
    EXPECT_EQ(enter("181"), Color::clRed);
    // 10 is taken by player 1 (40 → 30) and puts the box back to clWindow.
    EXPECT_EQ(enter("10"), Color::clWindow);
    EXPECT_EQ(enter("41"), Color::clRed); // player 2 busts
    // The bust empties the box even though it turned the box red; only a refusal keeps the typed
    // text.
    EXPECT_EQ(b.view.entryText, "");
    b.match.aTorolExecute();
    EXPECT_EQ(b.view.entryColor, Color::clRed); // undo leaves the colour
    b.match.aUjExecute();
    EXPECT_EQ(b.view.entryColor, Color::clRed); // and so does a new game
    // 200 is refused in the new leg and turns the box red again. 0 is then taken and sets
    // clWindow.
    EXPECT_EQ(enter("200"), Color::clRed);
    EXPECT_EQ(enter("0"), Color::clWindow);
}

// ---------------------------------------------------------------------------
// New games.

TEST(NewGame, OpenerAlternatesFromLegToLeg)
{
    // Four new games in a row from player 1's first leg must give player 2, player 1, player 2,
    // player 1 as openers. Each leg begins with its opener on turn.
    Board b;
    std::vector<bool> openers;
    for (int leg = 0; leg < 4; ++leg) {
        b.match.aUjExecute();
        openers.push_back(b.match.Player1Opens());
        EXPECT_EQ(b.match.Player1Turn(), b.match.Player1Opens());
    }
    EXPECT_EQ(openers, (std::vector<bool>{false, true, false, true}));
}

// A new game mid-leg from a start of 301. After 60, 100 and 45 the scores are 196 and 201. The new
// game must empty the sheet and the box, put both scores back to 301, and hand the opening to
// player 2.
TEST(NewGame, MidLegEmptiesSheetAndRestoresStartScore)
{
    Board b(301);
    b.Visit("60");
    b.Visit("100");
    b.Visit("45");
    b.view.entryText = "typed";
    b.view.edit1 = "701"; // a start score typed into the settings takes effect only at the next start
    b.match.aUjExecute();
    EXPECT_EQ(b.match.Table().RecordCount(), 0);
    EXPECT_EQ(b.match.Remaining1(), 301);
    EXPECT_EQ(b.match.Remaining2(), 301);
    EXPECT_EQ(b.view.entryText, "");
    EXPECT_FALSE(b.match.Player1Opens());
    ExpectBoardShowsState(b);
    // The first visit of the new leg is player 2's, so row 1 gets e2 = 60 and e1 stays empty.
    b.Visit("60");
    EXPECT_EQ(b.Last(ScoreField::e2), 60);
    EXPECT_EQ(b.Last(ScoreField::e1), std::nullopt);
}

// ---------------------------------------------------------------------------
// Undo.

struct UndoCase {
    // Case name, printed by the operator<< below.
    const char* name;
    std::int32_t startScore;
    bool option;
    bool player2Opens;
    // Visits played from the opener on, busts included; each one adds to or completes a row.
    std::vector<std::string> visits;
    // Number of undo calls. More undos than visits probes undo on an already empty sheet.
    int undos;
    // Expected scores after the undos; a taken-back visit must bring back the score the player had
    // before it, including 0 or a negative score.
    std::int32_t remaining1;
    std::int32_t remaining2;
    // Expected player on turn after the undos, which is the player whose visit was taken back
    // last.
    bool player1Turn;
    int rows;
    // Expected e1 and e2 of the last row, and also of the current row. An empty FieldValue means
    // not set, or no row at all.
    FieldValue lastE1;
    FieldValue lastE2;
};
std::ostream& operator<<(std::ostream& out, const UndoCase& c) { return out << c.name; }

// Fixture parameterised on UndoCase; TakesBackTheLastVisit runs once per case.
class Undo : public ::testing::TestWithParam<UndoCase> {};

// Plays the visits, calls undo the given number of times, then checks scores, turn, opener, rows
// and the last row's fields by index and by name.
TEST_P(Undo, TakesBackTheLastVisit)
{
    const UndoCase& c = GetParam();
    Board b(c.startScore, c.option, c.player2Opens);
    for (const std::string& visit : c.visits)
        b.Visit(visit);
    for (int k = 0; k < c.undos; ++k) {
        // The box is filled before each undo, so the check below can see an undo that removed
        // something empty it.
        b.view.entryText = "99";
        b.match.aTorolExecute();
    }
    EXPECT_EQ(b.match.Remaining1(), c.remaining1);
    EXPECT_EQ(b.match.Remaining2(), c.remaining2);
    EXPECT_EQ(b.match.Player1Turn(), c.player1Turn);
    // No case expects undo to change who opens; the opener stays as the case set it.
    EXPECT_EQ(b.match.Player1Opens(), !c.player2Opens);
    EXPECT_EQ(b.match.Table().RecordCount(), c.rows);
    EXPECT_EQ(b.Last(ScoreField::e1), c.lastE1);
    EXPECT_EQ(b.Last(ScoreField::e2), c.lastE2);
    // The average displays read the current row, which is the last.
    EXPECT_EQ(b.match.Table().FieldValues("e1"), c.lastE1);
    EXPECT_EQ(b.match.Table().FieldValues("e2"), c.lastE2);
    // When undos outnumber visits, the last call met an empty sheet. That call leaves the box
    // holding "99" and the labels as they were, so these checks run only when the last undo
    // removed something. For example, two visits and five undos skip them.
    if (c.undos <= static_cast<int>(c.visits.size())) { // the last undo acted
        EXPECT_EQ(b.view.entryText, "");
        ExpectBoardShowsState(b);
    }
}

// ThirdVisitRestoresRow2Score: 60, 100, 45, 26, 81 leave player 1 at 315, and taking back 81
// brings him to 501 − 60 − 45 = 396 while player 2 keeps 375. With the option off, the zero and
// negative cases take back 10 from 0 and from −20 and expect exactly 0 and −20 again.
// CompletingBustTakenBack clears only player 2's side of row 1.
INSTANTIATE_TEST_SUITE_P(Match, Undo,
                         ::testing::Values(UndoCase{.name = "OpenersFirstVisitLeavesEmptySheet",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = false,
                                                    .visits = {"60"},
                                                    .undos = 1,
                                                    .remaining1 = 501,
                                                    .remaining2 = 501,
                                                    .player1Turn = true,
                                                    .rows = 0,
                                                    .lastE1 = {},
                                                    .lastE2 = {}},
                                           UndoCase{.name = "CompletingVisitClearsItsFields",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = false,
                                                    .visits = {"60", "100"},
                                                    .undos = 1,
                                                    .remaining1 = 441,
                                                    .remaining2 = 501,
                                                    .player1Turn = false,
                                                    .rows = 1,
                                                    .lastE1 = 60,
                                                    .lastE2 = {}},
                                           UndoCase{.name = "ThirdVisitRestoresRow2Score",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = false,
                                                    .visits = {"60", "100", "45", "26", "81"},
                                                    .undos = 1,
                                                    .remaining1 = 396,
                                                    .remaining2 = 375,
                                                    .player1Turn = true,
                                                    .rows = 2,
                                                    .lastE1 = 45,
                                                    .lastE2 = 26},
                                           UndoCase{.name = "ZeroScoreRestoredAsZero",
                                                    .startScore = 120,
                                                    .option = false,
                                                    .player2Opens = false,
                                                    .visits = {"60", "0", "60", "0", "10"},
                                                    .undos = 1,
                                                    .remaining1 = 0,
                                                    .remaining2 = 120,
                                                    .player1Turn = true,
                                                    .rows = 2,
                                                    .lastE1 = 60,
                                                    .lastE2 = 0},
                                           UndoCase{.name = "NegativeScoreRestoredUnchanged",
                                                    .startScore = 100,
                                                    .option = false,
                                                    .player2Opens = false,
                                                    .visits = {"60", "0", "60", "0", "10"},
                                                    .undos = 1,
                                                    .remaining1 = -20,
                                                    .remaining2 = 100,
                                                    .player1Turn = true,
                                                    .rows = 2,
                                                    .lastE1 = 60,
                                                    .lastE2 = 0},
                                           UndoCase{.name = "BustTakenBackLikeAnyVisit",
                                                    .startScore = 40,
                                                    .option = true,
                                                    .player2Opens = false,
                                                    .visits = {"41"},
                                                    .undos = 1,
                                                    .remaining1 = 40,
                                                    .remaining2 = 40,
                                                    .player1Turn = true,
                                                    .rows = 0,
                                                    .lastE1 = {},
                                                    .lastE2 = {}},
                                           UndoCase{.name = "CompletingBustTakenBack",
                                                    .startScore = 40,
                                                    .option = true,
                                                    .player2Opens = false,
                                                    .visits = {"20", "41"},
                                                    .undos = 1,
                                                    .remaining1 = 20,
                                                    .remaining2 = 40,
                                                    .player1Turn = false,
                                                    .rows = 1,
                                                    .lastE1 = 20,
                                                    .lastE2 = {}},
                                           UndoCase{.name = "Player1LegDownToEmptySheet",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = false,
                                                    .visits = {"60", "100", "45"},
                                                    .undos = 3,
                                                    .remaining1 = 501,
                                                    .remaining2 = 501,
                                                    .player1Turn = true,
                                                    .rows = 0,
                                                    .lastE1 = {},
                                                    .lastE2 = {}},
                                           UndoCase{.name = "Player2LegDownToEmptySheet",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = true,
                                                    .visits = {"60", "100", "45"},
                                                    .undos = 3,
                                                    .remaining1 = 501,
                                                    .remaining2 = 501,
                                                    .player1Turn = false,
                                                    .rows = 0,
                                                    .lastE1 = {},
                                                    .lastE2 = {}},
                                           UndoCase{.name = "Player2LegCompletingVisit",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = true,
                                                    .visits = {"60", "100"},
                                                    .undos = 1,
                                                    .remaining1 = 501,
                                                    .remaining2 = 441,
                                                    .player1Turn = true,
                                                    .rows = 1,
                                                    .lastE1 = {},
                                                    .lastE2 = 60},
                                           UndoCase{.name = "Player2LegOpenersSecondRow",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = true,
                                                    .visits = {"60", "100", "45"},
                                                    .undos = 1,
                                                    .remaining1 = 401,
                                                    .remaining2 = 441,
                                                    .player1Turn = false,
                                                    .rows = 1,
                                                    .lastE1 = 100,
                                                    .lastE2 = 60},
                                           UndoCase{.name = "ExtraUndoOnEmptySheetDoesNothing",
                                                    .startScore = 501,
                                                    .option = true,
                                                    .player2Opens = false,
                                                    .visits = {"60", "100"},
                                                    .undos = 5,
                                                    .remaining1 = 501,
                                                    .remaining2 = 501,
                                                    .player1Turn = true,
                                                    .rows = 0,
                                                    .lastE1 = {},
                                                    .lastE2 = {}}),
                         kelvra::test::CaseName());

// Undo on an empty sheet must change nothing. After the single visit is taken back, a second undo
// leaves the typed 77, a hand-set label1, player 1's turn and 501 in place.
TEST(Undo, EmptySheetLeavesTurnScoresLabelsAndBoxAlone)
{
    Board b;
    b.Visit("60");
    b.match.aTorolExecute();
    // These values are set after the first undo, so any change to them could come only from the
    // second.
    b.view.entryText = "77";
    b.view.label1 = "label1";
    b.match.aTorolExecute();
    EXPECT_EQ(b.view.entryText, "77");
    EXPECT_EQ(b.view.label1, "label1");
    EXPECT_TRUE(b.match.Player1Turn());
    EXPECT_EQ(b.match.Remaining1(), 501);
}

// Undo keeps the averages already written in earlier rows. After 60, 100, 85 and one undo, row 1
// still shows 60 over one visit and 100 over one visit.
TEST(Undo, LeavesTheAveragesOfRemainingRows)
{
    Board b;
    b.Visit("60");
    b.Visit("100");
    b.Visit("85");
    // Takes back 85, which sat alone in row 2, so the row goes and the current row is the first
    // row again.
    b.match.aTorolExecute();
    EXPECT_EQ(b.match.Table().FieldValues("a1"), 60);
    EXPECT_EQ(b.match.Table().FieldValues("a2"), 100);
    // Takes back player 2's 100 from the first row. a2 becomes empty while player 1's a1 of 60
    // stays.
    b.match.aTorolExecute();
    EXPECT_EQ(b.match.Table().FieldValues("a1"), 60);
    EXPECT_EQ(b.match.Table().FieldValues("a2"), std::nullopt);
}

} // namespace
