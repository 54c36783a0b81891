#pragma once
// Requisitions (COMITECOMPRAS) and their lines (COMITECOMPRASDETALLE) through the purchase committee:
// drawn up by a type '1' user, passed by the resident ('2'), the site engineer ('3') and the
// administrative director ('4'), each stamping the identity number of their authoriser record and
// keeping their quantity of every line beside the requested one. The cost centre's remaining budget
// is stored on the header at every save.

#include "purchasing/Authorisers.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace purchasing {

// The windows of program 51, one per stage.
enum class Stage { Elaboracion, Residente, Ingeniero, Director };

// The stage a user type works at ("1" to "4"); nullopt for any other type.
std::optional<Stage> stageOfUserType(const QString& type);

struct RequisitionHeader {
    QString empresa{};
    int consecutivo = 0;
    QDate fecha{};
    QString centroCosto{};
    QString sede{};
    QString direccion{};
    QString mail{};
    QString telefono{};
    QString observaciones{};
    double presupuesto = 0; // the remaining budget stored at the last save
    QString status{};
    // Identity number and moment of each stage's signature, in Stage order; NULL when not signed.
    QVariant cedula[4]{};
    QVariant fechaFirma[4]{};
};

struct RequisitionLine {
    int linea = 0;
    int producto = 0;
    QString nombre{}; // the item's name; empty when the item is gone
    QString unidadCompra{};
    double cantidad = 0;
    double precioUnidad = 0;
    double subtotal = 0;
    // Quantity of each stage, in Stage order; NULL while the stage has not passed the line.
    QVariant cantidadEtapa[4]{};
};

// A line as typed: linea 0 adds a line; an empty price or unit takes the item's.
struct LineInput {
    int linea = 0;
    int producto = 0;
    double cantidad = 0;
    std::optional<double> precioUnidad{};
    std::optional<QString> unidadCompra{};
};

struct RequisitionTotals {
    double valorCompra = 0;       // VALORCOMPRA: the requisition's total
    double saldoPresupuesto = 0;  // SALDOPRESUPUESTO: the cost centre's budget less what it asked for
    double presupuestoCentro = 0; // the cost centre's PRESUPUESTO (0 when empty)
};

class Requisitions {
  public:
    static constexpr const char* kNoAuthoriser = "Usuario No Tiene Vinculo Para Ingresar";
    static constexpr const char* kNotAuthorised = "Usuario No Autorizado";
    static constexpr const char* kHasOrders = "La requisicion tiene ordenes de compra";

    explicit Requisitions(db::Session& session);

    // The authoriser of a user who may act at the stage: refuses a user without an authoriser record
    // (kNoAuthoriser) or of another type (kNotAuthorised).
    Authoriser actorFor(Stage stage, int userCode) const;

    // Draws up a requisition with its lines in one transaction, numbered after the company's highest,
    // dated today, signed by the user's authoriser; the stored budget counts its lines. Returns the
    // number.
    int create(int userCode, const RequisitionHeader& header, const std::vector<LineInput>& lines,
               const QDate& fecha = QDate::currentDate());

    std::optional<RequisitionHeader> header(const QString& empresa, int numero) const;
    std::vector<RequisitionLine> lines(const QString& empresa, int numero) const;
    // The company's requisitions in number order.
    std::vector<int> numbers(const QString& empresa) const;
    // The requisition a quick-find text names; nullopt when it is not a number or there is none.
    std::optional<int> find(const QString& empresa, const QString& typed) const;

    // VALORCOMPRA and SALDOPRESUPUESTO as shown with the header.
    RequisitionTotals totals(const QString& empresa, int numero) const;

    // Saves the header as the stage's window may: everything in elaboration, the remarks alone in the
    // approval windows; stores the remaining budget.
    void saveHeader(Stage stage, const RequisitionHeader& header);
    // Adds or changes a line as the stage's window saves it: SUBTOTAL rounded half to even, the stage's
    // quantity := CANTIDAD; the stored budget follows. Returns the line number.
    int saveLine(Stage stage, const QString& empresa, int numero, const LineInput& line);
    void deleteLine(const QString& empresa, int numero, int linea);

    // "OK" of an approval window: the line edits, the remarks when given (the one header field an
    // approver may change), the stamp of the user's authoriser, the stage's quantity of every line
    // not passed yet and the stored budget, in one transaction.
    void approve(Stage stage, int userCode, const QString& empresa, int numero,
                 const std::vector<LineInput>& edits = {},
                 const std::optional<QString>& observaciones = std::nullopt);

    // Whether the user may print the requisition at the stage: refuses a user who may not act there,
    // whose authoriser may not print, or a requisition that does not exist.
    void checkPrint(Stage stage, int userCode, const QString& empresa, int numero) const;
    // "&Imprimir ", once the print is made: checked as above; the director's print closes the
    // requisition (STATUS "C").
    void printed(Stage stage, int userCode, const QString& empresa, int numero);

    // Deletes the requisition with its lines in one transaction; refused while an order of its
    // company names it (kHasOrders).
    void remove(const QString& empresa, int numero);

  private:
    double remainingBudget(const QString& empresa, int numero) const;
    void storeBudget(const QString& empresa, int numero);
    int writeLine(Stage stage, const QString& empresa, int numero, const LineInput& line);
    void requireRequisition(const QString& empresa, int numero) const;

    db::Session& session_;
};

} // namespace purchasing
