#pragma once

#include "app/Forms.h"
#include "board/Form1.h"
#include "settings/frmOption.h"
#include "stepping/frmCtl.h"
#include "support/TestWiring.h"

#include <gtest/gtest.h>

namespace testsupport {

// The application's windows as the board's start-up leaves them, built afresh for
// each test: the options window hidden, the control panel shown, the board shown.
class AppWindows : public ::testing::Test {
protected:
    void StartWindows() {
        testsupport::Wiring().showControlPanel = Forms::ShowPanel;
        board().Form_Load();
        board().show();
    }
    void CloseWindows() {
        Forms::DestroyAll();
        testsupport::Wiring().showControlPanel = nullptr;
    }
    frmCtl& ctl() { return Forms::Ctl(); }
    frmOption& options() { return Forms::Options(); }
    Form1& board() { return Forms::Board(); }
};

} // namespace testsupport
