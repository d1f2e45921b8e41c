// A walk through the route editor's window: open, edit, paste, undo, save, the checks
// and the board button, driven as a user would.
#include "core/gtfs/GtfsRoute.h"
#include "core/platform/SaveTogether.h"
#include "core/sound/SpeechEngine.h"
#include "core/stepping/FareCsv.h"
#include "core/editor/StopsTableModel.h"
#include "support/FullDisk.h"
#include "support/InterruptedSave.h"
#include "support/TestSupport.h"
#include "support/WaitForFeed.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/GtfsImportDialog.h"
#include "ui/editor/StopsTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Doc = RouteDocument;

// Keys go where the focus is, as they do for a user: the first starts the edit, the
// rest reach the cell's editor.
void Type(QWidget* start, const QString& text, bool enter = true) {
    // The focus is looked up again for each key, because the first key opens the cell's editor and
    // the focus moves into it. `start` gets a key just while nothing has the focus. toLatin1()
    // turns a character outside Latin-1 into a null byte, so callers pass digits or Latin letters
    // here; Japanese text and emoji go in through SetCellText or QLineEdit::insert.
    for (QChar c : text) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : start, c.toLatin1());
    }
    // Enter has no fallback to `start`: by now some widget must hold the focus, which the typing
    // above leaves in the cell's editor.
    if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell's editor hands its text over queued
}

// A file that cannot be opened gives the same empty array as an empty file. Tests that must tell
// the two apart ask QFileInfo::exists instead.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test a real window on a temporary folder holding route 2 and its broadcast data. No
// box or dialog waits for a person: the prompts read their answers from the fields below at the
// moment they are called, and write down what they were asked. A test therefore sets `answer`,
// `choice`, `pick` or `drive` just before the step that needs it, and reads `asked`, `told`,
// `started` and `spoken` after it.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // This has to come before the window is built: QSettings objects made from here on for the
        // user's INI settings live under the temporary folder, so the recent files of whoever runs
        // the tests are neither read nor changed.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("config")));
        // Sample route 2 as its CSV makes it, with 髙 written in its second code (0xEEE0).
        const FareCsv::ParseResult csv =
            FareCsv::Parse(ReadBytes(QStringLiteral(FARAVEL_SOURCE_DIR "/samples/2.csv")));
        ASSERT_TRUE(csv.ok());
        fare = FareFile::Write(csv.records);
        // The two bytes are the code the writer chose for 髙. They are overwritten in place with
        // the other code of the same character, so no record changes length. The position is
        // checked first, because indexOf gives -1 when the sample has no such name.
        const qsizetype at = fare.indexOf("\xFB\xFC");
        ASSERT_GE(at, 0);
        fare[at] = char(0xEE);
        fare[at + 1] = char(0xE0);
        tape = ReadBytes(QStringLiteral(FARAVEL_SOURCE_DIR "/samples/2tp.csv"));
        ASSERT_FALSE(tape.isEmpty());
        farePath = dir.filePath(QStringLiteral("2.hy3"));
        tapePath = dir.filePath(QStringLiteral("2tp.csv"));
        testsupport::WriteFile(farePath, fare);
        testsupport::WriteFile(tapePath, tape);

        // The lambda reads `answer` through `this` when the question comes, so a test can change
        // the reply between two questions to the same window.
        prompts.askSave = [this](QWidget*, const QString& text) {
            asked << text;
            return answer;
        };
        prompts.inform = [this](QWidget*, const QString& text) { told << text; };
        // Open, save and folder prompts all return the same `pick`. A test that first imports from
        // one path and then saves to another has to set it again in between.
        prompts.openFile = [this](QWidget*, const QString&, const QString&, const QString&) { return pick; };
        prompts.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) { return pick; };
        prompts.folder = [this](QWidget*, const QString&, const QString&) { return pick; };
        // The buttons are recorded after the text as " [first|second|third]", so a test can check
        // both the wording and the order. The order matters because `choice` is an index into that
        // list: 0 is the first button, and the initial -1 is none of them.
        prompts.choose = [this](QWidget*, const QString& text, const QStringList& buttons) {
            asked << text + QStringLiteral(" [") + buttons.join(u'|') + u']';
            return choice;
        };
        // Each start adds exactly three entries: the program, its arguments joined by spaces, and
        // the folder. Tests count on this: a size of 3 means one start. With startFails set, the
        // failure is reported before this call returns, unlike the desktop's start, whose report
        // is waited for.
        prompts.start = [this](const QString& program, const QStringList& args, const QString& folder,
                               const EditorPrompts::StartFailed& failed) {
            started << program << args.join(u' ') << folder;
            if (!startFails.isEmpty()) failed(startFails);
        };
        // The speech engine speaks into a list instead of a loudspeaker. Recorder keeps a bare
        // pointer to the fixture's `spoken`, so that list must outlive the window. A stop is
        // written as "(stop)", which lets a test check the order of stopping and speaking.
        prompts.speech = [this]() -> std::unique_ptr<SpeechEngine> {
            struct Recorder : SpeechEngine {
                QStringList* spoken;
                explicit Recorder(QStringList* s) : spoken(s) {}
                void Speak(const QString& text) override { *spoken << text; }
                void Stop() override { *spoken << QStringLiteral("(stop)"); }
                int32_t Status() override { return 0; }
                void ShowSettings(QWidget*, const QString&) override {}
            };
            return std::make_unique<Recorder>(&spoken);
        };
        // `drive` stands in for the user in front of a modal dialog: it gets the dialog, works its
        // widgets and returns the dialog's result. With no `drive` set, a dialog is turned down at
        // once rather than left waiting.
        prompts.exec = [this](QDialog* d) { return drive ? drive(d) : int(QDialog::Rejected); };
        prompts.recoveryFolder = dir.filePath(QStringLiteral("recovery"));
        // The prompts are complete before the window is built from them. Tests that need another
        // prompt fill in their own set and build a new window.
        window = std::make_unique<EditorWindow>(prompts);
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() is null until a window of the program is active, and Type
        // sends its keys there, so the test cannot begin before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // A test may end with unsaved edits. Discard makes sure that a question raised while the
        // window goes away is not answered with the last test value, such as Save, which would
        // write files.
        answer = EditorPrompts::Answer::Discard;
        window.reset();
    }
    // The stops table is two views side by side: the frozen one with the names and readings, and
    // the one with the fares. Both are addressed with the document's column numbers, and each
    // hides the columns that the other shows, so an index must be given to the view that shows its
    // column.
    QTableView* fares() { return window->stopsTable()->faresView(); }
    QTableView* names() { return window->stopsTable()->frozenView(); }
    // Reads the value from the editor, not from a view, so it shows what was really stored and
    // works for hidden columns too.
    QString cell(int row, int col) { return window->editor()->CellText(row, col); }
    void trigger(const char* name) {
        QAction* a = window->action(QLatin1String(name));
        // A failed ASSERT leaves just this helper, not the test that called it: the test is marked
        // as failed and goes on with its next line.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }

    // Members are destroyed in reverse order, so the window, declared last, goes before the lists
    // and answers its prompts refer to, and the folder, declared first, is removed last. Keep
    // `window` at the end when adding fields.
    QTemporaryDir dir;
    QByteArray fare, tape;
    QString farePath, tapePath, pick;
    EditorPrompts prompts;
    EditorPrompts::Answer answer = EditorPrompts::Answer::Cancel;
    int choice = -1;
    QString startFails;
    QStringList asked, told, started, spoken;
    std::function<int(QDialog*)> drive;
    std::unique_ptr<EditorWindow> window;
};

TEST_F(EditorWindowTest, OpenEditPasteUndoSave) {
    ASSERT_TRUE(window->openFile(farePath));
    // "[*]" is Qt's placeholder for the mark of a modified window. windowTitle() returns it as
    // written, whether or not the mark is showing, so the modified state is asked for separately.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("系統 2[*]")));
    EXPECT_FALSE(window->isWindowModified());
    // The file holds the second code of 髙, and the cell shows the same character as the first
    // would. The save below must still put the second code back.
    EXPECT_EQ(cell(0, Doc::NameColumn), QStringLiteral("髙島屋前"));

    // Type a fare into a cell: the edit starts on the first key, Enter ends it and goes down.
    const int col = Doc::FirstDataColumn + 1; // ticket 2
    fares()->setFocus();
    fares()->setCurrentIndex(fares()->model()->index(3, col));
    Type(fares(), QStringLiteral("450"));
    EXPECT_EQ(cell(3, col), QStringLiteral("450"));
    EXPECT_EQ(fares()->currentIndex().row(), 4);
    EXPECT_TRUE(window->isWindowModified());

    // A number out of range is refused, in a message box, and the cell keeps its value.
    fares()->setCurrentIndex(fares()->model()->index(4, col));
    Type(fares(), QStringLiteral("99999"));
    QCoreApplication::processEvents(); // the box comes once the cell's editor has closed
    EXPECT_NE(cell(4, col), QStringLiteral("99999"));
    // Comparing the whole list also proves that the refusal raised one box and that the accepted
    // 450 raised none.
    EXPECT_EQ(told, QStringList{QStringLiteral("99999 は −32768～32767 の範囲の外です")});
    told.clear();

    // Paste a block from a spreadsheet, then undo it.
    const QString before = cell(1, Doc::FirstDataColumn);
    // Two rows of two cells go in with their top left at row 1 and the first fare column: 11 and
    // 12 land in row 1, 13 and 14 in row 2. The checks look at opposite corners.
    QApplication::clipboard()->setText(QStringLiteral("11\t12\r\n13\t14\r\n"));
    fares()->setCurrentIndex(fares()->model()->index(1, Doc::FirstDataColumn));
    trigger("actPaste");
    EXPECT_EQ(cell(1, Doc::FirstDataColumn), QStringLiteral("11"));
    EXPECT_EQ(cell(2, Doc::FirstDataColumn + 1), QStringLiteral("14"));
    // One undo has to take back the whole block, and no more: the 450 typed before the paste is
    // still there.
    trigger("actUndo");
    EXPECT_EQ(cell(1, Doc::FirstDataColumn), before);
    EXPECT_EQ(cell(3, col), QStringLiteral("450"));

    // Copy gives the block back as tab-separated text.
    window->stopsTable()->selectArea(QRect(Doc::NameColumn, 0, Doc::TicketColumn + 1, 2));
    trigger("actCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), window->editor()->Copy(QRect(0, 0, Doc::TicketColumn + 1, 2)));
    // Six tabs stand between the name and ticket 1: the reading and the language columns are empty
    // but keep their places. With the languages hidden, two tabs are left, one on each side of the
    // empty reading.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("髙島屋前\t\t\t\t\t\t1\r\n")));
    // With the other languages hidden a copy leaves their columns out: the layout before
    // them, which pastes back into the ticket and fares whether they are shown or not.
    trigger("actLanguageColumns");
    ASSERT_FALSE(window->stopsTable()->languageColumnsShown());
    trigger("actCopy");
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("髙島屋前\t\t1\r\n")));
    trigger("actLanguageColumns");
    // The text has four cells in the short layout: name, reading, ticket 5 and fare 310. The
    // language columns are shown again by now, so pasting cell by cell would put the 5 into the
    // first language. The checks below prove that it reached the ticket and left that language
    // empty.
    QApplication::clipboard()->setText(QStringLiteral("本町\tほんまち\t5\t310\r\n"));
    window->stopsTable()->goTo(0, Doc::NameColumn);
    trigger("actPaste");
    EXPECT_EQ(told.size(), 1) << "the layout is said";
    told.clear();
    EXPECT_EQ(cell(0, Doc::TicketColumn), QStringLiteral("5"));
    EXPECT_EQ(cell(0, Doc::FirstDataColumn), QStringLiteral("310"));
    EXPECT_EQ(cell(0, Doc::FirstLanguageColumn), QString());
    // Takes the pasted line back, so that the typed 450 is again the one difference from the file
    // that was opened.
    trigger("actUndo");

    trigger("actSave");
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    EXPECT_FALSE(window->isWindowModified());
    const QByteArray saved = ReadBytes(farePath);
    EXPECT_EQ(saved, *window->editor()->document().FareBytes());
    // Only that one fare changed; the name in the second code of 髙 is as it was.
    QByteArray expected = fare;
    // The expected file is built from the original bytes and not from the window's document, so an
    // edit that leaked into another cell would show up in the comparison.
    RouteDocument d;
    d.stops = *Doc::ReadFare(fare, nullptr);
    // cols is indexed by the ticket number, while the table's fare columns start at
    // FirstDataColumn for ticket 1. The cell typed into above, FirstDataColumn + 1, is therefore
    // cols[2].
    d.stops[3].cols[2] = 450;
    EXPECT_EQ(saved, *d.FareBytes());
    EXPECT_TRUE(saved.contains("\xEE\xE0"));
    EXPECT_EQ(ReadBytes(tapePath), tape);
}

TEST_F(EditorWindowTest, UnchangedRouteSavesToTheSameBytes) {
    ASSERT_TRUE(window->openFile(farePath));
    // Both files are emptied behind the window's back. The bytes found after the save can then
    // come from nowhere but the window, though nothing in it was edited.
    testsupport::WriteFile(farePath, QByteArray());
    testsupport::WriteFile(tapePath, QByteArray());
    choice = 0; // overwrite what another program did
    ASSERT_TRUE(window->save());
    EXPECT_EQ(ReadBytes(farePath), fare);
    EXPECT_EQ(ReadBytes(tapePath), tape);
    // And it is in the recent files.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("faravel"),
                QStringLiteral("faravel-editor"));
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(s.value(QStringLiteral("recentFiles")).toStringList().value(0),
              QFileInfo(farePath).absoluteFilePath());
}

TEST_F(EditorWindowTest, ChecksAsYouTypeAndRefusesToSaveAnError) {
    ASSERT_TRUE(window->openFile(farePath));
    // While the name is typed the editor says what cannot be saved.
    names()->setFocus();
    names()->setCurrentIndex(names()->model()->index(0, Doc::NameColumn));
    QTest::keyClick(names(), Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    // Opening the cell's editor may leave its text selected, and insert() replaces a selection.
    // Moving to the end without selecting makes the bus follow the old name.
    edit->end(false);
    edit->insert(QStringLiteral("🚌"));
    // Checked before Enter: the message has to appear while the text is still in the cell's editor
    // and not yet in the document.
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("「🚌」(U+1F68C)はコードページ932にない文字です（このままでは保存できません）"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(0, Doc::NameColumn), QStringLiteral("髙島屋前🚌"));
    ASSERT_TRUE(window->editor()->SetCellText(2, Doc::TicketColumn, QStringLiteral("60")));
    QListView* list = window->problemsList();
    // `items` is filled in row order, so items[i] is the text of row i. The click further down
    // depends on that.
    QStringList items;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        items << list->model()->index(i, 0).data().toString();
    EXPECT_TRUE(items.contains(QStringLiteral(
        "エラー: 1行目: 停留所名の「🚌」(U+1F68C)はコードページ932にない文字なので保存できません")))
        << items.join(u'\n').toStdString();
    // Row 2 of the table is the third stop, and messages count from 1, so it says 3行目. Ticket 60
    // lies outside this route's 1 to 50, which is a warning and not an error.
    EXPECT_TRUE(items.contains(QStringLiteral("注意: 3行目: 整理券番号 60 はこの系統の整理券1～50の外です（「ツール」→「整理券の数...」で150まで増やせます）")));

    // Clicking a problem goes to its cell.
    for (int i = 0; i < list->model()->rowCount(); ++i)
        if (items[i].contains(QStringLiteral("整理券番号 60"))) {
            // visualRect is in the coordinates of the list's viewport, so the click goes to the
            // viewport and not to the list itself.
            const QRect r = list->visualRect(list->model()->index(i, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        }
    EXPECT_EQ(window->stopsTable()->currentIndex().row(), 2);
    EXPECT_EQ(window->stopsTable()->currentIndex().column(), Doc::TicketColumn);

    // The route has one error and one warning here. The save is refused for the error, the message
    // names just that one, and the file on disk keeps its bytes.
    EXPECT_FALSE(window->save());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("エラーがあるので保存できません。")));
    EXPECT_TRUE(told[0].contains(QStringLiteral("「🚌」")));
    EXPECT_FALSE(told[0].contains(QStringLiteral("整理券番号 60"))); // warnings do not stop a save
    EXPECT_EQ(ReadBytes(farePath), fare);

    // With only the warning left, the save goes through.
    window->editor()->undoStack()->undo();
    window->editor()->undoStack()->undo();
    ASSERT_TRUE(window->editor()->SetCellText(2, Doc::TicketColumn, QStringLiteral("60")));
    EXPECT_TRUE(window->save());
}

TEST_F(EditorWindowTest, AsksBeforeLosingChanges) {
    ASSERT_TRUE(window->openFile(farePath));
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("9")));
    answer = EditorPrompts::Answer::Cancel;
    // close() returns false when the window refuses to close, so Cancel must leave it visible with
    // its edit intact. The same call with Save as the answer writes the file and then closes.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("系統 2 に保存していない変更があります。保存しますか？"));
    EXPECT_TRUE(window->isVisible());
    answer = EditorPrompts::Answer::Save;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->editor()->document().FareBytes(), ReadBytes(farePath));
}

TEST_F(EditorWindowTest, AnnouncementsAreEditedGeneratedAndListenedTo) {
    ASSERT_TRUE(window->openFile(farePath));
    window->tabs()->setCurrentIndex(1);
    QTableView* tapeView = window->tapeView();
    ASSERT_EQ(tapeView->model()->rowCount(), 9);
    tapeView->setFocus();
    tapeView->setCurrentIndex(tapeView->model()->index(1, 0));
    window->findChild<QPushButton*>(QStringLiteral("btnListen"))->click();
    // Listening first stops whatever is being spoken and then speaks the current line, so one
    // click leaves two entries in this order.
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("(stop)"),
                                   QStringLiteral("次は、山﨑町①丁目です。お降りの方はお知らせください。")}));

    // A step flag typed into its cell; a text the reader could not read back is refused.
    tapeView->setCurrentIndex(tapeView->model()->index(0, 1));
    Type(tapeView, QStringLiteral("1"));
    EXPECT_EQ(window->editor()->document().tape[0].record.StepFlag, 1);
    // The text mixes a comma and a quotation mark. It is refused when it is set, before the
    // document could hold a line that its own file format cannot give back.
    EXPECT_FALSE(window->editor()->SetTapeText(0, QStringLiteral("a,\"b\"")));

    window->findChild<QPushButton*>(QStringLiteral("btnTapeGenerate"))->click();
    const auto& tape = window->editor()->document().tape;
    // Generating replaces the nine lines with one for each stop. The new text for the second stop
    // ends after the stop's name, without the request to those getting off that the sample had,
    // which shows that the old line was replaced.
    ASSERT_EQ(tape.size(), window->editor()->document().stops.size());
    EXPECT_EQ(tape[1].record.Text, QStringLiteral("次は、山﨑町①丁目です。"));
    tapeView->setCurrentIndex(tapeView->model()->index(2, 0));
    window->findChild<QPushButton*>(QStringLiteral("btnTapeRemove"))->click(); // the current line
    EXPECT_EQ(tape.size(), window->editor()->document().stops.size() - 1);
    // The first undo brings back the removed line, the second the lines from before the
    // generating. The sample's longer text shows that both steps are undone.
    trigger("actUndo");
    trigger("actUndo");
    EXPECT_EQ(window->editor()->document().tape[1].record.Text,
              QStringLiteral("次は、山﨑町①丁目です。お降りの方はお知らせください。"));
    // The stop actions leave the broadcast lines alone.
    trigger("actRemoveStops");
    EXPECT_EQ(window->editor()->document().tape.size(), 9u);
}

TEST_F(EditorWindowTest, BroadcastLinesCopyAndPasteAsTabSeparatedText) {
    ASSERT_TRUE(window->openFile(farePath));
    window->tabs()->setCurrentIndex(1);
    QTableView* tapeView = window->tapeView();
    // Rows 1 and 2 with columns 0 to 2: two whole lines, each with its text and both flags. In the
    // copied text they are separated by tabs, as "text\t1\t1".
    tapeView->selectionModel()->select(
        QItemSelection(tapeView->model()->index(1, 0), tapeView->model()->index(2, 2)),
        QItemSelectionModel::ClearAndSelect);
    trigger("actCopy");
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(
        copied.startsWith(QStringLiteral("次は、山﨑町①丁目です。お降りの方はお知らせください。\t1\t1\r\n")));
    tapeView->setCurrentIndex(tapeView->model()->index(8, 0));
    // Two lines are pasted at row 8, the last of nine: the first replaces row 8 and the second is
    // added as row 9, which makes ten. Row 9 must then equal row 2, the second line copied.
    trigger("actPaste"); // the last line replaced, one line added
    // This name hides the fixture's `tape`, which holds the bytes of the sample file. The check at
    // the end of the test writes this->tape to reach those.
    const auto& tape = window->editor()->document().tape;
    ASSERT_EQ(tape.size(), 10u);
    EXPECT_EQ(tape[9].record.Text, tape[2].record.Text);
    // "y" falls into the first flag's column, which takes a number. The whole paste is dropped,
    // including the "x" that would have been a valid text.
    QApplication::clipboard()->setText(QStringLiteral("x\ty\n"));
    tapeView->setCurrentIndex(tapeView->model()->index(0, 0));
    trigger("actPaste");
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], QStringLiteral("放送1行目: 「y」は数値ではありません。貼り付けをやめました。"));
    // This one undo has to reach the earlier, accepted paste and give back the sample's bytes. If
    // the refused paste had left a step, the undo would use it up and the tenth line would remain.
    trigger("actUndo");
    EXPECT_EQ(window->editor()->document().TapeBytes(), this->tape); // the refused paste left no step
    // The route's own table is untouched by the broadcast page's copy and paste.
    EXPECT_EQ(window->editor()->document().FareBytes(), fare);
}

TEST_F(EditorWindowTest, ANewRouteNamedOnTheCommandLineSavesThere) {
    const QString path = dir.filePath(QStringLiteral("31.hy3"));
    ASSERT_TRUE(window->newRouteAt(path));
    // The route's number comes from the file name: 31.hy3 is route 31. A name without a number,
    // such as route.hy3 below, is refused with an example of a good one.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("系統 31[*]")));
    ASSERT_TRUE(window->editor()->InsertStops(0, 2));
    EXPECT_TRUE(window->save());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(window->newRouteAt(dir.filePath(QStringLiteral("route.hy3"))));
    EXPECT_TRUE(told.value(0).contains(QStringLiteral("例: 12.hy3")));
}

TEST_F(EditorWindowTest, AFullDiskRefusesTheSaveAndKeepsBothFiles) {
    testsupport::FullDisk disk(256);
    // Where the small disk cannot be set up, the test is skipped with the reason and does not
    // count as a failure.
    if (!disk.ready()) GTEST_SKIP() << disk.reason().toStdString();
    const QString f = disk.filePath(QStringLiteral("2.hy3")), t = disk.filePath(QStringLiteral("2tp.csv"));
    testsupport::WriteFile(f, fare);
    testsupport::WriteFile(t, tape);
    ASSERT_TRUE(window->openFile(f));
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::NameColumn, QStringLiteral("新しい停留所")));
    // Changes the broadcast data as well as the fares, so the save has both files to write when
    // the space runs out.
    window->editor()->GenerateAnnouncements();
    disk.fill();
    EXPECT_FALSE(window->save());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("エラー 61: ディスクの空き容量が不足しています。")))
        << told[0].toStdString();
    // After a failed save the edits still count as unsaved. That is what lets the second save
    // below, with space again, write them without a new edit.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(ReadBytes(f), fare);
    EXPECT_EQ(ReadBytes(t), tape);
    disk.release();
    EXPECT_TRUE(window->save());
    EXPECT_EQ(ReadBytes(f), window->editor()->document().FareBytes());
}

// A save killed between its renames leaves a new fare file beside the old broadcast
// data; the open completes it first and shows both new.
TEST_F(EditorWindowTest, OpenCompletesAHalfSavedRoute) {
    ASSERT_TRUE(window->openFile(farePath));
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::NameColumn, QStringLiteral("新しい停留所")));
    window->editor()->GenerateAnnouncements();
    const QByteArray newFare = *window->editor()->document().FareBytes();
    const QByteArray newTape = *window->editor()->document().TapeBytes();
    // If the new broadcast data equalled the old, a half-finished save could not be told from a
    // finished one and the checks below would prove nothing.
    ASSERT_NE(newTape, tape);
    ASSERT_TRUE(testsupport::SaveKilledAfterFirstRename({{farePath, newFare}, {tapePath, newTape}}));
    ASSERT_EQ(ReadBytes(tapePath), tape) << "half saved";
    // The window still holds the same edits unsaved. Discarding them means that the new name seen
    // after the open was read from the disk and not left over in the window.
    answer = EditorPrompts::Answer::Discard;
    ASSERT_TRUE(window->openFile(farePath));
    EXPECT_EQ(window->editor()->CellText(0, Doc::NameColumn), QStringLiteral("新しい停留所"));
    EXPECT_EQ(window->editor()->document().TapeBytes(), newTape);
    EXPECT_EQ(ReadBytes(tapePath), newTape);
    // Lists hidden files too, so a temporary file or record of the interrupted save that was left
    // behind would fail here. The settings and recovery folders are directories and do not count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"2.hy3", "2tp.csv"}));
}

// The broadcast data cannot be renamed into place and the fare file cannot be put back:
// the message does not claim the old files are unchanged.
TEST_F(EditorWindowTest, ASaveThatCouldNotBePutBackSaysSo) {
    ASSERT_TRUE(window->openFile(farePath));
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::NameColumn, QStringLiteral("新しい停留所")));
    window->editor()->GenerateAnnouncements();
    // The first round can put the fare file back, the second cannot. The edits carry over from one
    // round to the next because a failed save leaves them unsaved.
    for (bool putBack : {true, false}) {
        told.clear();
        int renames = 0;
        // The hook is asked before each step of the save: 0 lets it go on and an errno value makes
        // it fail. The && counts renames alone, so the fare file's rename goes through as number 1
        // and the broadcast data's fails as number 2.
        platform::SetSaveStepHook([&](const char* step) {
            if (std::strcmp(step, "rename") == 0 && ++renames == 2) return EIO;
            return !putBack && std::strcmp(step, "put back") == 0 ? EIO : 0;
        });
        EXPECT_FALSE(window->save());
        // The hook belongs to the program and not to this window. It is taken off before the
        // ASSERT below, which could leave the test and let the hook fail the saves of later tests.
        platform::SetSaveStepHook(nullptr);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(tapePath))) << told[0].toStdString();
        EXPECT_EQ(told[0].contains(QStringLiteral("そのまま残っています")), putBack) << told[0].toStdString();
        EXPECT_EQ(told[0].contains(QStringLiteral("戻すこともできませんでした")), !putBack)
            << told[0].toStdString();
        EXPECT_TRUE(window->isWindowModified());
        // The old bytes are checked just in the round that could put them back. In the other round
        // the fare file is not expected to be the old one.
        if (putBack) {
            EXPECT_EQ(ReadBytes(farePath), fare);
            EXPECT_EQ(ReadBytes(tapePath), tape);
        }
    }
}

// Devices, FIFOs and folders are refused at once, with a message: none is read or waited on.
TEST_F(EditorWindowTest, OpenAndImportRefuseWhatIsNoFile) {
    const QString fifoRoute = dir.filePath(QStringLiteral("5.hy3"));
    testsupport::WriteFile(fifoRoute, fare);
    // Opening a FIFO for reading normally blocks until somebody writes to it, and nobody does
    // here. An open that did not look at the kind of file first would hang the test rather than
    // fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("5tp.csv"))).constData(), 0644), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.csv"))).constData(), 0644), 0);
    // /dev/zero has no end, so reading it whole would not finish, and /dev/null would read as an
    // empty file. 5.hy3 is a good fare file itself; the open must refuse it for the FIFO beside
    // it.
    const struct {
        QString path;
        bool import;
    } cases[] = {
        {QStringLiteral("/dev/zero"), false},
        {QStringLiteral("/dev/null"), false},
        {fifoRoute, false}, // its broadcast data is a FIFO
        {dir.path(), false},
        {QStringLiteral("/dev/zero"), true},
        {dir.filePath(QStringLiteral("fifo.csv")), true},
    };
    for (const auto& c : cases) {
        told.clear();
        EXPECT_FALSE(c.import ? window->importCsv(c.path) : window->openFile(c.path)) << c.path.toStdString();
        ASSERT_EQ(told.size(), 1) << c.path.toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("ファイルではありません"))) << told[0].toStdString();
    }
}

TEST_F(EditorWindowTest, SaveAsWantsARouteNumberAndTheBoardStartsOnIt) {
    window->editor()->Reset(RouteDocument{});
    ASSERT_TRUE(window->editor()->InsertStops(0, 2));
    ASSERT_TRUE(window->editor()->SetCellText(0, 0, QStringLiteral("始発")));
    ASSERT_TRUE(window->editor()->SetCellText(1, 0, QStringLiteral("終点")));
    window->editor()->FillTicketNumbers();
    pick = dir.filePath(QStringLiteral("abc.hy3"));
    int tries = 0;
    prompts.saveFile = nullptr;
    window.reset();
    EditorPrompts p = prompts;
    // The first answer, abc.hy3, is no route number and gets a message, after which the prompt
    // comes again. The second answer, 12, has no suffix and is saved as 12.hy3. `tries` must
    // therefore end at 2, with one message told.
    p.saveFile = [&](QWidget*, const QString&, const QString&, const QString&) {
        return ++tries == 1 ? dir.filePath(QStringLiteral("abc.hy3")) : dir.filePath(QStringLiteral("12"));
    };
    window = std::make_unique<EditorWindow>(p);
    ASSERT_TRUE(window->editor()->InsertStops(0, 2));
    window->editor()->FillTicketNumbers();
    // The route has no file yet and the board reads its route from the disk, so trying it leads
    // through Save As before anything is started.
    trigger("actTryOnBoard");
    EXPECT_EQ(tries, 2);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("例: 12.hy3")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("12.hy3"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("12tp.csv")))); // no broadcast data was made
    // One start, with its three entries. The board is given the route's number and its folder, not
    // the path of the file.
    ASSERT_EQ(started.size(), 3);
    EXPECT_TRUE(started[0].endsWith(QStringLiteral("faravel")));
    EXPECT_EQ(started[1], QStringLiteral("--route=12 --routes=") + QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(started[2], QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("系統 12[*]")));
}

TEST_F(EditorWindowTest, ImportsFaretoolCsvWithItsBroadcastData) {
    ASSERT_TRUE(window->importCsv(QStringLiteral(FARAVEL_SOURCE_DIR "/samples/2.csv")));
    EXPECT_EQ(window->routeNumber(), QStringLiteral("2"));
    // The route was read from a CSV and has no fare file yet, so it counts as unsaved from the
    // start.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->editor()->document().stops.size(), Doc::ReadFare(fare, nullptr)->size());
    EXPECT_EQ(window->editor()->document().TapeBytes(), tape);
    testsupport::WriteFile(dir.filePath(QStringLiteral("bad.csv")), "name,ticket,1\nA,1,x\n");
    EXPECT_FALSE(window->importCsv(dir.filePath(QStringLiteral("bad.csv"))));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("line 2, column 3"))) << told[0].toStdString();
}

TEST_F(EditorWindowTest, ImportsATripOfAGtfsFeedAsFaretoolDoes) {
    const QString feedPath = QStringLiteral(FARAVEL_SOURCE_DIR "/tests/gtfs/feeds/city");
    pick = feedPath;
    // Works the import dialog as a user would: choose the folder, wait for the feed, search,
    // select a trip, type a number and convert. Any other kind of dialog is rejected, so an
    // unexpected one cannot pass for the import.
    drive = [&](QDialog* d) {
        auto* dialog = qobject_cast<GtfsImportDialog*>(d);
        if (!dialog) return int(QDialog::Rejected);
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("フォルダーを選ぶ…")) b->click();
        // The feed is not there as soon as the button is clicked, so the trips can be counted and
        // selected just after this wait.
        EXPECT_TRUE(testsupport::WaitForFeed(*dialog));
        const int all = dialog->visibleTrips();
        EXPECT_GE(all, 2);
        dialog->setSearch(QStringLiteral("病院線"));
        EXPECT_LT(dialog->visibleTrips(), all);
        // Selection works on the trips that the search leaves visible: T10 can be chosen, while T1
        // is refused although the feed has it.
        EXPECT_TRUE(dialog->selectTrip(QStringLiteral("T10")));
        EXPECT_FALSE(dialog->selectTrip(QStringLiteral("T1"))); // searched away
        EXPECT_GT(dialog->stopsPreview()->topLevelItemCount(), 1);
        // route_short_name 2 fills the number until one is typed.
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("routeNumber"))->text(), QStringLiteral("2"));
        dialog->findChild<QLineEdit*>(QStringLiteral("routeNumber"))->setText(QStringLiteral("7"));
        EXPECT_TRUE(dialog->convert()) << dialog->lastError().toStdString();
        return int(QDialog::Accepted);
    };
    const RouteDocument before = window->editor()->document();
    trigger("actImportGtfs");
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("系統 7[*]")));
    // The import is one undo step.
    EXPECT_EQ(window->editor()->undoStack()->count(), 1);
    // Undo must give back the whole document from before the import, and redo brings the import
    // back, because the comparisons below need it in the window.
    window->editor()->undoStack()->undo();
    EXPECT_EQ(window->editor()->document(), before);
    window->editor()->undoStack()->redo();

    // The same bytes as the conversion faretool gtfs writes.
    const GtfsFeed::OpenResult feed = GtfsFeed::Open(feedPath);
    ASSERT_TRUE(feed.ok());
    // The same trip is converted a second time without the window. Its bytes are the measure for
    // the document here and for the saved files below.
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed.feed, QStringLiteral("T10"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(window->editor()->document().FareBytes(), GtfsRoute::FareFileBytes(r));
    EXPECT_EQ(window->editor()->document().TapeBytes(), GtfsRoute::BroadcastFileBytes(r));
    // `pick` was the feed's folder until now. The imported route has no file, so the save asks for
    // one and gets this path; the broadcast data and the profile then take their names from its 7.
    pick = dir.filePath(QStringLiteral("7.hy3"));
    ASSERT_TRUE(window->save());
    EXPECT_EQ(ReadBytes(pick), GtfsRoute::FareFileBytes(r));
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("7tp.csv"))), GtfsRoute::BroadcastFileBytes(r));
    // The feed's ja-Hrkt readings are the stops' readings, kept in the profile.
    const auto& stops = window->editor()->document().stops;
    ASSERT_EQ(r.readings.size(), stops.size());
    int readings = 0;
    for (size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(stops[i].reading, r.readings[i]) << i;
        // Counts the readings that are not empty. Without the check on the count, two lists of
        // empty strings would match and the loop would prove nothing.
        readings += !stops[i].reading.isEmpty();
    }
    EXPECT_GT(readings, 0);
    const std::optional<RouteProfile> profile =
        RouteProfile::Read(ReadBytes(dir.filePath(QStringLiteral("7.route.json"))), nullptr);
    ASSERT_TRUE(profile);
    EXPECT_TRUE(*profile == window->editor()->document().Profile());
}

// A name typed into a language's column and the route's own values from its dialog are
// saved in the profile, beside what a later program put there.
TEST_F(EditorWindowTest, LanguagesAndTheRoutesValuesGoIntoItsProfile) {
    const QString profilePath = dir.filePath(QStringLiteral("2.route.json"));
    // The profile already holds things this test does not edit: a French destination, a note
    // inside the child fare and the first stop's English name. Each of them must still be there
    // after the save.
    testsupport::WriteFile(profilePath, R"({"version": 1,
        "destination": {"ja": "港町", "fr": "Port"},
        "childFare": {"rounding": "up", "unit": 10, "note": "kept"},
        "stops": [{"names": {"en": "Takashimaya"}}]})");
    ASSERT_TRUE(window->openFile(farePath));
    const int en = Doc::FirstLanguageColumn;
    EXPECT_FALSE(names()->isColumnHidden(en));
    EXPECT_EQ(cell(0, en), QStringLiteral("Takashimaya"));
    names()->setFocus();
    names()->setCurrentIndex(names()->model()->index(1, en));
    // A name in Latin letters, since Type cannot send others. It goes in through the frozen view,
    // where the language columns are shown.
    Type(names(), QStringLiteral("Yamazaki"));
    EXPECT_EQ(cell(1, en), QStringLiteral("Yamazaki"));

    drive = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("destination-ja"))->text(), QStringLiteral("港町"));
        EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("childRule"))->isChecked());
        d->findChild<QLineEdit*>(QStringLiteral("routeNumber"))->setText(QStringLiteral("急行12"));
        d->findChild<QLineEdit*>(QStringLiteral("destination-en"))->setText(QStringLiteral("Minatomachi"));
        return int(QDialog::Accepted);
    };
    trigger("actRouteProperties");
    ASSERT_TRUE(window->save());
    QString why;
    const std::optional<RouteProfile> saved = RouteProfile::Read(ReadBytes(profilePath), &why);
    ASSERT_TRUE(saved) << why.toStdString();
    EXPECT_EQ(saved->routeNumber(), QStringLiteral("急行12"));
    EXPECT_EQ(saved->destination(QStringLiteral("ja")), QStringLiteral("港町"));
    EXPECT_EQ(saved->destination(QStringLiteral("en")), QStringLiteral("Minatomachi"));
    EXPECT_EQ(saved->destination(QStringLiteral("fr")), QStringLiteral("Port"));
    // The dialog writes the child fare's own values back, yet the note beside them, which the
    // editor does not know, has to stay inside the same object.
    EXPECT_EQ(saved->other.value(QStringLiteral("childFare")).toObject().value(QStringLiteral("note")),
              QStringLiteral("kept"));
    EXPECT_EQ(saved->stops[0].name(QStringLiteral("en")), QStringLiteral("Takashimaya"));
    EXPECT_EQ(saved->stops[1].name(QStringLiteral("en")), QStringLiteral("Yamazaki"));

    // The dialog is one step of the undo; a child rule turned off leaves the board's default.
    trigger("actUndo");
    EXPECT_EQ(window->editor()->document().Properties().routeNumber, QString());
    drive = [](QDialog* d) {
        d->findChild<QCheckBox*>(QStringLiteral("childRule"))->setChecked(false);
        return int(QDialog::Accepted);
    };
    trigger("actRouteProperties");
    // childFare is optional: with the rule turned off there is no value at all, rather than a rule
    // with zeros in it.
    EXPECT_FALSE(window->editor()->document().Properties().childFare);
    EXPECT_EQ(cell(1, en), QStringLiteral("Yamazaki"));
}

TEST_F(EditorWindowTest, ReadingsLiveInTheRoutesProfile) {
    const QString profilePath = dir.filePath(QStringLiteral("2.route.json"));
    // A route without a profile gets none from a save that adds no reading.
    ASSERT_TRUE(window->openFile(farePath));
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("1")));
    // The first stop's ticket ends as 2 where the sample has 1, so the save below has a real
    // change to write and still must not create a profile.
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("2")));
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(QFileInfo::exists(profilePath));

    // One written by a later program: its keys stay through an edit and a save.
    const QByteArray later = R"({"version": 1, "trips": [{"at": "07:10"}],
        "stops": [{"reading": "たかしまやまえ", "fares": {"child": 90}}, {"en": "Yamazaki"}]})";
    testsupport::WriteFile(profilePath, later);
    ASSERT_TRUE(window->openFile(farePath));
    EXPECT_EQ(cell(0, Doc::ReadingColumn), QStringLiteral("たかしまやまえ"));
    EXPECT_EQ(window->stopsTable()
                  ->frozenView()
                  ->model()
                  ->headerData(Doc::ReadingColumn, Qt::Horizontal)
                  .toString(),
              QStringLiteral("よみ"));
    EXPECT_FALSE(window->stopsTable()->frozenView()->isColumnHidden(Doc::ReadingColumn));
    EXPECT_TRUE(window->stopsTable()->faresView()->isColumnHidden(Doc::ReadingColumn));
    names()->setFocus();
    names()->setCurrentIndex(names()->model()->index(1, Doc::ReadingColumn));
    Type(names(), QStringLiteral("yamasaki"));
    EXPECT_EQ(cell(1, Doc::ReadingColumn), QStringLiteral("yamasaki"));
    ASSERT_TRUE(window->save());
    QString why;
    const std::optional<RouteProfile> saved = RouteProfile::Read(ReadBytes(profilePath), &why);
    ASSERT_TRUE(saved) << why.toStdString();
    // The profile had entries for two stops. The saved one has an entry for each stop of the
    // route, so that entry i belongs to stop i.
    ASSERT_EQ(saved->stops.size(), window->editor()->document().stops.size());
    EXPECT_EQ(saved->stops[0]
                  .other.value(QStringLiteral("fares"))
                  .toObject()
                  .value(QStringLiteral("child"))
                  .toInt(),
              90);
    EXPECT_EQ(saved->stops[1].reading, QStringLiteral("yamasaki"));
    EXPECT_EQ(saved->stops[1].other.value(QStringLiteral("en")).toString(), QStringLiteral("Yamazaki"));
    EXPECT_TRUE(saved->other.contains(QStringLiteral("trips")));
    // Saved again unchanged, it is the same file.
    const QByteArray first = ReadBytes(profilePath);
    ASSERT_TRUE(window->openFile(farePath));
    ASSERT_TRUE(window->save());
    // Reading a profile and writing it again must give the same bytes, or each save would change
    // the file without an edit.
    EXPECT_EQ(ReadBytes(profilePath), first);

    // One it cannot read is said and left as it is.
    told.clear();
    // The version is right but "stops" is a number. The route still opens, with one message, and
    // the save below succeeds for the fares while this profile keeps its bytes, even though a
    // reading was edited.
    testsupport::WriteFile(profilePath, "{\"version\": 1, \"stops\": 7}");
    ASSERT_TRUE(window->openFile(farePath));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("「stops」が配列ではありません"))) << told[0].toStdString();
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::ReadingColumn, QStringLiteral("あ")));
    ASSERT_TRUE(window->save());
    EXPECT_EQ(ReadBytes(profilePath), "{\"version\": 1, \"stops\": 7}");

    // The profile is one save with the pair: its rename failing leaves all three as they were.
    testsupport::WriteFile(profilePath, first);
    ASSERT_TRUE(window->openFile(farePath));
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::ReadingColumn, QStringLiteral("い")));
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("3")));
    const QByteArray fareBefore = ReadBytes(farePath), tapeBefore = ReadBytes(tapePath);
    // The fare file and the broadcast data are renamed first, the profile third. Failing the third
    // means that two files are already in place and have to be put back. The count is checked
    // afterwards, so a save that stopped earlier cannot pass as this case.
    int renames = 0;
    platform::SetSaveStepHook(
        [&](const char* step) { return std::strcmp(step, "rename") == 0 && ++renames == 3 ? EIO : 0; });
    told.clear();
    EXPECT_FALSE(window->save());
    platform::SetSaveStepHook({});
    EXPECT_EQ(renames, 3);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("前のファイルはそのまま残っています")))
        << told[0].toStdString();
    EXPECT_EQ(ReadBytes(farePath), fareBefore);
    EXPECT_EQ(ReadBytes(tapePath), tapeBefore);
    EXPECT_EQ(ReadBytes(profilePath), first);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(EditorWindowTest, FilesChangedByAnotherProgramAreReadAgainOrOverwrittenOnlyWhenAsked) {
    ASSERT_TRUE(window->openFile(farePath));
    // Another program rewrites the broadcast data: the watch notices and offers to read it again.
    const QByteArray theirs = tape + "Thank you,0,0\r\n";
    // Set before the file is written, because the question comes from the file watch while
    // qWaitFor runs the event loop, and the answer has to be ready by then.
    choice = 0;
    testsupport::WriteFile(tapePath, theirs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("2tp.csv がほかのプログラムで変更されました。\n\n読み直しますか？"
                                       " [読み直す|このまま編集を続ける]"));
    // With no edits of its own, the window takes over the other program's broadcast data, and
    // since it now matches the disk it does not count as modified.
    EXPECT_EQ(window->editor()->document().TapeBytes(), theirs);
    EXPECT_FALSE(window->isWindowModified());

    // With edits of its own, the user keeps editing; the save then asks before overwriting.
    asked.clear();
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("2")));
    QByteArray changed = fare;
    changed[2 + 2] = 'X'; // a byte of the first name
    // The second button, to keep editing. The window now has an edit of its own, so the question
    // also warns that reading the file again would lose it.
    choice = 1;
    testsupport::WriteFile(farePath, changed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("2.hy3 がほかのプログラムで変更されました。")));
    EXPECT_TRUE(asked[0].contains(QStringLiteral("保存していない変更は失われます")));
    EXPECT_TRUE(window->isWindowModified());
    // The same change is not news twice.
    window->checkDisk();
    EXPECT_EQ(asked.size(), 1);

    asked.clear();
    // The save asks a question with three buttons: overwrite, read again or cancel. Cancel must
    // leave the other program's bytes in place; choice 0 then overwrites them.
    choice = 2; // cancel
    EXPECT_FALSE(window->save());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked[0].startsWith(QStringLiteral("2.hy3 は、開いた後にほかのプログラムで変更されています。")));
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("[上書き保存|読み直す（この編集を捨てる）|キャンセル]")));
    EXPECT_EQ(ReadBytes(farePath), changed);
    choice = 0; // overwrite
    EXPECT_TRUE(window->save());
    EXPECT_EQ(ReadBytes(farePath), window->editor()->document().FareBytes());
    EXPECT_EQ(window->editor()->document().stops[0].ticketNo, 2);
    // Its own save is no news.
    asked.clear();
    // Gives the file watch time to deliver a late notice of the editor's own write, and then
    // checks by hand as well. Neither may raise a question.
    QTest::qWait(400);
    window->checkDisk();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(EditorWindowTest, TheBoardTriesOnlyARouteNumberAndSavesOnlyAChange) {
    // Named otherwise, the board would start on another file (0012 is 12) or on none.
    for (const char* name : {"0012.hy3", "--help.hy3"}) {
        const QString odd = dir.filePath(QLatin1String(name));
        testsupport::WriteFile(odd, fare);
        ASSERT_TRUE(window->openFile(odd));
        told.clear();
        asked.clear();
        choice = 1; // cancel
        trigger("actTryOnBoard");
        EXPECT_TRUE(started.isEmpty()) << name;
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QLatin1String(name) + QStringLiteral(" は系統番号の名前ではない")));
        EXPECT_TRUE(asked[0].endsWith(QStringLiteral("[名前を付けて保存…|キャンセル]")));
    }
    // Save As proposes the number and the board starts on the file saved.
    QString proposed;
    // The window is built again with a save prompt that accepts whatever path it is offered. That
    // way the test sees the proposal and the save goes to that very file.
    window.reset();
    EditorPrompts p = prompts;
    p.saveFile = [&](QWidget*, const QString&, const QString& at, const QString&) {
        proposed = at;
        return at;
    };
    window = std::make_unique<EditorWindow>(p);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString zeros = dir.filePath(QStringLiteral("0012.hy3"));
    ASSERT_TRUE(window->openFile(zeros));
    choice = 0;
    trigger("actTryOnBoard");
    // The proposal stays in the folder of the open file and drops the zeros: 0012.hy3 becomes
    // 12.hy3. The fare bytes in the new file are the same.
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("12.hy3")));
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("12.hy3"))), fare);
    ASSERT_EQ(started.size(), 3);
    EXPECT_EQ(started[1], QStringLiteral("--route=12 --routes=") + QFileInfo(dir.path()).absoluteFilePath());

    // Unchanged, F5 starts the board on the file as it is: no save.
    started.clear();
    ASSERT_TRUE(window->openFile(farePath));
    // Three days back is far enough that any write would move the time, even on a file system that
    // keeps whole seconds. The same stamp serves both cases: kept when F5 saves nothing, changed
    // when it saves first.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(farePath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
    }
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_EQ(started.size(), 3);
    EXPECT_EQ(started[1], QStringLiteral("--route=2 --routes=") + QFileInfo(farePath).absolutePath());
    EXPECT_EQ(QFileInfo(farePath).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
    // Changed, it saves first.
    ASSERT_TRUE(window->editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("3")));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_NE(QFileInfo(farePath).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
    EXPECT_FALSE(window->isWindowModified());

    // A start that failed is said in a box, and the status bar does not claim it started.
    startFails = QStringLiteral("運賃表示器がすぐに終了しました（終了コード 2）。");
    told.clear();
    QTest::keyClick(window.get(), Qt::Key_F5);
    // The box must hold the failure's own text and nothing else. This F5 follows one that started
    // well, so a message left from before, or one claiming a start, would show up in the status
    // bar check below.
    EXPECT_EQ(told, QStringList{startFails});
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

// The desktop's start: a program that is missing, or that ends at once with a failure,
// is reported with what it said; one that runs is not.
TEST(EditorDesktopStart, ReportsAStartThatFailed) {
    // Uses the real way of starting programs, without a window, so these cases run actual
    // processes.
    const EditorPrompts desktop = EditorPrompts::Desktop(testsupport::Stub());
    struct Case {
        QString program;
        QStringList args;
        QStringList says; // empty: no report
    };
    // Four endings: a program that does not exist, one that ends with code 2, one that kills
    // itself with a signal, and one that ends with 0. The last also writes to its error output,
    // which by itself is no failure.
    const Case cases[] = {
        {QStringLiteral("/nonexistent/faravel"), {}, {QStringLiteral("起動できませんでした")}},
        {QStringLiteral("/bin/sh"),
         {QStringLiteral("-c"), QStringLiteral("echo 'faravel: no such route' >&2; exit 2")},
         {QStringLiteral("終了コード 2"), QStringLiteral("faravel: no such route")}},
        {QStringLiteral("/bin/sh"),
         {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")},
         {QStringLiteral("異常終了")}},
        {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo quiet >&2; exit 0")}, {}},
    };
    for (const Case& c : cases) {
        QStringList reports;
        desktop.start(c.program, c.args, QDir::tempPath(), [&](const QString& why) { reports << why; });
        if (c.says.isEmpty()) {
            // That nothing is reported cannot be waited for, so the test gives a wrong report a
            // short time to arrive. The failing cases end their wait as soon as the report comes.
            QTest::qWait(300);
            EXPECT_TRUE(reports.isEmpty()) << qPrintable(reports.join(u'\n'));
            continue;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 5000))
            << qPrintable(c.args.join(u' '));
        ASSERT_EQ(reports.size(), 1);
        for (const QString& part : c.says)
            EXPECT_TRUE(reports[0].contains(part)) << qPrintable(reports[0]);
    }
}

TEST_F(EditorWindowTest, HelpersSayWhatTheyDidAndUndoForgetsOldNews) {
    ASSERT_TRUE(window->openFile(farePath));
    // From the fare tab the announcements helper shows what it made.
    window->tabs()->setCurrentIndex(0);
    trigger("actGenerateTape");
    EXPECT_EQ(window->tabs()->currentIndex(), 1);
    // The number in the message is the number of stops, since the helper makes one line for each.
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(
        QStringLiteral("停留所名から放送を%1行作りました").arg(window->editor()->stopCount())));
    // A step undone takes the status bar's news about the route with it.
    trigger("actUndo");
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    window->newRoute();
    trigger("actGenerateTape");
    // A new route has no stops. The helper then says why it does nothing, and this box is the
    // first one in the whole test.
    EXPECT_EQ(told,
              QStringList{QStringLiteral("停留所がないので放送を作れません。先に停留所を入れてください。")});

    // The flags' captions say what they do.
    QAbstractItemModel* tape = window->tapeView()->model();
    EXPECT_EQ(tape->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("表示も送る"));
    EXPECT_EQ(tape->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("前のサウンド"));
    EXPECT_TRUE(
        tape->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QStringLiteral("次の")));
    EXPECT_TRUE(
        tape->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QStringLiteral("1～3")));

    // The fare helper's rise is in whole yen.
    drive = [](QDialog* d) {
        auto* rise = d->findChild<QDoubleSpinBox*>(QStringLiteral("rise"));
        EXPECT_NE(rise, nullptr);
        // The lambda returns a value, so ASSERT cannot be used in it. The failure is recorded by
        // EXPECT, and this test keeps a missing field from being read.
        if (rise) {
            EXPECT_EQ(rise->text(), QStringLiteral("30 円"));
        }
        // The dialog is just looked at: rejecting it leaves the fares as they are.
        return int(QDialog::Rejected);
    };
    trigger("actFillFares");

    // The Help menu has the manual.
    trigger("actManual");
    auto* manual = window->findChild<QTextBrowser*>(QStringLiteral("manualText"));
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_TRUE(manual->toPlainText().contains(QStringLiteral("N.route.json")));
    // Its link to the profile's page leads there.
    manual->setSource(manual->source().resolved(QUrl(QStringLiteral("route-profile.md"))));
    EXPECT_TRUE(manual->toPlainText().contains(QStringLiteral("The route's profile")))
        << manual->source().toString().toStdString();
}

TEST_F(EditorWindowTest, SettingsMoveToTheSimulatorsFolderOnce) {
    // The window goes first, so that it cannot write settings into the folder that is about to be
    // cleared and filled with the old layout.
    window.reset();
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir(config).removeRecursively();
    {
        // The inner block ends the old settings object, whose destructor writes the file. The next
        // check and the new window both need that file on the disk.
        QSettings old(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Faravel"),
                      QStringLiteral("faravel-editor"));
        old.setValue(QStringLiteral("recentFiles"), QStringList{farePath});
    }
    ASSERT_TRUE(QFileInfo::exists(config + QStringLiteral("/Faravel/faravel-editor.ini")));
    window = std::make_unique<EditorWindow>(prompts);
    // Building the window moves the settings: the old folder is gone, and the recent file is found
    // under the new one. The two names differ only in the case of the first letter.
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/Faravel")));
    QSettings now(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("faravel"),
                  QStringLiteral("faravel-editor"));
    EXPECT_EQ(now.fileName(), config + QStringLiteral("/faravel/faravel-editor.ini"));
    EXPECT_EQ(now.value(QStringLiteral("recentFiles")).toStringList(), QStringList{farePath});
}

// Run with no display at all: the application object would abort it.
TEST(EditorCommandLine, HelpAndVersionNeedNoDisplay) {
    struct Case {
        QStringList args;
        int status;
        QString out;
    };
    const Case cases[] = {
        {{QStringLiteral("--version")}, 0, QStringLiteral("faravel-editor " FARAVEL_VERSION "\n")},
        {{QStringLiteral("--help")}, 0, QStringLiteral("Usage: faravel-editor [options] [FILE.hy3]")},
        {{QStringLiteral("--frobnicate")}, 2, QString()},
        {{QStringLiteral("a.hy3"), QStringLiteral("b.hy3")}, 2, QString()},
    };
    for (const Case& c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With both display variables gone and the xcb platform forced, creating the application
        // object would abort the process. A normal exit therefore shows that the arguments are
        // dealt with before it.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FARAVEL_EDITOR_PATH), c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status) << qPrintable(c.args.join(u' '));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // For wrong arguments the expected text is empty and any output starts with it, so this
        // check says nothing about them. The one below requires their standard output to be really
        // empty.
        EXPECT_TRUE(out.startsWith(c.out)) << qPrintable(out);
        if (c.status != 0) {
            EXPECT_TRUE(out.isEmpty());
        }
    }
}

} // namespace

// A route of more than fifty tickets: its fare columns follow the profile's count, from the
// open to the save, and the count is set in the tools menu as one undo step.
TEST_F(EditorWindowTest, FareColumnsFollowTheRoutesTicketCount) {
    // Sample route 3: 120 tickets, its fares in columns 1 to 120, the step sound in 150.
    const FareCsv::ParseResult csv = FareCsv::Parse(ReadBytes(QStringLiteral(FARAVEL_SOURCE_DIR "/samples/3.csv")));
    ASSERT_TRUE(csv.ok());
    const QString path = dir.filePath(QStringLiteral("3.hy3"));
    testsupport::WriteFile(path, FareFile::Write(csv.records));
    const QByteArray profile = ReadBytes(QStringLiteral(FARAVEL_SOURCE_DIR "/samples/3.route.json"));
    testsupport::WriteFile(dir.filePath(QStringLiteral("3.route.json")), profile);
    ASSERT_TRUE(window->openFile(path));
    EXPECT_EQ(window->editor()->document().FareColumnCount(), 120);
    // Ticket 1 is in the first data column, so ticket 120 is 119 columns further on. With 120
    // tickets the next column is the first that no longer holds a fare.
    const int col120 = Doc::FirstDataColumn + 119, col121 = col120 + 1;
    EXPECT_FALSE(fares()->isColumnHidden(col120)); // a fare: shown with the others
    EXPECT_TRUE(fares()->isColumnHidden(col121));  // a data column, behind 「運賃の後の列を表示」
    EXPECT_TRUE(fares()->isColumnHidden(Doc::FirstDataColumn + 149));
    const QAbstractItemModel* m = fares()->model();
    EXPECT_EQ(m->headerData(col120, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("整理券120の運賃（運賃表示器は50番ずつめくって表示します）"));
    // Ticket 120 is handed out at row 120: above it its cell is not issued yet.
    EXPECT_TRUE(m->data(m->index(118, col120), StopsTableModel::NotIssuedRole).toBool());
    EXPECT_FALSE(m->data(m->index(120, col120), StopsTableModel::NotIssuedRole).toBool());
    for (const RouteChecks::Problem& p : window->editor()->problems())
        EXPECT_FALSE(p.message.contains(QStringLiteral("の外です"))) << p.message.toStdString();

    // Edit a fare past fifty and save: the fare file and the profile as they were but for it.
    fares()->setFocus();
    fares()->setCurrentIndex(m->index(120, col120));
    Type(fares(), QStringLiteral("900"));
    ASSERT_TRUE(window->save());
    std::vector<FareFile::RawRecord> expected = csv.records;
    // The row matches the record's index and cols is indexed by the ticket number, so the typed
    // cell is record 120, column 120. The whole file is compared, which shows that no other fare
    // moved.
    expected[120].cols[120] = 900;
    EXPECT_EQ(ReadBytes(path), FareFile::Write(expected));
    const auto saved = RouteProfile::Read(ReadBytes(dir.filePath(QStringLiteral("3.route.json"))), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tickets(), 120);
    EXPECT_EQ(saved->destination(QStringLiteral("ja")), QStringLiteral("湖畔温泉"));

    // Fewer tickets: column 120 becomes a data column and ticket 120 is out of range.
    drive = [](QDialog* d) {
        d->findChild<QSpinBox*>(QStringLiteral("tickets"))->setValue(100);
        return int(QDialog::Accepted);
    };
    trigger("actTicketCount");
    EXPECT_EQ(window->editor()->document().FareColumnCount(), 100);
    // The fare in column 120 is still in the document. Its column is hidden because, with 100
    // tickets, it no longer counts as a fare.
    EXPECT_TRUE(fares()->isColumnHidden(col120));
    bool outOfRange = false;
    for (const RouteChecks::Problem& p : window->editor()->problems())
        outOfRange |= p.message.contains(QStringLiteral("整理券番号 120 はこの系統の整理券1～100の外です"));
    EXPECT_TRUE(outOfRange);
    trigger("actUndo");
    EXPECT_EQ(window->editor()->document().FareColumnCount(), 120);
    // 150 tickets leave the demo's step-sound column no room: the problems list says so.
    drive = [](QDialog* d) {
        // With 150 tickets the fares reach up to column 150, where the step sound is kept. One
        // column cannot be both, which is the clash that the problems list has to name.
        d->findChild<QSpinBox*>(QStringLiteral("tickets"))->setValue(150);
        return int(QDialog::Accepted);
    };
    trigger("actTicketCount");
    bool noRoom = false;
    for (const RouteChecks::Problem& p : window->editor()->problems())
        noRoom |= p.message.contains(QStringLiteral("常に右記のサウンドを鳴らす"));
    EXPECT_TRUE(noRoom);
    // The clash does not stop the save, and the new count goes into the profile beside the fare
    // file.
    ASSERT_TRUE(window->save());
    EXPECT_TRUE(ReadBytes(dir.filePath(QStringLiteral("3.route.json"))).contains("\"tickets\": 150"));
}
