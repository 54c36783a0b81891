#pragma once
// The point-of-sale sales load: a sales file becomes one movement document per invoice (a header of
// the chosen company and type with its lines), each customer not yet known a third party "CREADO
// POS", and each invoice of a type that posts a voucher in the ledger. The whole file is checked
// before anything is written; each invoice is written whole or not at all, and posted once, after
// it is committed.

#include "movements/DocumentCompletion.h"
#include "movements/PosFiles.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Session;
}

namespace movements {

// The amounts of one point-of-sale line. The point-of-sale system prices its items with VAT
// included, so the line's gross amount (quantity x unit price, to one decimal) is split into the
// VAT, IVA % of that gross, and the rest: 1160 at 16 % gives 186 and 974. That is not the 160 and
// 1000 of a typed line, whose price is before VAT; the split is kept as the point-of-sale files have
// always been read. Halves go to the even neighbour in both roundings.
struct PosLineAmounts {
    double gross = 0;
    double valorIva = 0;
    double subtotal = 0;
};
PosLineAmounts posLineAmounts(double cantidad, double precio, double iva);

// How the posting of one invoice ended.
struct PosPostingOutcome {
    enum class State { NotPosted, Posted, Unbalanced, Refused };
    State state = State::NotPosted;
    QString text; // the refusal, for Refused
};

// What the sales load asks of the posting to accounting. The command line and the load window each
// hand one in; the posting rules themselves live in the accounting subsystem.
class PosInvoicePosting {
  public:
    static inline const QString kNoLedger = QStringLiteral("No Existe Conexción con Contabilidad");

    virtual ~PosInvoicePosting() = default;
    // Reaches the ledger; refused (db::Refusal, kNoLedger) when it cannot. Called once, before
    // anything is written.
    virtual void open() = 0;
    // Posts one committed invoice.
    virtual PosPostingOutcome post(const PostingRequest& request) = 0;
};

struct PosSalesOptions {
    QString empresa;
    QString documento;
    QDate fecha = QDate::currentDate();     // "Fecha Factura"
    QString vendedor = QStringLiteral("1"); // "Vendedor": a NIT
    QString cargue = QStringLiteral("1");   // "Nùmero de Cargue": a whole number
    bool skipExisting = false;              // invoices already stored are left out and listed
    bool post = true;                       // false: nothing is posted ("--sin-contabilizar")
};

// One invoice written.
struct PosInvoice {
    int factura = 0;
    int lines = 0;
    double subtotal = 0;
    double iva = 0;
    double neto = 0;
    PosPostingOutcome posting{};
};

struct PosSalesResult {
    std::vector<PosInvoice> invoices; // written and committed, in file order
    std::vector<int> skipped;         // already stored, left out
    int lines = 0;
    int customersCreated = 0;
    QString failure; // why the load stopped before the end of the file; empty when it did not

    // The load stopped, or an invoice written could not be posted.
    bool failed() const;
};

class PosSalesLoad {
  public:
    // Lines written between two commits, whole invoices each under its own savepoint, so a failure
    // takes back only the invoice it happened in. A commit writes out every index page the
    // transaction touched, and a sales file touches the lines-by-item indexes all over, so the
    // commits are few.
    static constexpr int kLinesPerCommit = 20000;

    // Every reason the file cannot be loaded, one text each: the refused lines ("Línea n del archivo
    // de ventas: motivo"), an item that does not exist, an invoice number that returns after another,
    // "La factura N ya existe" (unless options.skipExisting), a "Vendedor" or "Nùmero de Cargue" that
    // is not a number, an unknown company or type. Empty: the file may be loaded.
    static std::vector<PosIssue> check(db::Session& session, const std::vector<PosFileLine>& lines,
                                       const PosSalesOptions& options);

    // Checks the file (refused with every reason, one per line, and nothing written), reaches the
    // ledger when the type posts and options.post, then writes invoice after invoice. A failure
    // rolls back its invoice and stops the load, with the invoices before it kept and returned.
    // Each invoice of a type that posts is posted after its commit; one the posting refuses stays
    // written. `progress` is told the lines written after every commit.
    static PosSalesResult load(db::Session& session, const std::vector<PosFileLine>& lines,
                               const PosSalesOptions& options, PosInvoicePosting* posting,
                               const std::function<void(int done, int total)>& progress = {});
};

} // namespace movements
