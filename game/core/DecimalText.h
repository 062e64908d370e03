#pragma once
// Decimal text of doubles, independent of the process locale.
//
// Format: the general form with up to 15 significant digits (7 for a float's figures), "." as
// decimal separator, exponent form for large and tiny values ("1234.5", "1.5E+15", "1E-05"),
// "NaN", "Infinity".
//
// Parse: what people and devices write for an amount: surrounding blanks, a leading sign,
// "." or "," as decimal separator, the other one (or the same one, repeated) as group
// separator in groups of three, and an exponent. When both separators occur, the last one is
// the decimal separator ("1.234,5" and "1,234.5" are both 1234.5); a single one is the decimal
// separator ("1234,5" is 1234.5, as a device with a "," decimal separator writes it); a
// repeated one groups ("1.234.567"). NaN, infinities, overflow and anything else do not parse.

#include <optional>
#include <string>
#include <string_view>

class DecimalText {
public:
    static std::string Format(double value, int significantDigits = 15);
    static std::optional<double> Parse(std::string_view text);
};
