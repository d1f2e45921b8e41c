// What a screen reader finds in the simulator's windows: a name on every control, the
// strip's stop name as text, each fare cell read with its ticket number, and the parts of
// the modern board while it shows.
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/board/ModernBoard.h"
#include "ui/board/BoardCell.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiAccessible.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QAccessible>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Roles a user operates, which a reader announces by their name.
bool IsControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// The names of the controls under `face` that a reader sees (not hidden), by the control.
void CollectNames(QAccessibleInterface* face, QList<std::pair<QString, QString>>& out, int depth = 0) {
    if (!face || !face->isValid() || depth > 30 || face->state().invisible) return;
    if (IsControl(face->role())) {
        const QObject* o = face->object();
        out.append({QStringLiteral("%1 (role %2)")
                        .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"))
                        .arg(int(face->role()), 0, 16),
                    face->text(QAccessible::Name).trimmed()});
    }
    // A list's rows are its items, named by what they show.
    if (face->role() == QAccessible::List || face->role() == QAccessible::Table) return;
    for (int i = 0; i < face->childCount(); ++i)
        CollectNames(face->child(i), out, depth + 1);
}

// The controls of `window` a reader cannot tell apart: those without a name, and those
// whose name another control has too, a line each.
std::string Unnamed(QWidget* window) {
    QList<std::pair<QString, QString>> names;
    CollectNames(QAccessible::queryAccessibleInterface(window), names);
    QStringList out;
    for (const auto& entry : names) {
        const QString& control = entry.first;
        const QString& name = entry.second;
        const auto same =
            std::count_if(names.begin(), names.end(), [&](const auto& n) { return n.second == name; });
        if (name.isEmpty()) out << control + QStringLiteral(" without a name");
        // A list box reads as the entry it shows, whatever its name (Qt's way on Linux).
        else if (same > 1 && !control.startsWith(QStringLiteral("QComboBox")))
            out << control + QStringLiteral(" shares its name: ") + name;
    }
    return out.join(u'\n').toStdString();
}

class Accessibility : public testsupport::AppWindows {
protected:
    void SetUp() override { StartWindows(); }
    void TearDown() override { CloseWindows(); }
};

TEST_F(Accessibility, EveryControlOfTheThreeWindowsHasAName) {
    ctl().BuildDials();
    ctl().Check4->setChecked(true); // the ticket pane and its company list open
    EXPECT_EQ(Unnamed(&board()), "");
    EXPECT_EQ(Unnamed(&ctl()), "");
    frmOption& o = options();
    o.show();
    // Each page of the options window in turn, and each of the sounds' two.
    for (int page = 0; page < 6; ++page) {
        o.Option1_Click(page);
        for (int sounds = 0; sounds < (page == 4 ? 2 : 1); ++sounds) {
            if (page == 4) o.Option5_Click(sounds);
            EXPECT_EQ(Unnamed(&o), "") << "page " << page;
        }
    }
    o.hide();
}

// The strip reads as the name it shows, with the "次は" it drew, as text a reader can read
// a character at a time; a later change of the prefix option leaves the name shown alone.
TEST_F(Accessibility, TheStripReadsAsTheNameItShows) {
    ChimeiCtl_C2& strip = *board().strip();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    strip.setTsugiwaMode(0);
    strip.SetChimei(QStringLiteral("市役所前"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("市役所前"));
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 4);
    EXPECT_EQ(text->text(0, 4), QStringLiteral("市役所前"));

    strip.setTsugiwaMode(1);
    strip.SetChimei(QStringLiteral("駅前"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("次は 駅前"));
    strip.setTsugiwaMode(0); // as the route set's own texts do, after the name is shown
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("次は 駅前"));
    strip.SetChimei(QString());
    EXPECT_EQ(face->text(QAccessible::Name), QString());
    EXPECT_EQ(text->characterCount(), 0);
}

// A fare cell reads as the ticket number over it and its fare; a cell under no shown number
// (a clock cell, or the numbers switched off) reads as what it shows.
TEST_F(Accessibility, AFareCellReadsAsItsTicketNumberAndFare) {
    BoardCell* cell = board().cell(12);
    SeirikenLabel* label = board().label(12);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(face, nullptr);
    label->setText(QStringLiteral("１２"));
    struct Case {
        DegitValue value;
        QString reads;
    };
    const Case cases[] = {
        {DegitValue(340), QStringLiteral("整理券 12 番 340 円")},
        {DegitValue(QString()), QStringLiteral("整理券 12 番")},
    };
    for (const Case& c : cases) {
        cell->setValue(c.value);
        EXPECT_EQ(face->text(QAccessible::Name), c.reads);
    }
    // Not a fare (a minus sign): the cell's own text after the ticket number.
    cell->setValue(-1);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("整理券 12 番 ") + cell->DisplayText().trimmed());

    cell->setValue(340);
    label->setText(QStringLiteral("１２３"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("整理券 123 番 340 円"));
    label->hide();
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("340"));
    BoardCell* clock = board().clockCell(0);
    clock->setValue(12);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(clock)->text(QAccessible::Name), QStringLiteral("12"));
}

// The names a reader finds among the board's drawn children, and the objects they are.
QStringList DrawnNames(Form1& board, QList<QObject*>* objects = nullptr) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&board);
    QStringList names;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child || child->object() == board.strip() || qobject_cast<QWidget*>(child->object())) continue;
        if (child->state().invisible) continue;
        EXPECT_EQ(face->indexOfChild(child), i);
        names << child->text(QAccessible::Name);
        if (objects) *objects << child->object();
    }
    return names;
}

// In the modern style the reader finds the modern board's parts where they are drawn (the
// classic cells, not shown, are not among them), each read whole, so that a turn of the
// fares changes the signs only; the classic face brings the classic cells back.
TEST_F(Accessibility, TheModernBoardReadsAsItShows) {
    Form1& b = board();
    ModernView v;
    v.row = 0;
    v.routeNumber = QStringLiteral("12");
    v.destination = {{QStringLiteral("ja"), QStringLiteral("港町")}};
    v.nextStops = {{{QStringLiteral("ja"), QStringLiteral("市役所前")}}};
    for (int t = 1; t <= 30; ++t)
        v.cells.push_back({QString::number(200 + 10 * t), QString::number(100 + 5 * t), {}, {}});
    ModernOptions o;
    o.clock = false;
    b.setStyle(Form1::Style::Modern);
    b.Modern().setOptions(o);
    b.Modern().setView(v);

    QList<QObject*> parts;
    const QStringList names = DrawnNames(b, &parts);
    EXPECT_EQ(names.mid(0, 4), (QStringList{QStringLiteral("系統 12"), QStringLiteral("港町 行"),
                                            QStringLiteral("この先 市役所前"), QStringLiteral("運賃 大人")}));
    ASSERT_EQ(names.size(), 4 + 30); // no clock: it is not shown
    EXPECT_EQ(names[4], QStringLiteral("整理券 1 番 大人 210 円 こども 105 円"));
    EXPECT_EQ(names.last(), QStringLiteral("整理券 30 番 大人 500 円 こども 250 円"));
    for (QObject* part : parts)
        EXPECT_EQ(qobject_cast<BoardCell*>(part), nullptr);
    // Each where it is drawn: cell 11 is the first of the second row, under cell 1.
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(parts[4]);
    QAccessibleInterface* eleventh = QAccessible::queryAccessibleInterface(parts[14]);
    EXPECT_EQ(first->rect().x(), eleventh->rect().x());
    EXPECT_GT(eleventh->rect().y(), first->rect().bottom());
    EXPECT_TRUE(b.Modern().FrameAt(0).rect().contains(b.mapFromGlobal(eleventh->rect().center())));

    // The children's turn: the signs say so; the cells read as they did.
    testsupport::RunDisplay(o.tierMs);
    const QStringList turned = DrawnNames(b);
    EXPECT_EQ(turned[3], QStringLiteral("運賃 こども"));
    EXPECT_EQ(turned.mid(4), names.mid(4));

    b.setStyle(Form1::Style::Classic);
    parts.clear();
    DrawnNames(b, &parts);
    EXPECT_NE(qobject_cast<BoardCell*>(parts.value(0)), nullptr);
}

} // namespace
