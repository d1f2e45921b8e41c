// What must be ready before the first text: run once, by whichever comes first.
#include "app/AppHost.h"

#include <gtest/gtest.h>

TEST(AppHost, WhatTheFirstTextNeedsRunsOnceBeforeTheFirstEventLoop) {
    struct Case {
        const char* first;
        void (*call)(AppHost&);
    } cases[] = {
        {"DoEvents", [](AppHost& h) { h.DoEvents(); }},
        {"Sleep", [](AppHost& h) { h.Sleep(1); }},
        {"WaitForFrame", [](AppHost& h) { h.WaitForFrame(1); }},
        {"FirstText", [](AppHost& h) { h.FirstText(); }},
    };
    for (const Case& c : cases) {
        AppHost host;
        int runs = 0;
        host.BeforeFirstText([&] { ++runs; });
        EXPECT_EQ(runs, 0) << c.first;
        c.call(host);
        EXPECT_EQ(runs, 1) << c.first;
        host.DoEvents();
        host.FirstText();
        EXPECT_EQ(runs, 1) << c.first << ": ran again";
    }
    AppHost none; // nothing to wait for: nothing runs
    none.DoEvents();
    none.FirstText();
}
