// Each pair of option buttons is one choice, even where a frame holds a nested frame.
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"

#include <QRadioButton>
#include <gtest/gtest.h>

// Builds an options window, connects it to the test wiring, and drives nine pairs of its option
// buttons from a table. For each pair it selects one button and expects the other to clear, then
// does the same the other way round. The last checks turn to buttons of different pairs, which
// must not affect each other.
TEST(OptionGroups, SelectingOneButtonOfAPairClearsTheOther) {
    frmOption w(testsupport::Stub(), testsupport::Settings().CustomColors);
    testsupport::Wiring().ListenTo(w);
    struct Pair {
        const char* name;
        QRadioButton* a;
        QRadioButton* b;
    } pairs[] = {
        {"Option2(0)/(1)", w.controls().Option2[0], w.controls().Option2[1]},
        {"Option2(2)/(3)", w.controls().Option2[2], w.controls().Option2[3]},
        {"Option3(0)/(1)", w.controls().Option3[0], w.controls().Option3[1]},
        {"Option3(7)/(6)", w.controls().Option3[7], w.controls().Option3[6]},
        {"Option3(3)/(2)", w.controls().Option3[3], w.controls().Option3[2]},
        {"Option3(4)/(5)", w.controls().Option3[4], w.controls().Option3[5]},
        {"Option6(0)/(1)", w.controls().Option6[0], w.controls().Option6[1]},
        {"Option7(0)/(1)", w.controls().Option7[0], w.controls().Option7[1]},
        {"Option4(0)/(2)", w.controls().Option4[0], w.controls().Option4[2]},
    };
    for (const Pair& p : pairs) {
        // Taking b first and then a tests both directions whichever button starts out selected,
        // and leaves a selected at the end.
        p.b->setChecked(true);
        EXPECT_FALSE(p.a->isChecked()) << p.name;
        p.a->setChecked(true);
        EXPECT_FALSE(p.b->isChecked()) << p.name;
    }
    // Choices are independent of each other.
    w.controls().Option2[1]->setChecked(true);
    // Buttons 1 and 2 share an array but not a pair. If all of Option2 were one group, this would
    // clear button 1.
    w.controls().Option2[2]->setChecked(true);
    EXPECT_TRUE(w.controls().Option2[1]->isChecked());
    // The inequality holds when exactly one of the two is selected, so both or neither would fail.
    EXPECT_TRUE(w.controls().Option6[0]->isChecked() != w.controls().Option6[1]->isChecked());
}
