/*
 * Paints a table cell in one of two ways: a name the model reports no unwritable characters for
 * goes through Qt's own drawing, any other is drawn character by character with the bad ones
 * marked. While a name is typed the check runs again on the editor's text instead of the model's,
 * tinting the field and passing the message on through typing(). Both ways rely on positions
 * counted in UTF-16 units.
 */
#include "ui/editor/NameDelegate.h"

#include "core/editor/StopsTableModel.h"

#include "core/editor/RouteChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

void NameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QList<int> bad = index.data(StopsTableModel::UnwritableRole).value<QList<int>>();
    if (bad.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style draws the cell with its text emptied, so background, selection and focus look as
    // in other cells and the name isn't painted twice.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QRect r =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(3, 0, -3, 0);
    painter->save();
    painter->setFont(opt.font);
    const QFontMetrics fm(opt.font);
    int x = r.left();
    // Baseline that centres the line: in a rectangle 22 high from 0, a font of height 16 and
    // ascent 13 gives 3 + 13 = 16.
    const int base = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, or it would be drawn as two broken halves.
        // Its mark is looked up at the position of its first unit.
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        const int w = fm.horizontalAdvance(ch);
        const bool marked = bad.contains(static_cast<int>(i));
        if (marked) {
            painter->fillRect(QRect(x, r.top() + 2, w, r.height() - 4), QColor(0xFF, 0xD0, 0xD0));
            painter->setPen(QPen(QColor(0xC0, 0x00, 0x00), 2));
            painter->drawLine(x, r.bottom() - 2, x + w, r.bottom() - 2);
            painter->setPen(QColor(0xC0, 0x00, 0x00));
        } else {
            painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
        }
        painter->drawText(x, base, ch);
        x += w;
        i += len;
    }
    painter->restore();
}

QWidget* NameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textChanged, edit, [this, edit](const QString& text) {
            QStringList why;
            for (qsizetype at : RouteChecks::UnwritableCharacters(text))
                why << RouteChecks::DescribeCharacter(text, at);
            const QString problem =
                why.isEmpty()
                    ? QString()
                    : QStringLiteral("%1はコードページ932にない文字です（このままでは保存できません）")
                          .arg(why.join(QStringLiteral("、")));
            edit->setStyleSheet(problem.isEmpty() ? QString()
                                                  : QStringLiteral("QLineEdit { background: #ffd8d8; }"));
            edit->setToolTip(problem);
            // Sent on each change, also with an empty string, which is what clears an earlier
            // message.
            emit typing(problem);
        });
    }
    return w;
}
