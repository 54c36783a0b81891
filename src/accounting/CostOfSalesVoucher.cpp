/*
 * Builds cost-of-sales vouchers from inventory sales and writes them into the ledger. daily
 * gathers the FV lines of a period into one voucher per ledger company, pricing each at quantity
 * times the product's average value. cost makes one voucher for the ledger company of one
 * inventory company, pricing each line at its cost and using the typed accounts. Both validate
 * their input, collect the missing references and refuse with them before returning anything.
 * write asks about vouchers already in the ledger, then replaces or inserts every voucher in one
 * transaction. byAccount totals a voucher's lines by account and side.
 */
#include "accounting/CostOfSalesVoucher.h"

#include "accounting/LedgerRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"

#include <QLocale>
#include <cmath>
#include <map>

namespace accounting {

namespace {

const QString kD = QStringLiteral("D");
const QString kC = QStringLiteral("C");

QString dayText(const QDate& d) {
    return numbers::formatDate(d, QStringLiteral("dd/mm/yyyy"));
}

// A NIT held as a double prints with no decimals, so 900123456.0 shows as 900123456.
QString nitText(double nit) {
    return QString::number(nit, 'f', 0);
}

// A typed code of a ledger column: present and within its width.
void checkCode(const QString& value, const QString& field, int width) {
    // The trim applies only to the emptiness test; the width is checked on the untrimmed size, so
    // "ABC " counts as 4 characters.
    if (value.trimmed().isEmpty() || value.size() > width)
        throw db::Refusal(QStringLiteral("%1 debe tener de 1 a %2 caracteres").arg(field).arg(width));
}

void checkPeriod(const QDate& desde, const QDate& hasta) {
    if (!desde.isValid() || !hasta.isValid())
        throw db::Refusal(QStringLiteral("Escriba la fecha inicial y la fecha final"));
    // Equal dates pass, so a one-day period is allowed.
    if (desde > hasta)
        throw db::Refusal(QStringLiteral("La fecha inicial %1 es posterior a la final %2")
                              .arg(dayText(desde), dayText(hasta)));
}

void checkSize(const Voucher& v) {
    // Checked after the voucher is built, so the message can give the line count and an oversized
    // voucher is refused before it reaches write.
    if (v.lines.size() > size_t(CostOfSalesVoucher::kMaxLines))
        throw db::Refusal(
            QStringLiteral("El comprobante %1 %2 de la empresa %3 tendría %4 líneas y caben %5. "
                           "No se escribió nada.")
                .arg(v.key.tipo)
                .arg(v.key.numero)
                .arg(v.key.compania)
                .arg(v.lines.size())
                .arg(CostOfSalesVoucher::kMaxLines));
}

void addLine(Voucher& v, const QString& cuenta, const QString& tipo, double valor, const QString& detalle,
             const QString& documento, const QString& centroCosto, std::optional<double> nit) {
    // Items number from 1 in insertion order, so the two lines added for each source line get
    // consecutive items such as 1 and 2, then 3 and 4.
    v.lines.push_back({.item = int(v.lines.size()) + 1,
                       .cuenta = cuenta,
                       .tipo = tipo,
                       .valor = valor,
                       .detalle = detalle,
                       .documento = documento,
                       .documento1 = QString(),
                       .centroCosto = centroCosto,
                       .nit = nit});
}

Voucher newVoucher(const QString& compania, const QString& tipo, int numero, const QDate& fecha) {
    Voucher v;
    v.key = {compania, tipo, numero};
    v.fecha = QDateTime(fecha, QTime(0, 0));
    return v;
}

// The period's lines, the end day whole: FECHA from the first day's start to before the day after the
// last.
QDateTime periodStart(const QDate& desde) {
    return QDateTime(desde, QTime(0, 0));
}
// For example, a period ending on the 31st gives the next day at 00:00, so a sale at 23:59 on the
// 31st is included and none from the day after.
QDateTime periodEnd(const QDate& hasta) {
    return QDateTime(hasta.addDays(1), QTime(0, 0));
}

// Any row for the code is enough; an unknown code refuses before the sale lines are read.
void requireType(db::Session& s, const QString& documento) {
    if (!s.first(QStringLiteral("SELECT DOCUMENTO FROM DOCUMENTOS WHERE DOCUMENTO = ?"), {documento}))
        throw db::Refusal(QStringLiteral("El tipo de documento %1 no existe").arg(documento));
}

} // namespace

std::vector<Voucher> CostOfSalesVoucher::daily(db::Session& s, const DailySalesRequest& r) {
    checkCode(r.tipo, QStringLiteral("El Codigo Tipo Comprobante"), 10);
    checkPeriod(r.desde, r.hasta);
    const QString fv = QStringLiteral("FV");
    requireType(s, fv);
    // LEFT JOINs keep a line whose product, third party or company is missing, so the null HAY*
    // columns can report it instead of the line silently dropping out.
    db::Statement st(
        s,
        QStringLiteral(
            "SELECT M.EMPRESA, M.CONSECUTIVO, M.CLIENTE, D.LINEA, D.PRODUCTO, D.CANTIDAD, "
            "P.PRODUCTO AS HAYPRODUCTO, P.NOMBRE, P.CUENTACONTABLEC, P.VALORPROMEDIO, "
            "T.NIT AS HAYTERCERO, T.NOMBRE AS NOMBRETERCERO, E.EMPRESA AS HAYEMPRESA, E.EMPRESACONTABILIZA "
            "FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = "
            "M.DOCUMENTO "
            "AND D.CONSECUTIVO = M.CONSECUTIVO "
            "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
            "LEFT JOIN PROVEEDORES T ON T.NIT = M.CLIENTE "
            "LEFT JOIN EMPRESAS E ON E.EMPRESA = M.EMPRESA "
            "WHERE M.DOCUMENTO = ? AND M.FECHA >= ? AND M.FECHA < ? "
            "ORDER BY M.EMPRESA, M.DOCUMENTO, M.CONSECUTIVO, D.LINEA, D.PRODUCTO"));
    st.bind({fv, periodStart(r.desde), periodEnd(r.hasta)});
    st.execute();
    // Every voucher is numbered by the period's last day as eight digits, year then month then
    // day, is dated that day, and all ledger companies share that number.
    const int numero = r.hasta.toString(QStringLiteral("yyyyMMdd")).toInt();
    const QDate fecha = r.hasta;
    std::vector<Voucher> vouchers;
    // Maps each ledger company to its index in vouchers, so sales of several inventory companies
    // that share EMPRESACONTABILIZA land in one voucher, in the order the companies first appear.
    std::map<QString, size_t> byCompany; // ledger company -> voucher
    QStringList missing;
    while (st.next()) {
        const db::Row& row = st.row();
        const QString empresa = row.text("EMPRESA");
        const int consecutivo = row.integer("CONSECUTIVO");
        const QString where =
            QStringLiteral("la línea %1 de %2 FV %3").arg(row.integer("LINEA")).arg(empresa).arg(consecutivo);
        // All checks run before the row is skipped, so one row can add up to three messages.
        bool complete = true;
        if (row.isNull("HAYPRODUCTO")) {
            missing
                << QStringLiteral("El producto %1 de %2 no existe").arg(row.integer("PRODUCTO")).arg(where);
            complete = false;
        }
        if (row.isNull("HAYTERCERO")) {
            missing
                << QStringLiteral("El tercero %1 de %2 no existe").arg(nitText(row.number("CLIENTE")), where);
            complete = false;
        }
        if (row.isNull("HAYEMPRESA")) {
            missing << QStringLiteral("La empresa %1 de %2 no existe").arg(empresa, where);
            complete = false;
        } else if (row.text("EMPRESACONTABILIZA").isEmpty()) {
            missing << QStringLiteral("La empresa %1 no tiene empresa contable (EMPRESACONTABILIZA)")
                           .arg(empresa);
            complete = false;
        }
        if (!complete) {
            // Reading stops once more than 20 messages are gathered, only the first 20 are shown,
            // and any incomplete row means no voucher is returned.
            if (missing.size() > 20) break;
            continue;
        }
        const QString compania = row.text("EMPRESACONTABILIZA");
        // emplace keeps an existing mapping, so added is true only for a company's first complete
        // line, which creates that company's voucher.
        auto [at, added] = byCompany.emplace(compania, vouchers.size());
        if (added) vouchers.push_back(newVoucher(compania, r.tipo, numero, fecha));
        // The reference is taken after the possible push_back, so the vector's growth cannot leave
        // it dangling.
        Voucher& v = vouchers[at->second];
        const QString consecutivoText = QString::number(consecutivo);
        // The product is rounded with roundHalfEven and then made positive, so a returned quantity
        // of -2 at 10.5 gives 21.
        const double valor =
            std::fabs(numbers::roundHalfEven(row.number("CANTIDAD") * row.number("VALORPROMEDIO")));
        const QString detalle = QStringLiteral("Costo FV-") + consecutivoText + QStringLiteral(" ") +
                                row.text("NOMBRE") + QStringLiteral(" a: ") + row.text("NOMBRETERCERO");
        const QString documento = QStringLiteral("FV-") + consecutivoText;
        const double nit = row.number("CLIENTE");
        // Crediting the product's cost account and debiting kDailyDebit for the same value keeps
        // each voucher balanced; the inventory company goes in as cost centre and the client as
        // NIT.
        addLine(v, row.text("CUENTACONTABLEC"), kC, valor, detalle, documento, empresa, nit);
        addLine(v, kDailyDebit, kD, valor, detalle, documento, empresa, nit);
    }
    st.close();
    // Missing references are reported before the empty check, so a period whose every line is
    // incomplete reports those lines rather than "no sales".
    if (!missing.isEmpty())
        throw db::Refusal(missing.mid(0, 20).join(QLatin1Char('\n')) +
                          QStringLiteral("\nNo se contabilizó nada."));
    if (vouchers.empty())
        throw db::Refusal(QStringLiteral("No hay ventas FV del %1 al %2: no se escribió comprobante")
                              .arg(dayText(r.desde), dayText(r.hasta)));
    // Sizes are checked only after every voucher is built, so one oversized company refuses the
    // whole set.
    for (const Voucher& v : vouchers)
        checkSize(v);
    return vouchers;
}

std::vector<Voucher> CostOfSalesVoucher::cost(db::Session& s, const CostRequest& r) {
    checkCode(r.tipo, QStringLiteral("El Codigo Tipo Comprobante"), 10);
    checkCode(r.cuentaDb, QStringLiteral("La Cuenta Db"), 15);
    checkCode(r.cuentaCr, QStringLiteral("La Cuenta Cr"), 15);
    checkPeriod(r.desde, r.hasta);
    // Resolves the ledger company of the typed inventory company; an unknown company, or one with
    // an empty EMPRESACONTABILIZA, refuses.
    const auto company =
        s.first(QStringLiteral("SELECT EMPRESACONTABILIZA FROM EMPRESAS WHERE EMPRESA = ?"), {r.empresa});
    if (!company) throw db::Refusal(QStringLiteral("La empresa %1 no existe").arg(r.empresa));
    const QString compania = company->text("EMPRESACONTABILIZA");
    if (compania.isEmpty())
        throw db::Refusal(
            QStringLiteral("La empresa %1 no tiene empresa contable (EMPRESACONTABILIZA)").arg(r.empresa));
    requireType(s, r.documento);

    // The lines of every company kept in the same books.
    db::Statement st(
        s,
        QStringLiteral("SELECT M.EMPRESA, D.CONSECUTIVO, D.LINEA, D.PRODUCTO, D.CANTIDAD, D.COSTO, "
                       "P.PRODUCTO AS HAYPRODUCTO, P.NOMBRE "
                       "FROM EMPRESAS E JOIN MOVIMIENTO M ON M.EMPRESA = E.EMPRESA "
                       "JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
                       "AND D.CONSECUTIVO = M.CONSECUTIVO "
                       "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                       "WHERE E.EMPRESACONTABILIZA = ? AND M.DOCUMENTO = ? AND M.FECHA >= ? AND M.FECHA < ? "
                       "ORDER BY M.EMPRESA, D.CONSECUTIVO, D.LINEA"));
    st.bind({compania, r.documento, periodStart(r.desde), periodEnd(r.hasta)});
    st.execute();
    // A single voucher numbered by the year and month of the last day, so two periods ending in
    // the same month share a number and write would then ask to replace it.
    Voucher v = newVoucher(compania, r.tipo, r.hasta.toString(QStringLiteral("yyyyMM")).toInt(), r.hasta);
    // documento is "FV-" plus the document type code, the same for every line, not a consecutive.
    const QString documento = QStringLiteral("FV-") + r.documento;
    QStringList missing;
    while (st.next()) {
        const db::Row& row = st.row();
        // Only a missing product stops a line here; unlike daily, no third party is checked.
        if (row.isNull("HAYPRODUCTO")) {
            missing << QStringLiteral("El producto %1 de la línea %2 de %3 %4 %5 no existe")
                           .arg(row.integer("PRODUCTO"))
                           .arg(row.integer("LINEA"))
                           .arg(row.text("EMPRESA"), r.documento)
                           .arg(row.integer("CONSECUTIVO"));
            if (missing.size() > 20) break;
            continue;
        }
        const double cantidad = row.number("CANTIDAD");
        // The value is |COSTO × CANTIDAD| without rounding, so a cost of 12.5 and a quantity of -3
        // give 37.5.
        const double valor = std::fabs(row.number("COSTO") * cantidad);
        // The quantity prints in its shortest form, so 3.0 shows as 3 and 2.5 as 2.5.
        const QString detalle = QStringLiteral("Costo Venta FV-") +
                                QString::number(row.integer("CONSECUTIVO")) + QStringLiteral(" Cant[") +
                                QString::number(cantidad, 'g', QLocale::FloatingPointShortest) +
                                QStringLiteral("] ") + QString::number(row.integer("PRODUCTO")) +
                                QStringLiteral(" ") + row.text("NOMBRE");
        const QString empresa = row.text("EMPRESA");
        // Debit then credit with the typed accounts and no NIT; the line's inventory company
        // becomes the cost centre.
        addLine(v, r.cuentaDb, kD, valor, detalle, documento, empresa, std::nullopt);
        addLine(v, r.cuentaCr, kC, valor, detalle, documento, empresa, std::nullopt);
    }
    st.close();
    if (!missing.isEmpty())
        throw db::Refusal(missing.mid(0, 20).join(QLatin1Char('\n')) +
                          QStringLiteral("\nNo se contabilizó nada."));
    if (v.lines.empty())
        throw db::Refusal(
            QStringLiteral("No hay líneas del documento %1 del %2 al %3: no se escribió comprobante")
                .arg(r.documento, dayText(r.desde), dayText(r.hasta)));
    checkSize(v);
    return {v};
}

// Runs two counts per voucher, headers and lines by the full key, and reports the voucher if
// either is nonzero, with its line count for the question; a header without lines reports 0 lines.
std::vector<ExistingVoucher> CostOfSalesVoucher::existing(db::Session& ledger,
                                                          const std::vector<Voucher>& vouchers) {
    std::vector<ExistingVoucher> found;
    const QString key =
        QStringLiteral(" WHERE CODIGOCOMPANIA = ? AND CODIGOTIPOCOMPROBANTE = ? AND NUMEROCOMPROBANTE = ?");
    for (const Voucher& v : vouchers) {
        const db::Params p{v.key.compania, v.key.tipo, v.key.numero};
        const int headers =
            ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTECONTABLE") + key, p).toInt();
        const int lines =
            ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE") + key, p).toInt();
        if (headers > 0 || lines > 0) found.push_back({v.key, lines});
    }
    return found;
}

QString CostOfSalesVoucher::replaceQuestion(const ExistingVoucher& e) {
    return QStringLiteral("El comprobante %1 %2 de la empresa %3 ya existe (%4 líneas). ¿Reemplazarlo?")
        .arg(e.key.tipo)
        .arg(e.key.numero)
        .arg(e.key.compania)
        .arg(e.lines);
}

bool CostOfSalesVoucher::write(db::Session& ledger, const std::vector<Voucher>& vouchers,
                               const Confirm& confirm, const Progress& progress) {
    auto tell = [&](const QString& text) {
        if (progress) progress(text);
    };
    auto sameKey = [](const VoucherKey& a, const VoucherKey& b) {
        return a.compania == b.compania && a.tipo == b.tipo && a.numero == b.numero;
    };
    const auto found = existing(ledger, vouchers);
    // Asks once per existing voucher before the transaction opens; a missing confirm or any "no"
    // returns false with nothing written.
    for (const ExistingVoucher& e : found)
        if (!confirm || !confirm(replaceQuestion(e))) return false;
    try {
        db::Transaction t(ledger);
        LedgerRows rows(ledger);
        for (const Voucher& v : vouchers) {
            // True when this voucher was among those the user agreed to replace.
            bool confirmed = false;
            for (const ExistingVoucher& e : found)
                confirmed = confirmed || sameKey(e.key, v.key);
            tell(QStringLiteral(" Borrando Movimiento Contable ..."));
            // Deletes run for every voucher, asked about or not; lines go before the header and
            // the counts are summed, so 0 lines and 1 header give 1.
            int deleted = rows.deleteVoucherLines(v.key);
            tell(QStringLiteral(" Borrando Comprobante Contable ..."));
            deleted += rows.deleteVoucherHeader(v.key);
            // Written by someone else since the question: not replaced unasked.
            if (deleted > 0 && !confirmed)
                throw db::Refusal(
                    QStringLiteral("El comprobante %1 %2 de la empresa %3 apareció en la contabilidad "
                                   "mientras se contabilizaba; no se reemplazó. No se escribió nada.")
                        .arg(v.key.tipo)
                        .arg(v.key.numero)
                        .arg(v.key.compania));
            tell(QStringLiteral(" Refrescando Base de Datos ..."));
            rows.insertHeader(v.key, v.fecha);
            for (const VoucherLine& l : v.lines)
                rows.insertLine(v, l);
        }
        // One commit covers every voucher, so a throw before it, whether a DbError or a Refusal,
        // skips the commit.
        t.commit();
    } catch (const db::DbError& e) {
        throw db::Refusal(QStringLiteral("No se contabilizó el costo de ventas; no se escribió nada.\n%1")
                              .arg(e.userText()));
    }
    // Also true when vouchers is empty: nothing is asked or written.
    return true;
}

// Sums the values per account and side; std::map orders the result by account, then "C" before
// "D".
std::vector<AccountTotal> CostOfSalesVoucher::byAccount(const Voucher& v) {
    std::map<std::pair<QString, QString>, double> sums;
    for (const VoucherLine& l : v.lines)
        sums[{l.cuenta, l.tipo}] += l.valor;
    std::vector<AccountTotal> out;
    for (const auto& [key, valor] : sums)
        out.push_back({key.first, key.second, valor});
    return out;
}

} // namespace accounting
