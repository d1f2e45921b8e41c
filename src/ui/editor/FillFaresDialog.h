#pragma once

#include "core/editor/RouteEditor.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// Asks for the base fare, the rise and how to count and round.
class FillFaresDialog : public QDialog {
    Q_OBJECT
public:
    explicit FillFaresDialog(QWidget* parent = nullptr);
    FareFill fill() const;

private:
    QDoubleSpinBox* base_;
    QDoubleSpinBox* rise_;
    QRadioButton* perStop_;
    QRadioButton* perSection_;
    QComboBox* rounding_;
};
