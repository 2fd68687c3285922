#pragma once
// The printer page settings dialog: top and left margins and a scale, each an
// edit box with up and down buttons, and "Full Page". The working values follow
// the boxes; Accept makes them the accepted layout the print operation uses.

#include <QDialog>

#include "engine/Printing.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace tavrix::ui {

// An edit box with up and down buttons over a value clamped into [min, max].
// The buttons step by 0.1 and show the value in a 6-character field with 2
// decimals; typing sets the value from the text (clamped) and leaves the text as
// typed.
class SpinField : public QWidget {
public:
    SpinField(const QString& text, double value, double min, double max, QWidget* parent);
    double Value() const { return value_; }
    QString Text() const;
    QLineEdit* Edit() const { return valueBox_; }
    void Up() { Step(+0.1); }
    void Down() { Step(-0.1); }

private:
    void Step(double by);
    double Clamp(double v) const;

    QLineEdit* valueBox_;
    double value_, min_, max_;
};

class TPrintForm : public QDialog {
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    // The settings the print operation uses.
    const PrintLayout& Accepted() const { return accepted_; }

    SpinField* Top() const { return topMarginField_; }
    SpinField* Left() const { return leftMarginField_; }
    SpinField* Scale() const { return scaleField_; }
    QCheckBox* FullPage() const { return fullPageBox_; }
    void AcceptClick();
    void CancelClick();

private:
    SpinField* topMarginField_;
    SpinField* leftMarginField_;
    SpinField* scaleField_;
    QCheckBox* fullPageBox_;
    PrintLayout accepted_; // full page until the first Accept
};

} // namespace tavrix::ui
