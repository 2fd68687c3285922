#pragma once
// A value of the language: a number or a byte string.

#include <string>

namespace tavrix {

struct Value {
    double number = 0.0; // 0 when isString
    std::string text;    // empty when !isString
    bool isString = false;

    void SetNumber(double x) {
        number = x;
        text.clear();
        isString = false;
    }
    void SetString(std::string_view s) {
        number = 0.0;
        text.assign(s);
        isString = true;
    }
};

} // namespace tavrix
