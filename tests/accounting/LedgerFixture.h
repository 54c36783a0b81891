#pragma once
// An inventory database and a stand-in ledger with what postings read: companies ZC (no VAT
// self-retention) and ZP (self-retention 15 %), a document type of every kind, two items with
// accounts, a company customer (900, "CLIENTE PRUEBA") and a natural person (800). Documents are
// added by the tests with document().

#include "movements/DocumentCompletion.h"
#include "support/TestDatabase.h"
#include "support/TestLedger.h"

#include <QDate>
#include <vector>

namespace test {

struct DocLine {
    int producto = 1;
    double subtotal = 0;
    double valorIva = 0;
    double valorDescuento = 0;
    double cantidad = -1;
    double costo = 0;
    QString centroCostos = QStringLiteral("CC1");
};

struct DocHeader {
    QString empresa = QStringLiteral("ZC");
    QString documento;
    int numero = 1;
    double cliente = 900;
    QVariant plazo = 30;
    QDate fecha{2026, 3, 10};
    QVariant fechaFactura = QDate(2026, 3, 10);
    int factura = 501;
    double retencion = 0, retencion2 = 0, flete = 0, reteica = 0, reteiva = 0;
};

class LedgerFixture {
  public:
    LedgerFixture();

    db::Session& inventory() { return inventory_.session(); }
    db::Session& ledger() { return ledger_.session(); }
    TestDatabase& inventoryDb() { return inventory_; }
    TestLedger& ledgerDb() { return ledger_; }

    void document(const DocHeader& header, const std::vector<DocLine>& lines);
    movements::PostingRequest request(const QString& empresa, const QString& documento, int numero,
                                      bool costOfSales = false);
    // Every ledger row of the voucher tables, open items and receipts, as text: what "nothing
    // changed" compares.
    QStringList ledgerState();

  private:
    TestDatabase inventory_;
    TestLedger ledger_;
};

} // namespace test
