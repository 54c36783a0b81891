/*
 * Writes a peso amount in upper-case Spanish words for a printed total. amountInWords splits the
 * whole cents into pesos and cents, then reads the pesos group by group: thousands of millions,
 * millions, thousands and units. groupWords writes each group's words for 0 to 999 from the tables
 * below. Each group appends its own trailing blanks, so the joins give doubled blanks: 101 reads
 * "CIENTO UN   PESOS  M/CTE".
 */
#include "movements/AmountInWords.h"

#include "platform/numbers/Rounding.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace movements {

namespace {

// Indexed by the hundreds digit; 0 and 1 are empty because 100 is written as CIEN or CIENTO in
// groupWords.
const std::array<const char*, 10> kHundreds = {"",
                                               "",
                                               "DOSCIENTOS ",
                                               "TRESCIENTOS ",
                                               "CUATROCIENTOS ",
                                               "QUINIENTOS ",
                                               "SEISCIENTOS ",
                                               "SETECIENTOS ",
                                               "OCHOCIENTOS ",
                                               "NOVECIENTOS "};
// Indexed by the tens digit; 1 is empty because 10 to 19 come from kTeens.
const std::array<const char*, 10> kTens = {"",           "",         "VEINTE ",  "TREINTA ", "CUARENTA ",
                                           "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ", "NOVENTA "};
// Indexed by the units digit once the tens digit is 1: 16 gives index 6, "DIEZ Y SEIS ".
const std::array<const char*, 10> kTeens = {"DIEZ ",        "ONCE ",        "DOCE ",        "TRECE ",
                                            "CATORCE ",     "QUINCE ",      "DIEZ Y SEIS ", "DIEZ Y SIETE ",
                                            "DIEZ Y OCHO ", "DIEZ Y NUEVE "};
const std::array<const char*, 10> kUnits = {"",       "UN ",   "DOS ",   "TRES ", "CUATRO ",
                                            "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE "};

// The words of 0 to 999, each word followed by one blank; 0 gives nothing.
QString groupWords(std::int64_t n) {
    QString out;
    const auto h = n / 100;
    n -= 100 * h;
    if (h == 1)
        out += QLatin1String(n != 0 ? "CIENTO " : "CIEN ");
    else if (h > 1)
        out += QLatin1String(kHundreds[size_t(h)]);
    const auto t = n / 10;
    const auto u = n - 10 * t;
    if (t == 1) {
        out += QLatin1String(kTeens[size_t(u)]);
        return out;
    }
    // Units join the tens with "Y" only from 20 up: 25 gives "VEINTE Y CINCO ", while 5 gives only
    // "CINCO ".
    out += QLatin1String(kTens[size_t(t)]);
    if (u > 0) {
        if (t > 1) out += QLatin1String("Y ");
        out += QLatin1String(kUnits[size_t(u)]);
    }
    return out;
}

} // namespace

QString amountInWords(double amount) {
    if (!std::isfinite(amount) || amount < 0 || amount >= 1e12)
        throw std::invalid_argument("amount in words: the amount must be at least 0 and below 10^12");
    // Whole cents first, so that the cents never read 100 and the pesos carry them.
    const auto allCents = std::int64_t(numbers::roundHalfEven(amount * 100));
    std::int64_t x = allCents / 100;
    const std::int64_t c = allCents % 100;

    QString text;
    std::int64_t K = 0;
    std::int64_t m = 0;
    std::int64_t v = 0;
    // Below 10^12, g is at most 999, so every group handed to groupWords stays within its tables.
    if (x >= 1000000000) {
        std::int64_t g = x / 1000000000;
        x -= 1000000000 * g;
        if (g == 1) g = 0; // 1000000000 reads "MIL MILLONES"
        K = g;
        text += groupWords(g) + QLatin1String("MIL ");
        if (x == 0) text += QLatin1String("MILLONES ");
    }
    if (x >= 1000000) {
        m = x / 1000000;
        text += groupWords(m) + QLatin1String(" MILLON") + QLatin1String(m > 1 ? "ES " : " ");
        x -= 1000000 * m;
    }
    // For thousands of millions with no millions but a lower remainder, the word MILLONES is still
    // written: 2,000,005,000 gives "DOS MIL MILLONES CINCO MIL ".
    if (K > 0 && m == 0 && x > 0) text += QLatin1String("MILLONES ");
    if (x >= 1000) {
        std::int64_t k = x / 1000;
        x -= 1000 * k;
        if (k == 1) k = 0; // 1000 reads "MIL", not "UN MIL"
        K = k;
        text += groupWords(k) + QLatin1String("MIL ");
    }
    if (x >= 1) {
        v = x;
        text += groupWords(v) + QLatin1String(" ");
    }
    // A figure in the millions with nothing written after it reads "DE PESOS": 3,000,000 gives
    // "TRES  MILLONES  DE  PESOS  M/CTE".
    if (m != 0 && K == 0 && v == 0) text += QLatin1String(" DE ");
    text += QLatin1String(" PESOS ");
    // The cents are written as digits and not as words: 10.05 ends "CON 5 M/CTE".
    if (c > 0) text += QLatin1String("CON ") + QString::number(c);
    text += QLatin1String(" M/CTE");
    return text;
}

} // namespace movements
