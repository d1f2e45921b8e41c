#pragma once

#include "core/editor/RouteChecks.h"

#include <QAbstractListModel>
#include <QIcon>
#include <vector>

// The problems list: one line per problem, errors first. A model of its own, with lines of
// one height, so that a list of thousands is made and laid out in no time (the view then
// measures no line's text).
class ProblemsModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int RowRole = Qt::UserRole;
    static constexpr int ColumnRole = Qt::UserRole + 1;
    static constexpr int TapeLineRole = Qt::UserRole + 2;

    ProblemsModel(QIcon error, QIcon warning, QObject* parent = nullptr);
    void setProblems(const std::vector<RouteChecks::Problem>& problems);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QIcon error_, warning_;
    std::vector<RouteChecks::Problem> problems_;
};
