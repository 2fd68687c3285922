#pragma once
// The variable store's record: single letters a..z in local frames, two-character
// names a0..z9 (the same doubles the data-row buffer uses), and strings a$..z$ with
// the save area of the local strings v$..z$.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrix {

inline constexpr int LetterSlots = 391;  // slot 0 unused; frames of 26
inline constexpr int TwoCharSlots = 276; // also the data-row buffer
inline constexpr int StringSlots = 102;  // 0..25 a$..z$, 26..101 save area
inline constexpr int FrameSize = 26;
inline constexpr int MaxLocalBase = 286; // 11 frames above the outermost
inline constexpr int FirstLocalString = 21; // v$
inline constexpr int LocalStringCount = 5;  // v$..z$
inline constexpr int InitialLocalStringBase = 20;
// Two-character variables and data rows share these slots: item i of a data row
// lands in slot i + DataRowOffset.
inline constexpr int DataRowOffset = 29;

struct VariableStore {
    std::array<double, LetterSlots> letters{};
    std::array<double, TwoCharSlots> twoChar{};
    std::array<std::string, StringSlots> strings;
    int localBase = 0;                               // LocalVariableBase
    int localStringBase = InitialLocalStringBase;    // LocalStringBase
    // False while no string has ever been stored in v$..z$: then they and their
    // save area are all empty, and a frame switch has no string to carry.
    // AssignString keeps it; it never goes back to false.
    bool localStringsUsed = false;
    // The bytes of all the strings above together, kept by AssignString and the
    // frame switch, so that the limit on them all costs no walk over the slots.
    size_t stringBytes = 0;
};

// Stores string variable `slot` (a$ = 0 .. z$ = 25). The one writer of the
// string variables, besides the frame switch that carries v$..z$.
inline void AssignString(VariableStore& v, int slot, std::string_view text) {
    if (slot >= FirstLocalString) v.localStringsUsed = true;
    std::string& target = v.strings[static_cast<size_t>(slot)];
    v.stringBytes = v.stringBytes - target.size() + text.size();
    target.assign(text);
}

} // namespace tavrix
