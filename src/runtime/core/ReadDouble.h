#pragma once
// std::from_chars for a double, written over strtod, for C++ libraries that have only the integer
// forms (the browser build's; see CharConvCompat.h). The same rules as std::from_chars in its
// general format: the text must start with the number itself (no blanks, no '+'), a hexadecimal
// prefix is not read, and `value` is left alone unless a number was read.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace rt {

inline std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    const bool number =
        p != last && (isDigit(*p) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!number)
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // strtod would read "0x1p3" as hexadecimal; from_chars reads its "0" and stops at the x.
    const size_t sign = size_t(p - first);
    if (text.size() > sign + 1 && text[sign] == '0' &&
        (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (read == HUGE_VAL || read == -HUGE_VAL || read == 0))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc{}};
}

}  // namespace rt
