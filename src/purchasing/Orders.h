#pragma once
// Purchase orders (ORDENCOMPRA) as program 52 keeps them: who may open it (a user of type '1' or
// '4' with an authoriser record, whose NIVEL is the role and CEDULA every stamp, read afresh for each
// action), numbers, the checks of the header at save, totals from the order's own lines, approval,
// the print's bookkeeping (CSCORDEN), delete with the lines, and find.

#include "purchasing/Authorisers.h"
#include "purchasing/OrderLines.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Session;
}

namespace purchasing {

// The user acting in the orders window, read from the user and the authoriser record each time.
struct OrderActor {
    int userCode = 0;
    QString userType{};
    Authoriser authoriser{};
    int nivel() const { return authoriser.nivel; }
};

struct OrderHeader {
    QString empresa{};
    int consecutivo = 0;
    double proveedor = 0; // the supplier's NIT
    QDate fecha{};
    QString vendedor{};
    QString solicitadoPor{};
    QString observaciones{};
    QString status{};
    QDate fechaEntrega{};
    int requisicion = 0;
    QString centroCostos{};
    QVariant ccp{};
    double fletes = 0;
    double seguros = 0;
    // Kept by the rules; ignored when a header is saved.
    OrderTotals totals{};
    QVariant cedulaElabora{};
    QVariant fechaElabora{};
    QVariant cedulaAprueba{};
    QVariant fechaAprueba{};
};

// One row of the window's list of orders.
struct OrderSummary {
    int consecutivo = 0;
    double proveedor = 0;
    QString nombreProveedor{};
    QDate fecha{};
};

class Orders {
  public:
    static constexpr const char* kNotAuthorised = "Usuario No Autorizado";
    static constexpr const char* kNoRequisition = "No Existe Requisicion";
    static constexpr const char* kBadSupplier = "  Digite NIT PROVEEDOR CORRECTO !!  ";
    static constexpr const char* kCannotApprove = "Usted No Puede Aprobar Ni Cerrar La Orden de Compra";
    static constexpr const char* kNotGenerated = "Orden no Generada";
    static constexpr const char* kMayNotPrint = "Usuario No Autorizado Para Imprimir";

    explicit Orders(db::Session& session);

    // The user of that code as the orders window sees it; refuses (kNotAuthorised) a user without an
    // authoriser record or of a type other than '1' and '4'.
    OrderActor actorFor(int userCode) const;

    // A new order numbered after the company's highest, dated `fecha`, drawn up now, with the cost
    // centre of its requisition; checked as saveHeader checks. Returns the number.
    int create(const OrderActor& actor, const OrderHeader& header, const QDate& fecha = QDate::currentDate());
    // Saves the typed fields: refuses a missing requisition (kNoRequisition) or supplier
    // (kBadSupplier); a new requisition takes the order's lines within its limit; stamps by the role
    // (1 the elaborator, 4 the approver); totals from this order's lines.
    void saveHeader(const OrderActor& actor, const OrderHeader& header);

    // "OK": refused unless the role is 4 (kCannotApprove); the stamp, its moment and STATUS 'C' in one
    // statement.
    void approve(const OrderActor& actor, const QString& empresa, int numero);

    // Whether the user may print the order (the authoriser's IMPRIMIR) and the order is there.
    void checkPrint(const OrderActor& actor, const QString& empresa, int numero) const;
    // "&Imprimir N" before the print: the totals again and the company's CSCORDEN := its highest
    // order number.
    void preparePrint(const OrderActor& actor, const QString& empresa, int numero);

    // Deletes the order with its lines in one transaction.
    void remove(const QString& empresa, int numero);

    std::optional<OrderHeader> header(const QString& empresa, int numero) const;
    // The company's orders in number order, with their supplier's name.
    std::vector<OrderSummary> list(const QString& empresa) const;
    // The companies the window's bar walks, code and name in key order.
    std::vector<std::pair<QString, QString>> companies() const;
    // The supplier's name; nullopt when there is no supplier of that NIT.
    std::optional<QString> supplierName(double nit) const;
    bool requisitionExists(const QString& empresa, int requisicion) const;

    // "&Buscar": the order of the typed number; refuses kNotGenerated when it is not a number or there
    // is no such order.
    int find(const QString& empresa, const QString& typed) const;

  private:
    void checkHeader(const OrderHeader& header) const;
    void requireOrder(const QString& empresa, int numero) const;

    db::Session& session_;
};

} // namespace purchasing
