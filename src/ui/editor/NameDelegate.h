#pragma once

#include <QStyledItemDelegate>

// Draws a stop name with the characters code page 932 cannot hold marked in red.
class NameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The editor tints itself and says which character cannot be saved while the name is typed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    // What is wrong with the name being typed; empty once it is fine.
    void typing(const QString& problem) const;
};
