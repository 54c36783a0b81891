#pragma once
// A posting as lines of text, the way the command line prints it and the tests compare it:
// "ITEM;CUENTA;TIPO;VALOR;DETALLE;DOCUMENTO;DOCUMENTO1" per line, amounts with two decimals and no
// thousands separator, dates as yyyy-MM-dd.

#include "accounting/PostingPlan.h"

namespace accounting {

QString amountText(double value);
QString lineText(const VoucherLine& line);
QStringList linesText(const Voucher& voucher);
// "Total Debitos 3551.00 Creditos 3551.00 Ok!", "(Revisar!)" when they differ.
QString totalsText(const Voucher& voucher);
// "Cuenta por cobrar ZFV501 3451.00 vence 2026-04-09" or "Cuenta por pagar ..."; empty without one.
QString openItemText(const PostingPlan& plan);

} // namespace accounting
