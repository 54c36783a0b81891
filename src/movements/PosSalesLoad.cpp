/*
 * Checks a point-of-sale sales file and writes it as movement documents. parse runs every check
 * first, groups consecutive lines into invoices and keeps only the invoices not yet stored. check
 * returns just the refusals; load throws on any refusal and otherwise hands the invoices to a
 * Writer whose statements are prepared once. load writes each invoice under its own savepoint
 * inside a larger transaction, and its flush step commits that transaction, records the customers
 * created, then posts each committed invoice and reports progress. Customers created in a batch
 * become known to the Writer only after that batch commits.
 */
#include "movements/PosSalesLoad.h"

#include "movements/DocumentTypes.h"
#include "movements/LineBatch.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace movements {

namespace {

// Consecutive lines of one invoice number.
struct FileInvoice {
    int factura = 0;
    std::vector<PosSale> lines;
};

// The result of parse. refusals gathers every reason the file is refused rather than stopping at
// the first. invoices holds only those not yet stored, and lines counts their lines as the total
// that progress is reported against. skipped lists the invoice numbers left out under
// skipExisting.
struct Parsed {
    std::vector<PosIssue> refusals;
    std::vector<FileInvoice> invoices; // to write
    std::vector<int> skipped;
    std::optional<DocumentType> type;
    double vendedor = 0;
    int cargue = 0;
    int lines = 0;
};

// Wraps the trimmed value in guillemets for the refusal texts, so a blank value still shows as a
// visible pair of marks.
QString quoted(const QString& text) {
    return QStringLiteral("\u00ab") + text.trimmed() + QStringLiteral("\u00bb");
}

QString existsText(int factura) {
    return QStringLiteral("La factura %1 ya existe").arg(factura);
}

// Gathers every refusal in one pass: first the options, whose refusals carry zeros in their first
// two fields, then each file line, then each surviving invoice against MOVIMIENTO. A line refused
// for any reason is left out of its invoice, but checking goes on so the caller sees every reason
// at once.
Parsed parse(db::Session& s, const std::vector<PosFileLine>& lines, const PosSalesOptions& o) {
    Parsed p;
    if (!s.first(QStringLiteral("SELECT 1 FROM EMPRESAS WHERE EMPRESA = ?"), {o.empresa}))
        p.refusals.push_back({0, 0, QStringLiteral("La empresa %1 no existe").arg(o.empresa)});
    p.type = DocumentType::byCode(s, o.documento);
    if (!p.type)
        p.refusals.push_back({0, 0, QStringLiteral("El tipo de documento %1 no existe").arg(o.documento)});
    if (const auto v = numbers::parseNumber(o.vendedor))
        p.vendedor = *v;
    else
        p.refusals.push_back(
            {0, 0, QStringLiteral("El vendedor %1 no es un número").arg(quoted(o.vendedor))});
    const auto cargue = numbers::parseNumber(o.cargue);
    // Accepted only when whole and smaller in magnitude than the int maximum, so the cast below is
    // exact: "7" gives 7, while "7.5" or "3000000000" is refused.
    if (cargue && *cargue == std::floor(*cargue) && std::abs(*cargue) < 2147483647.0)
        p.cargue = int(*cargue);
    else
        p.refusals.push_back(
            {0, 0, QStringLiteral("El número de cargue %1 no es un número entero").arg(quoted(o.cargue))});
    if (lines.empty()) p.refusals.push_back({0, 0, QStringLiteral("El archivo de ventas no tiene líneas")});

    std::vector<FileInvoice> invoices;
    QHash<int, int> firstLineOf; // invoice number -> the file line it started on
    // Caches each item code's existence, so a file that sells one item on many lines queries
    // PRODUCTOS once for it.
    QHash<int, bool> itemExists;
    db::Statement item(s, QStringLiteral("SELECT 1 FROM PRODUCTOS WHERE PRODUCTO = ?"));
    for (const PosFileLine& line : lines) {
        const auto read = PosFiles::sale(line);
        if (const auto* why = std::get_if<QString>(&read)) {
            p.refusals.push_back(PosFiles::lineIssue(PosFileKind::Sales, line.number, *why));
            continue;
        }
        const PosSale& sale = std::get<PosSale>(read);
        auto known = itemExists.find(sale.producto);
        if (known == itemExists.end()) {
            item.bind(0, sale.producto);
            item.execute();
            // next() reports whether the query returned a row; the statement is closed so it can
            // be bound and run again for the next new code.
            known = itemExists.insert(sale.producto, item.next());
            item.close();
        }
        if (!known.value()) {
            p.refusals.push_back(
                PosFiles::lineIssue(PosFileKind::Sales, line.number,
                                    QStringLiteral("el producto %1 no existe").arg(sale.producto)));
            continue;
        }
        if (invoices.empty() || invoices.back().factura != sale.factura) {
            if (const auto first = firstLineOf.constFind(sale.factura); first != firstLineOf.cend()) {
                p.refusals.push_back(PosFiles::lineIssue(
                    PosFileKind::Sales, line.number,
                    QStringLiteral("la factura %1 vuelve después de otra factura (empezó en la línea %2)")
                        .arg(sale.factura)
                        .arg(first.value())));
                continue;
            }
            firstLineOf.insert(sale.factura, line.number);
            invoices.push_back({sale.factura, {}});
        }
        invoices.back().lines.push_back(sale);
    }

    // Each surviving invoice is looked up by company, type and its number as CONSECUTIVO. One
    // already stored is left out and listed when skipExisting is set, and refused otherwise.
    db::Statement exists(
        s,
        QStringLiteral("SELECT 1 FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"));
    for (FileInvoice& invoice : invoices) {
        exists.bind(0, o.empresa);
        exists.bind(1, o.documento);
        exists.bind(2, invoice.factura);
        exists.execute();
        const bool stored = exists.next();
        exists.close();
        if (!stored) {
            // Only invoices that will be written count toward the progress total.
            p.lines += int(invoice.lines.size());
            p.invoices.push_back(std::move(invoice));
        } else if (o.skipExisting) {
            p.skipped.push_back(invoice.factura);
        } else {
            p.refusals.push_back({0, invoice.factura, existsText(invoice.factura)});
        }
    }
    return p;
}

// The statements of the write, prepared once for the whole file.
class Writer {
  public:
    // Holds references to the session, options and parse result, so these must outlive the Writer,
    // which they do in load. Every header and line is dated at the start of the options' day.
    Writer(db::Session& s, const PosSalesOptions& o, const Parsed& p)
        : s_(s), o_(o), p_(p), findCustomer_(s, QStringLiteral("SELECT 1 FROM PROVEEDORES WHERE NIT = ?")),
          addCustomer_(
              s, QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE, CUENTACONTABLEC, CUENTACONTABLEV) "
                                "VALUES (?, 'CREADO POS', '220505', '130505')")),
          header_(
              s, QStringLiteral(
                     "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, FACTURA, ORDENCOMPRASALIDA, "
                     "BODEGA, FECHA, FECHAFACTURA, CLIENTE, VENDEDOR, STATUS, PLAZO, MONEDA, TASA, REMISION, "
                     "SUBTOTAL, DESCUENTO, IVA, NETO) "
                     "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 'G', 2, '1', 1, ?, ?, 0, ?, ?)")),
          line_(s, QStringLiteral(
                       "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                       "CANTIDAD, PRECIOUNIDAD, IVA, VALORIVA, SUBTOTAL, BODEGA, VALORDESCUENTO, "
                       "DESCUENTO, FECHAMOVIMIENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, ?)")),
          fecha_(o.fecha.startOfDay()) {}

    // Writes one invoice: its new customers, the header with its totals, the lines. Returns the
    // NITs it registered.
    QList<double> write(const FileInvoice& invoice, PosInvoice* written) {
        QList<double> created;
        for (const PosSale& sale : invoice.lines) {
            // knownCustomers_ holds NITs found in PROVEEDORES or created in an already committed
            // batch. Checking created skips a NIT repeated within this invoice, so each new
            // customer is inserted once.
            if (knownCustomers_.contains(sale.nit) || created.contains(sale.nit)) continue;
            findCustomer_.bind(0, sale.nit);
            findCustomer_.execute();
            const bool found = findCustomer_.next();
            findCustomer_.close();
            if (!found) {
                addCustomer_.bind(0, sale.nit);
                addCustomer_.execute();
                // A new customer goes only into created; load adds it to knownCustomers_ after its
                // batch commits, so an invoice whose savepoint fails leaves none of its NITs
                // marked known.
                created << sale.nit;
            } else {
                knownCustomers_.insert(sale.nit);
            }
        }
        std::vector<PosLineAmounts> amounts;
        amounts.reserve(invoice.lines.size());
        double subtotal = 0, iva = 0;
        // Totals are summed from the per-line split: lines of gross 300 at 19 % and 250 at 5 %
        // give subtotal 243 + 238 = 481, IVA 57 + 12 = 69 and neto 550.
        for (const PosSale& sale : invoice.lines) {
            amounts.push_back(posLineAmounts(sale.cantidad, sale.precio, sale.iva));
            subtotal += amounts.back().subtotal;
            iva += amounts.back().valorIva;
        }
        const PosSale& first = invoice.lines.front();
        // The invoice number fills CONSECUTIVO, FACTURA and ORDENCOMPRASALIDA, and the first
        // line's NIT is the customer. vendedor and cargue come from the options, with cargue going
        // into REMISION, and neto is subtotal plus IVA.
        header_.bind(db::Params{o_.empresa, o_.documento, invoice.factura, invoice.factura, invoice.factura,
                                fecha_, fecha_, first.nit, p_.vendedor, p_.cargue, subtotal, iva,
                                subtotal + iva});
        header_.execute();
        for (size_t i = 0; i < invoice.lines.size(); ++i) {
            const PosSale& sale = invoice.lines[i];
            // Lines are numbered from 1 in file order, with the quantity negated: a sale of 2 is
            // written as -2.
            line_.bind(db::Params{o_.empresa, o_.documento, invoice.factura, int(i + 1), sale.producto,
                                  -sale.cantidad, sale.precio, sale.iva, amounts[i].valorIva,
                                  amounts[i].subtotal, fecha_});
            line_.execute();
        }
        *written = PosInvoice{.factura = invoice.factura,
                              .lines = int(invoice.lines.size()),
                              .subtotal = subtotal,
                              .iva = iva,
                              .neto = subtotal + iva};
        return created;
    }

    // Called by load after a commit with that batch's created NITs, so later invoices skip looking
    // them up.
    void known(const QList<double>& nits) {
        for (double nit : nits)
            knownCustomers_.insert(nit);
    }

  private:
    db::Session& s_;
    const PosSalesOptions& o_;
    const Parsed& p_;
    db::Statement findCustomer_;
    db::Statement addCustomer_;
    db::Statement header_;
    db::Statement line_;
    QDateTime fecha_;
    QSet<double> knownCustomers_;
};

// A refusal or database failure while posting becomes a Refused outcome carrying its text. One
// invoice that cannot be posted therefore does not stop the others, and it stays written.
PosPostingOutcome postOne(db::Session& s, PosInvoicePosting& posting, const HeaderKey& key) {
    try {
        return posting.post(DocumentCompletion::postingRequest(s, key, false));
    } catch (const db::Refusal& r) {
        return {PosPostingOutcome::State::Refused, r.text()};
    } catch (const db::DbError& e) {
        return {PosPostingOutcome::State::Refused, e.userText()};
    }
}

} // namespace

// Rounds the gross to one decimal and the IVA with roundHalfEven; the subtotal is what remains of
// the gross. For example, 250 at 5 % gives 12.5, rounded to 12, and a subtotal of 238. An iva of 0
// or below gives no IVA.
PosLineAmounts posLineAmounts(double cantidad, double precio, double iva) {
    PosLineAmounts a;
    a.gross = numbers::roundTo(cantidad * precio, 1);
    a.valorIva = iva > 0 ? numbers::roundHalfEven(a.gross * iva / 100) : 0;
    a.subtotal = a.gross - a.valorIva;
    return a;
}

// Only a Refused posting counts: NotPosted and Unbalanced outcomes do not make the load fail.
bool PosSalesResult::failed() const {
    if (!failure.isEmpty()) return true;
    for (const PosInvoice& i : invoices)
        if (i.posting.state == PosPostingOutcome::State::Refused) return true;
    return false;
}

std::vector<PosIssue> PosSalesLoad::check(db::Session& session, const std::vector<PosFileLine>& lines,
                                          const PosSalesOptions& options) {
    // Runs the same checks load applies before writing, and writes nothing.
    return parse(session, lines, options).refusals;
}

PosSalesResult PosSalesLoad::load(db::Session& s, const std::vector<PosFileLine>& lines,
                                  const PosSalesOptions& options, PosInvoicePosting* posting,
                                  const std::function<void(int, int)>& progress) {
    const Parsed parsed = parse(s, lines, options);
    // Every refusal is joined into one exception before anything is written. This also means
    // parsed.type is set below, since an unknown type is one of the refusals.
    if (!parsed.refusals.empty()) throw db::Refusal(PosFiles::joined(parsed.refusals));
    PosSalesResult r;
    r.skipped = parsed.skipped;
    // Posting happens only when the options ask for it and the type posts to accounting. The
    // ledger is opened once here, so an unreachable ledger refuses the load before any write.
    const bool posts = options.post && DocumentCompletion::postsToAccounting(*parsed.type);
    if (posts) {
        if (!posting) throw std::logic_error("a type that posts needs the posting to accounting");
        posting->open();
    }

    Writer writer(s, options, parsed);
    // Invoices share a transaction of about kLinesPerCommit lines, their totals added once for all.
    std::unique_ptr<db::Transaction> batch;
    std::unique_ptr<DocumentBatch> documents;
    // pending, pendingCustomers and batchLines describe what the current uncommitted batch wrote.
    std::vector<PosInvoice> pending;
    QList<double> pendingCustomers;
    int batchLines = 0;
    // Commits what the batch holds, then posts its invoices one by one.
    auto flush = [&] {
        // settle() runs on the DocumentBatch before commit, so its work lands in the same
        // transaction. If settling or the commit fails, the batch is dropped uncommitted, its
        // invoices are discarded from the result, and the failure names the first and last invoice
        // numbers it held.
        if (batch) {
            try {
                documents->settle();
                documents.reset();
                batch->commit();
            } catch (const db::DbError& e) {
                documents.reset();
                batch.reset();
                r.failure = QStringLiteral("No se grabaron las facturas %1 a %2: %3")
                                .arg(pending.front().factura)
                                .arg(pending.back().factura)
                                .arg(e.userText());
                pending.clear();
                return;
            }
            batch.reset();
        }
        // Only after a successful commit do the batch's customers and lines count and its invoices
        // get posted, each one already stored. Invoices are appended in file order.
        r.customersCreated += int(pendingCustomers.size());
        writer.known(pendingCustomers);
        pendingCustomers.clear();
        for (PosInvoice& invoice : pending) {
            r.lines += invoice.lines;
            if (posts)
                invoice.posting = postOne(s, *posting, {options.empresa, options.documento, invoice.factura});
            r.invoices.push_back(invoice);
        }
        pending.clear();
        batchLines = 0;
        // progress gets the lines committed so far and the total to write, for example 21000 of
        // 45000 after a first batch of seven 3000-line invoices.
        if (progress) progress(r.lines, parsed.lines);
    };

    QString stopped;
    for (const FileInvoice& invoice : parsed.invoices) {
        // A transaction and a DocumentBatch are opened at the first invoice and again after each
        // flush, which resets both.
        if (!batch) {
            batch = std::make_unique<db::Transaction>(s);
            documents = std::make_unique<DocumentBatch>(s);
        }
        PosInvoice written;
        try {
            db::Transaction one(s); // a savepoint: a failure takes back this invoice alone
            const QList<double> created = writer.write(invoice, &written);
            documents->add({options.empresa, options.documento, invoice.factura});
            one.commit();
            // The created NITs are kept only once the invoice's savepoint has committed.
            pendingCustomers += created;
        } catch (const db::DbError& e) {
            // A database failure in one invoice stops the load. The invoices already pending are
            // still committed by the flush after the loop.
            stopped =
                QStringLiteral("No se pudo cargar la factura %1: %2").arg(invoice.factura).arg(e.userText());
            break;
        }
        pending.push_back(written);
        batchLines += written.lines;
        // Commits happen between invoices, never inside one: with 3000-line invoices the seventh
        // brings batchLines to 21000 and triggers the flush.
        if (batchLines >= kLinesPerCommit) {
            flush();
            // A failed commit ends the load at once, returning the invoices of earlier batches.
            if (!r.failure.isEmpty()) return r;
        }
    }
    // Commits the last partial batch; with no invoices at all it only reports progress of 0.
    flush();
    if (!stopped.isEmpty())
        r.failure = r.failure.isEmpty() ? stopped : r.failure + QLatin1Char('\n') + stopped;
    return r;
}

} // namespace movements
