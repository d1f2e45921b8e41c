#include "core/board/BoardLayout.h"
#include "core/board/PanelArt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(PanelArt, BuiltinPanelHasTheBoardSizeAndItsFields) {
    const QImage panel = PanelArt::DrawBuiltinPanel(1.0);
    ASSERT_EQ(panel.size(), QSize(652, 342));
    // Every fare field is grey under its cell and every ticket field black under its label.
    for (int k = 1; k <= 50; ++k) {
        const QRect cell = BoardLayout::CellRect(k);
        const QRect label = BoardLayout::LabelRect(k);
        EXPECT_EQ(panel.pixelColor(cell.left() + 1, cell.top() + 1), QColor(128, 128, 128)) << k;
        EXPECT_EQ(panel.pixelColor(label.center()), QColor(Qt::black)) << k;
    }
    const QRect strip = BoardLayout::StripRect();
    EXPECT_EQ(panel.pixelColor(strip.center()), QColor(128, 128, 128));
    EXPECT_TRUE(testsupport::MatchesGolden(panel, QStringLiteral("board_panel")));
}

TEST(PanelArt, SharpAtTwiceTheScale) {
    const QImage panel = PanelArt::DrawBuiltinPanel(2.0);
    EXPECT_EQ(panel.size(), QSize(1304, 684));
    EXPECT_EQ(panel.devicePixelRatio(), 2.0);
    // A cell edge falls on a whole device pixel: no blended column at the field's border.
    const QRect cell = BoardLayout::CellRect(1);
    EXPECT_EQ(panel.pixelColor(cell.left() * 2, cell.top() * 2 + 1), QColor(128, 128, 128));
}

TEST(PanelArt, RulesCoverTheSameDevicePixelsAtBothScales) {
    const QImage one = PanelArt::DrawBuiltinPanel(1.0);
    const QImage two = PanelArt::DrawBuiltinPanel(2.0);
    const QColor rule(232, 232, 232);
    // Across a row of boxes and down a column of them: every rule pixel at 1x is a
    // 2 × 2 block of rule at 2x, and nothing else at 2x is rule colour.
    const int y = BoardLayout::CellRect(1).center().y();
    for (int x = 0; x < 652; ++x)
        for (int d = 0; d < 2; ++d)
            EXPECT_EQ(two.pixelColor(2 * x + d, 2 * y) == rule, one.pixelColor(x, y) == rule) << x;
    const int x = BoardLayout::CellRect(1).center().x();
    for (int yy = 0; yy < 342; ++yy)
        for (int d = 0; d < 2; ++d)
            EXPECT_EQ(two.pixelColor(2 * x, 2 * yy + d) == rule, one.pixelColor(x, yy) == rule) << yy;
}
