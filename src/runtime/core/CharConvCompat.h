#pragma once
// Reading a double with std::from_chars, for C++ libraries that have only the integer forms (the
// browser build's). The build includes this in every file when its library lacks the double
// form, so that the same code reads numbers the same way on every platform: the text must start
// with the number itself (no blanks, no '+'), and a hexadecimal prefix is not read in the
// general format, exactly as std::from_chars does.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    const bool number =
        p != last && (isDigit(*p) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!number)
        return {first, errc::invalid_argument};
    std::string text(first, last);
    // strtod would read "0x1p3" as hexadecimal; from_chars reads its "0" and stops at the x.
    const size_t digits = size_t(p - first);
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc{}};
}

}  // namespace std
