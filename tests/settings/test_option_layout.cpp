// The options window as a person reads it: on every page, with every frame
// that can appear shown, no caption is cut off, nothing lies outside its
// container and no two controls cover each other.
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/settings/WordWrapped.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Describes a widget for a failure message by class, caption and geometry. A widget that is
// neither button, label nor group box, such as a combo box, gets an empty caption. The position is
// relative to the parent, as in the layout itself.
QString Name(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    const auto* l = qobject_cast<const QLabel*>(w);
    const auto* g = qobject_cast<const QGroupBox*>(w);
    const QString text = b ? b->text() : l ? l->text() : g ? g->title() : QString();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(w->metaObject()->className(), text)
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height());
}

// Room the caption needs beside the indicator of a check box or option button.
int IndicatorRoom(const QWidget* w, bool radio) {
    const QStyle* s = w->style();
    return s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
                          w) +
           s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                          nullptr, w);
}

// The 10000 is just a height that the text will not reach. boundingRect returns the space the
// wrapped lines really take, so the result can be compared with a control's height.
int WrappedHeight(const QWidget* w, int width, const QString& text) {
    return w->fontMetrics().boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

// Measures a caption with the widget's own font and compares it with the room the widget has. The
// order of the branches matters: the wrapping buttons come before the general button branch, which
// would measure their captions as one long line.
void CheckFits(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A label without text has nothing to cut off, and leaving here also spares it the line
        // height check below, so a thin empty band passes.
        if (l->text().isEmpty()) return;
        const QRect r = l->contentsRect();
        if (l->wordWrap())
            EXPECT_LE(WrappedHeight(l, r.width(), l->text()), r.height()) << Name(w).toStdString();
        else
            EXPECT_LE(fm.horizontalAdvance(l->text()), r.width()) << Name(w).toStdString();
        EXPECT_LE(fm.height(), r.height()) << Name(w).toStdString();
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        // A title 100 pixels wide needs a frame of at least 116.
        EXPECT_LE(fm.horizontalAdvance(g->title()) + 16, g->width()) << Name(w).toStdString();
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        // Measures each entry, not just the current one, so a longer entry chosen later is not cut
        // off either.
        for (int i = 0; i < c->count(); ++i)
            EXPECT_LE(fm.horizontalAdvance(c->itemText(i)) + 28, c->width()) << c->itemText(i).toStdString();
    } else if (dynamic_cast<const WrapPushButton*>(w)) {
        const auto* b = static_cast<const QPushButton*>(w);
        // The ideographic space U+3000 marks a line break in these captions. Skipping empty parts
        // keeps doubled or trailing spaces from adding blank lines.
        const QStringList lines = b->text().split(QChar(0x3000), Qt::SkipEmptyParts);
        // The margins come off both sides: a button of 80 by 40 has its text wrapped at 72 and may
        // use 34 in height.
        EXPECT_LE(WrappedHeight(b, b->width() - 8, lines.join(u'\n')), b->height() - 6)
            << Name(w).toStdString();
    } else if (dynamic_cast<const WrapRadioButton*>(w) || dynamic_cast<const WrapCheckBox*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        // The text wraps beside the indicator, so the width left over decides the number of lines
        // and thereby the height.
        const int room = b->width() - IndicatorRoom(b, qobject_cast<const QRadioButton*>(w) != nullptr);
        EXPECT_LE(WrappedHeight(b, room, b->text()), b->height()) << Name(w).toStdString();
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (qobject_cast<const QPushButton*>(w)) {
            EXPECT_LE(fm.horizontalAdvance(b->text()) + 8, b->width()) << Name(w).toStdString();
        } else {
            // Check boxes and option buttons lose the indicator's width, where a push button loses
            // a fixed 8 pixels.
            const int room = b->width() - IndicatorRoom(b, qobject_cast<const QRadioButton*>(w) != nullptr);
            EXPECT_LE(fm.horizontalAdvance(b->text()), room) << Name(w).toStdString();
        }
        EXPECT_LE(fm.height(), b->height()) << Name(w).toStdString();
    }
}

// The yellow band lies under its note on purpose.
bool Layered(const QWidget* a, const QWidget* b, frmOption& f) {
    // The caller passes siblings in child order, so the pair is accepted either way round.
    return (a == f.controls().Label12 && b == f.controls().Label5[1]) ||
           (b == f.controls().Label12 && a == f.controls().Label5[1]);
}

// Checks the shown children of one container, descends into each of them, then compares the
// siblings with each other. A child's geometry and the parent's rect() use the same coordinates,
// so they need no mapping.
void CheckChildren(const QWidget* parent, frmOption& form) {
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        // The test never shows the window itself, so isVisible() would be false throughout and
        // nothing would be checked. isHidden() tells which controls were hidden on their own
        // account.
        if (!w || w->isWindow() || w->isHidden()) continue;
        shown << w;
    }
    for (const QWidget* w : shown) {
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << "outside its container: " << Name(w).toStdString();
        // The title takes up the first text line of the frame, so a child must start below it.
        // Frames without a title are exempt.
        if (qobject_cast<const QGroupBox*>(parent) &&
            !qobject_cast<const QGroupBox*>(parent)->title().isEmpty()) {
            EXPECT_GE(w->y(), parent->fontMetrics().height())
                << "over the frame's caption: " << Name(w).toStdString();
        }
        CheckFits(w);
        CheckChildren(w, form);
    }
    // Starting j after i reports each overlap once. Rectangles that merely touch do not intersect:
    // one at x 0 with width 10 and one at x 10 pass.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()) && !Layered(shown[i], shown[j], form))
                ADD_FAILURE() << "overlap: " << Name(shown[i]).toStdString() << " / "
                              << Name(shown[j]).toStdString();
}

TEST(OptionLayout, EveryPageReadsWithoutClippingOrOverlap) {
    frmOption form(testsupport::Stub(), testsupport::Settings().CustomColors);
    testsupport::Wiring().ListenTo(form);
    // Show every frame that can come up, as the user or the settings would.
    form.controls().Option3[1]->setChecked(true);
    for (QGroupBox* f : {form.controls().Frame10, form.controls().Frame7})
        f->show();
    for (int page = 0; page < 6; ++page) {
        form.controls().Option1[static_cast<size_t>(page)]->setChecked(true);
        // Page 4 is checked with both Option5 buttons in turn, the other pages with button 1
        // alone.
        for (int sub : page == 4 ? std::vector<int>{1, 0} : std::vector<int>{1}) {
            form.controls().Option5[static_cast<size_t>(sub)]->setChecked(true);
            // A failure names just the widget, so the trace adds the page on which it occurred.
            SCOPED_TRACE(testing::Message() << "page " << page << " sound page " << sub);
            CheckChildren(&form, form);
        }
    }
}

} // namespace
