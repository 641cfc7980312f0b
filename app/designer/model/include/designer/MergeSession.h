#pragma once

#include "designer/MergeRows.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace designer {

// Where the labels' fields come from: the rows of a CSV file or, without one, a run of labels
// counted by {n}; and the label the canvas shows. Label i has the number start + i * step.
class MergeSession : public QObject {
    Q_OBJECT
public:
    explicit MergeSession(QObject* parent = nullptr);

    const MergeRows* rows() const { return rows_ ? &*rows_ : nullptr; }
    const QString& path() const { return path_; }
    void setRows(MergeRows rows, const QString& path);
    void clearRows();

    // Labels in the run: the rows, or the count asked for without them.
    int labelCount() const { return rows_ ? rows_->count() : countWithoutRows_; }
    int current() const { return current_; }
    void setCurrent(int index);

    long start() const { return start_; }
    long step() const { return step_; }
    int countWithoutRows() const { return countWithoutRows_; }
    void setCounter(long start, long step);
    void setCountWithoutRows(int count);

    long numberOf(int index) const { return start_ + long(index) * step_; }
    // What label `index`'s fields are filled from, dated by the clock.
    document::Row rowAt(int index) const;
    // The column names a field may use: the rows' header, or none.
    std::vector<std::string> columns() const;
    // Today for {date}: the local time unless a test fixes it.
    void setClock(std::function<document::DateTime()> clock) { clock_ = std::move(clock); }

signals:
    // Rows opened or closed (the label shown then changes too: currentChanged follows), or
    // another count without them.
    void rowsChanged();
    // The label shown is another, or its fields' values changed (the counter).
    void currentChanged(int index);
    // Every label's {n} changed: another start or step.
    void counterChanged();

private:
    std::optional<MergeRows> rows_;
    QString path_;
    int current_ = 0;
    long start_ = 1;
    long step_ = 1;
    int countWithoutRows_ = 1;
    std::function<document::DateTime()> clock_ = document::Now;
};

} // namespace designer
