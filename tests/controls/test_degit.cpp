#include "core/platform/Color.h"
#include "core/platform/OsVersion.h"
#include "core/platform/PropertyBag.h"
#include "support/StubHost.h"
#include "test_digit_support.h"
#include "ui/companion/Call_dlg100.h"
#include "ui/controls/Kz_Degit.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using digittest::Classify;
using digittest::Lit;

namespace {

// Colours are 0xBBGGRR, the order platform::FromBgr takes, so kDigit is red F8, green D2, blue 72.
constexpr uint32_t kDigit = 0x72D2F8, kBase = 0x969696, kBack = 0x808080;

// The state of every segment of position `pos` of the cell's face, as in the
// painter's tests: a letter lit, '.' unlit, '_' background.
std::string Segments(const Kz_Degit& cell, int pos) {
    const DigitPainter font(cell.DegitStyle(), cell.DegitSize(), cell.UseBold(), cell.CharExtra());
    std::string out;
    for (int s = 0; s < DigitPainter::SegmentCount; ++s) {
        const Lit l =
            Classify(cell.FaceImage(), font.SegmentProbe(pos * font.Pitch(), -1, DigitPainter::Segment(s)),
                     cell.DegitForeColor(), cell.BaseForeColor(), cell.BackColor());
        out += l == Lit::Digit ? "abcdefgP"[s] : l == Lit::Base ? '.' : '_';
    }
    return out;
}

bool OnlyBackground(const QImage& image, uint32_t back) {
    // Unlit segments differ from the background too, so with the default colours a cell that has
    // drawn even a blank value fails this check. An image without pixels passes.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != platform::FromBgr(back)) return false;
    return true;
}

// Replaces the cell-settings dialog while alive.
class DialogStub {
public:
    explicit DialogStub(testsupport::StubHost::CellDialogFn fn) {
        // The old function is kept for the destructor. Stubs that overlap must be destroyed in
        // reverse order, or an outer one's function would be put back too late.
        previous_ = std::exchange(testsupport::Stub().cellDialog, std::move(fn));
    }
    ~DialogStub() { std::exchange(testsupport::Stub().cellDialog, previous_); }

private:
    testsupport::StubHost::CellDialogFn previous_;
};

TEST(Kz_Degit, NewCellHasTheDefaultsAndAPlainFace) {
    Kz_Degit cell{testsupport::Stub()};
    EXPECT_EQ(cell.BaseForeColor(), kBase);
    EXPECT_EQ(cell.DegitForeColor(), kDigit);
    EXPECT_EQ(cell.FillZero(), 0);
    EXPECT_EQ(cell.ZeroMode(), 0);
    EXPECT_EQ(cell.Shift(), 0);
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.DegitStyle(), 0);
    EXPECT_EQ(cell.Value(), DegitValue(0));
    EXPECT_TRUE(cell.UserSet());
    EXPECT_EQ(cell.BackColor(), kBack);
    EXPECT_EQ(cell.size(), QSize(52, 20)); // 780 x 300 twips
    EXPECT_TRUE(OnlyBackground(cell.FaceImage(), kBack));
}

TEST(Kz_Degit, OperatingSystemCheckSetsSpacingAndBold) {
    // platform id, major, CharExtra, UseBold
    for (auto [id, major, extra, bold] : {std::tuple{1, 4, 1, false},
                                          {1, 5, 1, false},
                                          {2, 4, 1, false},
                                          {2, 5, 0, true},
                                          {2, 6, 0, true},
                                          {2, 10, 0, true}}) {
        const platform::OsVersion version{id, major};
        auto previous = std::exchange(testsupport::Stub().osVersion, [version] { return version; });
        Kz_Degit cell{testsupport::Stub()};
        testsupport::Stub().osVersion = previous;
        EXPECT_EQ(cell.CharExtra(), extra) << id << "." << major;
        EXPECT_EQ(cell.UseBold(), bold) << id << "." << major;
    }
}

TEST(Kz_Degit, AssignmentRules) {
    Kz_Degit cell{testsupport::Stub()};
    for (auto [in, out] : {std::pair{0, 4}, {-3, 4}, {16, 4}, {15, 15}, {2, 2}}) {
        cell.setKeta(int16_t(in));
        EXPECT_EQ(cell.Keta(), out) << in;
    }
    cell.setKeta(4);
    cell.setFillZero(9);
    EXPECT_EQ(cell.FillZero(), 4);
    cell.setShift(7);
    EXPECT_EQ(cell.Shift(), 3);
    cell.setShift(-2);
    EXPECT_EQ(cell.Shift(), 0);
    cell.setZeroMode(4);
    EXPECT_EQ(cell.ZeroMode(), 0);
    cell.setZeroMode(-1);
    EXPECT_EQ(cell.ZeroMode(), -1);
    cell.setDegitSize(5);
    EXPECT_EQ(cell.DegitSize(), 0);
    cell.setDegitStyle(7);
    EXPECT_EQ(cell.DegitStyle(), 7); // drawn as face A, stored as given
    // Fill and shift are checked against Keta when assigned, not again when Keta shrinks.
    cell.setFillZero(4);
    cell.setShift(3);
    cell.setKeta(2);
    EXPECT_EQ(cell.FillZero(), 4);
    EXPECT_EQ(cell.Shift(), 3);
    cell.setFillZero(3);
    EXPECT_EQ(cell.FillZero(), 2);
}

TEST(Kz_Degit, KetaAndSizeResizeTheCell) {
    Kz_Degit cell{testsupport::Stub()};
    // size, keta, width, height
    for (auto [size, keta, w, h] : {std::tuple{0, 4, 52, 20},
                                    {1, 4, 68, 26},
                                    {2, 4, 76, 29},
                                    {3, 4, 44, 15},
                                    {3, 15, 165, 15},
                                    {0, 2, 26, 20},
                                    {9, 1, 13, 20}}) {
        cell.setDegitSize(int16_t(size));
        cell.setKeta(int16_t(keta));
        EXPECT_EQ(cell.size(), QSize(w, h)) << size << " " << keta;
        EXPECT_EQ(cell.FaceImage().size(), QSize(w, h) * cell.devicePixelRatioF());
    }
}

struct RepaintCase {
    DegitValue value;
    int keta, zeroMode, fillZero, shift;
    // The text after zero filling, shifting and cutting to Keta. It is not padded on the left: 120
    // in four positions stays "120", and the spare position is drawn unlit.
    const char* text;
    // A null entry is skipped, for cells with fewer than four positions.
    std::array<const char*, 4> segments; // the four rightmost positions
};

TEST(Kz_Degit, RepaintShowsTheValueUnderTheRules) {
    const char* unlit = "......._";
    const RepaintCase cases[] = {
        {120, 4, 0, 0, 0, "120", {unlit, ".bc...._", "ab.de.g_", "abcdef._"}},
        {5, 4, 0, 3, 0, "005", {unlit, "abcdef._", "abcdef._", "a.cd.fg_"}},
        {5, 4, 0, 0, 1, "5 ", {unlit, unlit, "a.cd.fg_", unlit}},
        {0, 4, 0, 0, 0, "", {unlit, unlit, unlit, unlit}},
        {0, 4, 1, 0, 0, "0", {unlit, unlit, unlit, "abcdef._"}},
        {-1, 4, 3, 0, 0, "0", {unlit, unlit, unlit, "abcdef._"}},
        {-1, 4, 0, 0, 0, "-1", {unlit, unlit, "......g_", ".bc...._"}},
        {123, 2, 0, 0, 0, "23", {"ab.de.g_", "abcd..g_", nullptr, nullptr}},
        {" ", 4, 3, 0, 0, " ", {unlit, unlit, unlit, unlit}},
        {QString(), 4, 1, 0, 0, "0", {unlit, unlit, unlit, "abcdef._"}},
        {"00123", 5, 0, 0, 0, "00123", {"abcdef._", ".bc...._", "ab.de.g_", "abcd..g_"}},
        {"00123", 5, 0, 5, 0, "00123", {"abcdef._", ".bc...._", "ab.de.g_", "abcd..g_"}},
    };
    for (const auto& c : cases) {
        Kz_Degit cell{testsupport::Stub()};
        cell.setKeta(int16_t(c.keta));
        cell.setZeroMode(int16_t(c.zeroMode));
        cell.setFillZero(int16_t(c.fillZero));
        cell.setShift(int16_t(c.shift));
        cell.setValue(c.value);
        const std::string what = c.value.ToText().toStdString() + " keta " + std::to_string(c.keta);
        EXPECT_EQ(cell.DisplayText(), QString::fromUtf8(c.text)) << what;
        EXPECT_EQ(cell.Value(), c.value) << what; // never changed by the display rules
        const int first = c.keta > 4 ? c.keta - 4 : 0;
        for (int i = 0; i < 4; ++i)
            if (c.segments[i]) {
                EXPECT_EQ(Segments(cell, first + i), c.segments[i]) << what << " position " << i;
            }
    }
}

TEST(Kz_Degit, RuleChangesWaitForTheNextRepaint) {
    Kz_Degit cell{testsupport::Stub()};
    cell.setValue(0);
    const QImage blank = cell.FaceImage();
    EXPECT_EQ(cell.DisplayText(), "");
    cell.setZeroMode(1);
    cell.setFillZero(2);
    cell.setShift(1);
    EXPECT_EQ(cell.DisplayText(), "");
    EXPECT_EQ(cell.FaceImage(), blank);
    cell.setValue(cell.Value());
    EXPECT_EQ(cell.DisplayText(), "00 ");
    EXPECT_EQ(cell.Value(), DegitValue(0));
}

TEST(Kz_Degit, ColourAssignmentsRepaint) {
    Kz_Degit cell{testsupport::Stub()};
    cell.setValue(8);
    cell.setDegitForeColor(0x0000FF);
    EXPECT_EQ(Segments(cell, 3), "abcdefg_");
    cell.setBaseForeColor(0x00FF00);
    EXPECT_EQ(Segments(cell, 0), "......._");
    cell.setBackColor(0x202020);
    EXPECT_EQ(cell.FaceImage().pixelColor(0, 0), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(Segments(cell, 0), "......._");
    EXPECT_EQ(Segments(cell, 3), "abcdefg_");
}

TEST(Kz_Degit, ResetDegitLightsOrBlanksAndKeepsTheRules) {
    Kz_Degit cell{testsupport::Stub()};
    cell.setShift(1);
    cell.setZeroMode(2);
    cell.setFillZero(3);
    cell.setValue(5);
    cell.ResetDegit(true);
    EXPECT_EQ(cell.Value(), DegitValue("8888"));
    EXPECT_EQ(cell.DisplayText(), "8888");
    for (int pos = 0; pos < 4; ++pos)
        EXPECT_EQ(Segments(cell, pos), "abcdefg_") << pos;
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.ZeroMode(), 2);
    EXPECT_EQ(cell.FillZero(), 3);

    cell.ResetDegit(false);
    EXPECT_EQ(cell.Value(), DegitValue(QString()));
    for (int pos = 0; pos < 4; ++pos)
        EXPECT_EQ(Segments(cell, pos), "......._") << pos;
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.ZeroMode(), 2);
    EXPECT_EQ(cell.FillZero(), 3);

    cell.setKeta(2);
    cell.ResetDegit(true);
    EXPECT_EQ(cell.Value(), DegitValue("88"));
}

TEST(Kz_Degit, ResetDegitPutsRestoredRulesBackThroughTheirChecks) {
    platform::PropertyBag bag;
    bag.set("Shift", 9);
    bag.set("ZeroMode", 6);
    bag.set("FillZero", 8);
    Kz_Degit cell{testsupport::Stub()};
    cell.ReadProperties(bag);
    cell.ResetDegit(false);
    EXPECT_EQ(cell.Shift(), 3);
    EXPECT_EQ(cell.ZeroMode(), 0);
    EXPECT_EQ(cell.FillZero(), 4);
}

TEST(Kz_Degit, ShowSetDlgStoresWhatTheDialogLeftAndRepaints) {
    Kz_Degit cell{testsupport::Stub()};
    cell.setKeta(3);
    cell.setZeroMode(1);
    cell.setShift(1);
    cell.setFillZero(2);
    cell.setValue(5);
    ASSERT_EQ(cell.DisplayText(), "05 ");
    QWidget* owner = nullptr;
    int16_t keta = 0;
    std::tuple<int, int, int> passedIn;
    for (int32_t result : {0, 1, 2}) {
        DialogStub stub([&](QWidget* w, int16_t k, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) {
            owner = w;
            keta = k;
            passedIn = {zeroMode, shift, fillZero};
            zeroMode = -3; // out of range: kept as returned
            shift = 7;
            fillZero = 9;
            return result;
        });
        cell.setZeroMode(1);
        cell.setShift(1);
        cell.setFillZero(2);
        EXPECT_EQ(cell.ShowSetDlg(), result);
        EXPECT_EQ(owner, &cell);
        EXPECT_EQ(keta, 3);
        EXPECT_EQ(passedIn, std::make_tuple(1, 1, 2));
        EXPECT_EQ(cell.ZeroMode(), -3);
        EXPECT_EQ(cell.Shift(), 7);
        EXPECT_EQ(cell.FillZero(), 9);
        EXPECT_EQ(cell.DisplayText(), "   "); // 000000005 and seven blanks, cut to three
    }
}

TEST(Kz_Degit, SavesOnlyWhatDiffersFromTheDefaults) {
    Kz_Degit cell{testsupport::Stub()};
    platform::PropertyBag empty;
    cell.WriteProperties(empty);
    EXPECT_TRUE(empty.values().isEmpty());

    cell.setKeta(2);
    cell.setShift(1);
    cell.setValue(2.5);
    cell.setUserSet(false);
    cell.setBackColor(0x202020);
    platform::PropertyBag bag;
    cell.WriteProperties(bag);
    EXPECT_EQ(bag.values().keys(), QStringList({"BackColor", "Keta", "Shift", "UserSet", "Value"}));
}

TEST(Kz_Degit, RestoreRoundTripsEveryProperty) {
    for (const DegitValue& value :
         {DegitValue(7), DegitValue(2.5), DegitValue("abc"), DegitValue(QString())}) {
        Kz_Degit source{testsupport::Stub()};
        source.setBaseForeColor(0x010203);
        source.setDegitForeColor(0x0405FF);
        source.setKeta(6);
        source.setFillZero(5);
        source.setZeroMode(3);
        source.setShift(2);
        source.setDegitSize(2);
        source.setDegitStyle(1);
        source.setValue(value);
        source.setUserSet(false);
        source.setBackColor(0x112233);
        platform::PropertyBag bag;
        source.WriteProperties(bag);

        Kz_Degit copy{testsupport::Stub()};
        copy.ReadProperties(bag);
        EXPECT_EQ(copy.BaseForeColor(), 0x010203u);
        EXPECT_EQ(copy.DegitForeColor(), 0x0405FFu);
        EXPECT_EQ(copy.Keta(), 6);
        EXPECT_EQ(copy.FillZero(), 5);
        EXPECT_EQ(copy.ZeroMode(), 3);
        EXPECT_EQ(copy.Shift(), 2);
        EXPECT_EQ(copy.DegitSize(), 2);
        EXPECT_EQ(copy.DegitStyle(), 1);
        EXPECT_EQ(copy.Value(), value);
        EXPECT_FALSE(copy.UserSet());
        EXPECT_EQ(copy.BackColor(), 0x112233u);
    }
}

TEST(Kz_Degit, RestoreStoresRawValuesWithoutResizeOrRepaint) {
    Kz_Degit cell{testsupport::Stub()};
    cell.resize(26, 20); // the holder's layout, as the clock cells
    cell.setValue(88);
    platform::PropertyBag bag;
    bag.set("Keta", 20); // out of range, kept
    bag.set("Shift", 9);
    bag.set("ZeroMode", 6);
    bag.set("DegitSize", 2);
    bag.set("Value", 120);
    bag.set("BackColor", 0x202020u);
    cell.ReadProperties(bag);
    EXPECT_EQ(cell.Keta(), 20);
    EXPECT_EQ(cell.Shift(), 9);
    EXPECT_EQ(cell.ZeroMode(), 6);
    EXPECT_EQ(cell.DegitSize(), 2);
    EXPECT_EQ(cell.Value(), DegitValue(120));
    EXPECT_EQ(cell.size(), QSize(26, 20));
    EXPECT_TRUE(OnlyBackground(cell.FaceImage(), 0x202020));

    // Names missing from the bag read as the defaults.
    cell.ReadProperties(platform::PropertyBag());
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.Value(), DegitValue(0));
    EXPECT_EQ(cell.BackColor(), kBack);
    EXPECT_TRUE(OnlyBackground(cell.FaceImage(), kBack));

    cell.setValue(120); // the first repainting assignment draws
    EXPECT_EQ(cell.DisplayText(), "120");
    EXPECT_FALSE(OnlyBackground(cell.FaceImage(), kBack));
}

TEST(Kz_Degit, DoubleClickRaisesDblClick) {
    Kz_Degit cell{testsupport::Stub()};
    cell.show();
    QSignalSpy spy(&cell, &Kz_Degit::DblClick);
    QTest::mouseDClick(&cell, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(spy.count(), 1);
}

TEST(Kz_Degit, HandleIsStableDistinctAndLeavesTheCellNonNative) {
    QWidget holder;
    Kz_Degit a(testsupport::Stub(), &holder), b(testsupport::Stub(), &holder);
    holder.show();
    EXPECT_NE(a.hwnd(), 0u);
    EXPECT_EQ(a.hwnd(), a.hwnd());
    EXPECT_NE(a.hwnd(), b.hwnd());
    EXPECT_FALSE(a.testAttribute(Qt::WA_NativeWindow));
    EXPECT_FALSE(a.internalWinId());
}

TEST(Kz_Degit, FaceFollowsTheHoldersResizeAndKeepsWhatWasDrawn) {
    Kz_Degit cell{testsupport::Stub()};
    cell.setValue(120);
    const QImage before = cell.FaceImage();
    cell.resize(60, 20);
    ASSERT_EQ(cell.FaceImage().size(), QSize(60, 20));
    EXPECT_EQ(cell.FaceImage().copy(0, 0, 52, 20), before);
    EXPECT_TRUE(OnlyBackground(cell.FaceImage().copy(52, 0, 8, 20), kBack));
}

} // namespace
