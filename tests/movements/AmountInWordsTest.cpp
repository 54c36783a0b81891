// The amount in words of the printed layouts: every blank of the text counts.

#include "movements/AmountInWords.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

TEST(AmountInWords, WritesTheAmountWithItsExactBlanks) {
    struct Case {
        double amount;
        const char* words;
    };
    const Case cases[] = {
        {100, "CIEN   PESOS  M/CTE"},
        {101, "CIENTO UN   PESOS  M/CTE"},
        {1000, "MIL  PESOS  M/CTE"},
        {1500, "MIL QUINIENTOS   PESOS  M/CTE"},
        {11000, "ONCE MIL  PESOS  M/CTE"},
        {15.5, "QUINCE   PESOS CON 50 M/CTE"},
        {2000000, "DOS  MILLONES  DE  PESOS  M/CTE"},
        {1234567.89,
         "UN  MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE   PESOS CON 89 M/CTE"},
        {2000000000, "DOS MIL MILLONES  PESOS  M/CTE"},
        {16, "DIEZ Y SEIS   PESOS  M/CTE"},
        {21, "VEINTE Y UN   PESOS  M/CTE"},
        {1000000, "UN  MILLON  DE  PESOS  M/CTE"},
        {0.5, " PESOS CON 50 M/CTE"},
        {0.05, " PESOS CON 5 M/CTE"},
        {0, " PESOS  M/CTE"},
        // Whole cents first, halves to the even cent; the cents never read 100.
        {1000.125, "MIL  PESOS CON 12 M/CTE"},
        {0.375, " PESOS CON 38 M/CTE"},
        {15.999, "DIEZ Y SEIS   PESOS  M/CTE"},
        // A ten with no units reads DIEZ wherever it stands.
        {10, "DIEZ   PESOS  M/CTE"},
        {110, "CIENTO DIEZ   PESOS  M/CTE"},
        {10000, "DIEZ MIL  PESOS  M/CTE"},
        {10010000, "DIEZ  MILLONES DIEZ MIL  PESOS  M/CTE"},
        // A rest of exactly one thousand adds nothing to the group above it.
        {2000001000, "DOS MIL MILLONES MIL  PESOS  M/CTE"},
        {1000000000, "MIL MILLONES  PESOS  M/CTE"},
        {999999999999.99,
         "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE  MILLONES NOVECIENTOS NOVENTA Y "
         "NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE   PESOS CON 99 M/CTE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movements::amountInWords(c.amount).toStdString(), c.words) << c.amount;
}

TEST(AmountInWords, RefusesWhatItCannotWrite) {
    for (double amount : {-0.01, -1.0, 1e12, 5e12, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()})
        EXPECT_THROW(movements::amountInWords(amount), std::invalid_argument) << amount;
}

} // namespace
