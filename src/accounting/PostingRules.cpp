/*
 * Turns a SourceDocument into a PostingPlan without touching any database. ruleFor picks a rule
 * from the document's CUENTAS and ENTRA codes, and plan dispatches to it. planReposting instead
 * sends sales and purchases to the detailed rule and everything else to production, under the
 * re-posting style. Each rule feeds a Builder, which fixes the voucher key, date and due date,
 * numbers lines in the order they are added and stamps each with the current row's cost centre.
 * PostingStyle gathers what differs between the automatic posting and the re-posting, and
 * Voucher's totals check balance afterwards.
 */
#include "accounting/PostingRules.h"

#include "platform/numbers/Rounding.h"

#include <cmath>

namespace accounting {

namespace {

using numbers::roundHalfEven;

// These are the side codes every rule writes. credits() counts any line whose side is not "D".
const QString kD = QStringLiteral("D");
const QString kC = QStringLiteral("C");

// Starts a plan of the document's voucher and numbers its lines in the order they are added. Each line
// takes the cost centre of the row being processed; lines after the last row keep the last row's.
struct Builder {
    const SourceDocument& d;
    PostingPlan plan;
    QString costCentre;

    // With documentDate the voucher takes the document's FECHA, otherwise the invoice date. The
    // due date is that date plus PLAZO days, so a plazo of 0 makes it the voucher date itself.
    Builder(const SourceDocument& doc, const QString& rule, bool documentDate = false) : d(doc) {
        plan.rule = rule;
        // The key is the accounting company, the legalisation document type and the document's
        // consecutive. LedgerWriter deletes the earlier voucher by this same triple.
        plan.voucher.key = {d.empresaContabiliza, d.documentoLegalizacion, d.key.consecutivo};
        plan.voucher.fecha = documentDate ? d.fecha : d.fechaFactura;
        plan.voucher.vencimiento = plan.voucher.fecha.addDays(d.plazo);
        plan.voucher.nit = d.cliente;
    }

    // Must be called before the add calls for that row. A document with no rows leaves the cost
    // centre empty for every line.
    void row(const SourceLine& line) { costCentre = line.centroCostos; }

    void add(const QString& cuenta, const QString& tipo, double valor, const QString& detalle,
             const QString& documento, const QString& documento1) {
        // ITEM is one more than the number of lines already present, so items run 1, 2, 3 in add
        // order. nit is left unset, so LedgerRows writes the voucher's third party on the line.
        plan.voucher.lines.push_back({.item = int(plan.voucher.lines.size()) + 1,
                                      .cuenta = cuenta,
                                      .tipo = tipo,
                                      .valor = valor,
                                      .detalle = detalle,
                                      .documento = documento,
                                      .documento1 = documento1,
                                      .centroCosto = costCentre,
                                      .nit = std::nullopt});
    }

    // The voucher type followed by the invoice and the document number.
    QString lFactura() const { return d.documentoLegalizacion + d.factura; }
    // The type and the number are joined with no separator. For example, type "X1" and consecutive
    // 120 give "X1120".
    QString lConsecutivo() const { return d.documentoLegalizacion + QString::number(d.key.consecutivo); }
    QString consecutivo() const { return QString::number(d.key.consecutivo); }

    // codigoCiudad is always 11001 here, and the document's ica fills sujetoRetencion.
    void registerThirdParty(ThirdPartyTable table = ThirdPartyTable::Terceros) {
        plan.thirdParty = LedgerThirdParty{d.cliente, d.dv,  d.nombreCliente, d.direccion, d.telefono,
                                           d.email,   d.ica, 11001,           table};
    }

    // The dates cross over from the voucher: FECHAVENCIMIENTO takes the voucher date, and
    // FECHAPAGO takes the voucher's due date (date plus plazo).
    Payable payable(double valor, const QString& numeroDocumento, const QString& cuentaCausada) const {
        Payable p;
        p.consecutivo = d.key.consecutivo;
        p.compania = d.empresaContabiliza;
        p.codigoTipoDocumento = d.documentoLegalizacion;
        p.numeroDocumento = numeroDocumento;
        p.cuentaCausada = cuentaCausada;
        p.detalle = QStringLiteral("Compra a: ") + d.nombreCliente;
        p.valor = valor;
        p.fechaVencimiento = plan.voucher.fecha;
        p.fechaPago = plan.voucher.vencimiento;
        p.nit = d.cliente;
        return p;
    }
};

// Compares only month and day, so the year is ignored. A date one year before today still matches.
bool sameDayAndMonth(const QDate& a, const QDate& b) {
    return a.month() == b.month() && a.day() == b.day();
}

} // namespace

// Sums the lines on "D". credits() sums every other line, so the two together cover every line
// once.
double Voucher::debits() const {
    double sum = 0;
    for (const auto& l : lines)
        if (l.tipo == kD) sum += l.valor;
    return sum;
}

double Voucher::credits() const {
    double sum = 0;
    for (const auto& l : lines)
        if (l.tipo != kD) sum += l.valor;
    return sum;
}

// Both totals are rounded to two places before the comparison.
bool Voucher::balanced() const {
    return numbers::roundTo(debits(), 2) == numbers::roundTo(credits(), 2);
}

// Built once, on the first call. Only the two rule names are set here, and every other field keeps
// its default.
const PostingStyle& PostingStyle::automatic() {
    static const PostingStyle style = [] {
        PostingStyle s;
        s.detallado = rules::kDetallado;
        s.produccion = rules::kProduccion;
        return s;
    }();
    return style;
}

// The re-posting dates by the document and puts "-" between prefix and number. It nets discounts
// into item lines and posts only the main retention. It takes the third party's accounts,
// lower-cases the samples text, offers no receipt, keeps the production payable and registers in
// TERCERO.
const PostingStyle& PostingStyle::reposting() {
    static const PostingStyle style{.detallado = rules::kRecontabilizarDetallado,
                                    .produccion = rules::kRecontabilizarProduccion,
                                    .documentDate = true,
                                    .separator = QStringLiteral("-"),
                                    .netItemLines = true,
                                    .retentionOnly = true,
                                    .thirdPartyAccounts = true,
                                    .samplesLowerCase = true,
                                    .offersReceipt = false,
                                    .productionReplacesPayable = false,
                                    .thirdPartyTable = ThirdPartyTable::Tercero};
    return style;
}

// Bypasses ruleFor. ENTRA "V" or "C" takes the detailed rule, and every other ENTRA goes to
// production. CUENTAS is not consulted.
PostingPlan PostingRules::planReposting(const SourceDocument& d, const movements::PostingRequest& request) {
    const PostingStyle& style = PostingStyle::reposting();
    if (d.entra == QLatin1String("V") || d.entra == QLatin1String("C"))
        return ContabilizarDetallado(d, request, style);
    return ContabilizarProduccion(d, style);
}

// The checks run in order, so CUENTAS "I" wins over any ENTRA. "C" splits on tipoTercero "P". "D"
// posts only on today's day and month, otherwise it returns the empty rule. Any unlisted ENTRA
// falls to production.
QString PostingRules::ruleFor(const SourceDocument& d, const QDate& documentDate, const QDate& today) {
    if (d.cuentas == QLatin1String("I")) return rules::kImportaciones;
    if (d.entra == QLatin1String("V")) return rules::kDetallado;
    if (d.entra == QLatin1String("C"))
        return d.tipoTercero == QLatin1String("P") ? rules::kDetalladoPersona : rules::kDetallado;
    if (d.entra == QLatin1String("R")) return rules::kNc;
    if (d.entra == QLatin1String("D")) return sameDayAndMonth(documentDate, today) ? rules::kNd : QString();
    return rules::kProduccion;
}

PostingPlan PostingRules::plan(const SourceDocument& d, const movements::PostingRequest& request,
                               const QDate& today) {
    // A valid date in the request overrides the document's own date for the debit-note check.
    const QDate documentDate = request.fecha.isValid() ? request.fecha.date() : d.fecha.date();
    const QString rule = ruleFor(d, documentDate, today);
    if (rule == rules::kImportaciones) return ContabilizarDetalladoImportaciones(d);
    if (rule == rules::kDetallado) return ContabilizarDetallado(d, request);
    if (rule == rules::kDetalladoPersona) return ContabilizarDetalladoPersona(d);
    if (rule == rules::kNc) return ContabilizarNc(d, request);
    if (rule == rules::kNd) return ContabilizarNd(d);
    if (rule == rules::kProduccion) return ContabilizarProduccion(d);
    // Only the empty rule reaches here, because every named rule is dispatched above. The plan has
    // no rule, so posts() is false, and it carries the skip warning.
    PostingPlan skipped;
    skipped.warnings << kDebitNoteSkipped;
    return skipped;
}

PostingPlan PostingRules::ContabilizarDetallado(const SourceDocument& d,
                                                const movements::PostingRequest& request,
                                                const PostingStyle& style) {
    // Serves both sales (ENTRA "V") and purchases ("C"). `sale` chooses the V or C account of each
    // pair and the FV or FC prefix.
    Builder b(d, style.detallado, style.documentDate);
    const bool sale = d.entra == QLatin1String("V");
    const QString& tp = d.nombreCliente;
    const QString& sep = style.separator;
    // The prefix joins the invoice or the consecutive through the style's separator. For example,
    // with "-" invoice 555 gives "FV-555".
    const QString p = (sale ? QStringLiteral("FV") : QStringLiteral("FC")) + sep;
    const QString pFactura = p + d.factura, pConsecutivo = p + b.consecutivo();
    const QString fvFactura = QStringLiteral("FV") + sep + d.factura,
                  fvConsecutivo = QStringLiteral("FV") + sep + b.consecutivo();
    const QString fcFactura = QStringLiteral("FC") + sep + d.factura,
                  fcConsecutivo = QStringLiteral("FC") + sep + b.consecutivo();
    // A sales return (OPERADOR "S") and a purchase return ("R") turn the item and counter lines over;
    // the other lines keep their sides.
    const QString itemSide =
        sale ? (d.operador == QLatin1String("S") ? kD : kC) : (d.operador == QLatin1String("R") ? kC : kD);
    // The counter line always sits opposite the item lines. For example, a sale with OPERADOR "S"
    // puts the items on D and the counter on C.
    const QString counterSide = itemSide == kD ? kC : kD;
    // Discount and retention lines sit on D for sales and C for purchases, whatever OPERADOR says.
    const QString side = sale ? kD : kC; // discount, retentions

    // net gathers item amounts after discount and loses each retention. vatTotal is the VAT still
    // owed to the counter line. salesVat and purchaseVat feed the one summary VAT line, which
    // takes the accounts of the last row that had VAT.
    double net = 0, vatTotal = 0, salesVat = 0, purchaseVat = 0;
    QString vatAccountV, vatAccountC;
    for (const SourceLine& l : d.lines) {
        b.row(l);
        // With netItemLines the item line already excludes the discount. Otherwise it carries the
        // gross subtotal and a separate discount line follows.
        b.add(sale ? l.cuentaContableV : l.cuentaContableC, itemSide,
              style.netItemLines ? l.subtotal - l.valorDescuento : l.subtotal,
              (sale ? QStringLiteral("Venta de ") : QStringLiteral("Compra de ")) + l.nombreProducto +
                  QStringLiteral(" a: ") + tp,
              pFactura, pConsecutivo);
        if (style.netItemLines) {
            // In the net style, VAT gets a line per row and goes into net instead of vatTotal,
            // because the continue below skips the VAT totals.
            if (l.valorIva > 0 && d.entra != QLatin1String("I")) {
                b.add(sale ? l.cuentaContableIvaV : l.cuentaContableIvaC, sale ? kC : kD, l.valorIva,
                      QStringLiteral("Iva a: ") + tp, pFactura, pConsecutivo);
                net += l.valorIva;
            }
        } else if (l.valorDescuento > 0) {
            b.add(kDiscountAccount, side, l.valorDescuento, QStringLiteral("Descuento a: ") + tp, pFactura,
                  pConsecutivo);
        }
        // Written only for sales whose request asks for cost of sales. The same absolute amount
        // goes out of the purchase account and into the cost account, so the pair cancels within
        // the voucher.
        if (request.costOfSales && sale) {
            const double cost = std::fabs(roundHalfEven(l.cantidad * l.costo));
            const QString text = QStringLiteral("Costo ") + l.nombreProducto + QStringLiteral(" a: ") + tp;
            b.add(l.cuentaContableC, kC, cost, text, fvFactura, fvConsecutivo);
            b.add(l.cuentaContableCosto, kD, cost, text, fvFactura, fvConsecutivo);
        }
        // Both styles add the row's subtotal less its discount here.
        net += l.subtotal - l.valorDescuento;
        // In the net style, VAT is already in its own lines and in net, so adding it to the totals
        // again would count it twice.
        if (style.netItemLines) continue;
        vatTotal += l.valorIva;
        if (l.valorIva > 0) {
            (sale ? salesVat : purchaseVat) += l.valorIva;
            vatAccountV = l.cuentaContableIvaV;
            vatAccountC = l.cuentaContableIvaC;
        }
    }

    // The retention accounts come from the request, not from the document.
    const QString& retentionAccount = sale ? request.cuentaRetencionV : request.cuentaRetencionC;
    // The re-posting's header-amount text has no blank after the third party.
    const QString tail = style.retentionOnly ? QString() : QStringLiteral(" ");
    if (d.retencion > 0) {
        b.add(retentionAccount, side, d.retencion,
              (sale ? QStringLiteral("Ret En Ventas a: ") : QStringLiteral("Ret Compras a: ")) + tp + tail,
              pFactura, pConsecutivo);
        net -= d.retencion;
    }
    double freightVat = 0;
    // The re-posting stops after the main retention. The automatic posting also writes the CREE
    // retention, freight, and the ICA and VAT retentions.
    if (!style.retentionOnly) {
        if (d.retencion2 > 0) {
            b.add(retentionAccount, side, d.retencion2,
                  (sale ? QStringLiteral("Ret Cree En Ventas a: ") : QStringLiteral("Ret Cree Compras a: ")) +
                      tp + tail,
                  pFactura, pConsecutivo);
            net -= d.retencion2;
        }
        // Freight VAT is 19% of the freight, rounded half-even. For example, freight 10,000 gives
        // 1,900. It goes into the summary sales VAT line and the counter line, but not into
        // documentTotal.
        freightVat = d.flete > 0 ? roundHalfEven(d.flete * 0.19) : 0;
        if (d.flete > 0) {
            // The freight, ICA and VAT retention lines take the FV consecutive and the bare
            // invoice as their documents, for sales and purchases alike.
            b.add(QStringLiteral("523550"), kC, d.flete, QStringLiteral("Flete En Ventas a: ") + tp + tail,
                  fvConsecutivo, d.factura);
            net += d.flete;
        }
        if (d.reteica > 0) {
            b.add(QStringLiteral("135518"), side, d.reteica, QStringLiteral("Rete Ica de: ") + tp + tail,
                  fvConsecutivo, d.factura);
            net -= d.reteica;
        }
        if (d.reteiva > 0) {
            b.add(QStringLiteral("135517"), side, d.reteiva, QStringLiteral("Rete Iva de: ") + tp + tail,
                  fvConsecutivo, d.factura);
            net -= d.reteiva;
        }
    }
    // One summary VAT line, on the account of the last row that had VAT. For example, sales VAT of
    // 5,000 with the freight above gives 6,900.
    if (sale && salesVat > 0)
        b.add(vatAccountV, kC, salesVat + freightVat, QStringLiteral("Iva a: ") + tp, fvFactura,
              fvConsecutivo);
    if (!sale && purchaseVat > 0) {
        b.add(vatAccountC, kD, purchaseVat, QStringLiteral("Iva a: ") + tp, fcFactura, fcConsecutivo);
        // Applies only when autorretenedor is not "S" and the document's flag is set. For example,
        // 15% of 19,000 VAT gives 2,850, which is credited and taken off net.
        if (d.autorretenedor != QLatin1String("S") && d.autoretenedorIva) {
            const double selfRetention = roundHalfEven(d.porcentajeAutoreteIva * purchaseVat / 100);
            b.add(d.cuentaRetencionIva, kC, selfRetention, QStringLiteral("Retencion Iva a: ") + tp,
                  fcFactura, fcConsecutivo);
            net -= selfRetention;
        }
    }
    // The re-posting's counter line and open item use the third party's account, the type's when empty.
    const QString& typeAccount = style.thirdPartyAccounts && !sale ? d.cuentaContableC : d.cuentaVentas;
    const QString& ownAccount = sale ? d.proveedorCuentaV : d.proveedorCuentaC;
    const QString counterAccount =
        style.thirdPartyAccounts ? (ownAccount.isEmpty() ? typeAccount : ownAccount) : d.cuentaVentas;
    // The counter line balances the voucher with net plus vatTotal plus freight VAT. For example,
    // a sale of 100,000 with 19,000 VAT and a 2,500 retention writes items C 100,000, retention D
    // 2,500, VAT C 19,000 and counter D 116,500, so each side totals 119,000.
    b.add(counterAccount, counterSide, net + vatTotal + freightVat,
          (sale ? QStringLiteral("Venta a: ") : QStringLiteral("Compra a: ")) + tp, pFactura, pConsecutivo);

    // The third party is planned for every detailed posting. LedgerWriter inserts it only when its
    // NIT is not yet in the table.
    b.registerThirdParty(style.thirdPartyTable);
    PostingPlan& plan = b.plan;
    // Excludes freight VAT. In the example above it is 116,500.
    plan.documentTotal = net + vatTotal;
    // An open item needs a non-negative plazo and CUENTAS "S". Sales get a receivable and
    // purchases a payable, both for documentTotal.
    if (d.plazo >= 0 && d.cuentas == QLatin1String("S")) {
        // The open item's account: the third party's, else the type's counter account.
        const QString openAccount = ownAccount.isEmpty() ? d.cuentaVentas : ownAccount;
        if (sale) {
            Receivable r;
            r.consecutivo = d.key.consecutivo;
            r.compania = d.empresaContabiliza;
            r.codigoTipoDocumento = d.documentoLegalizacion;
            // The re-posting numbers the receivable with the separated prefix and invoice. The
            // automatic posting uses the voucher type followed by the invoice.
            r.numeroDocumento = style.thirdPartyAccounts ? pFactura : b.lFactura();
            r.cuentaCausada = openAccount;
            r.detalle = QStringLiteral("Venta a: ") + tp;
            r.valor = plan.documentTotal;
            r.fecha = plan.voucher.fecha;
            r.fechaVencimiento = plan.voucher.vencimiento;
            r.vendedor = d.vendedor;
            r.nitCliente = d.cliente;
            if (style.thirdPartyAccounts) r.cuentaDb = r.cuentaCr = openAccount;
            plan.receivable = r;
        } else {
            // The automatic posting stores openAccount as the caused account. The re-posting
            // leaves that empty and writes openAccount to CUENTADB and CUENTACR instead.
            Payable p =
                b.payable(plan.documentTotal, fcFactura, style.thirdPartyAccounts ? QString() : openAccount);
            if (style.thirdPartyAccounts) p.cuentaDb = p.cuentaCr = openAccount;
            plan.payable = p;
        }
    }
    // A sale always replaces its earlier receivable, even when no new one is planned because plazo
    // or CUENTAS rule it out.
    plan.replacesReceivable = sale;
    // A plazo of 1 or less, including a negative one, offers a cash receipt, but only in a style
    // that offers receipts. The re-posting does not.
    if (sale && d.plazo <= 1 && style.offersReceipt) {
        ReceiptOffer o;
        o.tipoDocumento = d.key.documento;
        o.compania = d.empresaContabiliza;
        o.tipo = d.documentoCr;
        o.fecha = d.fechaFactura;
        o.vencimiento = plan.voucher.vencimiento;
        o.nit = d.cliente;
        o.valor = plan.documentTotal;
        o.detalle = QStringLiteral("CANCELA ") + tp;
        o.documento = b.lConsecutivo();
        o.cuentaVentas = d.cuentaVentas;
        o.cuentaRecibo = d.cuentaRecibo;
        o.centroCosto = b.costCentre;
        plan.receipt = o;
    }
    return plan;
}

// A purchase from a natural person. Item lines are debited at gross subtotal while net excludes
// discounts, and the notice gives company, document type and consecutive.
PostingPlan PostingRules::ContabilizarDetalladoPersona(const SourceDocument& d) {
    Builder b(d, rules::kDetalladoPersona);
    const QString& tp = d.nombreCliente;
    b.plan.notice =
        d.key.empresa + QStringLiteral("  ") + d.key.documento + QStringLiteral("  ") + b.consecutivo();
    double net = 0;
    for (const SourceLine& l : d.lines) {
        b.row(l);
        b.add(l.cuentaContableC, kD, l.subtotal,
              QStringLiteral("Compra de ") + l.nombreProducto + QStringLiteral(" a: ") + tp, b.lFactura(),
              QString());
        net += l.subtotal - l.valorDescuento;
    }
    double toPay = net;
    // Above 740000, three withholdings come from net. For example, net 1,000,000 gives 25,000,
    // then 24,000 debited and credited (so it cancels), then 3,000, which leaves 972,000 to pay.
    if (net > 740000) {
        const double incomeTax = roundHalfEven(net * 2.5 / 100);
        const double assumedVat = roundHalfEven(2.4 * net / 100);
        const double municipalTax = roundHalfEven(net / 1000 * 3);
        b.add(QStringLiteral("236540"), kC, incomeTax,
              QStringLiteral("Ret Compras a: ") + tp + QStringLiteral(" "), b.lFactura(), b.lConsecutivo());
        const QString vatText = QStringLiteral("Ret Iva en Compras a: ") + tp + QStringLiteral(" ");
        b.add(QStringLiteral("236702"), kD, assumedVat, vatText, b.lFactura(), b.lConsecutivo());
        b.add(QStringLiteral("135517"), kC, assumedVat, vatText, b.lFactura(), b.lConsecutivo());
        b.add(QStringLiteral("135518"), kC, municipalTax,
              QStringLiteral("Ret Ica Compras a: ") + tp + QStringLiteral(" "), b.lFactura(),
              b.lConsecutivo());
        toPay -= incomeTax + municipalTax;
    }
    // The credit at 220505 is the amount after withholdings. The payable row uses the same amount
    // and account, numbered by the type and consecutive.
    b.add(QStringLiteral("220505"), kC, toPay, QStringLiteral("Compras a: ") + tp + QStringLiteral(" "),
          b.lFactura(), b.lConsecutivo());
    b.plan.documentTotal = toPay;
    b.plan.payable = b.payable(toPay, b.lConsecutivo(), QStringLiteral("220505"));
    return b.plan;
}

// A credit note. Items, retentions and VAT all go on C, and one D line on cuentaVentas carries the
// counter amount.
PostingPlan PostingRules::ContabilizarNc(const SourceDocument& d, const movements::PostingRequest& request) {
    Builder b(d, rules::kNc);
    const QString& tp = d.nombreCliente;
    double net = 0, vat = 0;
    for (const SourceLine& l : d.lines) {
        b.row(l);
        b.add(l.cuentaContableC, kC, l.subtotal,
              QStringLiteral("Nota Credito ") + l.nombreProducto + QStringLiteral(" a: ") + tp, b.lFactura(),
              b.lConsecutivo());
        net += l.subtotal - l.valorDescuento;
        vat += l.valorIva; // whatever its sign
    }
    if (d.retencion > 0) {
        b.add(request.cuentaRetencionC, kC, d.retencion,
              QStringLiteral("Nc Ret Compras a: ") + tp + QStringLiteral(" "), b.lFactura(),
              b.lConsecutivo());
        net -= d.retencion;
    }
    if (d.reteica > 0) {
        b.add(QStringLiteral("13551811"), kC, d.reteica,
              QStringLiteral("Nota Credito Rete Ica de: ") + tp + QStringLiteral(" "), b.lConsecutivo(),
              b.lFactura());
        net -= d.reteica;
    }
    if (d.reteiva > 0) {
        b.add(QStringLiteral("13551708"), kC, d.reteiva,
              QStringLiteral("Rete Iva de: ") + tp + QStringLiteral(" "), b.lConsecutivo(), d.factura);
        net -= d.reteiva;
    }
    // vat above zero requires at least one row with positive VAT, so lines.back() always has a row
    // to take its VAT account from.
    if (vat > 0) {
        b.add(d.lines.back().cuentaContableIvaC, kC, vat, QStringLiteral("Nota Credito Iva a: ") + tp,
              b.lFactura(), b.lConsecutivo());
        if (d.autorretenedor != QLatin1String("S") && d.autoretenedorIva) {
            const double selfRetention = roundHalfEven(d.porcentajeAutoreteIva * vat / 100);
            b.add(d.cuentaRetencionIva, kC, selfRetention,
                  QStringLiteral("Nota Debito Retencion Iva a: ") + tp, b.lFactura(), b.lConsecutivo());
            net -= selfRetention;
        }
    }
    // Adds 16% of the freight, rounded half-even, to net and VAT. documentTotal below leaves that
    // freight part out.
    b.add(d.cuentaVentas, kD, roundHalfEven(d.flete * 0.16) + net + vat,
          QStringLiteral("Nota Credito Compra a: ") + tp, b.lFactura(), b.lConsecutivo());
    b.plan.documentTotal = net + vat;
    return b.plan;
}

// A debit note. The credit goes to proveedorCuentaC, or to cuentaContableC when that is empty.
PostingPlan PostingRules::ContabilizarNd(const SourceDocument& d) {
    Builder b(d, rules::kNd);
    const QString credit = d.proveedorCuentaC.isEmpty() ? d.cuentaContableC : d.proveedorCuentaC;
    for (const SourceLine& l : d.lines) {
        b.row(l);
        const QString text = QStringLiteral("Nota Debito ") + l.nombreProducto;
        // Each row writes a debit and a credit of the same gross subtotal, so every row balances
        // on its own. documentTotal instead adds the subtotal less the discount.
        b.add(l.cuentaContable, kD, l.subtotal, text, b.lFactura(), QString());
        b.add(credit, kC, l.subtotal, text, b.lFactura(), QString());
        b.plan.documentTotal += l.subtotal - l.valorDescuento;
    }
    return b.plan;
}

// A production document. ENTRA "S" is an issue (SP) and "E" an entry (EP), and anything else posts
// samples (MU), each row debiting and crediting the row's own account pair for that case.
PostingPlan PostingRules::ContabilizarProduccion(const SourceDocument& d, const PostingStyle& style) {
    Builder b(d, style.produccion, style.documentDate);
    // Under the re-posting this is false, so LedgerWriter leaves the earlier payable in place.
    b.plan.replacesPayable = style.productionReplacesPayable;
    const bool issue = d.entra == QLatin1String("S"), entry = d.entra == QLatin1String("E");
    const QString prefix = (issue   ? QStringLiteral("SP")
                            : entry ? QStringLiteral("EP")
                                    : QStringLiteral("MU")) +
                           style.separator;
    for (const SourceLine& l : d.lines) {
        b.row(l);
        const QString samples =
            (style.samplesLowerCase ? QStringLiteral("muestras ") : QStringLiteral("Muestras ")) +
            l.nombreProducto;
        const QString debitText = issue   ? QStringLiteral("Salida a Produccion") + l.nombreProducto
                                  : entry ? QStringLiteral("Entrada de Produccion ") + l.nombreProducto
                                          : samples;
        const QString creditText =
            issue || entry ? debitText : QStringLiteral("muestras ") + l.nombreProducto;
        const QString debit = issue ? l.prosaCuentaDb : entry ? l.proenCuentaDb : l.salmCuentaDb;
        const QString credit = issue ? l.prosaCuentaCr : entry ? l.proenCuentaCr : l.salmCuentaCr;
        const double value = style.netItemLines ? l.subtotal - l.valorDescuento : l.subtotal;
        b.add(debit, kD, value, debitText, prefix + d.factura, QString());
        // With netItemLines both sides already exclude the discount. Otherwise a separate discount
        // credit on 530535 is written between the two lines.
        if (l.valorDescuento > 0 && !style.netItemLines)
            b.add(QStringLiteral("530535"), kC, l.valorDescuento,
                  QStringLiteral("Descuento a: ") + d.nombreCliente, b.lFactura(), b.lConsecutivo());
        b.add(credit, kC, value, creditText, prefix + d.factura, QString());
        // documentTotal adds the subtotal less the discount in both styles.
        b.plan.documentTotal += l.subtotal - l.valorDescuento;
    }
    return b.plan;
}

// An import. Each row debits its account and credits cuentaVentas with the gross subtotal, so each
// pair balances. documentTotal is net of discount, and the third party goes to the default table.
PostingPlan PostingRules::ContabilizarDetalladoImportaciones(const SourceDocument& d) {
    Builder b(d, rules::kImportaciones);
    for (const SourceLine& l : d.lines) {
        b.row(l);
        const QString text =
            QStringLiteral("Importacion ") + l.nombreProducto + QStringLiteral(" a: ") + d.nombreCliente;
        b.add(l.cuentaContable, kD, l.subtotal, text, b.lConsecutivo(), QString());
        b.add(d.cuentaVentas, kC, l.subtotal, text, b.lConsecutivo(), QString());
        b.plan.documentTotal += l.subtotal - l.valorDescuento;
    }
    b.registerThirdParty();
    return b.plan;
}

} // namespace accounting
