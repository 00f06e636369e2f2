// The score table: rows of nullable 32-bit fields with browse, insert and edit states.
// SPDX-License-Identifier: MIT
#pragma once

#include "startup/conversions.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvra {

// The fields of a score sheet row, in table order. `i` is numbered by the
// table; the other six hold a player's visit (e), score still needed (h) and
// average (a), player 1 first.
enum class ScoreField { i, e1, h1, a1, e2, h2, a2 };
inline constexpr int ScoreFieldCount = 7;

// The field of that name ("i", "e1", ... as above, letter case ignored as the
// data-set layer does), or nothing for an unknown name.
[[nodiscard]] std::optional<ScoreField> ScoreFieldByName(std::string_view name);
[[nodiscard]] std::string_view ScoreFieldName(ScoreField field);

enum class TableState { Inactive, Browse, Insert, Edit };

// Told about every change of the stored rows, so that a grid model can follow
// the table without rereading it. Each change comes as an "about to" notice
// (the table still as it was) and a notice after it (the table as it is now).
// A row appended by Append() becomes visible only when Post() stores it; an
// edited row is reported once, at Post(). When a notice after a change
// arrives, the table is in browse state on the current row it will stay on.
// Observers must not change the table or the observer list from a notice.
class ScoreTableObserver {
public:
    virtual ~ScoreTableObserver() = default;
    virtual void rowAboutToBeAppended(int /*row*/) {}
    virtual void rowAppended(int /*row*/) {}
    virtual void rowChanged(int /*row*/) {}
    virtual void rowAboutToBeDeleted(int /*row*/) {}
    virtual void rowDeleted(int /*row*/) {}
    virtual void aboutToReset() {}
    virtual void reset() {}
};

// The in-memory score sheet: rows of the seven fields in the order they were
// appended, one current row, and the browse / insert / edit states of a data
// set. Writes go to a record buffer that Post() stores, so a grid reading rows
// by index never sees a half-written row. Appending, posting, editing and
// reading take the same time however long the sheet is; EmptyTable() frees
// every row. Delete() moves the rows after the one it removes (or those
// before it, if fewer), so it is as cheap only for the last row, and that is
// the only row it ever removes: no operation makes another row current.
//
// Misuse (an operation in the wrong state, an unknown field name, writing the
// numbered field `i`) is a programming error: debug builds abort with a
// message; release builds ignore the call and reads give an empty value.
class ScoreTable {
public:
    ScoreTable() = default;
    ScoreTable(const ScoreTable&) = delete;
    ScoreTable& operator=(const ScoreTable&) = delete;

    // Makes the table usable, empty and in browse state; does nothing when it
    // is open already.
    void Open();
    [[nodiscard]] bool Active() const { return FState != TableState::Inactive; }
    [[nodiscard]] TableState State() const { return FState; }

    // Browse state only. A new row, every field empty but its number `i`,
    // after the last row; it becomes the current row, in insert state, and is
    // not counted by RecordCount() until Post() stores it.
    void Append();
    // Browse state only. The last row, if any, becomes the current row.
    void Last();
    // The current row enters edit state and stays counted. No-op while in
    // insert or edit state; a programming error when there is no current row.
    void Edit();
    // Insert or edit state only. Stores the row with the values written; it
    // stays the current row and the table returns to browse state.
    void Post();
    // Browse state with a current row only. Removes it; the row after it, or
    // else the new last row, becomes current; with none left, no row is current.
    void Delete();
    // Removes every row and drops a pending insert or edit; the table stays
    // open, in browse state.
    void EmptyTable();

    // The number of rows stored by Post(): a row appended and not yet posted
    // is not counted, a stored row in edit state is.
    [[nodiscard]] int RecordCount() const { return static_cast<int>(FRows.size()); }
    // Index of the current row (RecordCount() for a row being inserted), or
    // nothing when there is none.
    [[nodiscard]] std::optional<int> CurrentRow() const;

    // The named field of the current row (its record buffer while in insert
    // or edit state); empty when there is no current row.
    [[nodiscard]] FieldValue FieldValues(std::string_view name) const;
    [[nodiscard]] FieldValue FieldValues(ScoreField field) const;
    // Insert or edit state only: stores `value` into the named field of the row.
    void SetFieldValues(std::string_view name, std::int32_t value);
    void SetFieldValues(ScoreField field, std::int32_t value);
    // Insert or edit state only: makes the named field of the row empty.
    void ClearField(std::string_view name);
    void ClearField(ScoreField field);

    // A field of stored row `row` (0 <= row < RecordCount()), as last posted;
    // for the grid, which paints rows by index without moving the current row.
    [[nodiscard]] FieldValue Value(int row, ScoreField field) const;
    [[nodiscard]] FieldValue Value(int row, std::string_view name) const;

    // Observers are not owned; remove one before it dies.
    void AddObserver(ScoreTableObserver* observer);
    void RemoveObserver(ScoreTableObserver* observer);

private:
    using Row = std::array<FieldValue, ScoreFieldCount>;

    [[nodiscard]] bool Editing() const { return FState == TableState::Insert || FState == TableState::Edit; }
    [[nodiscard]] static std::optional<ScoreField> KnownField(std::string_view name);
    [[nodiscard]] bool WritableField(ScoreField field) const;
    template <typename Notice>
    void Notify(Notice notice);

    // A deque indexes in O(1) and, unlike a vector, never moves the whole
    // sheet when it grows, so a visit costs the same at any length.
    std::deque<Row> FRows;
    Row FBuffer{};     // the row being inserted or edited
    int FCurrent = -1; // index into FRows in browse and edit state
    TableState FState = TableState::Inactive;
    std::vector<ScoreTableObserver*> FObservers;
};

} // namespace kelvra
