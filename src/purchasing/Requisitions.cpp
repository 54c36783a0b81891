/*
 * Implements the requisition workflow over COMITECOMPRAS and COMITECOMPRASDETALLE through one
 * shared session. create, saveHeader, saveLine, deleteLine and approve each run in a transaction
 * that ends with storeBudget, so the header's PRESUPUESTO is recomputed by remainingBudget after
 * every change. writeLine is the one place where lines are priced and written, and it fills the
 * acting stage's quantity column beside CANTIDAD. actorFor matches the user's type to the stage
 * before anything is signed. The stage-named columns come from two tables indexed by the Stage
 * value, so the enum's order must match them.
 */
#include "purchasing/Requisitions.h"

#include "platform/db/NextKey.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/numbers/Rounding.h"

namespace purchasing {

namespace {

// The columns of each stage, in Stage order.
const char* const kQuantityColumn[] = {"CANTIDADSOLICITUD", "CANTIDADRESIDENTE", "CANTIDADINGENIERO",
                                       "CANTIDADFINANCIERO"};
// Suffixes of the CEDULA and FECHA signature columns; for example, Stage::Ingeniero reads
// CEDULAINGENIERO and FECHAINGENIERO, and Director maps to the FINANCIERO columns.
const char* const kStampSuffix[] = {"SOLICITA", "RESIDENTE", "INGENIERO", "FINANCIERO"};

// The enum's value indexes both tables, Elaboracion 0 through Director 3, so a new Stage needs an
// entry in each.
int index(Stage stage) {
    return int(stage);
}

QString column(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

// Surrounding blanks are ignored, so " 3" maps to Ingeniero; any other text, including empty text,
// gives nullopt.
std::optional<Stage> stageOfUserType(const QString& type) {
    const QString t = type.trimmed();
    if (t == QLatin1String("1")) return Stage::Elaboracion;
    if (t == QLatin1String("2")) return Stage::Residente;
    if (t == QLatin1String("3")) return Stage::Ingeniero;
    if (t == QLatin1String("4")) return Stage::Director;
    return std::nullopt;
}

Requisitions::Requisitions(db::Session& session) : session_(session) {}

// The authoriser record is checked first (kNoAuthoriser), then the user's type must map to exactly
// this stage. A missing user, an unknown type (nullopt never equals a stage) or another stage's
// type, even a higher one, is refused with kNotAuthorised.
Authoriser Requisitions::actorFor(Stage stage, int userCode) const {
    const auto authoriser = Authorisers::forUser(session_, userCode);
    if (!authoriser) throw db::Refusal(QString::fromUtf8(kNoAuthoriser));
    const auto user = Authorisers::user(session_, userCode);
    if (!user || stageOfUserType(user->type) != stage) throw db::Refusal(QString::fromUtf8(kNotAuthorised));
    return *authoriser;
}

// Callers run this before UPDATE statements, which would otherwise change nothing without
// complaint when the number is wrong.
void Requisitions::requireRequisition(const QString& empresa, int numero) const {
    if (!session_.first(
            QStringLiteral("SELECT CONSECUTIVO FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {empresa, numero}))
        throw db::Refusal(
            QStringLiteral("No existe la requisicion %1 de la empresa %2").arg(numero).arg(empresa));
}

// The signer, the company and, when one is given, the cost centre are checked before the
// transaction opens; an empty cost centre is accepted and stored as NULL.
int Requisitions::create(int userCode, const RequisitionHeader& h, const std::vector<LineInput>& lines,
                         const QDate& fecha) {
    const Authoriser signer = actorFor(Stage::Elaboracion, userCode);
    if (!session_.first(QStringLiteral("SELECT EMPRESA FROM EMPRESAS WHERE EMPRESA = ?"), {h.empresa}))
        throw db::Refusal(QStringLiteral("No existe la empresa %1").arg(h.empresa));
    if (!h.centroCosto.isEmpty() &&
        !session_.first(QStringLiteral("SELECT CENTROCOSTO FROM CENTROCOSTOS WHERE CENTROCOSTO = ?"),
                        {h.centroCosto}))
        throw db::Refusal(QStringLiteral("No existe el centro de costos %1").arg(h.centroCosto));
    // Empty texts are stored as NULL, not as empty strings.
    const auto text = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };

    db::Transaction tx(session_);
    // The number comes from insertWithNextKey over the company's MAX(CONSECUTIVO), with the lambda
    // inserting under the chosen n. The drafter's stamp is set at the current moment, and
    // PRESUPUESTO starts at 0 until storeBudget below.
    const int numero = db::insertWithNextKey(
        session_, QStringLiteral("SELECT MAX(CONSECUTIVO) FROM COMITECOMPRAS WHERE EMPRESA = ?"), {h.empresa},
        [&](int n) {
            session_.execute(
                QStringLiteral("INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO, SEDE, "
                               "DIRECCION, MAIL, TELEFONO, OBSERVACIONES, CEDULASOLICITA, "
                               "FECHASOLICITA, PRESUPUESTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {h.empresa, n, fecha, text(h.centroCosto), text(h.sede), text(h.direccion), text(h.mail),
                 text(h.telefono), text(h.observaciones), signer.cedula, QDateTime::currentDateTime()});
        });
    for (const LineInput& line : lines) {
        LineInput added = line;
        // Any linea in the input is ignored: 0 makes writeLine insert, so every line gets a fresh
        // number.
        added.linea = 0;
        writeLine(Stage::Elaboracion, h.empresa, numero, added);
    }
    // Runs only after every line is written, so the figure it stores is computed with the lines in
    // place.
    storeBudget(h.empresa, numero);
    tx.commit();
    return numero;
}

// Columns are read by name; the four signature pairs stay raw QVariants, so an unsigned stage
// remains NULL.
std::optional<RequisitionHeader> Requisitions::header(const QString& empresa, int numero) const {
    const auto r =
        session_.first(QStringLiteral("SELECT * FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                       {empresa, numero});
    if (!r) return std::nullopt;
    RequisitionHeader h;
    h.empresa = r->text(QStringLiteral("EMPRESA"));
    h.consecutivo = r->integer(QStringLiteral("CONSECUTIVO"));
    h.fecha = (*r)[QStringLiteral("FECHA")].toDate();
    h.centroCosto = r->text(QStringLiteral("CENTROCOSTO"));
    h.sede = r->text(QStringLiteral("SEDE"));
    h.direccion = r->text(QStringLiteral("DIRECCION"));
    h.mail = r->text(QStringLiteral("MAIL"));
    h.telefono = r->text(QStringLiteral("TELEFONO"));
    h.observaciones = r->text(QStringLiteral("OBSERVACIONES"));
    h.presupuesto = r->number(QStringLiteral("PRESUPUESTO"));
    h.status = r->text(QStringLiteral("STATUS"));
    for (int s = 0; s < 4; ++s) {
        h.cedula[s] = (*r)[QStringLiteral("CEDULA") + column(kStampSuffix[s])];
        h.fechaFirma[s] = (*r)[QStringLiteral("FECHA") + column(kStampSuffix[s])];
    }
    return h;
}

std::vector<RequisitionLine> Requisitions::lines(const QString& empresa, int numero) const {
    std::vector<RequisitionLine> out;
    // The LEFT JOIN keeps lines whose item has left PRODUCTOS, with NOMBRE read as empty; lines
    // come in LINEA order.
    for (const db::Row& r :
         session_.all(QStringLiteral("SELECT D.*, P.NOMBRE FROM COMITECOMPRASDETALLE D "
                                     "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                                     "WHERE D.EMPRESA = ? AND D.CONSECUTIVO = ? ORDER BY D.LINEA"),
                      {empresa, numero})) {
        RequisitionLine l;
        l.linea = r.integer(QStringLiteral("LINEA"));
        l.producto = r.integer(QStringLiteral("PRODUCTO"));
        l.nombre = r.text(QStringLiteral("NOMBRE"));
        l.unidadCompra = r.text(QStringLiteral("UNIDADCOMPRA"));
        l.cantidad = r.number(QStringLiteral("CANTIDAD"));
        l.precioUnidad = r.number(QStringLiteral("PRECIOUNIDAD"));
        l.subtotal = r.number(QStringLiteral("SUBTOTAL"));
        for (int s = 0; s < 4; ++s)
            l.cantidadEtapa[s] = r[column(kQuantityColumn[s])];
        out.push_back(l);
    }
    return out;
}

std::vector<int> Requisitions::numbers(const QString& empresa) const {
    std::vector<int> out;
    for (const db::Row& r : session_.all(
             QStringLiteral("SELECT CONSECUTIVO FROM COMITECOMPRAS WHERE EMPRESA = ? ORDER BY CONSECUTIVO"),
             {empresa}))
        out.push_back(r.at(0).toInt());
    return out;
}

std::optional<int> Requisitions::find(const QString& empresa, const QString& typed) const {
    bool ok = false;
    // Text that is not a whole number after trimming (for example "12a") gives nullopt, and so
    // does a number with no requisition in the company.
    const int numero = typed.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    if (!session_.first(
            QStringLiteral("SELECT CONSECUTIVO FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {empresa, numero}))
        return std::nullopt;
    return numero;
}

RequisitionTotals Requisitions::totals(const QString& empresa, int numero) const {
    RequisitionTotals t;
    t.valorCompra = session_
                        .scalar(QStringLiteral("SELECT SUM(SUBTOTAL) FROM COMITECOMPRASDETALLE "
                                               "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                                {empresa, numero})
                        .toDouble();
    t.presupuestoCentro = session_
                              .scalar(QStringLiteral("SELECT C.PRESUPUESTO FROM COMITECOMPRAS R "
                                                     "JOIN CENTROCOSTOS C ON C.CENTROCOSTO = R.CENTROCOSTO "
                                                     "WHERE R.EMPRESA = ? AND R.CONSECUTIVO = ?"),
                                      {empresa, numero})
                              .toDouble();
    t.saldoPresupuesto = remainingBudget(empresa, numero);
    return t;
}

double Requisitions::remainingBudget(const QString& empresa, int numero) const {
    // The LEFT JOIN gives a budget of 0 when the cost centre is missing; a requisition that does
    // not exist gives 0 outright.
    const auto r =
        session_.first(QStringLiteral("SELECT R.FECHA, R.CENTROCOSTO, C.PRESUPUESTO FROM COMITECOMPRAS R "
                                      "LEFT JOIN CENTROCOSTOS C ON C.CENTROCOSTO = R.CENTROCOSTO "
                                      "WHERE R.EMPRESA = ? AND R.CONSECUTIVO = ?"),
                       {empresa, numero});
    if (!r) return 0;
    const double budget = r->number(QStringLiteral("PRESUPUESTO"));
    const QDate fecha = (*r)[QStringLiteral("FECHA")].toDate();
    const QString centro = r->text(QStringLiteral("CENTROCOSTO"));
    // What the cost centre asked for up to this requisition's day, this requisition included, from
    // the totals the lines keep on their headers; one without a cost centre or a date counts only its
    // own lines.
    QVariant asked;
    // The cut-off is the start of the next day, so every time on the requisition's day counts. For
    // a requisition dated day D in centre C with a budget of 1000, requisitions in C through D
    // asking 300 and 450 leave 1000 − 750 = 250. This includes higher-numbered requisitions of the
    // same day.
    if (centro.isEmpty() || !fecha.isValid())
        asked = session_.scalar(
            QStringLiteral("SELECT VALORCOMPRA FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {empresa, numero});
    else
        asked = session_.scalar(QStringLiteral("SELECT SUM(VALORCOMPRA) FROM COMITECOMPRAS "
                                               "WHERE EMPRESA = ? AND CENTROCOSTO = ? AND FECHA < ?"),
                                {empresa, centro, fecha.addDays(1).startOfDay()});
    // The result goes negative once more has been asked than budgeted; nothing here refuses that.
    return budget - asked.toDouble();
}

void Requisitions::storeBudget(const QString& empresa, int numero) {
    // Only this requisition's row is updated; others of the same centre keep the figure from their
    // own last save.
    session_.execute(
        QStringLiteral("UPDATE COMITECOMPRAS SET PRESUPUESTO = ? WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {remainingBudget(empresa, numero), empresa, numero});
}

void Requisitions::saveHeader(Stage stage, const RequisitionHeader& h) {
    requireRequisition(h.empresa, h.consecutivo);
    const auto text = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    db::Transaction tx(session_);
    // Only elaboration may change the date, cost centre and contact fields; approval stages write
    // OBSERVACIONES alone, whatever else the header carries.
    if (stage == Stage::Elaboracion) {
        if (!h.centroCosto.isEmpty() &&
            !session_.first(QStringLiteral("SELECT CENTROCOSTO FROM CENTROCOSTOS WHERE CENTROCOSTO = ?"),
                            {h.centroCosto}))
            throw db::Refusal(QStringLiteral("No existe el centro de costos %1").arg(h.centroCosto));
        // An invalid date is written as NULL, and a NULL FECHA makes remainingBudget count only
        // this requisition's own VALORCOMPRA.
        session_.execute(
            QStringLiteral("UPDATE COMITECOMPRAS SET FECHA = ?, CENTROCOSTO = ?, SEDE = ?, DIRECCION = ?, "
                           "MAIL = ?, TELEFONO = ?, OBSERVACIONES = ? "
                           "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {h.fecha.isValid() ? QVariant(h.fecha) : QVariant(), text(h.centroCosto), text(h.sede),
             text(h.direccion), text(h.mail), text(h.telefono), text(h.observaciones), h.empresa,
             h.consecutivo});
    } else {
        session_.execute(
            QStringLiteral(
                "UPDATE COMITECOMPRAS SET OBSERVACIONES = ? WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {text(h.observaciones), h.empresa, h.consecutivo});
    }
    // Re-stored because a changed date or cost centre moves the requisition into another budget
    // window.
    storeBudget(h.empresa, h.consecutivo);
    tx.commit();
}

// Shared by create, saveLine and approve, which own the transaction and the budget refresh. A
// negative quantity or an unknown item is refused; a zero quantity is accepted.
int Requisitions::writeLine(Stage stage, const QString& empresa, int numero, const LineInput& line) {
    if (line.cantidad < 0) throw db::Refusal(QStringLiteral("La cantidad no puede ser negativa"));
    const auto item = session_.first(
        QStringLiteral("SELECT UNIDAD, VALORUNIDAD FROM PRODUCTOS WHERE PRODUCTO = ?"), {line.producto});
    if (!item) throw db::Refusal(QStringLiteral("No existe el producto %1").arg(line.producto));
    // A price or unit left empty takes the item's VALORUNIDAD or UNIDAD; for example, 3 units at
    // an item price of 2.5 give 7.5 before roundHalfEven. An empty resulting unit is stored as
    // NULL.
    const double price = line.precioUnidad.value_or(item->number(QStringLiteral("VALORUNIDAD")));
    const QString unit = line.unidadCompra.value_or(item->text(QStringLiteral("UNIDAD")));
    const double subtotal = numbers::roundHalfEven(line.cantidad * price);
    // The stage column is spliced into the SQL text only from the fixed kQuantityColumn table.
    const QString stageColumn = column(kQuantityColumn[index(stage)]);
    const QVariant unitValue = unit.isEmpty() ? QVariant() : QVariant(unit);

    // A positive linea updates that line in place, overwriting product, unit, price, CANTIDAD and
    // the stage's quantity; zero or a negative value inserts a new line.
    if (line.linea > 0) {
        const int changed = session_.execute(
            QStringLiteral(
                "UPDATE COMITECOMPRASDETALLE SET PRODUCTO = ?, UNIDADCOMPRA = ?, CANTIDAD = ?, "
                "PRECIOUNIDAD = ?, SUBTOTAL = ?, %1 = ? WHERE EMPRESA = ? AND CONSECUTIVO = ? AND LINEA = ?")
                .arg(stageColumn),
            {line.producto, unitValue, line.cantidad, price, subtotal, line.cantidad, empresa, numero,
             line.linea});
        // Zero affected rows means this requisition has no line with that number.
        if (changed == 0)
            throw db::Refusal(
                QStringLiteral("No existe la linea %1 de la requisicion %2").arg(line.linea).arg(numero));
        return line.linea;
    }
    // New lines are numbered after the requisition's highest LINEA. The stage's column starts
    // equal to CANTIDAD, so a line added in elaboration gets CANTIDADSOLICITUD = CANTIDAD while
    // the later stages stay NULL.
    return db::insertWithNextKey(
        session_,
        QStringLiteral("SELECT MAX(LINEA) FROM COMITECOMPRASDETALLE WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {empresa, numero}, [&](int linea) {
            session_.execute(
                QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                               "UNIDADCOMPRA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, %1) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(stageColumn),
                {empresa, numero, linea, line.producto, unitValue, line.cantidad, price, subtotal,
                 line.cantidad});
        });
}

int Requisitions::saveLine(Stage stage, const QString& empresa, int numero, const LineInput& line) {
    // Checked before inserting, so no line is written under a header that does not exist.
    requireRequisition(empresa, numero);
    db::Transaction tx(session_);
    const int linea = writeLine(stage, empresa, numero, line);
    storeBudget(empresa, numero);
    tx.commit();
    return linea;
}

// Has no existence check: deleting a missing line changes nothing, but the budget is still
// re-stored.
void Requisitions::deleteLine(const QString& empresa, int numero, int linea) {
    db::Transaction tx(session_);
    session_.execute(
        QStringLiteral(
            "DELETE FROM COMITECOMPRASDETALLE WHERE EMPRESA = ? AND CONSECUTIVO = ? AND LINEA = ?"),
        {empresa, numero, linea});
    storeBudget(empresa, numero);
    tx.commit();
}

void Requisitions::approve(Stage stage, int userCode, const QString& empresa, int numero,
                           const std::vector<LineInput>& edits, const std::optional<QString>& observaciones) {
    // Only the three approval stages approve; elaboration is refused here even for a type '1'
    // user.
    if (stage == Stage::Elaboracion) throw db::Refusal(QString::fromUtf8(kNotAuthorised));
    const Authoriser signer = actorFor(stage, userCode);
    requireRequisition(empresa, numero);
    const QString suffix = column(kStampSuffix[index(stage)]);
    const QString quantity = column(kQuantityColumn[index(stage)]);

    db::Transaction tx(session_);
    for (const LineInput& edit : edits) {
        // Approvers may only change existing lines, since a linea of 0 would add one. Edited lines
        // get the stage's quantity now, so the NULL fill below skips them.
        if (edit.linea <= 0) throw db::Refusal(QStringLiteral("Indique la linea que cambia"));
        writeLine(stage, empresa, numero, edit);
    }
    if (observaciones)
        session_.execute(
            QStringLiteral(
                "UPDATE COMITECOMPRAS SET OBSERVACIONES = ? WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {observaciones->isEmpty() ? QVariant() : QVariant(*observaciones), empresa, numero});
    // Approving twice overwrites the earlier stamp with the newer signer and moment.
    session_.execute(
        QStringLiteral(
            "UPDATE COMITECOMPRAS SET CEDULA%1 = ?, FECHA%1 = ? WHERE EMPRESA = ? AND CONSECUTIVO = ?")
            .arg(suffix),
        {signer.cedula, QDateTime::currentDateTime(), empresa, numero});
    // Lines the approver changed keep the quantity they were saved with; the rest take the current one.
    session_.execute(QStringLiteral("UPDATE COMITECOMPRASDETALLE SET %1 = CANTIDAD "
                                    "WHERE EMPRESA = ? AND CONSECUTIVO = ? AND %1 IS NULL")
                         .arg(quantity),
                     {empresa, numero});
    // Comes last because line edits may have changed subtotals.
    storeBudget(empresa, numero);
    tx.commit();
}

void Requisitions::checkPrint(Stage stage, int userCode, const QString& empresa, int numero) const {
    // Refusals come in this order: stage and authoriser first, then the print right, then the
    // requisition's existence.
    const Authoriser signer = actorFor(stage, userCode);
    if (!signer.mayPrint) throw db::Refusal(QStringLiteral("Usuario No Autorizado Para Imprimir"));
    requireRequisition(empresa, numero);
}

void Requisitions::printed(Stage stage, int userCode, const QString& empresa, int numero) {
    checkPrint(stage, userCode, empresa, numero);
    // Only the director's print closes the requisition; it sets 'C' even when STATUS is already
    // 'C', and prints at earlier stages write nothing.
    if (stage == Stage::Director)
        session_.execute(
            QStringLiteral("UPDATE COMITECOMPRAS SET STATUS = 'C' WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {empresa, numero});
}

void Requisitions::remove(const QString& empresa, int numero) {
    db::Transaction tx(session_);
    // Asked again inside the transaction that deletes.
    if (session_.first(QStringLiteral("SELECT FIRST 1 CONSECUTIVO FROM ORDENCOMPRA WHERE EMPRESA = ? AND "
                                      "REQUISICION = ?"),
                       {empresa, numero}))
        throw db::Refusal(QString::fromUtf8(kHasOrders));
    // Children are deleted before the header: first the COMITECOMPRASDETALLEP rows, then the
    // lines.
    session_.execute(
        QStringLiteral("DELETE FROM COMITECOMPRASDETALLEP WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {empresa, numero});
    session_.execute(QStringLiteral("DELETE FROM COMITECOMPRASDETALLE WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                     {empresa, numero});
    // Only the header delete's count is checked, so a missing requisition is refused after the
    // empty child deletes, and commit is never reached.
    if (session_.execute(QStringLiteral("DELETE FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                         {empresa, numero}) == 0)
        throw db::Refusal(
            QStringLiteral("No existe la requisicion %1 de la empresa %2").arg(numero).arg(empresa));
    tx.commit();
}

} // namespace purchasing
