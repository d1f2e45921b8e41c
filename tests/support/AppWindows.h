#pragma once

#include "board/Form1.h"
#include "board/Forms.h"
#include "settings/frmOption.h"
#include "stepping/frmCtl.h"

#include <gtest/gtest.h>

namespace testsupport {

// The application's windows as the board's start-up leaves them, built afresh for
// each test: the options window hidden, the control panel shown, the board shown.
class AppWindows : public ::testing::Test {
protected:
    void StartWindows() {
        Form1::ShowControlPanel = Forms::ShowPanel;
        board().Form_Load();
        board().show();
    }
    void CloseWindows() {
        Forms::DestroyAll();
        Form1::ShowControlPanel = nullptr;
    }
    frmCtl& ctl() { return Forms::Ctl(); }
    frmOption& options() { return Forms::Options(); }
    Form1& board() { return Forms::Board(); }
};

} // namespace testsupport
