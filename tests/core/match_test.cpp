// Visits, busts, refusals, new games and undo, state by state.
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

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// A window just created: player 1 opens, the exact-checkout option as given.
// A start score other than 501 stands for one loaded from the settings.
struct Board {
    explicit Board(std::int32_t startScore = 501, bool option = true, bool player2Opens = false,
                   std::optional<std::int32_t> remaining = std::nullopt)
    {
        match.FormCreate();
        view.checkBox1 = option;
        if (player2Opens)
            match.aUjExecute();
        if (startScore != 501 || remaining)
            MatchTestAccess::StartFrom(match, startScore, remaining.value_or(startScore));
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    void Visit(const std::string& typed)
    {
        view.entryText = typed;
        match.EnterVisit();
    }
    [[nodiscard]] FieldValue Last(ScoreField field) const
    {
        const int rows = match.Table().RecordCount();
        return rows == 0 ? FieldValue{} : match.Table().Value(rows - 1, field);
    }

    FakeMatchView view;
    Match match{view, NoSettingsFolder};
};

// The board shows the state: the dart of the player on turn, both scores.
void ExpectBoardShowsState(const Board& b)
{
    EXPECT_EQ(b.view.image1Visible, b.match.Player1Turn());
    EXPECT_EQ(b.view.image2Visible, !b.match.Player1Turn());
    EXPECT_EQ(b.view.label1, std::to_string(b.match.Remaining1()));
    EXPECT_EQ(b.view.label2, std::to_string(b.match.Remaining2()));
}

TEST(MatchStart, FirstLegStartsFromTheStartScoreWithPlayer1OnTurn)
{
    FakeMatchView view;
    view.entryText = "stale";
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
    EXPECT_EQ(view.entryText, "");
    EXPECT_TRUE(view.checkBox1);
    EXPECT_EQ(view.edit1, "501");
    EXPECT_TRUE(match.Table().Active());
    EXPECT_EQ(match.Table().RecordCount(), 0);
    EXPECT_FALSE(match.Table().CurrentRow().has_value());
}

// ---------------------------------------------------------------------------
// The state machine: opener / player on turn and what happens to the sheet.

enum class Event { Visit, Bust, Refused, NewGame, Undo };

struct StateCase {
    const char* name;
    bool player2Opens;
    int visitsBefore; // accepted visits of 20 before the event
    Event event;
    bool opensAfter; // player 1 opens
    bool turnAfter;  // player 1 on turn
    int rowsAfter;
    bool lastHasPlayer1;
    bool lastHasPlayer2;
};
std::ostream& operator<<(std::ostream& out, const StateCase& c) { return out << c.name; }

class MatchStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(MatchStates, MoveAsTheStateTableSays)
{
    const StateCase& c = GetParam();
    // A start of 100 lets a typed 101 bust under the exact-checkout option.
    Board b(100, true, c.player2Opens);
    for (int k = 0; k < c.visitsBefore; ++k)
        b.Visit("20");
    const bool opensBefore = b.match.Player1Opens();
    switch (c.event) {
    case Event::Visit: b.Visit("20"); break;
    case Event::Bust: b.Visit("101"); break;
    case Event::Refused: b.Visit("181"); break;
    case Event::NewGame: b.match.aUjExecute(); break;
    case Event::Undo: b.match.aTorolExecute(); break;
    }
    EXPECT_EQ(b.match.Player1Opens(), c.opensAfter);
    EXPECT_EQ(b.match.Player1Turn(), c.turnAfter);
    EXPECT_EQ(b.match.Table().RecordCount(), c.rowsAfter);
    EXPECT_EQ(b.Last(ScoreField::e1).has_value(), c.lastHasPlayer1);
    EXPECT_EQ(b.Last(ScoreField::e2).has_value(), c.lastHasPlayer2);
    if (c.event != Event::NewGame) {
        EXPECT_EQ(b.match.Player1Opens(), opensBefore);
    }
    // After every handler the current row is the last row.
    const int rows = b.match.Table().RecordCount();
    EXPECT_EQ(b.match.Table().CurrentRow(), rows == 0 ? std::nullopt : std::optional<int>(rows - 1));
    ExpectBoardShowsState(b);
}

INSTANTIATE_TEST_SUITE_P(
    Match, MatchStates,
    ::testing::Values(
        StateCase{"P1P1VisitAppendsRow", false, 0, Event::Visit, true, false, 1, true, false},
        StateCase{"P1P2VisitCompletesRow", false, 1, Event::Visit, true, true, 1, true, true},
        StateCase{"P2P2VisitAppendsRow", true, 0, Event::Visit, false, true, 1, false, true},
        StateCase{"P2P1VisitCompletesRow", true, 1, Event::Visit, false, false, 1, true, true},
        StateCase{"P1P1BustAppendsRow", false, 2, Event::Bust, true, false, 2, true, false},
        StateCase{"P1P2BustCompletesRow", false, 1, Event::Bust, true, true, 1, true, true},
        StateCase{"P2P2BustAppendsRow", true, 0, Event::Bust, false, true, 1, false, true},
        StateCase{"P2P1BustCompletesRow", true, 1, Event::Bust, false, false, 1, true, true},
        StateCase{"P1P1RefusedChangesNothing", false, 2, Event::Refused, true, true, 1, true, true},
        StateCase{"P1P2RefusedChangesNothing", false, 1, Event::Refused, true, false, 1, true, false},
        StateCase{"P2P1RefusedChangesNothing", true, 1, Event::Refused, false, true, 1, false, true},
        StateCase{"P1P1NewGameLetsPlayer2Open", false, 2, Event::NewGame, false, false, 0, false, false},
        StateCase{"P1P2NewGameLetsPlayer2Open", false, 1, Event::NewGame, false, false, 0, false, false},
        StateCase{"P2P2NewGameLetsPlayer1Open", true, 0, Event::NewGame, true, true, 0, false, false},
        StateCase{"P2P1NewGameLetsPlayer1Open", true, 1, Event::NewGame, true, true, 0, false, false},
        StateCase{"P1P2UndoDeletesOpenersRow", false, 1, Event::Undo, true, true, 0, false, false},
        StateCase{"P1P1UndoClearsPlayer2", false, 2, Event::Undo, true, false, 1, true, false},
        StateCase{"P2P1UndoDeletesOpenersRow", true, 1, Event::Undo, false, false, 0, false, false},
        StateCase{"P2P2UndoClearsPlayer1", true, 2, Event::Undo, false, true, 1, false, true},
        StateCase{"P1P1UndoOnEmptySheetChangesNothing", false, 0, Event::Undo, true, true, 0, false, false},
        StateCase{"P2P2UndoOnEmptySheetChangesNothing", true, 0, Event::Undo, false, false, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// One visit: what is recorded, the score still needed, the entry box.

enum class Outcome { Accepted, Bust, Refused };

struct VisitCase {
    const char* name;
    std::int32_t startScore;
    std::int32_t remaining;
    bool option;
    bool player2Opens;
    bool completesRow; // the player on turn is the one who did not open
    const char* typed;
    Outcome outcome;
    std::int32_t recorded; // when not refused
    std::int32_t remainingAfter;
};
std::ostream& operator<<(std::ostream& out, const VisitCase& c) { return out << c.name; }

class VisitEntry : public ::testing::TestWithParam<VisitCase> {};

TEST_P(VisitEntry, RecordsRefusesOrBusts)
{
    const VisitCase& c = GetParam();
    Board b(c.startScore, c.option, c.player2Opens, c.remaining);
    if (c.completesRow)
        b.Visit("0"); // the opener's visit leaves his score as it is
    const bool player1 = b.match.Player1Turn();
    const int rowsBefore = b.match.Table().RecordCount();
    b.view.colorLog.clear();
    b.view.selectAllCount = 0;

    b.Visit(c.typed);

    const std::int32_t remaining = player1 ? b.match.Remaining1() : b.match.Remaining2();
    const ScoreField visitField = player1 ? ScoreField::e1 : ScoreField::e2;
    const ScoreField neededField = player1 ? ScoreField::h1 : ScoreField::h2;
    switch (c.outcome) {
    case Outcome::Refused:
        EXPECT_EQ(b.view.colorLog, std::vector<Color>{Color::clRed});
        EXPECT_EQ(b.view.entryText, c.typed);
        EXPECT_EQ(b.view.selectAllCount, 1);
        EXPECT_EQ(b.view.selectedText, c.typed);
        EXPECT_EQ(b.match.Player1Turn(), player1);
        EXPECT_EQ(b.match.Table().RecordCount(), rowsBefore);
        EXPECT_EQ(remaining, c.remaining);
        return;
    case Outcome::Bust:
        EXPECT_EQ(b.view.colorLog, (std::vector<Color>{Color::clWindow, Color::clRed}));
        EXPECT_EQ(b.view.selectAllCount, 1);
        EXPECT_EQ(b.view.selectedText, "0");
        break;
    case Outcome::Accepted:
        EXPECT_EQ(b.view.colorLog, std::vector<Color>{Color::clWindow});
        EXPECT_EQ(b.view.selectAllCount, 0);
        break;
    }
    EXPECT_EQ(b.view.entryText, "");
    EXPECT_NE(b.match.Player1Turn(), player1);
    EXPECT_EQ(b.Last(visitField), c.recorded);
    EXPECT_EQ(b.Last(neededField), c.remainingAfter);
    EXPECT_EQ(remaining, c.remainingAfter);
    ExpectBoardShowsState(b);
}

INSTANTIATE_TEST_SUITE_P(
    Match, VisitEntry,
    ::testing::Values(
        VisitCase{"EmptyBoxRecordsZero", 501, 501, true, false, false, "", Outcome::Accepted, 0, 501},
        VisitCase{"LettersRecordZero", 501, 501, true, false, false, "abc", Outcome::Accepted, 0, 501},
        VisitCase{"DecimalsRecordZero", 501, 501, true, false, false, "12.5", Outcome::Accepted, 0, 501},
        VisitCase{"BlanksAroundAreIgnored", 501, 501, true, false, false, " 60 ", Outcome::Accepted, 60, 441},
        VisitCase{"Accepts180", 501, 501, true, false, false, "180", Outcome::Accepted, 180, 321},
        VisitCase{"Refuses181", 501, 501, true, false, false, "181", Outcome::Refused, 0, 0},
        VisitCase{"RefusesHugeNumber", 501, 501, false, false, false, "2147483647", Outcome::Refused, 0, 0},
        VisitCase{"CompletingPlayerRefused181", 501, 501, true, false, true, "181", Outcome::Refused, 0, 0},
        VisitCase{"NegativeVisitRaisesScore", 501, 501, true, false, false, "-20", Outcome::Accepted, -20,
                  521},
        VisitCase{"CheckoutOfExactScore", 40, 40, true, false, false, "40", Outcome::Accepted, 40, 0},
        VisitCase{"OneOverScoreBusts", 40, 40, true, false, false, "41", Outcome::Bust, 0, 40},
        VisitCase{"CompletingPlayerOneOverBusts", 40, 40, true, false, true, "41", Outcome::Bust, 0, 40},
        VisitCase{"Player2OpensOneOverBusts", 40, 40, true, true, false, "41", Outcome::Bust, 0, 40},
        VisitCase{"Player2OpensCheckout", 40, 40, true, true, false, "40", Outcome::Accepted, 40, 0},
        VisitCase{"Player2OpensCompletingBusts", 40, 40, true, true, true, "41", Outcome::Bust, 0, 40},
        VisitCase{"OptionOffGoesBelowZero", 40, 40, false, false, false, "41", Outcome::Accepted, 41, -1},
        VisitCase{"ZeroNeededPositiveBusts", 501, 0, true, false, false, "1", Outcome::Bust, 0, 0},
        VisitCase{"ZeroNeededZeroAccepted", 501, 0, true, false, false, "0", Outcome::Accepted, 0, 0},
        VisitCase{"ZeroNeededNegativeAccepted", 501, 0, true, false, false, "-5", Outcome::Accepted, -5, 5},
        VisitCase{"BelowZeroNeededZeroBusts", 501, -10, true, false, false, "0", Outcome::Bust, 0, -10},
        VisitCase{"BelowZeroNeededLowerAccepted", 501, -10, true, false, false, "-20", Outcome::Accepted, -20,
                  10},
        VisitCase{"BelowZeroNeededEqualAccepted", 501, -10, true, false, false, "-10", Outcome::Accepted, -10,
                  0},
        VisitCase{"ScoreUpToInt32MaxAccepted", 501, 501, false, false, false, "-2147483146",
                  Outcome::Accepted, -2147483146, Max},
        VisitCase{"ScorePastInt32MaxRefused", 501, 501, false, false, false, "-2147483147", Outcome::Refused,
                  0, 0},
        VisitCase{"LowestVisitPastInt32MaxRefused", 501, 501, true, false, false, "-2147483648",
                  Outcome::Refused, 0, 0},
        VisitCase{"PointsPastInt32MaxRefused", 0, Min + 100, false, false, false, "100", Outcome::Refused, 0,
                  0},
        VisitCase{"PointsUpToInt32MaxAccepted", 0, Min + 100, false, false, false, "99", Outcome::Accepted,
                  99, Min + 1},
        VisitCase{"ScorePastInt32MinRefused", -100, Min + 100, false, false, false, "101", Outcome::Refused,
                  0, 0},
        VisitCase{"ScoreToInt32MinAccepted", -100, Min + 100, false, false, false, "100", Outcome::Accepted,
                  100, Min},
        VisitCase{"BustNeverOverflows", 0, Min + 100, true, false, false, "180", Outcome::Bust, 0,
                  Min + 100}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Averages, as written into the sheet.

struct AverageCase {
    const char* name;
    bool completesRow;
    std::vector<std::string> visits; // the player's visits; the other throws 0
    std::int32_t needed;
    std::int32_t average;
};
std::ostream& operator<<(std::ostream& out, const AverageCase& c) { return out << c.name; }

class VisitAverage : public ::testing::TestWithParam<AverageCase> {};

TEST_P(VisitAverage, DividesPointsByThePlayersVisits)
{
    const AverageCase& c = GetParam();
    Board b;
    const bool player1 = !c.completesRow;
    for (const std::string& visit : c.visits) {
        if (c.completesRow)
            b.Visit("0");
        b.Visit(visit);
        if (!c.completesRow)
            b.Visit("0");
    }
    const int lastRow = b.match.Table().RecordCount() - 1;
    EXPECT_EQ(b.match.Table().Value(lastRow, player1 ? ScoreField::h1 : ScoreField::h2), c.needed);
    EXPECT_EQ(b.match.Table().Value(lastRow, player1 ? ScoreField::a1 : ScoreField::a2), c.average);
    // The other player threw only zeros: his average stays 0.
    EXPECT_EQ(b.match.Table().Value(lastRow, player1 ? ScoreField::a2 : ScoreField::a1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Match, VisitAverage,
    ::testing::Values(AverageCase{"HalfDownToEven", false, {"60", "85"}, 356, 72},
                      AverageCase{"HalfUpToEven", false, {"60", "75"}, 366, 68},
                      AverageCase{"ZeroVisitRaisesDivisorOnly", false, {"100", "41", ""}, 360, 47},
                      AverageCase{"NegativeVisitLowersPoints", false, {"60", "-20"}, 461, 20},
                      AverageCase{"CompletingFirstVisitDividedByOne", true, {"26"}, 475, 26},
                      AverageCase{"CompletingHalfToEven", true, {"60", "85"}, 356, 72},
                      AverageCase{"OpenerSecondVisitDividedByTwo", false, {"0", "100"}, 401, 50}),
    [](const auto& info) { return std::string(info.param.name); });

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
    Board b(40);
    b.Visit("41"); // on: bust
    EXPECT_EQ(b.Last(ScoreField::e1), 0);
    b.Visit("0");
    b.view.checkBox1 = false;
    b.Visit("41"); // off: taken
    EXPECT_EQ(b.match.Remaining1(), -1);
    b.view.checkBox1 = true;
    b.Visit("41"); // on again: player 2 busts
    EXPECT_EQ(b.Last(ScoreField::e2), 0);
    EXPECT_EQ(b.match.Remaining2(), 40);
    b.Visit("-1"); // on, below zero: -1 equals the score still needed
    EXPECT_EQ(b.match.Remaining1(), 0);
}

TEST(EntryColour, RedComesAndGoes)
{
    Board b(40);
    const auto enter = [&](const char* typed) {
        b.Visit(typed);
        return b.view.entryColor;
    };
    EXPECT_EQ(enter("181"), Color::clRed);
    EXPECT_EQ(enter("10"), Color::clWindow);
    EXPECT_EQ(enter("41"), Color::clRed); // player 2 busts
    EXPECT_EQ(b.view.entryText, "");
    b.match.aTorolExecute();
    EXPECT_EQ(b.view.entryColor, Color::clRed); // undo leaves the colour
    b.match.aUjExecute();
    EXPECT_EQ(b.view.entryColor, Color::clRed); // and so does a new game
    EXPECT_EQ(enter("200"), Color::clRed);
    EXPECT_EQ(enter("0"), Color::clWindow);
}

// ---------------------------------------------------------------------------
// New games.

TEST(NewGame, OpenerAlternatesFromLegToLeg)
{
    Board b;
    std::vector<bool> openers;
    for (int leg = 0; leg < 4; ++leg) {
        b.match.aUjExecute();
        openers.push_back(b.match.Player1Opens());
        EXPECT_EQ(b.match.Player1Turn(), b.match.Player1Opens());
    }
    EXPECT_EQ(openers, (std::vector<bool>{false, true, false, true}));
}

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
    b.Visit("60");
    EXPECT_EQ(b.Last(ScoreField::e2), 60);
    EXPECT_EQ(b.Last(ScoreField::e1), std::nullopt);
}

// ---------------------------------------------------------------------------
// Undo.

struct UndoCase {
    const char* name;
    std::int32_t startScore;
    bool option;
    bool player2Opens;
    std::vector<std::string> visits;
    int undos;
    std::int32_t remaining1;
    std::int32_t remaining2;
    bool player1Turn;
    int rows;
    FieldValue lastE1;
    FieldValue lastE2;
};
std::ostream& operator<<(std::ostream& out, const UndoCase& c) { return out << c.name; }

class Undo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(Undo, TakesBackTheLastVisit)
{
    const UndoCase& c = GetParam();
    Board b(c.startScore, c.option, c.player2Opens);
    for (const std::string& visit : c.visits)
        b.Visit(visit);
    for (int k = 0; k < c.undos; ++k) {
        b.view.entryText = "99";
        b.match.aTorolExecute();
    }
    EXPECT_EQ(b.match.Remaining1(), c.remaining1);
    EXPECT_EQ(b.match.Remaining2(), c.remaining2);
    EXPECT_EQ(b.match.Player1Turn(), c.player1Turn);
    EXPECT_EQ(b.match.Player1Opens(), !c.player2Opens);
    EXPECT_EQ(b.match.Table().RecordCount(), c.rows);
    EXPECT_EQ(b.Last(ScoreField::e1), c.lastE1);
    EXPECT_EQ(b.Last(ScoreField::e2), c.lastE2);
    // The average displays read the current row, which is the last.
    EXPECT_EQ(b.match.Table().FieldValues("e1"), c.lastE1);
    EXPECT_EQ(b.match.Table().FieldValues("e2"), c.lastE2);
    if (c.undos <= static_cast<int>(c.visits.size())) { // the last undo acted
        EXPECT_EQ(b.view.entryText, "");
        ExpectBoardShowsState(b);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Match, Undo,
    ::testing::Values(
        UndoCase{"OpenersFirstVisitLeavesEmptySheet", 501, true, false, {"60"}, 1, 501, 501, true, 0, {}, {}},
        UndoCase{
            "CompletingVisitClearsItsFields", 501, true, false, {"60", "100"}, 1, 441, 501, false, 1, 60, {}},
        UndoCase{"ThirdVisitRestoresRow2Score",
                 501,
                 true,
                 false,
                 {"60", "100", "45", "26", "81"},
                 1,
                 396,
                 375,
                 true,
                 2,
                 45,
                 26},
        UndoCase{"ZeroScoreRestoredAsZero",
                 120,
                 false,
                 false,
                 {"60", "0", "60", "0", "10"},
                 1,
                 0,
                 120,
                 true,
                 2,
                 60,
                 0},
        UndoCase{"NegativeScoreRestoredUnchanged",
                 100,
                 false,
                 false,
                 {"60", "0", "60", "0", "10"},
                 1,
                 -20,
                 100,
                 true,
                 2,
                 60,
                 0},
        UndoCase{"BustTakenBackLikeAnyVisit", 40, true, false, {"41"}, 1, 40, 40, true, 0, {}, {}},
        UndoCase{"CompletingBustTakenBack", 40, true, false, {"20", "41"}, 1, 20, 40, false, 1, 20, {}},
        UndoCase{"Player1LegDownToEmptySheet",
                 501,
                 true,
                 false,
                 {"60", "100", "45"},
                 3,
                 501,
                 501,
                 true,
                 0,
                 {},
                 {}},
        UndoCase{"Player2LegDownToEmptySheet",
                 501,
                 true,
                 true,
                 {"60", "100", "45"},
                 3,
                 501,
                 501,
                 false,
                 0,
                 {},
                 {}},
        UndoCase{"Player2LegCompletingVisit", 501, true, true, {"60", "100"}, 1, 501, 441, true, 1, {}, 60},
        UndoCase{"Player2LegOpenersSecondRow",
                 501,
                 true,
                 true,
                 {"60", "100", "45"},
                 1,
                 401,
                 441,
                 false,
                 1,
                 100,
                 60},
        UndoCase{"ExtraUndoOnEmptySheetDoesNothing",
                 501,
                 true,
                 false,
                 {"60", "100"},
                 5,
                 501,
                 501,
                 true,
                 0,
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, EmptySheetLeavesTurnScoresLabelsAndBoxAlone)
{
    Board b;
    b.Visit("60");
    b.match.aTorolExecute();
    b.view.entryText = "77";
    b.view.label1 = "label1";
    b.match.aTorolExecute();
    EXPECT_EQ(b.view.entryText, "77");
    EXPECT_EQ(b.view.label1, "label1");
    EXPECT_TRUE(b.match.Player1Turn());
    EXPECT_EQ(b.match.Remaining1(), 501);
}

TEST(Undo, LeavesTheAveragesOfRemainingRows)
{
    Board b;
    b.Visit("60");
    b.Visit("100");
    b.Visit("85");
    b.match.aTorolExecute();
    EXPECT_EQ(b.match.Table().FieldValues("a1"), 60);
    EXPECT_EQ(b.match.Table().FieldValues("a2"), 100);
    b.match.aTorolExecute();
    EXPECT_EQ(b.match.Table().FieldValues("a1"), 60);
    EXPECT_EQ(b.match.Table().FieldValues("a2"), std::nullopt);
}

} // namespace
