#pragma once

#include "core/editor/RouteDocument.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The route's own values the fare file has no room for: its number as the operator writes
// it, where it goes in each language, and how a child's fare follows from the adult's.
class RoutePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit RoutePropertiesDialog(const RouteProperties& properties, QWidget* parent = nullptr);
    RouteProperties properties() const;

private:
    QLineEdit* number_;
    std::vector<QLineEdit*> destinations_; // in RouteProperties::Languages() order
    QCheckBox* childRule_;
    QComboBox* rounding_;
    QComboBox* unit_;
};
