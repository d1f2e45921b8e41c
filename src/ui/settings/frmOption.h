#pragma once

#include "core/board/BoardLook.h"
#include "core/settings/SettingsState.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Host;
}

struct frmOptionControls;

// The options window. It holds the options; the other windows read each one through
// the named accessors below when they need it. Created hidden at start-up, shown
// modally, hidden again by OK, never destroyed before the end of the run. Its
// controls are made the first time it is shown: until then the options live only
// here, and every rule reads them the same either way.
//
// Values keep the settings file's forms: a check box 0/1, an option button -1
// (selected) or 0, a list its index (-1 for none), a colour 0x00BBGGRR. Setting a
// value from code runs the same handler a user's change would, and only when the
// value changes.
class frmOption : public QDialog {
    Q_OBJECT
public:
    // The picker's custom colours are the session's.
    // Its pickers, messages and folder opening go to `host`.
    frmOption(platform::Host& host, CustomColorArray& customColors, QWidget* parent = nullptr);
    ~frmOption() override;

    // The window's controls, made on the first call: for the window itself and for tests
    // that drive it as a user would.
    frmOptionControls& controls();
    bool ControlsBuilt() const { return ui_ != nullptr; }

    // Page 5's handlers (frmOptionPreview.cpp). SetPlgin gives 0 when the file
    // cannot be used and 2 when the plug-in was loaded.
    int SetPlgin(const QString& path);
    void Command1_Click();
    void Command11_Click();
    void chkUseSeiriPrev_Click();
    void Command7_Click();
    static const QString& PluginFilter();

    // The options as the rules read them, at the moment of asking.
    QString fareFolder() const;                // where the .hy3 files lie
    QString broadcastFolder() const;           // where the Tp.csv files lie
    bool labelsShown() const;                  // the ticket-number labels on the board
    uint32_t labelColour(int backlight) const; // their colour under OFF, ON1, ON2 (0 to 2)
    int labelNumbering() const;                // the numbering style's list index
    bool labelLeadingZero() const;
    bool individualPanels() const;             // panel pictures chosen per backlight
    bool userPanelChosen(int backlight) const; // that backlight shows a user picture
    QString userPanelFile(int backlight) const;
    uint32_t cellColour(int part) const; // digit cells: 0 back, 1 unlit, 2 lit
    bool infoDigitShown(int n) const; // information cell n: 0 stop number, 1 ticket, 2 route, 3 data column
    int infoDigitCellIndex(int n) const; // the list index of the cell it shows in
    bool stopsCountFromZero() const;
    int infoDataColumnIndex() const;      // index j: the data's column j + 1
    uint32_t stripColour(int part) const; // stop names: 0 back, 1 name, 2 「次は」
    int nameFontMode() const;
    bool nameBold() const;
    int tsugiwaMode() const; // when 「次は」 shows (list index)
    int tsugiwaFontMode() const;
    bool tsugiwaBold() const;
    QString soundFile(int n) const;    // sound n (0 to 10)
    bool stepSoundAlways() const;      // the step plays sound 7 whatever the row holds
    int stepSoundColumnIndex() const;  // else the data column that picks it (index j: column j + 1)
    bool stepSoundSynchronous() const; // the step waits for its sound
    bool tapeSoundAlways() const;      // the tape's next record plays sound 3 whatever its flag
    bool tapeSoundSynchronous() const; // the tape waits for that sound
    bool ticketPreviewOn() const;
    QString ticketPluginFile() const;
    int ticketDateMode() const; // 0 today, 1 the route set's day, 2 the fixed date
    QString ticketFixedDate() const;

    // What the start-up sets before the settings file is read.
    void setLabelsShown(bool on);
    void setLabelColour(int backlight, uint32_t colour);

    // Announces the display options to the board (labels, cells, clock, strip) and the
    // backlight (lookChanged, then backlightOptionsChanged): OK does, before the window hides.
    void SetProp();
    // The display options as the board shows them.
    BoardLook look() const;

    // Blocks 1 to 6 of the settings file, from and into the window.
    void GetOptionInfo(IniFile::Settings& blocks) const;
    void SetOptionInfo(const IniFile::Settings& blocks);

    // Run once by the constructor; the window's first touch at start-up.
    void Form_Load();
    QString GetPathString();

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

    // Makes the controls before the window first shows.
    void setVisible(bool visible) override;

signals:
    // The display options to show (SetProp).
    void lookChanged(const BoardLook& look);
    // The panel pictures or the label colours may have changed: the backlight shows its
    // choice again (SetProp, and the settings load once the panel options are in).
    void backlightOptionsChanged();
    // A ticket plug-in was loaded: the ticket pane's size, and the plug-in whose company
    // names the panel's list offers (only where the plug-in has them).
    void previewSizeChanged(int width, int height);
    void companiesOffered(const QString& pluginPath);
    // The user chose another plug-in: the list of companies empties before it loads, and
    // the pane draws the shown stop's ticket again once it has.
    void companyListCleared();
    void pluginChanged();

public slots:
    // There is no cancel: Esc and the window manager's close leave the window as it is.
    void reject() override {}

private:
    struct State;
    platform::Host& host_;
    CustomColorArray& customColors_;
    std::unique_ptr<State> state_;
    std::unique_ptr<frmOptionControls> ui_;

    void Build();
    void Connect();
    void ConnectPreview();
    void AddComboItem();
    // Shows the options on the controls, when they exist.
    void Refresh();

    // Setting one option from code or from its control; each runs `handler` on a change.
    void SetCheck(int16_t& field, int16_t value, const std::function<void()>& handler = {});
    // An option button of the group of `size` buttons from values[first]; selecting one clears the others.
    void SetOption(int16_t* values, int first, int size, int index, int16_t value,
                   const std::function<void()>& handler = {});
    void SetList(int16_t& field, int16_t value, int count);
    void SetText(QString& field, const QString& value);
    void SetColour(uint32_t& field, uint32_t value);
    void PickColour(uint32_t& field);

    int frontPage_ = 0;
    int frontSoundPage_ = 1;
};
