/*
 * Writes the first company's budget, requisitions and purchase orders through the budget and
 * purchasing classes. write sets price increases by group for quarters two to four, opens the
 * year's budget plan, gives up to ten items quantities in cost centres 100 and 300 and values the
 * plan; then it creates four requisitions advanced by zero to three approval stages. writeOrders
 * puts orders on the last three of them. The acting users are found by type in the catalogue, so
 * the load needs a user of each type 1 to 4.
 */
#include "demo/DemoPurchasing.h"

#include "budget/BudgetLines.h"
#include "budget/BudgetPlan.h"
#include "budget/BudgetValuation.h"
#include "demo/DemoCatalog.h"
#include "platform/db/Session.h"
#include "purchasing/OrderLines.h"
#include "purchasing/Orders.h"
#include "purchasing/PurchaseOrders.h"
#include "purchasing/Requisitions.h"

namespace demo {

namespace {

// The demo user who works at a stage (its type), from the catalogue.
int userOfType(const char* type) {
    // The first user whose type matches. With no such user the logic_error ends the whole demo
    // load.
    for (const CatalogUser& u : DemoCatalog::users())
        if (QLatin1String(u.type) == QLatin1String(type)) return u.code;
    throw std::logic_error(std::string("no demo user of type ") + type);
}

} // namespace

void DemoPurchasing::write(db::Session& s, const model::DemoSet& set) {
    const QString company = model::companyCode(0);
    const int year = set.today.year();

    // Prices rise by group from the second quarter on.
    for (const db::Row& g : s.all(QStringLiteral("SELECT GRUPO FROM GRUPOS ORDER BY GRUPO")))
        for (int quarter = 2; quarter <= 4; ++quarter)
            budget::BudgetValuation::setIncrease(s, g.at(0).toString(), quarter, 1.0 + quarter * 0.5);

    // The plan for the first company and today's year is opened before its lines are created and
    // valued.
    budget::BudgetPlan(s, company, year).open();
    budget::BudgetLines lines(s, company, year);
    const QStringList centres{QStringLiteral("100"), QStringLiteral("300")};
    const int items = std::min<int>(10, int(set.items.size()));
    for (const QString& centre : centres)
        for (int i = 0; i < items; ++i) {
            const model::Item& item = set.items[size_t(i)];
            lines.create(centre, item.number);
            std::vector<std::pair<int, double>> quantities;
            // Quantities for kinds 1 to kFirstKind are ((i + k) % 5) * 2, one of 0, 2, 4, 6 or 8:
            // item i = 0 gets 2 for kind 1, and item i = 3 gets 0 for kind 2.
            for (int k = 1; k <= budget::BudgetPlan::kFirstKind; ++k)
                quantities.emplace_back(k, double((i + k) % 5) * 2);
            lines.setQuantities(centre, item.code, quantities);
        }
    budget::BudgetValuation::run(s, company, year, true);

    // Four requisitions of the administration, each one stage further along; the last is closed.
    using purchasing::Stage;
    purchasing::Requisitions requisitions(s);
    const int drafter = userOfType("1");
    const std::pair<Stage, int> approvers[] = {{Stage::Residente, userOfType("2")},
                                               {Stage::Ingeniero, userOfType("3")},
                                               {Stage::Director, userOfType("4")}};
    std::vector<int> numbers;
    for (int n = 0; n < 4; ++n) {
        purchasing::RequisitionHeader h;
        h.empresa = company;
        // Centres alternate 100, 300, 100, 300 over the four requisitions.
        h.centroCosto = centres[n % 2];
        h.sede = QStringLiteral("SEDE PRINCIPAL");
        h.direccion = QStringLiteral("CALLE 80 # 24-15");
        h.mail = QStringLiteral("compras@ejemplo.co");
        h.telefono = QStringLiteral("601 555 0101");
        h.observaciones = QStringLiteral("Material para el frente de obra %1").arg(n + 1);
        std::vector<purchasing::LineInput> wanted;
        for (int i = 0; i < 3; ++i) {
            purchasing::LineInput l;
            // Item indexes wrap at the item limit: requisition n = 3 asks for items 9, 0 and 1 out
            // of ten. Quantities are 5 + n + 3i, so requisition 0 asks for 5, 8 and 11.
            l.producto = set.items[size_t((n * 3 + i) % items)].number;
            l.cantidad = double(5 + n + i * 3);
            wanted.push_back(l);
        }
        // Dated six, five, four and three days before today.
        const int number = requisitions.create(drafter, h, wanted, set.today.addDays(n - 6));
        // Requisition n passes the first n stages, up to three: n = 0 none, n = 1 the resident, n
        // = 2 the resident and engineer, n = 3 all three.
        for (int stage = 0; stage < n && stage < 3; ++stage)
            requisitions.approve(approvers[stage].first, approvers[stage].second, company, number);
        if (n == 3) requisitions.printed(Stage::Director, approvers[2].second, company, number);
        numbers.push_back(number);
    }
    // numbers keeps creation order, so index k is the requisition with k approvals.
    writeOrders(s, set, numbers);
}

void DemoPurchasing::writeOrders(db::Session& s, const model::DemoSet& set,
                                 const std::vector<int>& requisitions) {
    const QString company = model::companyCode(0);
    // The first supplier party in the set; if there is none the own company's NIT is used.
    double supplier = set.parties.front().nit;
    for (const model::Party& p : set.parties)
        if (p.is(PartyRole::Supplier)) {
            supplier = p.nit;
            break;
        }
    purchasing::Orders orders(s);
    purchasing::OrderLines lines(s);
    const purchasing::OrderActor drafter = orders.actorFor(userOfType("1"));
    // Each order is dated daysAgo days back with delivery ten days after that: daysAgo 3 gives an
    // order three days ago due in seven. loadRequisition then copies the requisition's lines into
    // the order.
    const auto order = [&](int requisicion, int daysAgo, const char* vendedor) {
        purchasing::OrderHeader h;
        h.empresa = company;
        h.requisicion = requisicion;
        h.proveedor = supplier;
        h.vendedor = QString::fromUtf8(vendedor);
        h.solicitadoPor = QStringLiteral("ING. RESIDENTE DE OBRA");
        h.fechaEntrega = set.today.addDays(10 - daysAgo);
        h.fletes = 25000;
        h.observaciones = QStringLiteral("Entregar en la bodega principal");
        const int numero = orders.create(drafter, h, set.today.addDays(-daysAgo));
        lines.loadRequisition(company, numero);
        return numero;
    };
    // The closed requisition is ordered whole and approved by the director.
    const int approved = order(requisitions[3], 3, "CARLOS PEREZ");
    orders.approve(orders.actorFor(userOfType("4")), company, approved);
    // The engineer's requisition: an order half received on its first line.
    const int partial = order(requisitions[2], 2, "LUCIA GOMEZ");
    // Only the first line is marked received, at half its quantity: 8 ordered gives 4 received.
    const auto partialLines = lines.lines(company, partial);
    if (!partialLines.empty())
        purchasing::PurchaseOrders::setReceived(
            s, company, partial, {{partialLines.front().producto, partialLines.front().cantidad / 2}});
    // The resident's requisition: an order annulled, its rows kept with every amount zeroed.
    const int annulled = order(requisitions[1], 1, "PEDRO DIAZ");
    // The annulled order keeps its header and line rows; plain updates zero every amount and
    // quantity in both.
    s.execute(
        QStringLiteral("UPDATE ORDENCOMPRA SET SUBTOTAL = 0, DESCUENTO = 0, IVA = 0, NETO = 0, FLETES = 0, "
                       "SEGUROS = 0 WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {company, annulled});
    s.execute(QStringLiteral("UPDATE ORDENCOMPRADETALLE SET CANTIDAD = 0, RECIBIDA = 0, PRECIOUNIDAD = 0, "
                             "DESCUENTO = 0, SUBTOTAL = 0, IVA = 0, VALORIVA = 0, VALORDESCUENTO = 0 "
                             "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
              {company, annulled});
}

} // namespace demo
