#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ColorButton;
class Form1;
class Kz_Degit;
namespace IniFile {
struct Settings;
}

// The options window. Its controls are the live store of the options: the other
// windows read each option from them when they need it. Created hidden, shown
// modally, hidden again by OK, never destroyed before the end of the run.
//
// Values as the other windows read them: a check box is checked or not (0/1),
// an option button selected or not (-1/0), a list choice is currentIndex()
// (-1 when nothing is chosen), a colour button holds BackColor() (0x00BBGGRR).
// Setting a value from code runs the same handler a user's click would, and only
// when the value changes. Arrays keep the design's indexes; an index the design
// does not use holds nullptr, except txtSelectSound/cmdSelectSound(2), which
// exist (hidden) so that every sound index is a control.
class frmOption : public QDialog {
    Q_OBJECT
public:
    // What the options window asks of the windows it applies its options to.
    class Peers {
    public:
        virtual ~Peers() = default;
        virtual Form1& Board() = 0;
        // The control panel's backlight choice (0 OFF, 1 ON1, 2 ON2, -1 none), and its
        // handler, which puts that backlight's panel picture and label colour on the board.
        virtual int BacklightState() = 0;
        virtual void ApplyBacklight(int state) = 0;
        // The control panel's ticket pane size and company list.
        virtual void SetPreviewSize(int width, int height) = 0;
        virtual QComboBox* CompanyList() = 0;
        // Draws the shown stop's ticket in the pane again, when a route is loaded.
        virtual void RedrawTicketPreview() = 0;
    };

    explicit frmOption(Peers& peers, QWidget* parent = nullptr);

    // Window frame: page buttons down the left, the pages stacked beside them, OK.
    std::array<QPushButton*, 6> Option1{}; // the page buttons
    std::array<QGroupBox*, 6> Frame1{};    // the pages
    QPushButton* Command4 = nullptr;       // OK

    // Page 0: data folders.
    std::array<QLabel*, 2> Label3{};
    std::array<QLineEdit*, 2> Text2{};       // fare data folder, broadcast data folder
    std::array<QPushButton*, 2> Command3{};  // choose each folder
    std::array<QPushButton*, 2> Command10{}; // open each folder

    // Page 1: panel and ticket numbers.
    QCheckBox* Check1 = nullptr; // ticket-number labels shown
    QGroupBox* Frame3 = nullptr;
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> Label4{};        // 1 and 5
    std::array<ColorButton*, 3> Command5{}; // label colour under OFF, ON1, ON2
    QComboBox* Combo2 = nullptr;            // numbering style of the labels
    QCheckBox* Check2 = nullptr;            // leading zero in the numbers
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, 8> Option3{}; // panel pictures: automatic or per backlight, built-in or user
    std::array<QGroupBox*, 3> Frame6{};
    std::array<QLineEdit*, 3> txtSelectPanel{}; // user panel pictures OFF, ON1, ON2
    std::array<QPushButton*, 3> Command6{};
    std::array<QLabel*, 2> Label5{}; // 1
    QLabel* Label12 = nullptr;

    // Page 2: digit cells and information digits.
    std::array<QGroupBox*, 2> Frame5{};
    std::array<ColorButton*, 3> Command8{}; // cell colours: back, unlit, lit
    Kz_Degit* Kz_Degit1 = nullptr;          // the sample cell
    std::array<QCheckBox*, 5>
        Check3{}; // information cells: stop number, ticket, route, data column; 4 counts stops from 0
    std::array<QComboBox*, 5> Combo4{}; // the cell each shows in (0 to 3), the data column (4)
    QLabel* Label7 = nullptr;

    // Page 3: stop names.
    QGroupBox* Frame11 = nullptr;
    QGroupBox* Frame12 = nullptr;
    std::array<ColorButton*, 3> Command9{}; // strip colours: back, name, 「次は」
    QComboBox* Combo3 = nullptr;            // the name's font
    QCheckBox* Check4 = nullptr;            // the name in bold
    QComboBox* Combo6 = nullptr;            // when 「次は」 shows
    QComboBox* Combo5 = nullptr;            // 「次は」's font
    QCheckBox* Check5 = nullptr;            // 「次は」 in bold

    // Page 4: sounds.
    std::array<QLineEdit*, 11> txtSelectSound{};
    std::array<QPushButton*, 11> cmdSelectSound{};
    std::array<QPushButton*, 2> Option5{};
    std::array<QGroupBox*, 2> Frame2{};
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame9 = nullptr;
    std::array<QRadioButton*, 2> Option6{}; // the step's sound waits / plays on
    std::array<QRadioButton*, 2> Option7{}; // the tape's sound waits / plays on
    std::array<QRadioButton*, 4>
        Option2{};                   // step: sound 7 always / by column; tape: sound 3 always / by flag
    QComboBox* Combo1 = nullptr;     // the data column that picks the step's sound
    std::array<QLabel*, 8> Label1{}; // 2 and 7

    // Page 5: ticket preview (its handlers belong to the preview).
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr; // the ticket plug-in file
    QPushButton* Command1 = nullptr;     // choose the plug-in
    QPushButton* Command11 = nullptr;    // clear the plug-in
    QListWidget* List1 = nullptr;        // what the plug-in says of itself
    QPlainTextEdit* txtPlginComment = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 3> Option4{}; // ticket date: today, the route set's day, fixed
    QLabel* Label10 = nullptr;              // the fixed date
    QPushButton* Command7 = nullptr;        // pick the fixed date

    // Page 5's handlers (frmOptionPreview.cpp). SetPlgin gives 0 when the file
    // cannot be used and 2 when the plug-in was loaded.
    int SetPlgin(const QString& path);
    void Command1_Click();
    void Command11_Click();
    void chkUseSeiriPrev_Click();
    void Command7_Click();
    static const QString& PluginFilter();

    // The options as the rules read them, from the controls at the moment of asking.
    QString soundFile(int n) const;    // sound n (0 to 10)
    bool stepSoundAlways() const;      // the step plays sound 7 whatever the row holds
    int stepSoundColumnIndex() const;  // else the data column that picks it (index j: column j + 1)
    bool stepSoundSynchronous() const; // the step waits for its sound
    bool tapeSoundAlways() const;      // the tape's next record plays sound 3 whatever its flag
    bool tapeSoundSynchronous() const; // the tape waits for that sound
    int ticketDateMode() const;        // 0 today, 1 the route set's day, 2 the fixed date
    QString ticketFixedDate() const;

    // Runs when OK is pressed, before the window hides: the options are pushed onto the board here.
    std::function<void()> onApply;

    // Pushes the display options onto the board (labels, cells, clock, strip, backlight).
    void SetProp();

    // Blocks 1 to 6 of the settings file, from and into the controls.
    void GetOptionInfo(IniFile::Settings& blocks) const;
    void SetOptionInfo(const IniFile::Settings& blocks);

    // Run once by the constructor; the window's first touch at start-up.
    void Form_Load();
    void AddComboItem();
    QString GetPathString();
    void GetBtnColor(ColorButton* button);

    // Event handlers, named as the controls.
    void Option1_Click(int index);
    void Option5_Click(int index);
    void Check1_Click();
    void Check3_Click(int index);
    void Option3_Click(int index);
    void Command3_Click(int index);
    void Command10_Click(int index);
    void cmdSelectSound_Click(int index);
    void Command6_Click(int index);
    void Command5_Click(int index);
    void Command8_Click(int index);
    void Command9_Click(int index);
    void Command4_Click();

    // The page now in front (0 to 5) and the sound sub-page in front (0 or 1).
    int FrontPage() const { return frontPage_; }
    int FrontSoundPage() const { return frontSoundPage_; }

    static const QString& SoundFilter();
    static const QString& PanelFilter();

public slots:
    // There is no cancel: Esc and the window manager's close leave the window as it is.
    void reject() override {}

private:
    Peers& peers_;
    void BuildPage0(QGroupBox* page);
    void BuildPage1(QGroupBox* page);
    void BuildPage2(QGroupBox* page);
    void BuildPage3(QGroupBox* page);
    void BuildPage4(QGroupBox* page);
    void BuildPage5(QGroupBox* page);
    void Connect();
    void ConnectPreview();

    int frontPage_ = 0;
    int frontSoundPage_ = 1;
};
