#pragma once
// Every item's current stock in one company, read at once through the stored stock periods (the
// balance reports' read), with the item's row beside it: what the cards are made from and what the
// scans are compared with. Equal to SALDOS, undated headers included.

#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace counts {

struct ItemBalance {
    int producto = 0;
    double saldo = 0;
    bool itemExists = false; // false: the lines name an item PRODUCTOS no longer holds
    QString codigo{};
    QString nombre{};
    QString referencia{};
    QString unidad{};
    QString unidadAlmacen{};
    double valorUnidad = 0;
    double valorPromedio = 0;
};

// A balance this close to 0 is 0: sums of decimal quantities leave such remainders.
bool isZeroBalance(double saldo);

// The items of `empresa` whose lines give a stock, in item order, zero balances included.
std::vector<ItemBalance> companyBalances(db::Session& session, const QString& empresa);

// The SQL of that read, for the plan checks and the benchmark, with the marker :EMPRESA.
QString companyBalancesSql();
// Its stock alone, a derived table (PRODUCTO, SALDO) with the marker :EMPRESA, for the reports.
QString companyStockSql();

} // namespace counts
