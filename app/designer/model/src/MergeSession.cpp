#include "designer/MergeSession.h"

#include <algorithm>

namespace designer {

MergeSession::MergeSession(QObject* parent) : QObject(parent) {}

void MergeSession::setRows(MergeRows rows, const QString& path)
{
    rows_ = std::move(rows);
    path_ = path;
    current_ = 0;
    emit rowsChanged();
    emit currentChanged(current_);
}

void MergeSession::clearRows()
{
    if (!rows_)
        return;
    rows_.reset();
    path_.clear();
    current_ = 0;
    emit rowsChanged();
    emit currentChanged(current_);
}

void MergeSession::setCurrent(int index)
{
    index = std::clamp(index, 0, std::max(0, labelCount() - 1));
    if (index == current_)
        return;
    current_ = index;
    emit currentChanged(current_);
}

void MergeSession::setCounter(long start, long step)
{
    if (start == start_ && step == step_)
        return;
    start_ = start;
    step_ = step;
    emit counterChanged();
    emit currentChanged(current_);
}

void MergeSession::setCountWithoutRows(int count)
{
    countWithoutRows_ = std::max(1, count);
    if (!rows_ && current_ >= countWithoutRows_)
        setCurrent(countWithoutRows_ - 1);
    emit rowsChanged();
}

document::Row MergeSession::rowAt(int index) const
{
    if (rows_ && index >= 0 && index < rows_->count())
        return rows_->row(index, numberOf(index), clock_());
    document::Row row;
    row.number = numberOf(index);
    row.now = clock_();
    return row;
}

std::vector<std::string> MergeSession::columns() const
{
    return rows_ ? rows_->columns() : std::vector<std::string>{};
}

} // namespace designer
