// The in-memory score table: rows, states, the current row and change notices.
// SPDX-License-Identifier: MIT
#include "match/scoretable.h"

#include "match/misuse.h"
#include "text/ascii.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace kelvra {

namespace {

// The names are listed in the order of the ScoreField enumerators, so a name's position equals its
// enumerator's value; the lookup below and Index() rely on this.
constexpr std::array<std::string_view, ScoreFieldCount> FieldNames{"i", "e1", "h1", "a1", "e2", "h2", "a2"};

constexpr std::size_t Index(ScoreField field) { return static_cast<std::size_t>(field); }

} // namespace

// Scans all seven names and returns the first one that matches ignoring letter case, cast back
// from its position: "H2" matches position 5 and gives ScoreField::h2.
std::optional<ScoreField> ScoreFieldByName(std::string_view name)
{
    for (std::size_t k = 0; k < FieldNames.size(); ++k) {
        if (ascii::EqualIgnoringCase(name, FieldNames[k]))
            return static_cast<ScoreField>(k);
    }
    return std::nullopt;
}

// at() throws std::out_of_range for a value outside the seven enumerators instead of reading past
// the array.
std::string_view ScoreFieldName(ScoreField field) { return FieldNames.at(Index(field)); }

// Shared by every overload that takes a name: an unknown name aborts a debug build, and in release
// the empty result makes the caller skip the write or return an empty value.
std::optional<ScoreField> ScoreTable::KnownField(std::string_view name)
{
    const std::optional<ScoreField> field = ScoreFieldByName(name);
    detail::Require(field.has_value(), "ScoreTable: unknown field name");
    return field;
}

// The state check runs first and && stops at the first failure, so writing `i` outside insert or
// edit state reports only the state error.
bool ScoreTable::WritableField(ScoreField field) const
{
    return detail::Require(Editing(), "ScoreTable: field written outside insert or edit state") &&
           detail::Require(field != ScoreField::i, "ScoreTable: the row number i is read-only");
}

// Calls each observer in the order it was added, walking the vector directly; an observer that
// added or removed observers from a notice would change the vector while it is being walked.
template <typename Notice>
void ScoreTable::Notify(Notice notice)
{
    for (ScoreTableObserver* observer : FObservers)
        notice(*observer);
}

// A second Open() keeps the rows, so only the first call on an inactive table empties it.
void ScoreTable::Open()
{
    if (Active())
        return;
    FRows.clear();
    FCurrent = -1;
    FState = TableState::Browse;
}

void ScoreTable::Append()
{
    if (!detail::Require(FState == TableState::Browse, "ScoreTable: Append outside browse state"))
        return;
    // The number follows the last row's, so rows stay in ascending `i`. Only
    // the last row is ever removed, so it cannot run out before memory does.
    const std::int32_t lastNumber = FRows.empty() ? 0 : FRows.back()[Index(ScoreField::i)].value_or(0);
    // Counting rows in an int would overflow past INT_MAX, so that limit is checked here as well.
    // Numbering example: with rows 1, 2 and 3, deleting row 3 leaves 2 last, and the next Append
    // numbers its row 3 again.
    if (!detail::Require(lastNumber < std::numeric_limits<std::int32_t>::max() &&
                             FRows.size() < static_cast<std::size_t>(std::numeric_limits<int>::max()),
                         "ScoreTable: row numbers exhausted"))
        return;
    FBuffer = Row{};
    FBuffer[Index(ScoreField::i)] = lastNumber + 1;
    FState = TableState::Insert;
}

// On an empty table this sets FCurrent to -1, so no row is current.
void ScoreTable::Last()
{
    if (!detail::Require(FState == TableState::Browse, "ScoreTable: Last outside browse state"))
        return;
    FCurrent = RecordCount() - 1;
}

// A second Edit() returns before copying the row, so values already written to the buffer survive.
void ScoreTable::Edit()
{
    if (!detail::Require(Active(), "ScoreTable: Edit on a closed table") || Editing())
        return;
    if (!detail::Require(FCurrent >= 0, "ScoreTable: Edit without a current row"))
        return;
    FBuffer = FRows[static_cast<std::size_t>(FCurrent)];
    FState = TableState::Edit;
}

void ScoreTable::Post()
{
    if (!detail::Require(Editing(), "ScoreTable: Post outside insert or edit state"))
        return;
    if (FState == TableState::Insert) {
        // The new row's index is the count before the push, so the about-to notice and the notice
        // after it carry the same index.
        const int row = RecordCount();
        Notify([row](ScoreTableObserver& o) { o.rowAboutToBeAppended(row); });
        FRows.push_back(FBuffer);
        FCurrent = row;
        FState = TableState::Browse;
        Notify([row](ScoreTableObserver& o) { o.rowAppended(row); });
    } else {
        const int row = FCurrent;
        // Browse state is set before the row is stored and before rowChanged, so the observer sees
        // the table in browse state.
        FState = TableState::Browse;
        FRows[static_cast<std::size_t>(row)] = FBuffer;
        Notify([row](ScoreTableObserver& o) { o.rowChanged(row); });
    }
}

void ScoreTable::Delete()
{
    if (!detail::Require(FState == TableState::Browse && FCurrent >= 0,
                         "ScoreTable: Delete without a current row in browse state"))
        return;
    const int row = FCurrent;
    Notify([row](ScoreTableObserver& o) { o.rowAboutToBeDeleted(row); });
    FRows.erase(FRows.begin() + row);
    // Deleting row 2 of three makes row 1 current; deleting the only row gives min(0, -1) = -1,
    // meaning no row is current.
    FCurrent = std::min(row, RecordCount() - 1);
    Notify([row](ScoreTableObserver& o) { o.rowDeleted(row); });
}

void ScoreTable::EmptyTable()
{
    if (!detail::Require(Active(), "ScoreTable: EmptyTable on a closed table"))
        return;
    Notify([](ScoreTableObserver& o) { o.aboutToReset(); });
    FRows.clear();
    // Asks the deque to release the memory the rows used. FBuffer is left as it is, but once the
    // state is browse nothing reads it until Append() or Edit() overwrites it.
    FRows.shrink_to_fit();
    FCurrent = -1;
    FState = TableState::Browse;
    Notify([](ScoreTableObserver& o) { o.reset(); });
}

std::optional<int> ScoreTable::CurrentRow() const
{
    // A row being inserted reports the index Post() will give it.
    if (FState == TableState::Insert)
        return RecordCount();
    if (FCurrent < 0)
        return std::nullopt;
    return FCurrent;
}

FieldValue ScoreTable::FieldValues(std::string_view name) const
{
    const std::optional<ScoreField> field = KnownField(name);
    return field ? FieldValues(*field) : FieldValue{};
}

// While inserting or editing, reads come from the buffer, so a value written before Post() can be
// read back, as EnterVisit does with h.
FieldValue ScoreTable::FieldValues(ScoreField field) const
{
    if (Editing())
        return FBuffer[Index(field)];
    if (FCurrent < 0)
        return std::nullopt;
    return FRows[static_cast<std::size_t>(FCurrent)][Index(field)];
}

void ScoreTable::SetFieldValues(std::string_view name, std::int32_t value)
{
    if (const std::optional<ScoreField> field = KnownField(name))
        SetFieldValues(*field, value);
}

void ScoreTable::SetFieldValues(ScoreField field, std::int32_t value)
{
    if (WritableField(field))
        FBuffer[Index(field)] = value;
}

void ScoreTable::ClearField(std::string_view name)
{
    if (const std::optional<ScoreField> field = KnownField(name))
        ClearField(*field);
}

void ScoreTable::ClearField(ScoreField field)
{
    if (WritableField(field))
        FBuffer[Index(field)].reset();
}

// Reads only stored rows and never the buffer, so a grid does not see unposted writes.
FieldValue ScoreTable::Value(int row, ScoreField field) const
{
    if (!detail::Require(row >= 0 && row < RecordCount(), "ScoreTable: row index out of range"))
        return std::nullopt;
    return FRows[static_cast<std::size_t>(row)][Index(field)];
}

FieldValue ScoreTable::Value(int row, std::string_view name) const
{
    const std::optional<ScoreField> field = KnownField(name);
    return field ? Value(row, *field) : FieldValue{};
}

// Duplicates are not checked: an observer added twice receives each notice twice.
void ScoreTable::AddObserver(ScoreTableObserver* observer)
{
    if (detail::Require(observer != nullptr, "ScoreTable: null observer"))
        FObservers.push_back(observer);
}

void ScoreTable::RemoveObserver(ScoreTableObserver* observer)
{
    // Erases every copy of the pointer; a pointer that was never added leaves the list unchanged.
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
}

} // namespace kelvra
