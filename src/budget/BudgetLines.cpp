/*
 * Reads and writes the PRESUPUESTO rows of one company and year, both fixed at construction, keyed
 * by cost centre and item code. The methods that take a typed item number first turn it into a
 * code through item(), so an unknown number is refused before anything is counted or written.
 * create sizes a set of lines by the plan's kind, which BudgetPlan reads. lines joins each line to
 * the calendar for its start date and to the product for its unit. The multi-row writes prepare
 * one statement, rebind it for each row and commit only after every row succeeds.
 */
#include "budget/BudgetLines.h"

#include "budget/BudgetPlan.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

namespace budget {

BudgetLines::BudgetLines(db::Session& session, QString empresa, int year)
    : session_(session), empresa_(std::move(empresa)), year_(year) {}

BudgetItem BudgetLines::item(int producto) const {
    const auto row = session_.first(
        QStringLiteral("SELECT PRODUCTO, CODIGO, NOMBRE FROM PRODUCTOS WHERE PRODUCTO = ?"), {producto});
    if (!row) throw db::Refusal(QStringLiteral("Producto No existe"));
    return {row->integer(QStringLiteral("PRODUCTO")), row->text(QStringLiteral("CODIGO")),
            row->text(QStringLiteral("NOMBRE"))};
}

BudgetItem BudgetLines::nearestItem(int producto) const {
    // The lowest product number at or above the one typed. With products 10, 20 and 30, typing 15
    // gives 20 and typing 35 falls through to the query below, which gives 30.
    auto row = session_.first(QStringLiteral("SELECT FIRST 1 PRODUCTO, CODIGO, NOMBRE FROM PRODUCTOS "
                                             "WHERE PRODUCTO >= ? ORDER BY PRODUCTO"),
                              {producto});
    if (!row)
        row = session_.first(
            QStringLiteral("SELECT FIRST 1 PRODUCTO, CODIGO, NOMBRE FROM PRODUCTOS ORDER BY PRODUCTO DESC"));
    if (!row) throw db::Refusal(QStringLiteral("Producto No existe"));
    return {row->integer(QStringLiteral("PRODUCTO")), row->text(QStringLiteral("CODIGO")),
            row->text(QStringLiteral("NOMBRE"))};
}

bool BudgetLines::create(const QString& centroCosto, int producto) {
    // The plan's kind is its number of periods, so the lines created here are numbered 1 to kind,
    // the same items as the calendar.
    const auto kind = BudgetPlan(session_, empresa_, year_).kind();
    if (!kind)
        throw db::Refusal(
            QStringLiteral("No existe el plan de presupuesto %1 de la empresa %2").arg(year_).arg(empresa_));
    if (!session_.first(QStringLiteral("SELECT CENTROCOSTO FROM CENTROCOSTOS WHERE CENTROCOSTO = ?"),
                        {centroCosto}))
        throw db::Refusal(QStringLiteral("No existe el centro de costos %1").arg(centroCosto));
    const BudgetItem it = item(producto);
    // Any existing line of this cost centre and code in the year stops the creation, so a set that
    // is already partial is not filled in.
    if (session_.first(QStringLiteral("SELECT FIRST 1 ITEM FROM PRESUPUESTO WHERE EMPRESA = ? AND ANO = ? "
                                      "AND CENTROCOSTO = ? AND CODIGO = ?"),
                       {empresa_, year_, centroCosto, it.codigo}))
        return false;
    // The price is read apart from the item. A NULL price is bound as 0.0.
    const QVariant price =
        session_.scalar(QStringLiteral("SELECT VALORUNIDAD FROM PRODUCTOS WHERE PRODUCTO = ?"), {producto});
    // The commit is reached only after every insert has run, so the kind lines are committed
    // together.
    db::Transaction tx(session_);
    db::Statement insert(
        session_,
        QStringLiteral("INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                       "CANTIDADREAL, VALOR, VALORINCREMENTADO, VALORREAL) "
                       "VALUES (?, ?, ?, ?, ?, 0, 0, ?, 0, 0)"));
    for (int k = 1; k <= *kind; ++k) {
        insert.bind(
            db::Params{empresa_, year_, centroCosto, it.codigo, k, price.isValid() ? price : QVariant(0.0)});
        insert.execute();
    }
    tx.commit();
    return true;
}

std::vector<BudgetLine> BudgetLines::lines(const QString& centroCosto, const QString& codigo) const {
    std::vector<BudgetLine> out;
    // The left joins keep a line whose period or product no longer exists; its start date then
    // comes back invalid.
    for (const db::Row& r : session_.all(
             QStringLiteral(
                 "SELECT P.CENTROCOSTO, P.CODIGO, P.ITEM, P.CANTIDAD, P.VALOR, C.FECHAINICIO, I.UNIDAD "
                 "FROM PRESUPUESTO P "
                 "LEFT JOIN PRESUPUESTOCONTROL C ON C.EMPRESA = P.EMPRESA AND C.ANO = P.ANO "
                 "AND C.ITEM = P.ITEM "
                 "LEFT JOIN PRODUCTOS I ON I.CODIGO = P.CODIGO "
                 "WHERE P.EMPRESA = ? AND P.ANO = ? AND P.CENTROCOSTO = ? AND P.CODIGO = ? "
                 "ORDER BY P.ITEM"),
             {empresa_, year_, centroCosto, codigo}))
        out.push_back({r.text(QStringLiteral("CENTROCOSTO")), r.text(QStringLiteral("CODIGO")),
                       r.integer(QStringLiteral("ITEM")), r.number(QStringLiteral("CANTIDAD")),
                       r.number(QStringLiteral("VALOR")), r[QStringLiteral("FECHAINICIO")].toDate(),
                       r.text(QStringLiteral("UNIDAD"))});
    return out;
}

void BudgetLines::setQuantities(const QString& centroCosto, const QString& codigo,
                                const std::vector<std::pair<int, double>>& quantityByPeriod) {
    db::Transaction tx(session_);
    db::Statement update(session_,
                         QStringLiteral("UPDATE PRESUPUESTO SET CANTIDAD = ? WHERE EMPRESA = ? AND ANO = ? "
                                        "AND CENTROCOSTO = ? AND CODIGO = ? AND ITEM = ?"));
    // The pairs are applied in the order given. A period with no line stops the loop before the
    // commit, so the updates made before it are not committed.
    for (const auto& [period, quantity] : quantityByPeriod) {
        update.bind(db::Params{quantity, empresa_, year_, centroCosto, codigo, period});
        if (update.execute() == 0)
            throw db::Refusal(
                QStringLiteral("No existe el periodo %1 del centro de costos %2 y el producto %3")
                    .arg(period)
                    .arg(centroCosto, codigo));
    }
    tx.commit();
}

double BudgetLines::totalQuantity(const QString& centroCosto, const QString& codigo) const {
    // With no lines, SUM gives NULL, which becomes 0.
    return session_
        .scalar(QStringLiteral("SELECT SUM(CANTIDAD) FROM PRESUPUESTO WHERE EMPRESA = ? AND ANO = ? "
                               "AND CENTROCOSTO = ? AND CODIGO = ?"),
                {empresa_, year_, centroCosto, codigo})
        .toDouble();
}

// The WHERE clause is the same as in remove, so the count shown in the question matches what
// remove then deletes, provided nothing changes in between.
int BudgetLines::countForDelete(const QString& centroCosto, int producto) const {
    const BudgetItem it = item(producto);
    return session_
        .scalar(QStringLiteral("SELECT COUNT(*) FROM PRESUPUESTO WHERE EMPRESA = ? AND ANO = ? "
                               "AND CENTROCOSTO = ? AND CODIGO = ?"),
                {empresa_, year_, centroCosto, it.codigo})
        .toInt();
}

int BudgetLines::remove(const QString& centroCosto, int producto) {
    const BudgetItem it = item(producto);
    // A single DELETE statement, run without an explicit transaction.
    return session_.execute(QStringLiteral("DELETE FROM PRESUPUESTO WHERE EMPRESA = ? AND ANO = ? "
                                           "AND CENTROCOSTO = ? AND CODIGO = ?"),
                            {empresa_, year_, centroCosto, it.codigo});
}

} // namespace budget
