#pragma once

#include "core/stepping/mdlRoute.h"
#include "support/StubHost.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/Form1.h"
#include "ui/companion/Call_dlg111.h"
#include "ui/settings/frmOption.h"
#include "ui/stepping/frmCtl.h"

#include <utility>

#include <gtest/gtest.h>

namespace testsupport {

// Sets the options' fixed ticket date as a user does: through the date picker.
inline void PickFixedDate(frmOption& options, int16_t year, int16_t month, int16_t day) {
    const auto previous = std::exchange(Stub().datePicker, [=](QWidget*, companion::DateRecord& d) {
        d.Year = year;
        d.Month = month;
        d.Day = day;
        return 1;
    });
    options.Command7_Click();
    Stub().datePicker = previous;
}

// The application's windows as the board's start-up leaves them, built afresh for
// each test: the options window hidden, the control panel shown, the board shown.
class AppWindows : public ::testing::Test {
protected:
    // No route set yet, as at a start: a test that sets routes of its own begins here.
    static void ForgetRoute() {
        RouteState& route = testsupport::Route();
        mdlRoute::ClearStopTable(route);
        route.StopCount = route.CurStop = route.SectionNo = 0;
        route.RouteNo.clear();
        route.Profile = {};
    }
    void StartWindows() {
        testsupport::Wiring().showControlPanel = testsupport::Wiring().ShowRealPanel();
        testsupport::Wiring().Start();
        board().show();
    }
    void CloseWindows() {
        testsupport::Wiring().DestroyAll();
        testsupport::Wiring().showControlPanel = nullptr;
    }
    frmCtl& ctl() { return testsupport::Wiring().Ctl(); }
    frmOption& options() { return testsupport::Wiring().Options(); }
    Form1& board() { return testsupport::Wiring().Board(); }
};

} // namespace testsupport
