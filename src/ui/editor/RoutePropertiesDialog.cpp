/*
 * Builds a form from a RouteProperties value and reads a new one back from its widgets. The
 * constructor copies the values in, and properties() collects whatever the widgets hold when it is
 * called; the value passed in is never changed. Two orders tie the halves together: the
 * destination fields follow RouteProperties::Languages(), and the rounding choices follow the
 * numeric values of ChildFare::Rounding.
 */
#include "ui/editor/RoutePropertiesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The rounding units offered, in yen. The first is also the choice when a rule's unit isn't among
// them.
constexpr int Units[] = {10, 5, 1};

// A language without a label here shows its code, so "fr" would become "fr:" and a new language
// still gets a usable row.
QString LanguageLabel(const QString& language) {
    if (language == u"ja") return QStringLiteral("日本語:");
    if (language == u"en") return QStringLiteral("英語:");
    if (language == u"zh-Hans") return QStringLiteral("中国語（簡体）:");
    if (language == u"zh-Hant") return QStringLiteral("中国語（繁体）:");
    if (language == u"ko") return QStringLiteral("韓国語:");
    return language + QLatin1Char(':');
}

} // namespace

RoutePropertiesDialog::RoutePropertiesDialog(const RouteProperties& properties, QWidget* parent)
    : QDialog(parent), number_(new QLineEdit), childRule_(new QCheckBox(QStringLiteral("子ども運賃の決まりを指定する"))),
      rounding_(new QComboBox), unit_(new QComboBox) {
    setWindowTitle(QStringLiteral("系統の設定"));
    number_->setObjectName(QStringLiteral("routeNumber"));
    number_->setText(properties.routeNumber);
    number_->setPlaceholderText(QStringLiteral("例: 急行12、C1（空なら系統番号のまま）"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("系統の表示:"), number_);

    auto* where = new QGroupBox(QStringLiteral("行き先"));
    auto* whereForm = new QFormLayout(where);
    for (const QString& language : RouteProperties::Languages()) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("destination-") + language);
        for (const auto& [l, text] : properties.destinations)
            if (l == language) edit->setText(text);
        whereForm->addRow(LanguageLabel(language), edit);
        destinations_.push_back(edit);
    }

    auto* child = new QGroupBox(QStringLiteral("子ども運賃"));
    auto* childLayout = new QVBoxLayout(child);
    childRule_->setObjectName(QStringLiteral("childRule"));
    rounding_->setObjectName(QStringLiteral("childRounding"));
    unit_->setObjectName(QStringLiteral("childUnit"));
    // The position in this list is cast to and from ChildFare::Rounding, so reordering the items
    // changes the meaning of the choice.
    rounding_->addItems({QStringLiteral("切り上げ"), QStringLiteral("四捨五入"), QStringLiteral("切り捨て")});
    for (int u : Units)
        unit_->addItem(QStringLiteral("%1円").arg(u), u);
    // Without a rule the boxes show the default rule's values, greyed out, ready for when the box
    // is ticked.
    const ChildFare::Rule rule = properties.childFare.value_or(ChildFare::Rule{});
    childRule_->setChecked(properties.childFare.has_value());
    rounding_->setCurrentIndex(static_cast<int>(rule.rounding));
    // findData gives -1 for a unit not offered. Unit 5 selects index 1, while 50 would give -1,
    // raised to 0, and so show 10.
    unit_->setCurrentIndex(std::max(0, unit_->findData(rule.unit)));
    auto* ruleRow = new QHBoxLayout;
    ruleRow->addWidget(new QLabel(QStringLiteral("おとなの半額の端数を")));
    ruleRow->addWidget(unit_);
    ruleRow->addWidget(new QLabel(QStringLiteral("単位に")));
    ruleRow->addWidget(rounding_);
    ruleRow->addStretch();
    childLayout->addWidget(childRule_);
    childLayout->addLayout(ruleRow);
    auto* note = new QLabel(QStringLiteral("指定しなければ「5円の端数は10円に切り上げ」です。停留所ごとの子ども運賃・IC運賃の表は"
                                           "系統のプロファイル（N.route.json）で指定します。"));
    note->setWordWrap(true);
    childLayout->addWidget(note);
    const auto enable = [this](bool on) {
        rounding_->setEnabled(on);
        unit_->setEnabled(on);
    };
    connect(childRule_, &QCheckBox::toggled, this, enable);
    // Called once by hand because the box was set before the connection was made, so toggled
    // hasn't reached this code yet.
    enable(childRule_->isChecked());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(where);
    layout->addWidget(child);
    layout->addWidget(buttons);
}

// Each language gets an entry, with empty text where the field is blank. The child's rule stays
// unset unless its box is ticked, whatever the two lists show, so "no rule" stays distinct from a
// rule equal to the default.
RouteProperties RoutePropertiesDialog::properties() const {
    RouteProperties p;
    p.routeNumber = number_->text();
    for (size_t i = 0; i < destinations_.size(); ++i)
        p.destinations.emplace_back(RouteProperties::Languages()[static_cast<qsizetype>(i)], destinations_[i]->text());
    if (childRule_->isChecked())
        p.childFare = ChildFare::Rule{static_cast<ChildFare::Rounding>(rounding_->currentIndex()),
                                      unit_->currentData().toInt()};
    return p;
}
