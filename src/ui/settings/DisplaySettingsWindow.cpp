/*
 * Builds a dialog from the table of display options, choosing an editing control by each option's
 * kind. A control writes its value as text into the shared settings under the option's id; the
 * settings' changed signal comes back to showValue, which refreshes the control with its signals
 * blocked, so the two do not chase each other. The settings, host and custom colours are held by
 * reference and must outlive the window.
 */
#include "ui/settings/DisplaySettingsWindow.h"

#include "core/platform/Color.h"
#include "core/settings/DisplaySettings.h"
#include "ui/companion/Qf3ChooseColor.h"
#include "ui/settings/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The name has the form #RRGGBB, seven characters, which is also the limit of the colour's line
// edit.
QString HexOf(uint32_t bgr) {
    return platform::FromBgr(bgr).name().toUpper();
}

} // namespace

DisplaySettingsWindow::DisplaySettingsWindow(platform::Host& host, DisplaySettings& settings,
                                             CustomColorArray& customColors, QWidget* parent)
    : QDialog(parent), settings_(settings), host_(host), customColors_(customColors) {
    setWindowTitle(QStringLiteral("表示の設定"));
    setObjectName(QStringLiteral("DisplaySettingsWindow"));
    auto* layout = new QVBoxLayout(this);
    using Kind = DisplaySettings::Kind;
    for (const DisplaySettings::Section& section : DisplaySettings::Sections()) {
        auto* frame = new QGroupBox(section.title, this);
        auto* form = new QFormLayout(frame);
        for (const DisplaySettings::Key& key : DisplaySettings::Keys()) {
            // The rows keep the table's order within their section; a key whose section is not
            // listed gets no row.
            if (key.section() != section.name) continue;
            const QString id = key.id;
            QWidget* control = nullptr;
            QWidget* row = nullptr;
            switch (key.kind) {
            case Kind::Whole: {
                auto* spin = new QSpinBox(frame);
                // The range comes before the connection: with a low of 5 the spin box jumps from 0
                // to 5 here, and that must not be written to the settings.
                spin->setRange(key.low, key.high);
                connect(spin, &QSpinBox::valueChanged, this,
                        [this, id](int v) { settings_.set(id, QString::number(v)); });
                control = spin;
                break;
            }
            case Kind::Switch: {
                auto* box = new QCheckBox(frame);
                connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
                    settings_.set(id, on ? QStringLiteral("true") : QStringLiteral("false"));
                });
                control = box;
                break;
            }
            case Kind::Choice: {
                auto* combo = new QComboBox(frame);
                // The label is only shown; the item's data holds the value to store. A choice
                // without a label shows its value. The first item added becomes current, so the
                // signal is connected after the loop.
                for (qsizetype i = 0; i < key.choices.size(); ++i)
                    combo->addItem(i < key.choiceLabels.size() ? key.choiceLabels[i] : key.choices[i],
                                   key.choices[i]);
                connect(combo, &QComboBox::currentIndexChanged, this, [this, id, combo](int i) {
                    // An index of -1 means no choice is selected and leaves the setting alone.
                    if (i >= 0) settings_.set(id, combo->itemData(i).toString());
                });
                control = combo;
                break;
            }
            case Kind::Colour: {
                auto* edit = new QLineEdit(frame);
                edit->setMaxLength(7);
                auto* swatch = new ColorButton(frame);
                swatch->setFixedSize(40, 22);
                swatch->setAccessibleName(key.label);
                // Sent on Return or when the focus leaves, so a half-typed colour is not tried at
                // each key.
                connect(edit, &QLineEdit::editingFinished, this, [this, id, edit] {
                    if (!settings_.set(id, edit->text())) showValue(id); // back to the value in use
                });
                connect(swatch, &QPushButton::clicked, this, [this, id] {
                    // Starts from the colour in use; a result of 0 from the picker leaves the
                    // setting as it was.
                    uint32_t c = platform::ToBgr(settings_.colour(id));
                    if (companion::Qf3ChooseColor(host_, this, c, customColors_) != 0)
                        settings_.set(id, HexOf(c));
                });
                auto* both = new QWidget(frame);
                auto* h = new QHBoxLayout(both);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(swatch);
                h->addWidget(edit);
                h->addStretch();
                control = edit;
                // The form gets the pair, but the line edit is the option's control, since
                // showValue casts it to that type.
                row = both;
                // Must be entered before showValue runs below: its lookup with at() throws for a
                // colour without a swatch.
                swatches_[id] = swatch;
                break;
            }
            case Kind::Text: {
                auto* edit = new QLineEdit(frame);
                connect(edit, &QLineEdit::editingFinished, this,
                        [this, id, edit] { settings_.set(id, edit->text()); });
                control = edit;
                break;
            }
            }
            control->setObjectName(id);
            if (!key.note.isEmpty()) control->setToolTip(key.note);
            form->addRow(key.label, row ? row : control);
            // Registered first, because showValue finds the control through this map.
            controls_[id] = control;
            showValue(id);
        }
        layout->addWidget(frame);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* defaults = buttons->addButton(QStringLiteral("既定に戻す"), QDialogButtonBox::ResetRole);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(defaults, &QPushButton::clicked, &settings_, &DisplaySettings::resetAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(buttons);
    // Return ends an entry; it presses no button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // Connected last: the loop has already shown each value, and later changes, the window's own
    // included, arrive here by id.
    connect(&settings_, &DisplaySettings::changed, this, &DisplaySettingsWindow::showValue);
}

QWidget* DisplaySettingsWindow::control(const QString& id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void DisplaySettingsWindow::showValue(const QString& id) {
    QWidget* w = control(id);
    const DisplaySettings::Key* key = DisplaySettings::Find(id);
    if (!w || !key) return;
    // Without this, setting the control would fire its handler and write the value back to the
    // settings.
    const QSignalBlocker quiet(w);
    const QString v = settings_.value(id);
    switch (key->kind) {
    case DisplaySettings::Kind::Whole:
        // Text that is no number reads as 0, and the spin box pulls it into its range.
        static_cast<QSpinBox*>(w)->setValue(v.toInt());
        break;
    case DisplaySettings::Kind::Switch:
        static_cast<QCheckBox*>(w)->setChecked(v == u"true");
        break;
    case DisplaySettings::Kind::Choice: {
        auto* combo = static_cast<QComboBox*>(w);
        // A value not among the choices gives -1, which leaves the box without a selection.
        combo->setCurrentIndex(combo->findData(v));
        break;
    }
    case DisplaySettings::Kind::Colour:
        static_cast<QLineEdit*>(w)->setText(v);
        if (auto* swatch = static_cast<ColorButton*>(swatches_.at(id))) {
            // The swatch is a separate widget, which the blocker on the line edit does not cover.
            const QSignalBlocker quietSwatch(swatch);
            swatch->setBackColor(platform::ToBgr(QColor::fromString(v)));
        }
        break;
    case DisplaySettings::Kind::Text:
        static_cast<QLineEdit*>(w)->setText(v);
        break;
    }
}
