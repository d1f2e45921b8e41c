/*
 * Declares the Qt table model through which a view shows and edits the broadcast lines held by a
 * RouteEditor.
 */
#pragma once

#include <QAbstractTableModel>

class RouteEditor;

// The broadcast lines: text, step flag, sound flag.
class TapeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // ColumnCount must stay last, as its value serves as the number of columns.
    enum Column { TextColumn, StepColumn, SoundColumn, ColumnCount };
    explicit TapeTableModel(RouteEditor* editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void refused(const QString& why);

private:
    RouteEditor* editor_;
    // The row count taken just before the editor replaces the lines, compared afterwards to decide
    // between repaint and reset.
    int rowsBefore_ = 0;
};
