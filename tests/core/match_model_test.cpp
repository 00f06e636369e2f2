// Random legs, checked after every step against what must always hold.
// SPDX-License-Identifier: MIT

#include "fakematchview.h"
#include "match/average.h"
#include "match/match.h"
#include "matchtestaccess.h"
#include "startup/seged.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using kelvra::Color;
using kelvra::FieldValue;
using kelvra::Match;
using kelvra::ScoreField;
using kelvra::ScoreTable;

// The ends of the 32-bit range; starts close to them let a visit push a score out of range.
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

using Row = std::array<FieldValue, kelvra::ScoreFieldCount>;

// Snapshot of everything the test compares between steps: every table row, who opened the leg,
// whose turn it is and both remaining scores. The defaulted == lets a refused visit be checked as
// no change and an undo as an exact restore.
struct State {
    std::vector<Row> rows;
    bool opens = false;
    bool turn = false;
    std::int32_t remaining1 = 0;
    std::int32_t remaining2 = 0;
    bool operator==(const State&) const = default;
};

// Builds a State from the match's accessors, reading every field of every record into a Row.
State Take(const Match& match)
{
    State s{{}, match.Player1Opens(), match.Player1Turn(), match.Remaining1(), match.Remaining2()};
    const ScoreTable& table = match.Table();
    for (int r = 0; r < table.RecordCount(); ++r) {
        Row row;
        for (int f = 0; f < kelvra::ScoreFieldCount; ++f)
            row[static_cast<std::size_t>(f)] = table.Value(r, static_cast<ScoreField>(f));
        s.rows.push_back(row);
    }
    return s;
}

// Counts the rows the grid would show, from the change notices alone.
class RowCounter final : public kelvra::ScoreTableObserver {
public:
    // Rows seen so far. Appends must arrive at the end and deletes must remove the last row, so
    // any notice out of that order fails the test.
    int rows = 0;
    void rowAppended(int row) override
    {
        EXPECT_EQ(row, rows);
        ++rows;
    }
    void rowDeleted(int row) override
    {
        EXPECT_EQ(row, rows - 1);
        --rows;
    }
    void reset() override { rows = 0; }
};

FieldValue At(const Row& row, ScoreField field) { return row[static_cast<std::size_t>(field)]; }

// Reports whether the given player has a visit on this row; on every call it also checks that
// their three fields are either all set or all empty.
bool HasPlayer(const Row& row, bool player1)
{
    const auto e = At(row, player1 ? ScoreField::e1 : ScoreField::e2);
    const auto h = At(row, player1 ? ScoreField::h1 : ScoreField::h2);
    const auto a = At(row, player1 ? ScoreField::a1 : ScoreField::a2);
    EXPECT_EQ(e.has_value(), h.has_value());
    EXPECT_EQ(e.has_value(), a.has_value());
    return e.has_value();
}

// What must hold between any two steps.
void CheckInvariants(const Match& match, const State& s, std::int32_t start, const RowCounter& counter,
                     const kelvra::test::FakeMatchView& view)
{
    // After each step the table must be back in Browse state, its row count must match both the
    // snapshot and the observer, and the current row must be the last record, or none when the
    // table is empty.
    const ScoreTable& table = match.Table();
    ASSERT_EQ(table.State(), kelvra::TableState::Browse);
    ASSERT_EQ(table.RecordCount(), static_cast<int>(s.rows.size()));
    ASSERT_EQ(counter.rows, table.RecordCount());
    ASSERT_EQ(table.CurrentRow(),
              s.rows.empty() ? std::nullopt : std::optional<int>(table.RecordCount() - 1));

    // The sheet's shape follows the two flags.
    const bool openerOnTurn = s.turn == s.opens;
    if (s.rows.empty()) {
        ASSERT_TRUE(openerOnTurn);
    }
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        ASSERT_TRUE(HasPlayer(s.rows[r], s.opens)) << "row " << r;
        const bool last = r + 1 == s.rows.size();
        ASSERT_EQ(HasPlayer(s.rows[r], !s.opens), !last || openerOnTurn) << "row " << r;
        if (r > 0) {
            // The i field must rise strictly from row to row.
            ASSERT_GT(*At(s.rows[r], ScoreField::i), *At(s.rows[r - 1], ScoreField::i));
        }
    }

    // Each player's column: h runs down from the start score by each visit,
    // a is the average so far, and the last h is the score still needed.
    for (const bool player1 : {true, false}) {
        // needed is kept in 64 bits while visits are subtracted. start - needed, the total scored,
        // is narrowed back to 32 bits for Average; the model refuses any visit that would take
        // either value out of the 32-bit range.
        std::int64_t needed = start;
        std::int32_t visits = 0;
        for (const Row& row : s.rows) {
            if (!HasPlayer(row, player1))
                continue;
            ++visits;
            needed -= *At(row, player1 ? ScoreField::e1 : ScoreField::e2);
            ASSERT_EQ(*At(row, player1 ? ScoreField::h1 : ScoreField::h2), needed);
            ASSERT_EQ(*At(row, player1 ? ScoreField::a1 : ScoreField::a2),
                      kelvra::Average(static_cast<std::int32_t>(start - needed), visits));
        }
        // After the last row, needed must equal the remaining score the match reports for that
        // player.
        ASSERT_EQ(player1 ? s.remaining1 : s.remaining2, needed);
    }

    // The view must show both remaining scores as decimal text, and only the image of the player
    // on turn may be visible.
    ASSERT_EQ(view.label1, std::to_string(s.remaining1));
    ASSERT_EQ(view.label2, std::to_string(s.remaining2));
    ASSERT_EQ(view.image1Visible, s.turn);
    ASSERT_EQ(view.image2Visible, !s.turn);
}

// Produces the text typed for one visit. Each of the six special kinds comes up with a chance of 1
// in 10, and the other 4 in 10 is a normal score from 0 to 180. Case 5 adds in 64 bits, so a
// remaining score near Max cannot overflow.
std::string RandomVisitText(std::mt19937& random, std::int32_t remaining)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    switch (pick(0, 9)) {
    case 0: return std::to_string(pick(181, 1000));                                   // over 180
    case 1: return std::to_string(-pick(1, 100));                                     // negative
    case 2: return std::to_string(pick(Min, -1000000));                               // far below zero
    case 3: return pick(0, 1) == 0 ? "" : "x";                                        // read as 0
    case 4: return std::to_string(remaining);                                         // exact checkout
    case 5: return std::to_string(static_cast<std::int64_t>(remaining) + pick(1, 3)); // just over
    default: return std::to_string(pick(0, 180));
    }
}

TEST(MatchModel, RandomLegsKeepEveryInvariant)
{
    // Fixed seed, so every run repeats the same sequences and any failure can be replayed.
    std::mt19937 random(3101);
    // Sequences take these starts in turn: ordinary legs, zero, a negative start, and starts 50 in
    // from each end of the 32-bit range.
    const std::vector<std::int32_t> starts{501, 301, 40, 0, -100, Max - 50, Min + 50};
    // How often each kind of step came up, so the generator cannot quietly
    // stop reaching one.
    int overLimit = 0, outOfRange = 0, busts = 0, undos = 0, undosOnEmpty = 0, newGames = 0;
    for (int sequence = 0; sequence < 3000; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        kelvra::test::FakeMatchView view;
        Match match(view, kelvra::test::NoSettingsFolder);
        RowCounter counter;
        // The counter is attached before FormCreate, so it sees every row notice from the start.
        match.AddTableObserver(&counter);
        match.FormCreate();
        const std::int32_t start = starts[static_cast<std::size_t>(sequence) % starts.size()];
        kelvra::MatchTestAccess::StartFrom(match, start, start);
        // Even sequences begin with checkBox1 on, which the model below treats as the bust rule.
        view.checkBox1 = sequence % 2 == 0;

        // The undo stack: the snapshot taken before each accepted visit, popped by each undo.
        std::vector<State> beforeVisit; // one per recorded visit of this leg
        State now = Take(match);
        for (int step = 0; step < 150; ++step) {
            // Out of every 100 steps, 65 enter a visit, 25 undo, 5 toggle checkBox1 and 5 start a
            // new game.
            const int action = std::uniform_int_distribution<int>(0, 99)(random);
            if (action < 65) {
                const std::int32_t remaining = now.turn ? now.remaining1 : now.remaining2;
                const std::string typed = RandomVisitText(random, remaining);
                // The expected outcome is worked out from TextToInt's reading of the typed text
                // before EnterVisit runs.
                const std::int32_t visit = kelvra::TextToInt(typed);
                // A bust counts as 0. With checkBox1 on, 40 remaining and 43 typed, the player
                // stays on 40, the turn still passes and the entry turns red.
                const bool bust = view.checkBox1 && visit > remaining;
                const std::int32_t counted = bust ? 0 : visit;
                const std::int64_t after = static_cast<std::int64_t>(remaining) - counted;
                // A visit is refused when it is over 180, or when the new remaining score or the
                // total scored from the start would leave the 32-bit range. For example, with
                // checkBox1 off, a start of Min + 50 and a visit of 100 give after = Min - 50.
                const bool refused = visit > 180 || after < Min || after > Max ||
                                     static_cast<std::int64_t>(start) - after < Min ||
                                     static_cast<std::int64_t>(start) - after > Max;
                view.entryText = typed;
                match.EnterVisit();
                const State next = Take(match);
                overLimit += visit > 180 ? 1 : 0;
                outOfRange += refused && visit <= 180 ? 1 : 0;
                busts += !refused && bust ? 1 : 0;
                if (refused) {
                    ASSERT_EQ(next, now) << typed;
                    ASSERT_EQ(view.entryColor, Color::clRed);
                    ASSERT_EQ(view.entryText, typed);
                } else {
                    // An accepted visit passes the turn. The player who just played is the one now
                    // off turn, and their remaining score must be after.
                    ASSERT_NE(next.turn, now.turn) << typed;
                    ASSERT_EQ(next.turn ? next.remaining2 : next.remaining1, after) << typed;
                    ASSERT_EQ(view.entryColor, bust ? Color::clRed : Color::clWindow) << typed;
                    ASSERT_EQ(view.entryText, "");
                    beforeVisit.push_back(now);
                }
                now = next;
            } else if (action < 90) {
                // Undos on an empty leg are counted separately; their result is held only to the
                // invariants.
                ++(beforeVisit.empty() ? undosOnEmpty : undos);
                match.aTorolExecute();
                now = Take(match);
                if (!beforeVisit.empty()) {
                    ASSERT_EQ(now, beforeVisit.back());
                    beforeVisit.pop_back();
                }
            } else if (action < 95) {
                view.checkBox1 = !view.checkBox1;
            } else {
                ++newGames;
                const bool opened = now.opens;
                match.aUjExecute();
                now = Take(match);
                ASSERT_TRUE(now.rows.empty());
                // A new game empties the sheet and gives the opening to the other player, so the
                // undo stack starts over.
                ASSERT_NE(now.opens, opened);
                beforeVisit.clear();
            }
            // There are rows exactly when there are visits left to undo.
            ASSERT_EQ(now.rows.empty(), beforeVisit.empty());
            CheckInvariants(match, now, start, counter, view);
            // A fatal failure inside CheckInvariants returns only from that function, so the test
            // has to stop here itself.
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // The counter is detached before it goes out of scope at the end of the iteration, while
        // match is still alive.
        match.RemoveTableObserver(&counter);
    }
    // Each kind of step must have come up at least once across all sequences.
    EXPECT_GT(overLimit, 0);
    EXPECT_GT(outOfRange, 0);
    EXPECT_GT(busts, 0);
    EXPECT_GT(undos, 0);
    EXPECT_GT(undosOnEmpty, 0);
    EXPECT_GT(newGames, 0);
}

} // namespace
