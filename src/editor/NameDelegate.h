#pragma once

#include <QStyledItemDelegate>

// Draws a stop name with the characters code page 932 cannot hold marked in red.
class NameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
