// What a screen reader finds in the simulator's windows: a name on every control, the
// strip's stop name as text, and each fare cell read with its ticket number.
#include "support/AppWindows.h"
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

} // namespace
