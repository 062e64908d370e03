/*
 * Turns doubles into text and amounts typed by people back into doubles, without using the process
 * locale. Parse rewrites its input step by step into one plain form, with no blanks or group
 * separators and "." as the decimal separator, and lets a stream convert that. DecimalSeparatorOf
 * first decides which separator is the decimal one, then AppendIntegerPart checks and drops the
 * other. Input that breaks a rule on the way ends in nullopt, not in a partly read number.
 */
#include "game/core/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <locale>
#include <sstream>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The decimal separator of a mantissa made of digits, '.' and ',': 0 when there is none.
// Returns false when the separators cannot be read one way.
bool DecimalSeparatorOf(std::string_view mantissa, char& decimal) {
    const auto dots = std::count(mantissa.begin(), mantissa.end(), '.');
    const auto commas = std::count(mantissa.begin(), mantissa.end(), ',');
    decimal = 0;
    if (dots && commas) {
        // The later of the two is the decimal separator and may occur once: "1.234,5" passes with
        // ",", while "1.234,5,6" has two commas and is refused.
        decimal = mantissa.find_last_of(".,") == mantissa.rfind('.') ? '.' : ',';
        return (decimal == '.' ? dots : commas) == 1;
    }
    // Only one kind occurs here at most. A single one is the decimal separator; two or more leave
    // decimal at 0, and the caller then treats them as group separators.
    if (dots == 1) decimal = '.';
    if (commas == 1) decimal = ',';
    return true;
}

// Appends the digits of the integer part to `out`, checking groups of three after the first.
bool AppendIntegerPart(std::string_view part, char group, std::string& out) {
    std::size_t groupLength = 0;
    bool grouped = false;
    for (const char c : part) {
        if (c == group) {
            // The first group may have one to three digits and each later one exactly three.
            // "1.234.567" passes, "1234.567.890" fails on its first group and "12.34.567" on its
            // second.
            if (groupLength == 0 || (grouped && groupLength != 3) || (!grouped && groupLength > 3))
                return false;
            grouped = true;
            groupLength = 0;
            continue;
        }
        if (!IsDigit(c)) return false;
        out += c;
        ++groupLength;
    }
    // The last group has no separator after it, so its length is checked here; a part without
    // separators may have any length, even none, as in ".5".
    return !grouped || groupLength == 3;
}

} // namespace

std::string DecimalText::Format(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0"; // no "-0"
    // The inner braces take the precision from significantDigits. 1234.5 gives "1234.5" with 15
    // digits and "1.23E+03" with 3.
    return fmt::format("{:.{}G}", value, significantDigits);
}

std::optional<double> DecimalText::Parse(std::string_view text) {
    text = Trim(text);
    std::string normal; // sign, digits, '.', digits, 'e', exponent: what the stream reads
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') normal += '-';
        text.remove_prefix(1);
    }
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    char decimal = 0;
    if (!DecimalSeparatorOf(mantissa, decimal)) return std::nullopt;
    // The group separator is the one that is not the decimal. With no decimal it is the one that
    // repeats, or "," when there are no separators, which then matches nothing.
    const char group = decimal == '.'   ? ','
                       : decimal == ',' ? '.'
                                        : (mantissa.find('.') != std::string_view::npos ? '.' : ',');
    const std::size_t decimalAt = decimal ? mantissa.find(decimal) : std::string_view::npos;

    // Marks where the digits begin, so that the check below looks past the sign.
    const std::size_t signLength = normal.size();
    if (!AppendIntegerPart(mantissa.substr(0, decimalAt), group, normal)) return std::nullopt;
    if (decimalAt != std::string_view::npos) {
        normal += '.';
        for (const char c : mantissa.substr(decimalAt + 1)) {
            if (!IsDigit(c)) return std::nullopt;
            normal += c;
        }
    }
    // Either side of the decimal separator may be empty but not both: "5." and ".5" pass, "." and
    // "-" do not.
    if (normal.find_first_of("0123456789", signLength) == std::string::npos) return std::nullopt;

    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = text.substr(exponentAt + 1);
        normal += 'e';
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            normal += exponent.front();
            exponent.remove_prefix(1);
        }
        // An "e" with no digits after it, as in "5e" or "5e+", is refused here.
        if (exponent.empty()) return std::nullopt;
        for (const char c : exponent) {
            if (!IsDigit(c)) return std::nullopt;
            normal += c;
        }
    }

    // A classic-locale stream reads it whatever the process's locale (the browser build's C++
    // library has no floating-point from_chars); out of range fails the read.
    std::istringstream in(normal);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // The whole text must be used up and the result finite, so "1e999" gives nullopt.
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}
