#pragma once

#include <QString>
#include <array>

namespace platform {
class Host;
}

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
class Kz_Degit;

// The options window's controls, made the first time the window is shown (or its
// controls are asked for). They show the options the window holds and hand every
// change back to it; nothing outside the window reads them.
//
// Arrays keep the design's indexes; an index the design does not use holds nullptr,
// except txtSelectSound/cmdSelectSound(2), which exist (hidden) so that every sound
// index is a control.
struct frmOptionControls {
    // Window frame: page buttons down the left, the pages stacked beside them, OK.
    std::array<QPushButton*, 6> Option1{}; // the page buttons
    std::array<QGroupBox*, 6> Frame1{};    // the pages
    QPushButton* Command4 = nullptr;       // OK

    // Page 0: data folders.
    std::array<QLabel*, 2> Label3{};         // the two folders' captions
    std::array<QLineEdit*, 2> Text2{};       // fare data folder, broadcast data folder
    std::array<QPushButton*, 2> Command3{};  // choose each folder
    std::array<QPushButton*, 2> Command10{}; // open each folder

    // Page 1: panel and ticket numbers.
    QCheckBox* Check1 = nullptr;            // ticket-number labels shown
    QGroupBox* Frame3 = nullptr;            // the label options, usable while Check1 is on
    QLabel* Label15 = nullptr;              // note: turn Check1 off for panels with printed numbers
    std::array<QLabel*, 6> Label4{};        // 1: label colour caption, 5: numbering caption
    std::array<ColorButton*, 3> Command5{}; // label colour under OFF, ON1, ON2
    QComboBox* Combo2 = nullptr;            // numbering style of the labels
    QCheckBox* Check2 = nullptr;            // leading zero in the numbers
    QGroupBox* Frame4 = nullptr;            // the board panel pictures
    std::array<QRadioButton*, 8> Option3{}; // panel pictures: automatic or per backlight, built-in or user
    std::array<QGroupBox*, 3> Frame6{};     // one picture choice per backlight, shown for individual panels
    std::array<QLineEdit*, 3> txtSelectPanel{}; // user panel pictures OFF, ON1, ON2
    std::array<QPushButton*, 3> Command6{};     // choose each user panel picture
    std::array<QLabel*, 2> Label5{};            // 1: note on the size of user panels
    QLabel* Label12 = nullptr;                  // the yellow band under that note

    // Page 2: digit cells and information digits.
    std::array<QGroupBox*, 2> Frame5{};     // 0: cell colours, 1: information digits
    std::array<ColorButton*, 3> Command8{}; // cell colours: back, unlit, lit
    Kz_Degit* Kz_Degit1 = nullptr;          // the sample cell
    std::array<QCheckBox*, 5>
        Check3{}; // information cells: stop number, ticket, route, data column; 4 counts stops from 0
    std::array<QComboBox*, 5> Combo4{}; // the cell each shows in (0 to 3), the data column (4)
    QLabel* Label7 = nullptr;           // note on the cells' own settings

    // Page 3: stop names.
    QGroupBox* Frame11 = nullptr;           // the name's options
    QGroupBox* Frame12 = nullptr;           // 「次は」's options
    std::array<ColorButton*, 3> Command9{}; // strip colours: back, name, 「次は」
    QComboBox* Combo3 = nullptr;            // the name's font
    QCheckBox* Check4 = nullptr;            // the name in bold
    QComboBox* Combo6 = nullptr;            // when 「次は」 shows
    QComboBox* Combo5 = nullptr;            // 「次は」's font
    QCheckBox* Check5 = nullptr;            // 「次は」 in bold

    // Page 4: sounds.
    std::array<QLineEdit*, 11> txtSelectSound{};   // sound files by number
    std::array<QPushButton*, 11> cmdSelectSound{}; // choose each
    std::array<QPushButton*, 2> Option5{};         // sub-page buttons: before an announcement, stepping
    std::array<QGroupBox*, 2> Frame2{};            // the sub-pages: before an announcement, stepping
    QGroupBox* Frame8 = nullptr;                   // how the step's sound plays
    QGroupBox* Frame9 = nullptr;                   // how the sound before an announcement plays
    std::array<QRadioButton*, 2> Option6{};        // the step's sound waits / plays on
    std::array<QRadioButton*, 2> Option7{};        // the tape's sound waits / plays on
    std::array<QRadioButton*, 4>
        Option2{};                   // step: sound 7 always / by column; tape: sound 3 always / by flag
    QComboBox* Combo1 = nullptr;     // the data column that picks the step's sound
    std::array<QLabel*, 8> Label1{}; // 2: the column's caption, 7: note on scrolling during sounds

    // Page 5: ticket preview.
    QCheckBox* chkUseSeiriPrev = nullptr;      // the preview in use
    QGroupBox* Frame10 = nullptr;              // the plug-in
    QLineEdit* txtSeiriPlgDir = nullptr;       // the ticket plug-in file
    QPushButton* Command1 = nullptr;           // choose the plug-in
    QPushButton* Command11 = nullptr;          // clear the plug-in
    QListWidget* List1 = nullptr;              // what the plug-in says it can print
    QPlainTextEdit* txtPlginComment = nullptr; // the plug-in's own remarks
    QGroupBox* Frame7 = nullptr;               // the ticket date
    std::array<QRadioButton*, 3> Option4{};    // ticket date: today, the route set's day, fixed
    QLabel* Label10 = nullptr;                 // the fixed date
    QPushButton* Command7 = nullptr;           // pick the fixed date

    // Each makes one page's controls in their design positions (frmOptionPage0.cpp to 5).
    void BuildPage0(QGroupBox* page);
    void BuildPage1(QGroupBox* page);
    void BuildPage2(QGroupBox* page, platform::Host& host);
    void BuildPage3(QGroupBox* page);
    void BuildPage4(QGroupBox* page);
    void BuildPage5(QGroupBox* page);
};
