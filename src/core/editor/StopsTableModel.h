#pragma once

#include "core/editor/RouteChecks.h"

#include <QAbstractTableModel>

class RouteEditor;

// The stops table as the editor shows it: one row per stop; columns name, ticket
// number, data columns 1 to 150. Fare cells of tickets not yet handed out are greyed.
class StopsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The characters of a name code page 932 cannot hold (QList<int> of indexes).
    static constexpr int UnwritableRole = Qt::UserRole + 1;
    // True for a fare cell of a ticket not yet handed out.
    static constexpr int NotIssuedRole = Qt::UserRole + 2;

    explicit StopsTableModel(RouteEditor* editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Data columns 1 to this are fares: the route's ticket count, fifty at least.
    int fareColumns() const;
    // A refused value leaves the cell and reports through refused().
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void refused(const QString& why);

private:
    void refreshIssued();
    RouteEditor* editor_;
    RouteChecks::TicketRows first_{};
};
