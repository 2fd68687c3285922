#pragma once
// The graphics window settings dialog: the view's origin, its size in cm (the
// page size of the next run) and the zoom. Accept marks the view as changed and
// draws the listing again, which applies it; Draw reads the header and shows the
// home view again.

#include <array>

#include <QDialog>

#include "tools/View.h"

class QLineEdit;

namespace tavrix::ui {

class Program;

class TWindowForm : public QDialog {
  public:
    // The five values in their order: origin x, origin y, width, height, zoom.
    enum Field { OriginX, OriginY, Width, Height, ZoomFactor, FieldCount };

    explicit TWindowForm(Program& program);

    QLineEdit* Edit(Field f) const { return valueBoxes_[f]; }
    double Value(Field f) const;
    // A spin button: up or down by the field's step, kept within its limits.
    void Spin(Field f, bool up);
    // The text of a box is read when its editing is finished.
    void EditFinished(Field f);

    void ResetClick();    // Re&Set: zoom 1
    void AcceptClick();   // &Accept
    void RestoreClick();  // &Restore: the saved values, the dialog stays
    void DefaultsClick(); // Set &Defaults
    void CancelClick();   // &Cancel

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    GraphicsState& Graphics() const;
    void ShowValue(Field f);
    void ShowAll();

    Program& program_;
    std::array<QLineEdit*, FieldCount> valueBoxes_{};
    ViewValues saved_{};
};

} // namespace tavrix::ui
