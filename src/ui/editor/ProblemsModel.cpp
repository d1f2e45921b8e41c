/*
 * Serves a list of route problems to a view, each line with its text and icon, and its place in
 * the route under separate roles, so a click can be led there without parsing the text.
 */
#include "ui/editor/ProblemsModel.h"

ProblemsModel::ProblemsModel(QIcon error, QIcon warning, QObject* parent)
    : QAbstractListModel(parent), error_(std::move(error)), warning_(std::move(warning)) {}

// The reset makes attached views drop their old indexes. The order given is the order shown;
// nothing is sorted here.
void ProblemsModel::setProblems(const std::vector<RouteChecks::Problem>& problems) {
    beginResetModel();
    problems_ = problems;
    endResetModel();
}

int ProblemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(problems_.size());
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    const RouteChecks::Problem& p = problems_[static_cast<size_t>(index.row())];
    const bool error = p.severity == RouteChecks::Severity::Error;
    switch (role) {
    case Qt::DisplayRole:
        return (error ? QStringLiteral("エラー: ") : QStringLiteral("注意: ")) + p.message;
    case Qt::DecorationRole:
        return error ? error_ : warning_;
    case RowRole:
        return p.row;
    case ColumnRole:
        return p.column;
    case TapeLineRole:
        return p.tapeLine;
    default:
        return QVariant();
    }
}
