#include "board/BoardLayout.h"
#include "board/PanelArt.h"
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
