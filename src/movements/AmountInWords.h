#pragma once
// The total of a printed invoice or remission written out in upper-case Spanish words, as every
// layout's summary shows it ("CIENTO UN   PESOS  M/CTE"); the blanks are part of the text.

#include <QString>

namespace movements {

// The amount is taken on whole cents, a half cent going to the even cent. Throws
// std::invalid_argument for a negative amount, one of 10^12 or more, or one that is not a number.
QString amountInWords(double amount);

} // namespace movements
