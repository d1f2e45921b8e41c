/*
 * Lets the user set the voice's speed and volume with two sliders, each with a label that follows
 * it. Edit is the usual way in: it builds the dialog from the caller's settings, runs it modally
 * and writes the values back on OK. The sliders themselves hold the values while the dialog is
 * open, and Settings reads them from there.
 */
#include "ui/sound/SpeechEngineDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QSlider* slider(QWidget* parent, int min, int max, int value, int page) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    // The range must be set before the value: a new slider runs from 0 to 99, so a speed of 200
    // set first would be cut to 99.
    s->setRange(min, max);
    s->setSingleStep(5);
    s->setPageStep(page);
    s->setTickInterval(page);
    s->setTickPosition(QSlider::TicksBelow);
    s->setValue(value);
    s->setMinimumWidth(220);
    return s;
}

QString speedText(int v) {
    // The speed is a percentage shown as a factor with two decimals: 105 gives 1 and 05, so "1.05
    // 倍".
    return QStringLiteral("%1.%2 倍").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
}
QString volumeText(int v) {
    return QStringLiteral("%1 %").arg(v);
}

} // namespace

SpeechEngineDialog::SpeechEngineDialog(QWidget* owner, const QString& title, const SpeechSettings& settings)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(title);
    auto* grid = new QGridLayout;
    // Stored values outside the range are pulled to its nearest end, so a speed of 300 opens as
    // 200, and OK then returns 200.
    sldSpeed = slider(this, 50, 200, std::clamp(settings.speed, 50, 200), 25);
    sldVolume = slider(this, 0, 100, std::clamp(settings.volume, 0, 100), 10);
    lblSpeed = new QLabel(speedText(sldSpeed->value()), this);
    lblVolume = new QLabel(volumeText(sldVolume->value()), this);
    for (auto* l : {lblSpeed, lblVolume}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Both labels reserve room for the longest speed text, so the column keeps its width while
        // the digits change.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("2.00 倍")) + 6);
    }
    grid->addWidget(new QLabel(QStringLiteral("話す速さ"), this), 0, 0);
    grid->addWidget(sldSpeed, 0, 1);
    grid->addWidget(lblSpeed, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("音量"), this), 1, 0);
    grid->addWidget(sldVolume, 1, 1);
    grid->addWidget(lblVolume, 1, 2);
    connect(sldSpeed, &QSlider::valueChanged, this, [this](int v) { lblSpeed->setText(speedText(v)); });
    connect(sldVolume, &QSlider::valueChanged, this, [this](int v) { lblVolume->setText(volumeText(v)); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
}

SpeechSettings SpeechEngineDialog::Settings() const {
    return {sldSpeed->value(), sldVolume->value()};
}

// Its signature matches SpeechSettingsEditor, which lets the separately loaded speech module call
// it through a pointer.
bool SpeechEngineDialog::Edit(QWidget* owner, const QString& title, SpeechSettings& settings) {
    SpeechEngineDialog dialog(owner, title, settings);
    if (dialog.exec() != QDialog::Accepted) return false;
    settings = dialog.Settings();
    return true;
}
