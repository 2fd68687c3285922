#pragma once
// The item list one translated line becomes. Slot 0 holds a label, slot 1 the
// statement word, slots 2.. its arguments. Only the translator (and the call code
// that substitutes arguments) writes it; every statement reads it.

#include <array>
#include <cstdint>
#include <string>

namespace tavrix {

inline constexpr int MaxItemSlot = 100; // slots 0..100

// Item kinds. Numbers not listed carry no meaning.
enum ItemKind : int32_t {
    ikNone = 0,
    ikControl = 1,
    ikNumVar = 3,
    ikConstant = 4,
    ikNumber = 5,
    ikNumExpr = 6,
    ikComment = 7,
    ikStrVar = 9,
    ikRestOfLine = 10,
    ikLabel = 11,
    ikString = 12,
    ikStrExpr = 14,
    ikCommand = 20,
    ikArrowWord = 21,
    ikBlockOption = 22,
    ikColour = 24,
    ikMarker = 28,
    ikSetKeyword = 29,
    ikBlockKind = 30,
    ikCall = 32,
    ikGraphCommand = 40,
    ikGraphWord = 41,
    ikAxisParam = 42,
    ikDataSetParam = 43,
    ikDataSet = 44,
    ikColumn = 45,
    ikDataMark = 46,
    ikPolarCommand = 50,
};

struct ItemList {
    std::array<int32_t, MaxItemSlot + 1> kind{};
    std::array<std::string, MaxItemSlot + 1> text;
    std::array<double, MaxItemSlot + 1> value{};
    // A slot whose text a noted translation holds reads that string instead of
    // `text`: replaying a line points at its texts rather than copying them. The
    // holder calls OwnTexts before it lets them go.
    std::array<const std::string*, MaxItemSlot + 1> shared{};

    ItemList() { Clear(); }

    void Clear() {
        for (int i = 0; i <= MaxItemSlot; ++i) ResetSlot(i);
    }
    void ResetSlot(int i) {
        kind[i] = ikNone;
        text[i].assign(1, ' '); // keeps the string's capacity
        shared[i] = nullptr;
        value[i] = 0.0;
    }

    // Copies the shared texts into the slots' own strings.
    void OwnTexts() {
        for (int i = 0; i <= MaxItemSlot; ++i)
            if (shared[i]) {
                text[i] = *shared[i];
                shared[i] = nullptr;
            }
    }

    // Readers go through these: a slot beyond 100 (or below 0) reads as empty.
    int32_t Kind(int i) const { return InRange(i) ? kind[i] : ikNone; }
    double Value(int i) const { return InRange(i) ? value[i] : 0.0; }
    const std::string& Text(int i) const {
        if (!InRange(i)) return EmptySlotText();
        return shared[i] ? *shared[i] : text[i];
    }

    static bool InRange(int i) { return i >= 0 && i <= MaxItemSlot; }
    static const std::string& EmptySlotText() {
        static const std::string blank(" ");
        return blank;
    }
};

// The numeric argument kinds: a variable, a named constant, a literal, an expression.
inline bool IsNumericKind(int32_t k) {
    return k == ikNumVar || k == ikConstant || k == ikNumber || k == ikNumExpr;
}

// The kinds of a call's argument that a numeric parameter takes: the numeric
// kinds and a colour name.
inline bool IsNumericArgumentKind(int32_t k) { return IsNumericKind(k) || k == ikColour; }

} // namespace tavrix
