#include "support/StubHost.h"
#include "ui/companion/Call_dlg100.h"
#include "ui/controls/Kz_Degit.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Runs `drive` on the modal dialog once it is up, inside its own event loop.
void WhenDialogOpens(std::function<void(QDialog*)> drive) {
    // Shared so that the function can schedule itself again. It holds a pointer to itself, a cycle
    // that lasts until the pointer's target is cleared once the dialog has been driven.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [drive = std::move(drive), poll] {
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // The steps must end by closing the dialog, or the blocked ShowDlg100 call would not
            // return.
            drive(dlg);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

template <class T> T* Find(QDialog* dlg, const char* name) {
    T* w = dlg->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(Call_dlg100, OkWritesTheChosenValuesBack) {
    QWidget owner;
    owner.show();
    int16_t zeroMode = 2, shift = 1, fillZero = 0;
    WhenDialogOpens([](QDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("表示設定"));
        EXPECT_TRUE(Find<QRadioButton>(dlg, "optZeroMode2")->isChecked());
        auto* shift = Find<QSpinBox>(dlg, "spnShift");
        auto* fill = Find<QSpinBox>(dlg, "spnFillZero");
        EXPECT_EQ(shift->value(), 1);
        // The limits come from the Keta of 4 passed to the call below.
        EXPECT_EQ(shift->maximum(), 3); // Keta - 1
        EXPECT_EQ(fill->maximum(), 4);  // Keta
        EXPECT_EQ(shift->minimum(), 0);
        EXPECT_EQ(fill->minimum(), 0);
        Find<QRadioButton>(dlg, "optZeroMode3")->click();
        shift->setValue(2);
        fill->setValue(3);
        QTest::mouseClick(Find<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(companion::ShowDlg100(&owner, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, 3);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(fillZero, 3);
}

TEST(Call_dlg100, CancelLeavesTheValuesAsPassedIn) {
    // The spin box holds at most 3 for a Keta of 4, so getting 9 back shows that Cancel writes
    // nothing, not even a clamped value.
    int16_t zeroMode = -1, shift = 9, fillZero = 7; // out of range for the dialog
    WhenDialogOpens([](QDialog* dlg) {
        Find<QRadioButton>(dlg, "optZeroMode1")->click();
        Find<QSpinBox>(dlg, "spnShift")->setValue(0);
        QTest::mouseClick(Find<QPushButton>(dlg, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_NE(companion::ShowDlg100(nullptr, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, -1);
    EXPECT_EQ(shift, 9);
    EXPECT_EQ(fillZero, 7);
}

// With OK and no mode picked, -1 is returned unchanged. The counts come back from the spin boxes,
// which clamp to their ranges: 9 to Keta - 1 = 3, and 7 to Keta = 4.
TEST(Call_dlg100, OkUntouchedKeepsAnUnknownZeroModeAndClampsTheCounts) {
    int16_t zeroMode = -1, shift = 9, fillZero = 7;
    WhenDialogOpens([](QDialog* dlg) { QTest::mouseClick(Find<QPushButton>(dlg, "cmdOK"), Qt::LeftButton); });
    EXPECT_EQ(companion::ShowDlg100(nullptr, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, -1);
    EXPECT_EQ(shift, 3);
    EXPECT_EQ(fillZero, 4);
}

TEST(Call_dlg100, CellOpensTheRealDialogWithItsOwnValues) {
    Kz_Degit cell{testsupport::Stub()};
    cell.setKeta(3);
    cell.setValue(7);
    cell.show();
    testsupport::Stub().cellDialog = companion::ShowDlg100; // the desktop's dialog, driven below
    WhenDialogOpens([](QDialog* dlg) {
        EXPECT_EQ(Find<QSpinBox>(dlg, "spnShift")->maximum(), 2);
        Find<QSpinBox>(dlg, "spnFillZero")->setValue(3);
        QTest::mouseClick(Find<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(cell.ShowSetDlg(), 1);
    EXPECT_EQ(cell.FillZero(), 3);
    EXPECT_EQ(cell.DisplayText(), "007");
}

} // namespace
