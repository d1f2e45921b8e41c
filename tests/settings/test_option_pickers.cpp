// The companion pickers as the options window uses them: the real Qt dialogs,
// driven from a timer while they run modally.
#include "ui/companion/Qf3ChooseColor.h"
#include "ui/companion/Qf3FileDlg.h"
#include "ui/companion/Qf3FolderDlg.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Opens the file, folder and colour pickers as real modal dialogs and checks what they return or
// write back. Each picker call blocks until its dialog closes, so a test first queues an action
// with WhenShown. That action runs inside the dialog's event loop, notes what is offered, and
// accepts or rejects; the results are compared after the call returns. PrintTo makes gtest print a
// QString as text, and stands outside the unnamed namespace because gtest finds it by the
// argument's type.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Runs `act` on the modal dialog of type D once it is up.
template <typename D> void WhenShown(std::function<void(D*)> act) {
    // The function holds a shared pointer to itself, which keeps it alive between timer shots. The
    // timer runs a copy, so the stored one can be emptied from within once the dialog is found,
    // and that breaks the cycle.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        // Until a dialog of type D is the active modal one the cast gives null, and the poll tries
        // again after 5 ms.
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            act(d);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Ends each piece with a nul and the whole list with one more, so {"a", "*.a"} becomes a, nul,
// *.a, nul, nul. The nuls are added as QChar because a string literal would end at them.
QString Filter(std::initializer_list<const char*> pieces) {
    QString f;
    for (const char* p : pieces)
        f += QString::fromUtf8(p) + QChar(u'\0');
    return f + QChar(u'\0');
}

TEST(FileDlgFilter, PairsBecomeNameFilters) {
    struct Case {
        QString filter;
        QStringList expected;
    };
    const QString nul(QChar(u'\0'));
    // Semicolons between patterns become spaces and a stray space is dropped. Text after the
    // double nul is ignored, and a name without a pattern gives no filter, nor does a null string.
    const std::vector<Case> cases = {
        {Filter({"Waveサウンド(*.wav)", "*.wav", "MP3サウンド(*.mp3)", "*.mp3"}),
         {"Waveサウンド(*.wav) (*.wav)", "MP3サウンド(*.mp3) (*.mp3)"}},
        {Filter({"画像", "*.bmp;*.gif; *.jpg"}), {"画像 (*.bmp *.gif *.jpg)"}},
        {Filter({"整理券プラグイン(*.4SP)", "*.4SP"}) + "ignored" + nul + "*.x" + nul,
         {"整理券プラグイン(*.4SP) (*.4SP)"}},
        {Filter({"without pattern"}), {}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(companion::FileDlgNameFilters(c.filter), c.expected);
}

TEST(FileDlg, CancelGivesNothingAndAChoiceItsFullPath) {
    QTemporaryDir dir;
    const QString file = dir.filePath("step.wav");
    QFile f(file);
    // The file has to be on disk for the dialog to find it when the test selects it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString filter = Filter({"Waveサウンド(*.wav)", "*.wav", "MIDIシーケンス(*.mid)", "*.mid"});

    QStringList seenFilters;
    QString seenTitle;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        seenFilters = d->nameFilters();
        seenTitle = d->windowTitle();
        d->reject();
    });
    EXPECT_EQ(companion::ShowFileDlg(nullptr, 0, filter, QString(), "サウンドの選択"), QString());
    EXPECT_EQ(seenTitle, "サウンドの選択");
    EXPECT_EQ(seenFilters, QStringList({"Waveサウンド(*.wav) (*.wav)", "MIDIシーケンス(*.mid) (*.mid)"}));

    WhenShown<QFileDialog>([&](QFileDialog* d) {
        d->setDirectory(dir.path());
        d->selectFile(file);
        // QFileDialog declares accept() protected while QDialog has it public. The call through
        // the base still reaches the file dialog's own version, since it is virtual.
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(companion::ShowFileDlg(nullptr, 0, filter, QString(), "サウンドの選択"),
              QDir::toNativeSeparators(file));
}

TEST(FolderDlg, CancelGivesNothingAndAChoiceTheFolder) {
    QTemporaryDir dir;
    WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(companion::ShowFolderDlg(nullptr, "フォルダーを選択してください"), QString());

    QString title;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        d->setDirectory(dir.path());
        // The folder is selected by its own path, so the result must be that folder and not its
        // parent.
        d->selectFile(dir.path());
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(companion::ShowFolderDlg(nullptr, "フォルダーを選択してください"),
              QDir::toNativeSeparators(dir.path()));
    EXPECT_EQ(title, "フォルダーを選択してください");
}

class ChooseColor : public ::testing::Test {
protected:
    void SetUp() override {
        // Entry 0 becomes 0x010101 and entry 16 becomes 0x111111. All differ, so a shifted or
        // swapped slot shows.
        for (size_t i = 0; i < custom.size(); ++i)
            custom[i] = 0x010101u * static_cast<uint32_t>(i + 1);
    }
    // One entry more than the dialog's 16 custom slots.
    std::array<uint32_t, 17> custom{};
};

TEST_F(ChooseColor, OffersTheColourAndCustomsAndTakesBackTheChoice) {
    uint32_t colour = 0x00332211; // red 0x11, green 0x22, blue 0x33
    QColor offered;
    std::vector<QRgb> slotColors;
    WhenShown<QColorDialog>([&](QColorDialog* d) {
        // What the dialog offers is noted before the test changes it, as the static custom colours
        // are overwritten next.
        offered = d->currentColor();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            slotColors.push_back(QColorDialog::customColor(i).rgb());
        QColorDialog::setCustomColor(3, QColor(0xAA, 0xBB, 0xCC));
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        d->accept();
    });
    // Copied before the call, because the picker writes the new customs into the same array.
    const std::array<uint32_t, 17> before = custom;
    EXPECT_NE(companion::ShowChooseColor(nullptr, colour, custom), 0);

    EXPECT_EQ(offered, QColor(0x11, 0x22, 0x33));
    ASSERT_EQ(slotColors.size(), 16u);
    for (size_t i = 0; i < slotColors.size(); ++i) {
        const uint32_t c = before[i];
        // Red is in the low byte and blue in the third, the reverse of QRgb. By the same rule the
        // 0xAA, 0xBB, 0xCC set in slot 3 comes back as 0x00CCBBAA.
        EXPECT_EQ(slotColors[i], qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)) << i;
    }
    EXPECT_EQ(colour, 0x00563412u);
    EXPECT_EQ(custom[3], 0x00CCBBAAu);
    for (size_t i : {0u, 2u, 4u, 15u})
        EXPECT_EQ(custom[i], before[i]) << i;
    EXPECT_EQ(custom[16], before[16]) << "the entry without a slot stays as it was";
}

TEST_F(ChooseColor, CancelLeavesColourAndCustomsAsTheyWere) {
    uint32_t colour = 0x00808080;
    WhenShown<QColorDialog>([](QColorDialog* d) {
        // Qt's custom colours are static, so this change takes effect at once in the dialog class.
        // After a cancel it must not reach the caller's array.
        QColorDialog::setCustomColor(0, Qt::red);
        d->setCurrentColor(Qt::blue);
        d->reject();
    });
    const std::array<uint32_t, 17> before = custom;
    EXPECT_EQ(companion::ShowChooseColor(nullptr, colour, custom), 0);
    EXPECT_EQ(colour, 0x00808080u);
    EXPECT_EQ(custom, before);
}

} // namespace
