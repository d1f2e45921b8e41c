/*
 * Builds the form for the fare settings and turns its state into a FareFill when fill() is called.
 * Nothing here touches a route; the dialog only gathers values, and the widgets' ranges and
 * defaults keep fill() from having to check them.
 */
#include "ui/editor/FillFaresDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

FillFaresDialog::FillFaresDialog(QWidget* parent)
    : QDialog(parent), base_(new QDoubleSpinBox), rise_(new QDoubleSpinBox),
      perStop_(new QRadioButton(QStringLiteral("停留所ごと"))),
      perSection_(new QRadioButton(QStringLiteral("運賃区間（整理券番号）ごと"))), rounding_(new QComboBox) {
    setWindowTitle(QStringLiteral("運賃を作る"));
    base_->setObjectName(QStringLiteral("baseFare"));
    rise_->setObjectName(QStringLiteral("rise"));
    base_->setRange(0, 32767);
    base_->setDecimals(0);
    base_->setValue(170);
    base_->setSuffix(QStringLiteral(" 円"));
    // The rise may be negative, down to -10000, so code that uses the FareFill has to cope with
    // fares that fall along the route.
    rise_->setRange(-10000, 10000);
    rise_->setDecimals(0);
    rise_->setValue(30);
    rise_->setSuffix(QStringLiteral(" 円"));
    perStop_->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(perStop_);
    group->addButton(perSection_);
    // The order of these items is the order of FareRounding's values, because fill() casts the
    // index: the second item gives 1. Adding or moving an item means changing the enum to match.
    rounding_->addItems({QStringLiteral("10円単位に四捨五入"), QStringLiteral("10円単位に切り上げ"),
                         QStringLiteral("10円単位に切り捨て"), QStringLiteral("丸めない（1円単位）")});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("初乗り運賃:"), base_);
    form->addRow(QStringLiteral("上がる額:"), rise_);
    auto* per = new QHBoxLayout;
    per->addWidget(perStop_);
    per->addWidget(perSection_);
    form->addRow(QStringLiteral("数え方:"), per);
    form->addRow(QStringLiteral("端数:"), rounding_);
    auto* note =
        new QLabel(QStringLiteral("整理券を受け取った停留所から降りる停留所までの運賃を、"
                                  "発行済みの欄すべてに書き込みます。まだ発行されていない欄は変えません。"));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The input widgets were made without a parent; installing this layout on the dialog makes
    // them its children, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

FareFill FillFaresDialog::fill() const {
    FareFill f;
    f.baseFare = base_->value();
    f.rise = rise_->value();
    f.perSection = perSection_->isChecked();
    // The index is never -1: filling the empty combo box selected item 0, and the user can only
    // move to another item.
    f.rounding = static_cast<FareRounding>(rounding_->currentIndex());
    return f;
}
