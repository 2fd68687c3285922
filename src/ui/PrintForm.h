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
    QLineEdit* Edit() const { return edit_; }
    void Up() { Step(+0.1); }
    void Down() { Step(-0.1); }

private:
    void Step(double by);
    double Clamp(double v) const;

    QLineEdit* edit_;
    double value_, min_, max_;
};

class TPrintForm : public QDialog {
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    // The settings the print operation uses.
    const PrintLayout& Accepted() const { return accepted_; }

    SpinField* Top() const { return top_; }
    SpinField* Left() const { return left_; }
    SpinField* Scale() const { return scale_; }
    QCheckBox* FullPage() const { return fullPage_; }
    void AcceptClick();
    void CancelClick();

private:
    SpinField* top_;
    SpinField* left_;
    SpinField* scale_;
    QCheckBox* fullPage_;
    PrintLayout accepted_; // full page until the first Accept
};

} // namespace tavrix::ui
