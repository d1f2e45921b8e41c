// The desktop host: what must be ready before the first text, its boxes, its time of day.
#include "ui/app/AppHost.h"

#include "core/platform/DisplayClock.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

TEST(AppHost, WhatTheFirstTextNeedsRunsOnce) {
    AppHost host;
    int runs = 0;
    host.BeforeFirstText([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    host.FirstText();
    EXPECT_EQ(runs, 1);
    host.FirstText();
    EXPECT_EQ(runs, 1) << "ran again";
    AppHost none; // nothing to wait for: nothing runs
    none.FirstText();
}

// A box with details: the details behind Qt's button, and on standard error with the text.
TEST(AppHost, DetailsGoBehindTheButtonAndToStandardError) {
    AppHost host;
    QString details, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        details = box->detailedText();
        text = box->text();
        box->accept();
    });
    const platform::MsgRequest request{QStringLiteral("指定した系統のデータがありません..."),
                                       platform::DefaultTitle(),
                                       platform::MsgButtons::Ok,
                                       platform::MsgIcon::None,
                                       nullptr,
                                       QStringLiteral("探したファイル：/home/運転士/バス/12.hy3")};
    testing::internal::CaptureStderr();
    host.MessageBox(request);
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(text, request.text);
    EXPECT_EQ(details, request.details);
    EXPECT_TRUE(err.contains(request.text + u'\n' + request.details)) << qPrintable(err);
}

// A run on a clock of its own (a recording, made faster or slower than real time) tells the
// time of day by that clock: the modern board's clock shows the ride's minutes.
TEST(AppHost, OnAClockOfItsOwnTheTimeOfDayRunsWithIt) {
    AppHost host;
    auto clock = std::make_shared<platform::ManualClock>();
    clock->Advance(5000);
    const QDateTime before = QDateTime::currentDateTime();
    host.RunUnattended({clock, true});
    const QDateTime start = host.Now();
    EXPECT_LE(std::abs(before.msecsTo(start)), 1000);
    clock->Advance(125000);
    EXPECT_EQ(start.msecsTo(host.Now()), 125000);
    // Unattended on the desktop's clock (a played ride): the real time.
    AppHost played;
    played.RunUnattended({nullptr, false});
    EXPECT_LE(std::abs(QDateTime::currentDateTime().msecsTo(played.Now())), 1000);
}
