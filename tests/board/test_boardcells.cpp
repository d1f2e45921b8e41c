// The fare cells the board draws: each is drawn where it stands and nothing of it once
// hidden, answers a screen reader with the fare it shows, and takes its own presses.
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/controls/Kz_Degit.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BoardCells : public ::testing::Test {
protected:
    void SetUp() override { testsupport::Wiring().DestroyAll(); }
    void TearDown() override { testsupport::Wiring().DestroyAll(); }
    static BoardCell* cell(int k) { return testsupport::Wiring().Board().cell(k); }
};

// The board shows a cell exactly as the cell widget would show the same values.
TEST_F(BoardCells, DrawnAsTheCellWidgetDrawsItselfAndNothingOnceHidden) {
    Form1& board = testsupport::Wiring().Board();
    board.setPicture(QImage()); // the window's grey behind
    BoardCell* c = cell(12);
    c->setDegitForeColor(0x0000FF);
    c->setValue(340);
    Kz_Degit widget{testsupport::Stub()};
    widget.resize(c->size());
    widget.setDegitForeColor(0x0000FF);
    widget.setValue(340);
    EXPECT_EQ(c->DisplayText(), widget.DisplayText());
    const QImage drawn = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(drawn, widget.grab().toImage().convertToFormat(QImage::Format_RGB32));

    c->hide();
    EXPECT_FALSE(c->isVisibleTo(&board));
    const QImage bare = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(bare, drawn);
    EXPECT_EQ(bare.pixel(1, 1), qRgb(212, 208, 200));
    c->show();
    EXPECT_EQ(c->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
}

TEST_F(BoardCells, ReadAsStaticTextWithTheirFare) {
    testsupport::Wiring().Board();
    cell(3)->setValue(170);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(cell(3));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    EXPECT_TRUE(face->text(QAccessible::Name).endsWith(QStringLiteral(" 170 円")));
    EXPECT_EQ(face->rect().size(), cell(3)->geometry().size());
    // The board draws them, and still holds them as its children.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&testsupport::Wiring().Board());
    EXPECT_EQ(face->parent(), board);
    const int at = board->indexOfChild(face);
    ASSERT_GE(at, 0);
    EXPECT_EQ(board->child(at), face);
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(testsupport::Wiring().Board().cell(0))->state().invisible);
}

// A press on a shown cell is the cell's (the board does not start a drag), and its
// double-click reaches it; a hidden cell takes neither.
TEST_F(BoardCells, TakeTheirOwnPressesAndDoubleClicks) {
    Form1& board = testsupport::Wiring().Board();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    int clicks = 0, dialogs = 0;
    QObject::connect(cell(30), &BoardCell::DblClick, [&] { ++clicks; });
    testsupport::Stub().cellDialog = [&](QWidget*, int16_t, int16_t&, int16_t&, int16_t&) -> int32_t {
        ++dialogs;
        return 0;
    };
    QTest::mouseDClick(&board, Qt::LeftButton, {}, cell(30)->geometry().center());
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(&board, Qt::RightButton, {}, cell(30)->geometry().center());
    EXPECT_EQ(clicks, 1) << "only the left button";
    cell(30)->hide();
    QTest::mouseDClick(&board, Qt::LeftButton, {}, cell(30)->geometry().center());
    EXPECT_EQ(clicks, 1) << "a hidden cell";
    EXPECT_EQ(dialogs, 1); // the board's handler asks the cell's rules once
    testsupport::Stub().cellDialog = nullptr;
}

} // namespace
