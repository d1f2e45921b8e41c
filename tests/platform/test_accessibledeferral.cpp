// Accessible interfaces deferred while no screen reader listens: placeholders that Qt's
// events drop, replaced by the real interfaces when a reader comes.
#include "support/StubHost.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/platform/AccessibleDeferral.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(AccessibleDeferral, PlaceholdersUntilAReaderComes) {
    platform::DeferAccessibleInterfaces();
    platform::DeferAccessibleInterfaces(); // once only
    ASSERT_FALSE(QAccessible::isActive());

    QWidget window;
    auto* button = new QPushButton(QStringLiteral("リセット"), &window);
    window.show();
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->isValid());
    // An event about it goes nowhere, as for a widget without an interface.
    QAccessibleEvent shown(button, QAccessible::ObjectShow);
    EXPECT_EQ(shown.accessibleInterface(), nullptr);
    const int standing = platform::AccessiblePlaceholders();
    EXPECT_GE(standing, 2); // the window and its button at least

    // A widget that goes takes its placeholder with it.
    {
        QPushButton gone(QStringLiteral("×"), &window);
        gone.show();
        QAccessible::queryAccessibleInterface(&gone);
        EXPECT_EQ(platform::AccessiblePlaceholders(), standing + 1);
    }
    EXPECT_EQ(platform::AccessiblePlaceholders(), standing);

    // A reader comes: the real interfaces, made as asked.
    QAccessible::setActive(true);
    EXPECT_EQ(platform::AccessiblePlaceholders(), 0);
    QAccessibleInterface* real = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->isValid());
    EXPECT_EQ(real->role(), QAccessible::Button);
    EXPECT_EQ(real->text(QAccessible::Name), QStringLiteral("リセット"));
    QAccessibleInterface* parent = real->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->isValid());
    EXPECT_EQ(parent->object(), &window);
    // The reader gone, a widget shown later waits for the next one; the real ones stay.
    QAccessible::setActive(false);
    QPushButton later(QStringLiteral("ON1"), &window);
    later.show();
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&later)->isValid());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(button)->isValid());
}

// A widget with an interface of our own (the strip) waits its turn as Qt's widgets do.
TEST(AccessibleDeferral, OurOwnInterfacesWaitToo) {
    platform::DeferAccessibleInterfaces();
    ASSERT_FALSE(QAccessible::isActive());
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.show();
    EXPECT_TRUE(platform::AccessibleDeferred(&strip));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&strip)->isValid());
    QAccessible::setActive(true);
    EXPECT_FALSE(platform::AccessibleDeferred(&strip));
    QAccessibleInterface* real = QAccessible::queryAccessibleInterface(&strip);
    EXPECT_TRUE(real->isValid());
    EXPECT_EQ(real->role(), QAccessible::StaticText);
    QAccessible::setActive(false);
}

} // namespace
