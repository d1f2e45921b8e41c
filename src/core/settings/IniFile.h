#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The settings file (.in4): eleven blocks of fixed fields, little-endian, no header,
// no gaps. A text is an unsigned 16-bit byte count and that many code page 932 bytes.
// Each field's comment names the control it mirrors; option buttons hold -1 (selected)
// or 0, check boxes 0 or 1, lists their index (-1 for none), colours 0x00BBGGRR.
// The defaults below are the state of the windows when no file exists.
namespace IniFile {

// Block 1.
struct FolderInfo {
    std::array<QString, 2> folders; // Text2: fare data folder, broadcast data folder
    bool operator==(const FolderInfo&) const = default;
};

// Block 2: ticket-number labels and board panels.
struct PanelInfo {
    int16_t labelsShown = 1; // Check1
    // Command5: the labels' colour with the backlight OFF, ON1, ON2.
    std::array<uint32_t, 3> labelColours = {0xFFFFFF, 0xC0FFC0, 0xC0FFC0};
    int16_t numberingStyle = 0; // Combo2
    int16_t leadingZero = 0;    // Check2: 0 before one-digit numbers
    // Option3, by button index: 0/1 automatic or individual panels; 7/6 OFF, 3/2 ON1, 4/5 ON2 built-in/user.
    std::array<int16_t, 8> panelChoice = {-1, 0, 0, -1, -1, 0, 0, -1};
    std::array<QString, 3> userPanelFiles; // txtSelectPanel: OFF, ON1, ON2
    bool operator==(const PanelInfo&) const = default;
};

// Block 3: digit cells and information digits. Information digit n: 0 the stop's place
// in the route, 1 the ticket number, 2 the route number, 3 a fare-data column's value.
struct DegitInfo {
    std::array<uint32_t, 3> cellColours = {0x808080, 0x969696, 0x72D2F8}; // Command8: back, unlit, lit
    std::array<int16_t, 5> infoDigitOn{};   // Check3: digit n shown; [4] the place counted from 0
    std::array<int16_t, 5> infoDigitCell{}; // Combo4: digit n's cell, 0 to 49; [4] digit 3's column, 0 to 149
    bool operator==(const DegitInfo&) const = default;
};

// Block 4: the stop-name strip.
struct ChimeiInfo {
    // Command9: the strip's back, the name, the prefix.
    std::array<uint32_t, 3> stripColours = {0x808080, 0x00FFFF, 0x00FFFF};
    int16_t nameFont = -1;    // Combo3
    int16_t nameBold = 0;     // Check4
    int16_t tsugiwaMode = -1; // Combo6: how 「次は」 shows
    int16_t tsugiwaFont = -1; // Combo5
    int16_t tsugiwaBold = 0;  // Check5
    bool operator==(const ChimeiInfo&) const = default;
};

// Block 5: sounds. soundFiles[2] is not stored.
struct SoundInfo {
    std::array<QString, 11> soundFiles; // txtSelectSound, by the options window's index
    // Option2: the step sound 0 always the same, 1 by a fare-data column; the sound
    // before an announcement 2 always the same, 3 by the broadcast data's flag.
    std::array<int16_t, 4> soundChoice = {-1, 0, -1, 0};
    // Option6: the step sound played 0 to its end before the fares change, 1 meanwhile.
    std::array<int16_t, 2> stepSoundTiming = {0, -1};
    // Option7: the sound before an announcement played 0 to its end first, 1 meanwhile.
    std::array<int16_t, 2> announceSoundTiming = {-1, 0};
    int16_t stepSoundColumn = 0; // Combo1
    bool operator==(const SoundInfo&) const = default;
};

// Block 6: ticket preview.
struct PreviewInfo {
    int16_t previewOn = 0; // chkUseSeiriPrev
    QString pluginPath;    // txtSeiriPlgDir
    // Option4: the ticket's date today at each print, today at the route set, fixedDate.
    std::array<int16_t, 3> dateMode = {-1, 0, 0};
    QString fixedDate; // Label10; the start-up shows today
    bool operator==(const PreviewInfo&) const = default;
};

// Block 7: the control panel.
struct CtrlDataInfo {
    int16_t HiddenFrame = 0;
    std::array<int32_t, 2> stripScroll = {1, 0}; // HScroll1: speed, start wait
    int16_t lateNight = 0;                       // Check2: late-night fares
    int16_t previewPaneOpen = 0;                 // Check4
    int32_t Left = 0;                            // twips
    int32_t Top = 0;
    bool operator==(const CtrlDataInfo&) const = default;
};

// Block 8: the board.
struct FormInfo {
    int32_t Left = 0; // twips
    int32_t Top = 0;
    bool operator==(const FormInfo&) const = default;
};

// Block 11, one entry per fare cell, in file order.
struct CellOption {
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;
    bool operator==(const CellOption&) const = default;
};

constexpr int CellCount = 50;
constexpr int CustomColorCount = 17;
constexpr int TextCount = 17;
// Every field but the texts' bytes: the file of seventeen empty texts.
constexpr int FixedBytes = 548;
// The longest file the layout can describe.
constexpr qsizetype MaxBytes = FixedBytes + qsizetype(TextCount) * 0xFFFF;

// A text as the file held it: its bytes and what they decoded to.
struct StoredText {
    QString text;
    QByteArray bytes;
};
// The seventeen texts as read, in file order. A text the user has not changed is
// written back as its own bytes, so one byte code page 932 cannot decode never
// blocks a save. Not part of the settings' value: equal whatever it holds.
struct StoredTexts {
    std::array<std::optional<StoredText>, TextCount> texts;
    bool operator==(const StoredTexts&) const { return true; }
};

struct Settings {
    FolderInfo Folder;
    PanelInfo Panel;
    DegitInfo Digit;
    ChimeiInfo Chimei;
    SoundInfo Sound;
    PreviewInfo Preview;
    CtrlDataInfo CtrlData;
    FormInfo Form;
    std::array<uint32_t, CustomColorCount> CustomColors{};
    int16_t StoredCellCount = CellCount;           // read and not used; always written as 50
    std::array<CellOption, CellCount + 1> Cells{}; // 1 to 50; 0 unused
    StoredTexts Stored;                            // filled by Read, used by Write
    bool operator==(const Settings&) const = default;
};

// The order in which SoundInfo stores its texts.
constexpr std::array<int, 10> SoundTextOrder = {0, 1, 7, 8, 9, 10, 3, 4, 5, 6};

struct ReadResult {
    Settings settings;
    bool complete = false;   // false: the file ended inside the layout
    qsizetype bytesUsed = 0; // bytes the layout took (all of them when incomplete)
};

// Reads the eleven blocks. Bytes after block 11 are ignored; a file that ends early
// is reported as incomplete, with the fields it did not reach at their defaults.
// Never reads outside `file`.
ReadResult Read(QByteArrayView file);

struct WriteResult {
    std::optional<QByteArray> bytes;
    // When refused: the text that could not be stored, and why.
    QString field;     // the control's caption in the options window
    QString character; // the first character code page 932 cannot hold; empty when the text is too long
};

// The file for `s`, with 50 as the cell count. A text equal to the one read from the
// file (s.Stored) is written as the bytes it was read from. Otherwise it refuses (no
// bytes) when a text holds a character code page 932 cannot represent or takes more
// than 65535 bytes.
WriteResult Write(const Settings& s);

// The file's path: the folder, a separator unless it already ends in one, the base name, ".in4".
QString PathFor(const QString& folder, const QString& baseName);

} // namespace IniFile
