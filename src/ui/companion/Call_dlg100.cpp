/*
 * Shows a modal dialog for how a digit cell displays zeros and writes the choices back only when
 * it is accepted. Call_dlg100 passes the request to the host; ShowDlg100 builds the dialog, runs
 * it and copies the three values out.
 */
#include "ui/companion/Call_dlg100.h"

#include "core/platform/Host.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace companion {
namespace {

// Object names let tests find the controls of the real dialog.
class Dlg100 : public QDialog {
public:
    Dlg100(QWidget* owner, int16_t keta, int16_t zeroMode, int16_t shift, int16_t fillZero) : QDialog(owner) {
        setWindowTitle(QStringLiteral("表示設定"));
        if (owner) setWindowModality(Qt::WindowModal);

        auto* zeroBox = new QGroupBox(QStringLiteral("ゼロの表示"), this);
        auto* zeroLayout = new QVBoxLayout(zeroBox);
        static const std::array<const char16_t*, 4> modes = {
            u"0 を表示しない（-1 はそのまま表示）",
            u"0 を表示する（値が空のときも 0 を表示）",
            u"0 を表示しない（-1 は 0 と表示）",
            u"0 を表示する（-1 と空の値も 0 と表示）",
        };
        // The button's id in the group is the zero mode itself, so the order of the texts above
        // fixes what each mode number means to the user.
        for (int i = 0; i < 4; ++i) {
            auto* b = new QRadioButton(QString::fromUtf16(modes[i]), zeroBox);
            b->setObjectName(QStringLiteral("optZeroMode%1").arg(i));
            zeroGroup_.addButton(b, i);
            zeroLayout->addWidget(b);
            // A mode outside 0 to 3 matches no button and leaves the group without a choice.
            if (i == zeroMode) b->setChecked(true);
        }

        auto* digitBox = new QGroupBox(QStringLiteral("桁の設定（%1 桁）").arg(keta), this);
        auto* form = new QFormLayout(digitBox);
        shift_ = new QSpinBox(digitBox);
        shift_->setObjectName(QStringLiteral("spnShift"));
        // The range comes before the value, because a spin box clamps what it is given: with keta
        // 4 a shift of 5 becomes 3, and OK then returns 3. A keta of 0 or less leaves only 0.
        shift_->setRange(0, std::max(0, keta - 1));
        shift_->setValue(shift);
        form->addRow(QStringLiteral("右端から空ける桁数："), shift_);
        fillZero_ = new QSpinBox(digitBox);
        fillZero_->setObjectName(QStringLiteral("spnFillZero"));
        fillZero_->setRange(0, std::max<int>(0, keta));
        fillZero_->setValue(fillZero);
        // A spin box shows this text in place of its minimum, so 0 reads as no filling.
        fillZero_->setSpecialValueText(QStringLiteral("しない"));
        form->addRow(QStringLiteral("0 で埋める桁数："), fillZero_);

        auto* buttons = new QDialogButtonBox(this);
        auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("cmdOK"));
        ok->setDefault(true);
        auto* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(zeroBox);
        layout->addWidget(digitBox);
        layout->addWidget(buttons);
        // Taken once all the boxes are in the layout, so that the fixed size has room for them.
        setFixedSize(sizeHint());
    }

    // A zero mode the dialog cannot show stays as it came unless the user picks one.
    int16_t ZeroMode(int16_t original) const {
        const int id = zeroGroup_.checkedId();
        // checkedId() is -1 when nothing is checked: a mode of 7 that came in goes back out as 7.
        return id >= 0 ? static_cast<int16_t>(id) : original;
    }
    int16_t Shift() const { return static_cast<int16_t>(shift_->value()); }
    int16_t FillZero() const { return static_cast<int16_t>(fillZero_->value()); }

private:
    QButtonGroup zeroGroup_;
    QSpinBox* shift_;
    QSpinBox* fillZero_;
};

} // namespace

int32_t ShowDlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) {
    Dlg100 dlg(owner, keta, zeroMode, shift, fillZero);
    // Closing the window or pressing Escape also counts as a rejection, so the caller's values are
    // not touched.
    if (dlg.exec() != QDialog::Accepted) return kDlgCancel;
    zeroMode = dlg.ZeroMode(zeroMode);
    shift = dlg.Shift();
    fillZero = dlg.FillZero();
    return kDlgOk;
}

int32_t Call_dlg100(platform::Host& host, QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                    int16_t& fillZero) {
    return host.CellDialog(owner, keta, zeroMode, shift, fillZero);
}

} // namespace companion
