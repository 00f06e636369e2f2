#include "match/scoretable.h"

#include "match/misuse.h"
#include "text/ascii.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace kelvra {

namespace {

constexpr std::array<std::string_view, ScoreFieldCount> FieldNames{"i", "e1", "h1", "a1", "e2", "h2", "a2"};

constexpr std::size_t Index(ScoreField field) { return static_cast<std::size_t>(field); }

} // namespace

std::optional<ScoreField> ScoreFieldByName(std::string_view name)
{
    for (std::size_t k = 0; k < FieldNames.size(); ++k) {
        if (ascii::EqualIgnoringCase(name, FieldNames[k]))
            return static_cast<ScoreField>(k);
    }
    return std::nullopt;
}

std::string_view ScoreFieldName(ScoreField field) { return FieldNames.at(Index(field)); }

std::optional<ScoreField> ScoreTable::KnownField(std::string_view name)
{
    const std::optional<ScoreField> field = ScoreFieldByName(name);
    detail::Require(field.has_value(), "ScoreTable: unknown field name");
    return field;
}

bool ScoreTable::WritableField(ScoreField field) const
{
    return detail::Require(Editing(), "ScoreTable: field written outside insert or edit state") &&
           detail::Require(field != ScoreField::i, "ScoreTable: the row number i is read-only");
}

template <typename Notice>
void ScoreTable::Notify(Notice notice)
{
    for (ScoreTableObserver* observer : observers_)
        notice(*observer);
}

void ScoreTable::Open()
{
    if (Active())
        return;
    rows_.clear();
    current_ = -1;
    state_ = TableState::Browse;
}

void ScoreTable::Append()
{
    if (!detail::Require(state_ == TableState::Browse, "ScoreTable: Append outside browse state"))
        return;
    // The number follows the last row's, so rows stay in ascending `i`. Only
    // the last row is ever removed, so it cannot run out before memory does.
    const std::int32_t lastNumber = rows_.empty() ? 0 : rows_.back()[Index(ScoreField::i)].value_or(0);
    if (!detail::Require(lastNumber < std::numeric_limits<std::int32_t>::max() &&
                             rows_.size() < static_cast<std::size_t>(std::numeric_limits<int>::max()),
                         "ScoreTable: row numbers exhausted"))
        return;
    buffer_ = Row{};
    buffer_[Index(ScoreField::i)] = lastNumber + 1;
    state_ = TableState::Insert;
}

void ScoreTable::Last()
{
    if (!detail::Require(state_ == TableState::Browse, "ScoreTable: Last outside browse state"))
        return;
    current_ = RecordCount() - 1;
}

void ScoreTable::Edit()
{
    if (!detail::Require(Active(), "ScoreTable: Edit on a closed table") || Editing())
        return;
    if (!detail::Require(current_ >= 0, "ScoreTable: Edit without a current row"))
        return;
    buffer_ = rows_[static_cast<std::size_t>(current_)];
    state_ = TableState::Edit;
}

void ScoreTable::Post()
{
    if (!detail::Require(Editing(), "ScoreTable: Post outside insert or edit state"))
        return;
    if (state_ == TableState::Insert) {
        const int row = RecordCount();
        Notify([row](ScoreTableObserver& o) { o.rowAboutToBeAppended(row); });
        rows_.push_back(buffer_);
        current_ = row;
        state_ = TableState::Browse;
        Notify([row](ScoreTableObserver& o) { o.rowAppended(row); });
    } else {
        const int row = current_;
        state_ = TableState::Browse;
        rows_[static_cast<std::size_t>(row)] = buffer_;
        Notify([row](ScoreTableObserver& o) { o.rowChanged(row); });
    }
}

void ScoreTable::Delete()
{
    if (!detail::Require(state_ == TableState::Browse && current_ >= 0,
                         "ScoreTable: Delete without a current row in browse state"))
        return;
    const int row = current_;
    Notify([row](ScoreTableObserver& o) { o.rowAboutToBeDeleted(row); });
    rows_.erase(rows_.begin() + row);
    current_ = std::min(row, RecordCount() - 1);
    Notify([row](ScoreTableObserver& o) { o.rowDeleted(row); });
}

void ScoreTable::EmptyTable()
{
    if (!detail::Require(Active(), "ScoreTable: EmptyTable on a closed table"))
        return;
    Notify([](ScoreTableObserver& o) { o.aboutToReset(); });
    rows_.clear();
    rows_.shrink_to_fit();
    current_ = -1;
    state_ = TableState::Browse;
    Notify([](ScoreTableObserver& o) { o.reset(); });
}

std::optional<int> ScoreTable::CurrentRow() const
{
    if (state_ == TableState::Insert)
        return RecordCount();
    if (current_ < 0)
        return std::nullopt;
    return current_;
}

FieldValue ScoreTable::FieldValues(std::string_view name) const
{
    const std::optional<ScoreField> field = KnownField(name);
    return field ? FieldValues(*field) : FieldValue{};
}

FieldValue ScoreTable::FieldValues(ScoreField field) const
{
    if (Editing())
        return buffer_[Index(field)];
    if (current_ < 0)
        return std::nullopt;
    return rows_[static_cast<std::size_t>(current_)][Index(field)];
}

void ScoreTable::SetFieldValues(std::string_view name, std::int32_t value)
{
    if (const std::optional<ScoreField> field = KnownField(name))
        SetFieldValues(*field, value);
}

void ScoreTable::SetFieldValues(ScoreField field, std::int32_t value)
{
    if (WritableField(field))
        buffer_[Index(field)] = value;
}

void ScoreTable::ClearField(std::string_view name)
{
    if (const std::optional<ScoreField> field = KnownField(name))
        ClearField(*field);
}

void ScoreTable::ClearField(ScoreField field)
{
    if (WritableField(field))
        buffer_[Index(field)].reset();
}

FieldValue ScoreTable::Value(int row, ScoreField field) const
{
    if (!detail::Require(row >= 0 && row < RecordCount(), "ScoreTable: row index out of range"))
        return std::nullopt;
    return rows_[static_cast<std::size_t>(row)][Index(field)];
}

FieldValue ScoreTable::Value(int row, std::string_view name) const
{
    const std::optional<ScoreField> field = KnownField(name);
    return field ? Value(row, *field) : FieldValue{};
}

void ScoreTable::AddObserver(ScoreTableObserver* observer)
{
    if (detail::Require(observer != nullptr, "ScoreTable: null observer"))
        observers_.push_back(observer);
}

void ScoreTable::RemoveObserver(ScoreTableObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

} // namespace kelvra
