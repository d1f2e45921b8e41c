// The numbering routine on the board's real labels: texts, label 1's font, and
// what a style outside the list leaves alone. The plan itself is table-tested
// in test_seiriken.cpp.
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");

class SeirikenLabels : public ::testing::Test {
protected:
    void SetUp() override { testsupport::Wiring().DestroyAll(); }
    void TearDown() override { testsupport::Wiring().DestroyAll(); }

    static SeirikenLabel* label(int k) { return testsupport::Wiring().Board().label(k); }
    static QString text(int k) { return label(k)->text(); }
    static QString family(int k) { return label(k)->font().family(); }

    testsupport::MessageCapture messages;
};

TEST_F(SeirikenLabels, StylesWriteTheRealLabels) {
    struct Case {
        int16_t style, zero;
        const char16_t *l1, *l2, *l9, *l10, *l11, *l50;
        bool digitFont;
    } cases[] = {
        {0, 1, u"０１", u"０２", u"０９", u"１０", u"１１", u"５０", true},
        {1, 1, u"００", u"０１", u"０８", u"０９", u"１０", u"４９", true},
        {2, 0, u"な し", u"１", u"８", u"９", u"１０", u"４９", false},
        {7, 0, u"券なし", u"２", u"９", u"１０", u"１１", u"５０", false},
        {11, 0, u"", u"２", u"９", u"１０", u"１１", u"５０", false},
        {0, 0, u"１", u"２", u"９", u"１０", u"１１", u"５０", true},
    };
    // One board through all the cases: each style also has to undo the one before.
    for (const Case& c : cases) {
        IniIO::SeirikenNumSet(testsupport::Wiring().Board(), c.style, c.zero);
        EXPECT_EQ(text(1), QString::fromUtf16(c.l1)) << c.style;
        EXPECT_EQ(text(2), QString::fromUtf16(c.l2)) << c.style;
        EXPECT_EQ(text(9), QString::fromUtf16(c.l9)) << c.style;
        EXPECT_EQ(text(10), QString::fromUtf16(c.l10)) << c.style;
        EXPECT_EQ(text(11), QString::fromUtf16(c.l11)) << c.style;
        EXPECT_EQ(text(50), QString::fromUtf16(c.l50)) << c.style;
        EXPECT_EQ(family(1), c.digitFont ? SeirikenLabel::DigitFace() : PGothic) << c.style;
        EXPECT_EQ(family(2), SeirikenLabel::DigitFace()) << c.style;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SeirikenLabels, LabelOneKeepsSizeAndWeightAcrossFontSwitches) {
    const QFont before = label(1)->font();
    IniIO::SeirikenNumSet(testsupport::Wiring().Board(), 4, 0);
    EXPECT_EQ(text(1), QStringLiteral("無 券"));
    EXPECT_EQ(family(1), PGothic);
    EXPECT_EQ(label(1)->font().pixelSize(), before.pixelSize());
    EXPECT_TRUE(label(1)->font().bold());

    IniIO::SeirikenNumSet(testsupport::Wiring().Board(), 0, 0); // back to the digit face before the number is written
    EXPECT_EQ(text(1), QStringLiteral("１"));
    EXPECT_EQ(label(1)->font(), before);
}

TEST_F(SeirikenLabels, StylesOutsideTheListTouchOnlyLabelOne) {
    IniIO::SeirikenNumSet(testsupport::Wiring().Board(), 4, 1);
    ASSERT_EQ(text(1), QStringLiteral("無 券"));

    // No entry chosen: label 1 gets the digit face back and keeps its text.
    IniIO::SeirikenNumSet(testsupport::Wiring().Board(), -1, 0);
    EXPECT_EQ(family(1), SeirikenLabel::DigitFace());
    EXPECT_EQ(text(1), QStringLiteral("無 券"));
    EXPECT_EQ(text(2), QStringLiteral("０１"));
    EXPECT_EQ(text(50), QStringLiteral("４９"));

    IniIO::SeirikenNumSet(testsupport::Wiring().Board(), 0, 0);
    IniIO::SeirikenNumSet(testsupport::Wiring().Board(), 12, 1); // past the list: label 1 emptied in the text face
    EXPECT_EQ(text(1), QString());
    EXPECT_EQ(family(1), PGothic);
    EXPECT_EQ(text(2), QStringLiteral("２"));
    EXPECT_EQ(text(50), QStringLiteral("５０"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SeirikenLabels, DigitFaceDrawsFullWidthDigitsAsOrdinaryOnes) {
    // A label of the digit face shows "１２" exactly as "12" would look; in the text
    // face the full-width form is drawn as it is.
    SeirikenLabel* l = label(12);
    auto drawn = [&](const QString& t) {
        l->setText(t);
        return l->grab().toImage();
    };
    EXPECT_EQ(drawn(QStringLiteral("１２")), drawn(QStringLiteral("12")));
    QFont text = l->font();
    text.setFamily(PGothic);
    l->setFont(text);
    EXPECT_NE(drawn(QStringLiteral("１２")), drawn(QStringLiteral("12")));
}

// A screen reader hears a label as static text named by its number, as it would a QLabel.
TEST_F(SeirikenLabels, ReadAsStaticTextByTheirNumber) {
    testsupport::Wiring().Board();
    for (int k : {1, 23, 50}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label(k));
        ASSERT_NE(face, nullptr) << k;
        EXPECT_EQ(face->role(), QAccessible::StaticText) << k;
        EXPECT_EQ(face->text(QAccessible::Name), text(k)) << k;
    }
    label(7)->setText(QStringLiteral("無 券"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label(7))->text(QAccessible::Name), QStringLiteral("無 券"));
    // The board draws them, and still holds them as its children.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&testsupport::Wiring().Board());
    QAccessibleInterface* seven = QAccessible::queryAccessibleInterface(label(7));
    EXPECT_EQ(seven->parent(), board);
    const int at = board->indexOfChild(seven);
    ASSERT_GE(at, 0);
    EXPECT_EQ(board->child(at), seven);
    EXPECT_EQ(seven->rect().size(), label(7)->geometry().size());
}

// A label is drawn where it stands, and nothing of it once it is hidden.
TEST_F(SeirikenLabels, HiddenLabelsLeaveTheBoardBare) {
    Form1& board = testsupport::Wiring().Board();
    testsupport::Wiring().Start();
    SeirikenLabel* l = label(5);
    l->setText(QString());
    const QImage bare = l->grab().toImage();
    l->setText(QStringLiteral("５"));
    const QImage shown = l->grab().toImage();
    EXPECT_NE(shown, bare);
    l->hide();
    EXPECT_EQ(l->grab().toImage(), bare);
    EXPECT_FALSE(l->isVisibleTo(&board));
    l->show();
    EXPECT_EQ(l->grab().toImage(), shown);
}

} // namespace
