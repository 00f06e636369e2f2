// The score table's states, record count, current row and change notices.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "match/scoretable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kelvra::FieldValue;
using kelvra::ScoreField;
using kelvra::ScoreTable;
using kelvra::TableState;

// Runs a script of table operations, one letter each:
// O Open, A Append, P Post, E Edit, L Last, D Delete, X EmptyTable,
// W write e1 := 7, C clear e1, I write the row number i,
// U write an unknown field, R read an unknown field, V read row 99 by index.
void RunScript(ScoreTable& table, const std::string& script)
{
    // Each letter makes one call, in order, so "OAWP" opens, appends, writes e1 and posts, and
    // every later letter sees the state the earlier ones left. The results of R and V are thrown
    // away, because those letters only make the table check its arguments.
    for (const char op : script) {
        switch (op) {
        case 'O': table.Open(); break;
        case 'A': table.Append(); break;
        case 'P': table.Post(); break;
        case 'E': table.Edit(); break;
        case 'L': table.Last(); break;
        case 'D': table.Delete(); break;
        case 'X': table.EmptyTable(); break;
        case 'W': table.SetFieldValues("e1", 7); break;
        case 'C': table.ClearField("e1"); break;
        case 'I': table.SetFieldValues("i", 7); break;
        case 'U': table.SetFieldValues("e3", 7); break;
        case 'R': static_cast<void>(table.FieldValues("x1")); break;
        case 'V': static_cast<void>(table.Value(99, ScoreField::e1)); break;
        // FAIL() in a void helper only returns from RunScript, so the rest of the script is
        // skipped but the calling test goes on and is marked failed; it catches a mistyped letter
        // in a case's script.
        default: FAIL() << "unknown script letter " << op;
        }
    }
}

// Every stored field of every row plus the current row and state.
struct Snapshot {
    // For each posted row, the Value of every field in enumeration order, so a change to any
    // stored cell shows up.
    std::vector<std::vector<FieldValue>> rows;
    std::optional<int> current;
    TableState state;
    // What FieldValues gives for each field, so a pending Append or Edit buffer is compared as
    // well as the stored rows.
    std::vector<FieldValue> currentFields;
    // The defaulted equality compares all four members, which lets a release build check that a
    // misuse changed nothing at all.
    bool operator==(const Snapshot&) const = default;
};

// Only the NDEBUG branches below call Take, so debug builds, which use death tests instead, would
// otherwise warn about an unused function.
[[maybe_unused]] Snapshot Take(const ScoreTable& table)
{
    // The braces follow member order: rows and currentFields start empty and are filled below,
    // while the current row and state are read once here.
    Snapshot s{{}, table.CurrentRow(), table.State(), {}};
    // Only rows below RecordCount are read, so a row still being appended is not in rows; its
    // buffered values reach the snapshot through currentFields instead.
    for (int r = 0; r < table.RecordCount(); ++r) {
        std::vector<FieldValue> row;
        for (int f = 0; f < kelvra::ScoreFieldCount; ++f)
            row.push_back(table.Value(r, static_cast<ScoreField>(f)));
        s.rows.push_back(row);
    }
    for (int f = 0; f < kelvra::ScoreFieldCount; ++f)
        s.currentFields.push_back(table.FieldValues(static_cast<ScoreField>(f)));
    return s;
}

struct NameCase {
    const char* name;
    const char* fieldName;
    // nullopt when the name must not resolve to any field.
    std::optional<ScoreField> field;
};
std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class FieldNames : public ::testing::TestWithParam<NameCase> {};

// The cases show that the lookup ignores letter case ("H2" finds h2) but not a trailing blank ("e1
// "), and that a display label is not a field name.
TEST_P(FieldNames, LooksUpTheTableFields)
{
    EXPECT_EQ(kelvra::ScoreFieldByName(GetParam().fieldName), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreTable, FieldNames,
    ::testing::Values(
        NameCase{"RowNumber", "i", ScoreField::i}, NameCase{"Player1Visit", "e1", ScoreField::e1},
        NameCase{"Player1Needed", "h1", ScoreField::h1}, NameCase{"Player1Average", "a1", ScoreField::a1},
        NameCase{"Player2Visit", "e2", ScoreField::e2}, NameCase{"Player2Needed", "h2", ScoreField::h2},
        NameCase{"Player2Average", "a2", ScoreField::a2}, NameCase{"UpperCase", "H2", ScoreField::h2},
        NameCase{"Empty", "", std::nullopt}, NameCase{"NoSuchPlayer", "e3", std::nullopt},
        NameCase{"TrailingBlank", "e1 ", std::nullopt}, NameCase{"DisplayLabel", "Dobás", std::nullopt}),
    kelvra::test::CaseName());

// ScoreFieldByName must undo ScoreFieldName for every field index from 0 up to ScoreFieldCount, so
// each field's name and enumerator stay paired.
TEST(ScoreTableFieldNames, NamesRoundTrip)
{
    for (int f = 0; f < kelvra::ScoreFieldCount; ++f) {
        const auto field = static_cast<ScoreField>(f);
        EXPECT_EQ(kelvra::ScoreFieldByName(kelvra::ScoreFieldName(field)), field);
    }
}

// recordCount, current and state are what a freshly built table must report once script has run on
// it.
struct ScriptCase {
    const char* name;
    const char* script;
    int recordCount;
    std::optional<int> current;
    TableState state;
};
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) { return out << c.name; }

class RecordCountRule : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(RecordCountRule, CountsPostedRowsAndKeepsTheCurrentRow)
{
    const ScriptCase& c = GetParam();
    ScoreTable table;
    RunScript(table, c.script);
    EXPECT_EQ(table.RecordCount(), c.recordCount);
    EXPECT_EQ(table.CurrentRow(), c.current);
    EXPECT_EQ(table.State(), c.state);
}

// Only posted rows count. In "OAPA" one row is posted and a second waits at index 1, so
// RecordCount is 1 while CurrentRow is 1. "OAPAPAPD" deletes row 2 and leaves row 1 current, and
// deleting the only row leaves no current row. EmptyTable drops a pending insert or edit along
// with the rows, and a second Open keeps the rows.
INSTANTIATE_TEST_SUITE_P(
    ScoreTable, RecordCountRule,
    ::testing::Values(ScriptCase{"ClosedTableHasNoRows", "", 0, std::nullopt, TableState::Inactive},
                      ScriptCase{"OpenedTableIsEmpty", "O", 0, std::nullopt, TableState::Browse},
                      ScriptCase{"AppendedRowIsNotCounted", "OA", 0, 0, TableState::Insert},
                      ScriptCase{"PostedRowIsCounted", "OAWP", 1, 0, TableState::Browse},
                      ScriptCase{"SecondAppendedRowIsNotCounted", "OAPA", 1, 1, TableState::Insert},
                      ScriptCase{"EditedRowStaysCounted", "OAPE", 1, 0, TableState::Edit},
                      ScriptCase{"EditTwiceStaysInEdit", "OAPEE", 1, 0, TableState::Edit},
                      ScriptCase{"PostedEditKeepsTheCount", "OAPEWP", 1, 0, TableState::Browse},
                      ScriptCase{"LastOnEmptyTableLeavesNoRow", "OL", 0, std::nullopt, TableState::Browse},
                      ScriptCase{"LastStaysOnLastRow", "OAPAPL", 2, 1, TableState::Browse},
                      ScriptCase{"DeleteMakesNewLastRowCurrent", "OAPAPAPD", 2, 1, TableState::Browse},
                      ScriptCase{"DeletingOnlyRowLeavesNone", "OAPD", 0, std::nullopt, TableState::Browse},
                      ScriptCase{"EmptyTableRemovesEveryRow", "OAPAPX", 0, std::nullopt, TableState::Browse},
                      ScriptCase{"EmptyTableDropsPendingInsert", "OAPAX", 0, std::nullopt,
                                 TableState::Browse},
                      ScriptCase{"EmptyTableDropsPendingEdit", "OAPEWX", 0, std::nullopt, TableState::Browse},
                      ScriptCase{"OpenAgainKeepsRows", "OAPO", 1, 0, TableState::Browse}),
    kelvra::test::CaseName());

// Until Post, FieldValues reads the append buffer: e1 is empty before the write and 60 after it,
// and a field never written stays nullopt even after posting. After Post the current row is the
// stored one, so h1 still reads 441.
TEST(ScoreTableRows, AppendedRowReadsFromItsBufferUntilPosted)
{
    ScoreTable table;
    table.Open();
    table.Append();
    EXPECT_EQ(table.FieldValues("e1"), std::nullopt);
    table.SetFieldValues("e1", 60);
    table.SetFieldValues("h1", 441);
    EXPECT_EQ(table.FieldValues("e1"), 60);
    EXPECT_EQ(table.FieldValues("a2"), std::nullopt);
    table.Post();
    EXPECT_EQ(table.Value(0, ScoreField::e1), 60);
    // Value takes a field name as well as a ScoreField, and both find the same cell.
    EXPECT_EQ(table.Value(0, "h1"), 441);
    EXPECT_EQ(table.Value(0, ScoreField::e2), std::nullopt);
    EXPECT_EQ(table.FieldValues("h1"), 441);
}

// During Edit the changes live in a buffer: FieldValues shows e2 as 100 and e1 as cleared, while
// Value(0, ...) still gives the stored 60 and an empty e2. Post then copies the whole buffer over
// the row, the cleared e1 included.
TEST(ScoreTableRows, EditShowsInStoredRowOnlyAfterPost)
{
    ScoreTable table;
    table.Open();
    table.Append();
    table.SetFieldValues("e1", 60);
    table.Post();
    table.Edit();
    table.SetFieldValues("e2", 100);
    table.ClearField("e1");
    EXPECT_EQ(table.FieldValues("e2"), 100);
    EXPECT_EQ(table.FieldValues("e1"), std::nullopt);
    EXPECT_EQ(table.Value(0, ScoreField::e1), 60);
    EXPECT_EQ(table.Value(0, ScoreField::e2), std::nullopt);
    table.Post();
    EXPECT_EQ(table.Value(0, ScoreField::e1), std::nullopt);
    EXPECT_EQ(table.Value(0, ScoreField::e2), 100);
}

// The lowest value is written as -2147483647 - 1 because 2147483648 does not fit in an int. The
// test checks that both ends of the 32-bit range, and zero, come back as numbers rather than as
// empty values.
TEST(ScoreTableRows, NegativeAndExtremeValuesAreKept)
{
    ScoreTable table;
    table.Open();
    table.Append();
    table.SetFieldValues(ScoreField::e1, -2147483647 - 1);
    table.SetFieldValues(ScoreField::h1, 2147483647);
    table.SetFieldValues(ScoreField::a1, 0);
    table.Post();
    EXPECT_EQ(table.Value(0, ScoreField::e1), -2147483647 - 1);
    EXPECT_EQ(table.Value(0, ScoreField::h1), 2147483647);
    EXPECT_EQ(table.Value(0, ScoreField::a1), 0);
}

// With no row left, every field reads nullopt, not the deleted row's 60 and 441.
TEST(ScoreTableRows, DeletingLastRowLeavesEveryFieldEmpty)
{
    ScoreTable table;
    table.Open();
    table.Append();
    table.SetFieldValues("e1", 60);
    table.SetFieldValues("h1", 441);
    table.Post();
    table.Delete();
    for (int f = 0; f < kelvra::ScoreFieldCount; ++f)
        EXPECT_EQ(table.FieldValues(static_cast<ScoreField>(f)), std::nullopt) << f;
}

// The rows hold e1 = 10, 20 and 30; deleting the current last row makes row 1 current, so e1 then
// reads 20.
TEST(ScoreTableRows, DeleteMakesThePreviousRowCurrent)
{
    ScoreTable table;
    table.Open();
    for (int v : {10, 20, 30}) {
        table.Append();
        table.SetFieldValues("e1", v);
        table.Post();
    }
    table.Delete();
    EXPECT_EQ(table.FieldValues("e1"), 20);
}

// The row number i is set at Append, before Post, and counts 1, 2, 3. After the third row is
// deleted, the next appended row is numbered 3 again, and after EmptyTable numbering starts over
// at 1.
TEST(ScoreTableRows, RowNumbersIncreaseInAppendOrder)
{
    ScoreTable table;
    table.Open();
    std::vector<FieldValue> numbers;
    for (int k = 0; k < 3; ++k) {
        table.Append();
        numbers.push_back(table.FieldValues("i"));
        table.Post();
    }
    EXPECT_EQ(numbers, (std::vector<FieldValue>{1, 2, 3}));
    table.Delete();
    table.Append();
    table.Post();
    EXPECT_EQ(table.Value(2, ScoreField::i), 3);
    table.EmptyTable();
    table.Append();
    table.Post();
    EXPECT_EQ(table.Value(0, ScoreField::i), 1);
}

// Logs every notice with the record count the table had at that moment.
class LogObserver final : public kelvra::ScoreTableObserver {
public:
    // Keeps a reference to the table, which must outlive the observer, so that each notice can
    // read RecordCount at the moment it fires.
    explicit LogObserver(const ScoreTable& table) : FTable(table) {}
    std::vector<std::string> log;

    void rowAboutToBeAppended(int row) override { Add("aboutToAppend", row); }
    void rowAppended(int row) override { Add("appended", row); }
    void rowChanged(int row) override { Add("changed", row); }
    void rowAboutToBeDeleted(int row) override { Add("aboutToDelete", row); }
    void rowDeleted(int row) override { Add("deleted", row); }
    void aboutToReset() override { Add("aboutToReset", -1); }
    void reset() override { Add("reset", -1); }

private:
    // Builds entries such as "appended 1 n=2". A row of -1 marks a notice that has no row, and the
    // row part is then left out, as in "reset n=0". The n shows whether the notice came before or
    // after the count changed.
    void Add(const char* what, int row)
    {
        std::string entry(what);
        if (row >= 0)
            entry.append(" ").append(std::to_string(row));
        entry.append(" n=").append(std::to_string(FTable.RecordCount()));
        log.push_back(entry);
    }
    const ScoreTable& FTable;
};

struct NoticeCase {
    const char* name;
    const char* setup;
    const char* script;
    std::vector<std::string> notices;
};
std::ostream& operator<<(std::ostream& out, const NoticeCase& c) { return out << c.name; }

class ChangeNotices : public ::testing::TestWithParam<NoticeCase> {};

// setup runs before the observer is attached, so only the script's notices are logged. After
// RemoveObserver, an EmptyTable must add nothing to the log.
TEST_P(ChangeNotices, TellTheObserverWhatChanged)
{
    const NoticeCase& c = GetParam();
    ScoreTable table;
    RunScript(table, c.setup);
    LogObserver observer(table);
    table.AddObserver(&observer);
    RunScript(table, c.script);
    EXPECT_EQ(observer.log, c.notices);
    table.RemoveObserver(&observer);
    RunScript(table, "X");
    EXPECT_EQ(observer.log, c.notices);
}

// Notices come only from Post, Delete and EmptyTable. A posted insert logs "aboutToAppend 1 n=1"
// and then "appended 1 n=2", so the count rises between the pair. A posted edit sends just
// "changed". Open, Append, field writes and Last send nothing.
INSTANTIATE_TEST_SUITE_P(
    ScoreTable, ChangeNotices,
    ::testing::Values(NoticeCase{"OpenIsSilent", "", "O", {}},
                      NoticeCase{"AppendIsSilentUntilPost", "O", "AW", {}},
                      NoticeCase{
                          "PostedInsertAppendsRow", "OAP", "AWP", {"aboutToAppend 1 n=1", "appended 1 n=2"}},
                      NoticeCase{"PostedEditChangesRow", "OAPAP", "EWP", {"changed 1 n=2"}},
                      NoticeCase{"DeleteRemovesRow", "OAPAP", "D", {"aboutToDelete 1 n=2", "deleted 1 n=1"}},
                      NoticeCase{"EmptyTableResets", "OAPAP", "X", {"aboutToReset n=2", "reset n=0"}},
                      NoticeCase{"LastIsSilent", "OAP", "L", {}}),
    kelvra::test::CaseName());

struct MisuseCase {
    const char* name;
    const char* setup;
    const char* misuse;
};
std::ostream& operator<<(std::ostream& out, const MisuseCase& c) { return out << c.name; }

class Misuse : public ::testing::TestWithParam<MisuseCase> {};

// In a debug build each misuse must end the process with a message containing "programming error";
// EXPECT_DEATH runs it in a child process. In a release build the misuse must be ignored, so the
// snapshot of rows, current row, state and buffered fields is the same before and after.
TEST_P(Misuse, IsReportedAndNeverCorruptsTheTable)
{
    const MisuseCase& c = GetParam();
    ScoreTable table;
    RunScript(table, c.setup);
#ifndef NDEBUG
    EXPECT_DEATH(RunScript(table, c.misuse), "programming error");
#else
    const Snapshot before = Take(table);
    RunScript(table, c.misuse);
    EXPECT_EQ(Take(table), before);
#endif
}

// The cases cover a wrong state (writing while browsing, appending while inserting or editing), a
// missing row (Edit or Delete on an empty table), a closed table, the read-only row number i even
// during Insert, unknown field names, and reading row 99 when only one row exists.
INSTANTIATE_TEST_SUITE_P(
    ScoreTable, Misuse,
    ::testing::Values(MisuseCase{"AppendOnClosedTable", "", "A"}, MisuseCase{"PostInBrowseState", "OAP", "P"},
                      MisuseCase{"PostOnEmptyTable", "O", "P"}, MisuseCase{"WriteInBrowseState", "OAP", "W"},
                      MisuseCase{"ClearInBrowseState", "OAP", "C"}, MisuseCase{"WriteRowNumber", "OA", "I"},
                      MisuseCase{"WriteUnknownField", "OA", "U"}, MisuseCase{"ReadUnknownField", "OAP", "R"},
                      MisuseCase{"AppendWhileInserting", "OA", "A"},
                      MisuseCase{"AppendWhileEditing", "OAPE", "A"},
                      MisuseCase{"LastWhileInserting", "OA", "L"}, MisuseCase{"EditWithoutRow", "O", "E"},
                      MisuseCase{"DeleteWithoutRow", "O", "D"}, MisuseCase{"DeleteWhileEditing", "OAPE", "D"},
                      MisuseCase{"EmptyTableWhenClosed", "", "X"},
                      MisuseCase{"ReadRowOutOfRange", "OAP", "V"}),
    kelvra::test::CaseName());

// A row index outside the stored rows: a programming error that debug builds
// stop at; a release build reads an empty value and leaves the table alone.
struct OutOfRangeCase {
    const char* name;
    const char* setup;
    // The index passed to Value.
    int row;
};
std::ostream& operator<<(std::ostream& out, const OutOfRangeCase& c) { return out << c.name; }

class RowOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(RowOutOfRange, ReadsAnEmptyValueInARelease)
{
    const OutOfRangeCase& c = GetParam();
    ScoreTable table;
    RunScript(table, c.setup);
#ifndef NDEBUG
    // Reading row i is enough in a debug build, because the first bad read aborts.
    EXPECT_DEATH(static_cast<void>(table.Value(c.row, ScoreField::i)), "programming error");
#else
    const Snapshot before = Take(table);
    // Every field, and the name overload, must give nullopt and leave the table as it was.
    for (int f = 0; f < kelvra::ScoreFieldCount; ++f)
        EXPECT_EQ(table.Value(c.row, static_cast<ScoreField>(f)), std::nullopt) << f;
    EXPECT_EQ(table.Value(c.row, "h1"), std::nullopt);
    EXPECT_EQ(Take(table), before);
#endif
}

// "RowBeingInserted" has one posted row and a buffered second one, so index 1 is out of range even
// though it is the current row. "AfterEmptyTable" shows that emptied rows cannot be read. The int
// extremes check the bounds at both ends of the range.
INSTANTIATE_TEST_SUITE_P(
    ScoreTable, RowOutOfRange,
    ::testing::Values(OutOfRangeCase{"ClosedTable", "", 0}, OutOfRangeCase{"EmptyTable", "O", 0},
                      OutOfRangeCase{"RowBeingInserted", "OAWPAW", 1},
                      OutOfRangeCase{"OnePastTheLast", "OAWPAWP", 2}, OutOfRangeCase{"MinusOne", "OAWP", -1},
                      OutOfRangeCase{"LowestIndex", "OAWP", std::numeric_limits<int>::min()},
                      OutOfRangeCase{"HighestIndex", "OAWP", std::numeric_limits<int>::max()},
                      OutOfRangeCase{"AfterEmptyTable", "OAWPAWPX", 0}),
    kelvra::test::CaseName());

} // namespace
