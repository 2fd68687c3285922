#pragma once
// The fill style dialog: a fill style from the picker and the three fill colours.
// Accept writes one "set" line into the listing and applies that very line
// through the set command, so the picture takes exactly what a run of the line
// gives.

#include <cstdint>
#include <string>

#include <QDialog>
#include <QImage>
#include <QSize>

class QLabel;
class QPushButton;
class QSpinBox;

namespace tavrix::ui {

class Program;

// The line Accept writes: the colours first, so that "fillstyle 0" at its end
// leaves the brush clear (a fill colour after it would make the brush solid).
// `appended`: the line goes to the end of the listing ("Fillstyle" capitalised).
std::string FillStatement(int style, int32_t colour, int32_t colour2, int32_t backColour,
                          bool appended);

// A swatch of fill style 0..40 in the three fill colours, filled as the picture
// fills a shape with it.
QImage FillSwatch(int style, int32_t colour, int32_t colour2, int32_t background, QSize size);

class TFillsForm : public QDialog {
  public:
    explicit TFillsForm(Program& program);

    // What Accept would apply.
    int PendingStyle() const { return pendingStyle_; }
    int32_t PendingColour(int which) const { return pendingColours_[which]; }
    QString StyleCaption() const;
    QString ColourCaption(int which) const;
    bool PickerShown() const;
    QSpinBox* StyleSpin() const { return styleNumberBox_; }
    QLabel* StyleName() const { return styleNameLabel_; }
    QLabel* StyleSwatch() const { return styleSwatch_; }

    void SetFillStyleClick();       // Button1: shows the picker
    void UseClick();                // Button7
    void RejectClick();             // Button8: closes the picker only
    void SetColourClick(int which); // 0 colour 1, 1 colour 2, 2 background
    void AcceptClick();
    void CancelClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void HidePicker();
    void ShowUnchanged();
    // The picker's swatch shows the style in the pending colours.
    void ShowSwatch(int style);
    static constexpr QSize SwatchSize{48, 24};

    Program& program_;
    int pendingStyle_ = 0;
    int32_t pendingColours_[3] = {255, 0xFFFFFF, 0xFFFFFF};
    QLabel* pickedStyleLabel_; // the picked style
    QLabel* colourSwatches_[3];
    QWidget* stylePicker_; // the picker
    QLabel* styleNameLabel_;
    QLabel* styleSwatch_; // the picked style's pattern
    QSpinBox* styleNumberBox_;
};

} // namespace tavrix::ui
