#pragma once
// std::from_chars for doubles where the C++ library lacks it (Emscripten's). The browser build
// includes this in every file when its check finds the double form missing, so that the same
// code reads numbers the same way on every platform.
#include "runtime/core/ReadDouble.h"

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return rt::readDouble(first, last, value);
}

}  // namespace std
