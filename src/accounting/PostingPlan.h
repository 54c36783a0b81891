#pragma once
// The voucher a posting would write, worked out before anything is written: its header key and
// date, its lines in write order, the third party to register, the open item, the document total,
// the cash receipt it offers, and the warnings the user must read. The write step writes exactly
// this; the window and the command line show it.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace accounting {

// Names of the posting rules, as users and support know them.
namespace rules {
inline const QString kDetallado = QStringLiteral("ContabilizarDetallado");
inline const QString kDetalladoPersona = QStringLiteral("ContabilizarDetalladoPersona");
inline const QString kNc = QStringLiteral("ContabilizarNc");
inline const QString kNd = QStringLiteral("ContabilizarNd");
inline const QString kProduccion = QStringLiteral("ContabilizarProduccion");
inline const QString kImportaciones = QStringLiteral("ContabilizarDetalladoImportaciones");
inline const QString kReciboDeCaja = QStringLiteral("ReciboDeCaja");
// The same two rules with the re-posting's parameters.
inline const QString kRecontabilizarDetallado = QStringLiteral("RecontabilizarDetallado");
inline const QString kRecontabilizarProduccion = QStringLiteral("RecontabilizarProduccion");
} // namespace rules

struct VoucherKey {
    QString compania; // CODIGOCOMPANIA: the company's EMPRESACONTABILIZA
    QString tipo;     // CODIGOTIPOCOMPROBANTE
    int numero = 0;   // NUMEROCOMPROBANTE
};

struct VoucherLine {
    int item = 0;
    QString cuenta;
    QString tipo; // "D" debit, "C" credit
    double valor = 0;
    QString detalle;
    QString documento;
    QString documento1;
    QString centroCosto;
    // The line's own third party, where the lines of one voucher name different ones; else the
    // voucher's.
    std::optional<double> nit{};
};

// A voucher with the fields its lines share.
struct Voucher {
    VoucherKey key;
    QDateTime fecha; // the invoice date
    QDateTime
        vencimiento; // FECHAVENCIMIENTO of every line: the invoice date plus PLAZO days; none when invalid
    double nit = 0;
    std::vector<VoucherLine> lines;

    double debits() const;
    double credits() const;
    // Debits equal credits to the cent.
    bool balanced() const;
};

// The ledger's two tables of third parties: the postings register in TERCEROS, the re-posting in
// TERCERO.
enum class ThirdPartyTable { Terceros, Tercero };

struct LedgerThirdParty {
    double nit = 0;
    QString dv, razonSocial, direccion, telefono, email, sujetoRetencion;
    int codigoCiudad = 11001;
    ThirdPartyTable table = ThirdPartyTable::Terceros;
};

struct Payable { // CXP
    int consecutivo = 0;
    QString compania, codigoTipoDocumento, numeroDocumento, cuentaCausada, detalle;
    double valor = 0; // also VALORCUOTA and SALDO
    QDateTime fechaVencimiento, fechaPago;
    double nit = 0;
    QString cuentaDb, cuentaCr; // written only by the re-posting; NULL when empty
};

struct Receivable { // CXC
    int consecutivo = 0;
    QString compania, codigoTipoDocumento, numeroDocumento, cuentaCausada, detalle;
    double valor = 0; // also APAGAR
    QDateTime fecha, fechaVencimiento;
    double vendedor = 0;
    double nitCliente = 0;
    QString cuentaDb, cuentaCr; // written only by the re-posting; NULL when empty
};

// The cash receipt a cash sale offers: its voucher type and what its two lines and RC row carry.
struct ReceiptOffer {
    QString tipoDocumento; // the inventory document type it comes from
    QString compania;
    QString tipo; // DOCUMENTOCR
    QDateTime fecha, vencimiento;
    double nit = 0;
    double valor = 0;  // the document total
    QString detalle;   // "CANCELA " + third party
    QString documento; // the voucher type followed by the document number
    QString cuentaVentas, cuentaRecibo, centroCosto;
};

struct PostingPlan {
    QString rule; // empty: nothing is posted (a debit note the date rule skips)
    Voucher voucher;
    std::optional<LedgerThirdParty> thirdParty;
    std::optional<Payable> payable;
    std::optional<Receivable> receivable;
    // This document's earlier receivable is replaced, unless payments were recorded against it.
    bool replacesReceivable = false;
    // The document's earlier payable (company, voucher type, number) is deleted with the voucher.
    bool replacesPayable = true;
    double documentTotal = 0;
    std::optional<ReceiptOffer> receipt;
    // A message the rule shows before it posts (the document of a purchase from a natural person).
    QString notice;
    QStringList warnings;

    bool posts() const { return !rule.isEmpty(); }
};

} // namespace accounting
