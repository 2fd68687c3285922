#pragma once
// A check of the program on a real display, for the tests: the windows open, the
// listing is drawn, and the screen and both windows are written as PNG files
// into a folder. Boxes are answered without waiting for a person.
//
//   tavrix --screenshot FOLDER [LISTING]
//
// Prints one line per check and exits 0 when the windows were shown on the
// screen with the picture in them, 1 otherwise.

#include <string>

namespace tavrix {

int RunScreenshot(int argc, char** argv, const std::string& folder, const std::string& listing);

} // namespace tavrix
