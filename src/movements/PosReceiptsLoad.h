#pragma once
// The point-of-sale receipts load: each line of a receipts file becomes a payment (MOVIMIENTOABONOS)
// against an invoice of the chosen company and document type, numbered after the invoice's earlier
// payments. The whole file is checked first and written in one transaction: all of it or nothing.

#include "movements/PosFiles.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct PosReceiptsOptions {
    QString empresa;
    QString documento;
    QDate fecha = QDate::currentDate(); // "Fecha Factura": the date of every payment
};

struct PosPayment {
    int factura = 0;
    int item = 0; // ITEM: the payment's number within its invoice
    double valor = 0;
};

struct PosReceiptsResult {
    std::vector<PosPayment> payments; // in file order
    double total = 0;
};

class PosReceiptsLoad {
  public:
    // Refused (db::Refusal, nothing written) with every refused line, one per text line: a line the
    // file format refuses, or an invoice the chosen company and type do not have ("Línea n del
    // archivo de recaudo: motivo"); or with the database's text when the write fails.
    // Every reason the file cannot be loaded (the refusal of load, one issue each); empty: it may be.
    static std::vector<PosIssue> check(db::Session& session, const std::vector<PosFileLine>& lines,
                                       const PosReceiptsOptions& options);
    static PosReceiptsResult load(db::Session& session, const std::vector<PosFileLine>& lines,
                                  const PosReceiptsOptions& options);
};

} // namespace movements
