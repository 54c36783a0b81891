// One declaration for every printed layout of a movement document. The layouts share the query, the
// bands and the way totals are gathered; each differs only by its row of kLayouts: paper, what a line
// shows and what its totals box adds up.

#include "movements/AmountInWords.h"
#include "movements/PrintLayout.h"
#include "movements/reports/ExchangeListing.h"
#include "movements/reports/MovementReports.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDefinition.h"

#include <QDateTime>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace movements {

namespace {

using report::Align;
using report::Band;
using report::BandValues;
using report::Element;

const QString kMoney = QStringLiteral("###,###.00");
const QString kPesos = QStringLiteral("$###,###.00");
const QString kWithholding = QStringLiteral("$###,##0.00");
const QString kDate = QStringLiteral("dd  mmm  yyyy");
// The VAT the sale posting charges on freight, which the freight line of a layout adds as well.
constexpr double kFreightVat = 19;

// One query for every layout: each header of the range, with its printable lines (a line with a zero
// subtotal never prints) and whatever they name, read by outer joins so that a line whose third party,
// item or sub-group row is missing still prints and a header without printable lines still prints
// its heading and a total of 0. The per-rate bases of the VAT box come along as columns to be summed.
const QString kSql = QStringLiteral(
    "SELECT M.EMPRESA, M.DOCUMENTO, M.CONSECUTIVO, M.CLIENTE, M.FECHA, M.ORDENCOMPRASALIDA, "
    "M.OBSERVACIONES, M.SUBTOTAL, M.DESCUENTO, M.IVA AS IVAMOVIMIENTO, M.NETO, M.REMISION, M.DESPACHARA, "
    "M.FLETE, M.VENDEDOR, M.FORMAPAGO, M.TERMINOS, M.PLAZO, M.SOLICITADOPOR, M.RETENCION, M.RETENCION2, "
    "M.RETEICA, M.RETEIVA, M.TASA, M.MONEDA, "
    "D.LINEA, D.PRODUCTO, D.CANTIDAD, ABS(D.CANTIDAD) AS CANTIDADPOSITIVA, D.OBSERVACION, D.PRECIOUNIDAD, "
    "D.PORCENTAJEDESCUENTO, D.SUBTOTAL AS SUBTOTAL_1, D.IVA, D.VALORIVA, D.VALORDESCUENTO, "
    "D.DESCUENTO AS DESCUENTO_1, D.UNIDADMOVIMIENTO, D.CENTROCOSTOS, "
    "IIF(D.IVA = 7, D.SUBTOTAL, 0) AS BASE7, IIF(D.IVA = 10, D.SUBTOTAL, 0) AS BASE10, "
    "IIF(D.IVA = 19, D.SUBTOTAL, 0) AS BASE19, IIF(D.IVA = 20, D.SUBTOTAL, 0) AS BASE20, "
    "IIF(D.IVA IN (7, 10, 19, 20), 0, D.SUBTOTAL) AS BASEOTRAS, "
    "P.NIT, P.DV, P.TIPOTERCERO, P.NOMBRE AS NOMBREPROVEEDOR, P.CONTACTO, P.DIRECCION, P.TELEFONO, P.FAX, "
    "P.CIUDAD, P.PAIS, P.EMAIL, "
    "I.CODIGO, I.GRUPO, I.SUBGRUPO, I.REFERENCIA, I.NOMBRE AS NOMBREPRODUCTO, I.VALORIVA AS IVAPRODUCTO, "
    "I.CUENTACONTABLE, I.AUTOR, S.NOMBRE AS NOMBRESUBGRUPO, "
    "T.NOMBRE AS NOMBREDOCUMENTO, T.PREFIJO, E.NOMBRE AS NOMBREEMPRESA "
    "FROM MOVIMIENTO M "
    "LEFT JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
    "AND D.CONSECUTIVO = M.CONSECUTIVO AND D.SUBTOTAL <> 0 "
    "LEFT JOIN PROVEEDORES P ON P.NIT = M.CLIENTE "
    "LEFT JOIN PRODUCTOS I ON I.PRODUCTO = D.PRODUCTO "
    "LEFT JOIN SUBGRUPOS S ON S.SUBGRUPO = I.SUBGRUPO "
    "LEFT JOIN DOCUMENTOS T ON T.DOCUMENTO = M.DOCUMENTO "
    "LEFT JOIN EMPRESAS E ON E.EMPRESA = M.EMPRESA "
    "WHERE M.EMPRESA = :EMPRESA AND M.DOCUMENTO = :DOCUMENTO AND M.CONSECUTIVO >= :CONSECUTIVO "
    "AND M.CONSECUTIVO <= IIF(CAST(:HASTA AS INTEGER) = 0, CAST(:CONSECUTIVO AS INTEGER), "
    "CAST(:HASTA AS INTEGER)) "
    "ORDER BY M.CONSECUTIVO, D.LINEA");

enum class Paper { Letter, A4, HalfLetter, Ticket };

// What a line shows.
enum class LineKind {
    Plain,       // quantity, code, name and reference, unit price, subtotal
    Observation, // the same with the line's remark after the name
    Discounted,  // unit price after the line's discount, and the discount "-%"
    Pesos,       // remark after the name, prices "$###,###.00"
    Catalogue,   // "[sub-group-item] name Autor[...]", price after discount and public price with VAT
    Detailed,    // sub-group, item, name, author and remark
    DetailedUnit,
    Bracketed, // "[item]", name, remark and reference, VAT "00%"
};

// How the totals box adds up.
enum class SummaryKind {
    Standard,    // subtotal, discount, VAT, retention; subtotal + VAT - (retention + discount)
    DiscountNet, // the discount taken off the subtotal it prints
    Cree,        // the CREE withholding in place of the retention
    Freight,     // freight with its VAT, and the three withholdings
    Pesos,       // subtotal, discount, net, VAT, freight; the withholdings in the remark
    TwoWithholdings,
    HeaderTotals, // the header's own totals, the quantity and the VAT bases
};

struct Layout {
    const char* className;
    Paper paper;
    LineKind line;
    SummaryKind summary;
    const char* deliver; // caption of DESPACHARA in the totals box
    const char* title;
};

const Layout kLayouts[] = {
    {"TFrmFacturaRptQuenvar", Paper::Letter, LineKind::Pesos, SummaryKind::Pesos,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRpt01", Paper::A4, LineKind::Plain, SummaryKind::Standard,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRpt02", Paper::A4, LineKind::Plain, SummaryKind::Standard,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRptTarso", Paper::Letter, LineKind::Catalogue, SummaryKind::Standard,
     "Entregar Por:", "FACTURA DE VENTA"},
    {"TFrmFacturaRpt", Paper::A4, LineKind::Plain, SummaryKind::Standard, "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRptPelviraRemi", Paper::HalfLetter, LineKind::Catalogue, SummaryKind::Standard,
     "Entregar Por:", "REMISION"},
    {"TFrmFacturaRptc", Paper::Letter, LineKind::Discounted, SummaryKind::DiscountNet,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRptImp", Paper::HalfLetter, LineKind::Detailed, SummaryKind::TwoWithholdings,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRpt8", Paper::Ticket, LineKind::DetailedUnit, SummaryKind::TwoWithholdings,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRpt9", Paper::Letter, LineKind::DetailedUnit, SummaryKind::TwoWithholdings,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRptOpcion1", Paper::Letter, LineKind::Observation, SummaryKind::Cree,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRptBrollen", Paper::Letter, LineKind::Observation, SummaryKind::Freight,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRpt12", Paper::Letter, LineKind::Pesos, SummaryKind::Pesos,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRptZW", Paper::HalfLetter, LineKind::Bracketed, SummaryKind::HeaderTotals,
     "Entregar En:", "FACTURA DE VENTA"},
    {"TFrmFacturaRptKV", Paper::Letter, LineKind::Bracketed, SummaryKind::HeaderTotals,
     "Entregar En:", "FACTURA DE VENTA"},
};

// Reads a number from the band's values by column or total name; it is used for both query columns
// and the group totals.
double num(const BandValues& v, const char* name) {
    return v.number(QString::fromLatin1(name));
}
// Trims the text, so a field holding only blanks counts as empty in every isEmpty test below and
// is dropped by the joins in description.
QString str(const BandValues& v, const char* name) {
    return v.text(QString::fromLatin1(name)).trimmed();
}

// The amount in words of a total; a total the words cannot say (below 0, 10^12 or more) prints none.
QString words(double total) {
    try {
        return amountInWords(total);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

// A line of the totals box: caption and amount; `shown` false hides both.
struct BoxLine {
    // Printed as a fixed caption unless `shown` is set, in which case it is computed so it can
    // vanish with the amount.
    QString caption;
    std::function<double(const BandValues&)> amount;
    // Left empty for lines that always print; only Descuento uses it, through nonZero in
    // summaryOf.
    std::function<bool(const BandValues&)> shown = {};
};

struct Summary {
    // Printed top to bottom in this order, one row of 4.5 each, above the T O T A L row.
    std::vector<BoxLine> lines;
    // Gives both the bold total and the amount the "Son:" words spell out, so the two always
    // agree.
    std::function<double(const BandValues&)> total;
    std::function<QString(const BandValues&)> remark = {}; // more text under the words
    // Applies to every amount in the box and to the total; only the Pesos kind swaps it for
    // kPesos.
    QString mask = kMoney;
};

// Reads the group total TSUBTOTAL, the sum of the printed lines' SUBTOTAL_1 for this document, not
// the header's SUBTOTAL column.
double subtotal(const BandValues& v) {
    return num(v, "TSUBTOTAL");
}
// Group total TIVA, summed from each line's VALORIVA.
double vat(const BandValues& v) {
    return num(v, "TIVA");
}
// Group total TDESCUENTO, summed from each line's VALORDESCUENTO.
double discount(const BandValues& v) {
    return num(v, "TDESCUENTO");
}
// The retention the line window stores on the header is an amount; NULL is 0.
double retention(const BandValues& v) {
    return num(v, "RETENCION");
}

// Builds the box lines and the total formula for one summary kind; every lambda works on the band
// values of the document group's footer.
Summary summaryOf(SummaryKind kind) {
    // Hides a line whose amount rounds to zero at two decimals: a discount of 0.004 is hidden,
    // 0.005 prints.
    const auto nonZero = [](std::function<double(const BandValues&)> f) {
        return [f](const BandValues& v) { return std::abs(f(v)) >= 0.005; };
    };
    switch (kind) {
    case SummaryKind::Standard:
        // Example: subtotal 1000, discount 50, VAT 190, retention 25 gives 1000 + 190 - (25 + 50)
        // = 1115.
        return {{{QStringLiteral("SubTotal"), subtotal},
                 {QStringLiteral("Descuento"), discount, nonZero(discount)},
                 {QStringLiteral("Valor Iva"), vat},
                 {QStringLiteral("Valor Retención"), retention}},
                [](const BandValues& v) { return subtotal(v) + vat(v) - (retention(v) + discount(v)); }};
    case SummaryKind::DiscountNet:
        // The SubTotal row already has the discount taken off, so with subtotal 1000 and discount
        // 50 it shows 950; the total comes to the same figure as Standard.
        return {{{QStringLiteral("SubTotal"), [](const BandValues& v) { return subtotal(v) - discount(v); }},
                 {QStringLiteral("Descuento Factura -"), discount},
                 {QStringLiteral("Valor Iva"), vat},
                 {QStringLiteral("Valor Retención"), retention}},
                [](const BandValues& v) { return subtotal(v) - discount(v) + vat(v) - retention(v); }};
    case SummaryKind::Cree: {
        // RETENCION2 takes the place of the retention, and RETENCION is neither shown nor
        // subtracted.
        const auto cree = [](const BandValues& v) { return num(v, "RETENCION2"); };
        return {{{QStringLiteral("SubTotal"), subtotal},
                 {QStringLiteral("Descuento"), discount, nonZero(discount)},
                 {QStringLiteral("Valor Iva"), vat},
                 {QStringLiteral("CREE"), cree}},
                [cree](const BandValues& v) { return subtotal(v) - discount(v) + vat(v) - cree(v); }};
    }
    case SummaryKind::Freight: {
        // FLETE is the header's freight; it is added to the subtotal and taxed at kFreightVat on
        // top of the lines' VAT.
        const auto freight = [](const BandValues& v) { return num(v, "FLETE"); };
        const auto withFreight = [freight](const BandValues& v) { return subtotal(v) + freight(v); };
        const auto vatWithFreight = [freight](const BandValues& v) {
            // Example: freight 1000 adds 1000 * 19 / 100 = 190 to the VAT, rounded half to even to
            // a whole unit.
            return vat(v) + numbers::roundHalfEven(freight(v) * kFreightVat / 100);
        };
        const auto withheld = [](const BandValues& v) {
            return retention(v) + num(v, "RETEICA") + num(v, "RETEIVA");
        };
        return {{{QStringLiteral("Flete"), freight},
                 {QStringLiteral("SubTotal"), withFreight},
                 {QStringLiteral("Descuento"), discount, nonZero(discount)},
                 {QStringLiteral("Valor Iva"), vatWithFreight},
                 {QStringLiteral("Valor Retención"), retention},
                 {QStringLiteral("Rete Ica"), [](const BandValues& v) { return num(v, "RETEICA"); }},
                 {QStringLiteral("Rete Iva"), [](const BandValues& v) { return num(v, "RETEIVA"); }}},
                [=](const BandValues& v) {
                    // Example: subtotal 10000, freight 1000, discount 500, VAT 1900, retention
                    // 250, Rete Ica 100, Rete Iva 50 gives 11000 - 500 + 2090 - 400 = 12190.
                    return withFreight(v) - discount(v) + vatWithFreight(v) - withheld(v);
                }};
    }
    case SummaryKind::Pesos: {
        // The box shows the discount even when it is zero, and the total leaves out every
        // withholding; they are only listed in the remark.
        Summary s{
            {{QStringLiteral("SubTotal"), subtotal},
             {QStringLiteral("Descuento"), discount},
             {QStringLiteral("Neto"), [](const BandValues& v) { return subtotal(v) - discount(v); }},
             {QStringLiteral("Valor Iva"), vat},
             {QStringLiteral("Flete"), [](const BandValues& v) { return num(v, "FLETE"); }}},
            [](const BandValues& v) { return num(v, "FLETE") + subtotal(v) + vat(v) - discount(v); },
            [](const BandValues& v) {
                QStringList parts;
                // Payment form and terms enter the remark only when present; the three
                // withholdings always do, even at zero.
                if (!str(v, "FORMAPAGO").isEmpty())
                    parts << QStringLiteral("Forma de Pago: ") + str(v, "FORMAPAGO");
                if (!str(v, "TERMINOS").isEmpty()) parts << QStringLiteral("Términos: ") + str(v, "TERMINOS");
                parts << QStringLiteral("Retención: ") + numbers::formatMask(retention(v), kWithholding)
                      << QStringLiteral("Rete Ica: ") + numbers::formatMask(num(v, "RETEICA"), kWithholding)
                      << QStringLiteral("Rete Iva: ") + numbers::formatMask(num(v, "RETEIVA"), kWithholding);
                // Parts are separated by three spaces and wrap within the remark element of
                // summaryBand.
                return parts.join(QStringLiteral("   "));
            },
            kPesos};
        return s;
    }
    case SummaryKind::TwoWithholdings: {
        // Only RETENCION and RETEICA are subtracted here; RETEIVA plays no part in this kind.
        const auto reteIca = [](const BandValues& v) { return num(v, "RETEICA"); };
        return {{{QStringLiteral("SubTotal"), subtotal},
                 {QStringLiteral("Descuento"), discount, nonZero(discount)},
                 {QStringLiteral("Valor Iva"), vat},
                 {QStringLiteral("Retencion"), retention},
                 {QStringLiteral("Rete Ica"), reteIca}},
                [reteIca](const BandValues& v) {
                    return subtotal(v) - discount(v) + vat(v) - (retention(v) + reteIca(v));
                }};
    }
    case SummaryKind::HeaderTotals:
        // Reads the header's stored SUBTOTAL, DESCUENTO and IVA instead of the summed line totals,
        // so the box matches the header even when its lines add up differently.
        return {{{QStringLiteral("SubTotal"), [](const BandValues& v) { return num(v, "SUBTOTAL"); }},
                 {QStringLiteral("Descuento"), [](const BandValues& v) { return num(v, "DESCUENTO"); }},
                 {QStringLiteral("Base"),
                  [](const BandValues& v) { return num(v, "SUBTOTAL") - num(v, "DESCUENTO"); }},
                 {QStringLiteral("Valor Iva"), [](const BandValues& v) { return num(v, "IVAMOVIMIENTO"); }}},
                // NETO already holds the VAT.
                [](const BandValues& v) { return num(v, "NETO"); }};
    }
    // Reached only for a value outside the enum; the empty Summary has no lines.
    return {};
}

// `custom` stays empty for the plain paper sizes; a non-empty size goes to the definition's
// paperSize next to the Letter id.
struct PaperSize {
    QPageSize::PageSizeId id;
    QSizeF custom;
};

PaperSize paperOf(Paper p) {
    switch (p) {
    case Paper::A4:
        return {QPageSize::A4, {}};
    case Paper::Letter:
        return {QPageSize::Letter, {}};
    case Paper::HalfLetter:
        // Half letter and ticket keep the Letter id and differ only by the custom size set here.
        return {QPageSize::Letter, QSizeF(216, 140)};
    case Paper::Ticket:
        return {QPageSize::Letter, QSizeF(216, 165)};
    }
    return {QPageSize::Letter, {}};
}

// The description a line prints, by the layout's kind.
QString description(LineKind kind, const BandValues& v) {
    // Each field is trimmed, so a null column from the outer joins becomes an empty string and is
    // dropped by `joined`.
    const QString name = str(v, "NOMBREPRODUCTO");
    const QString reference = str(v, "REFERENCIA");
    const QString remark = str(v, "OBSERVACION");
    // Removing the empty parts before joining avoids double spaces: name "Libro", empty reference
    // and remark "azul" give "Libro azul".
    const auto joined = [](QStringList parts) {
        parts.removeAll(QString());
        return parts.join(QLatin1Char(' '));
    };
    switch (kind) {
    case LineKind::Plain:
    case LineKind::Discounted:
        return joined({name, reference});
    case LineKind::Observation:
    case LineKind::Pesos:
        return joined({name, reference, remark});
    case LineKind::Catalogue:
        // Built without `joined`, so the brackets and "Autor[" print even when their fields are
        // empty.
        return QStringLiteral("[%1-%2] %3 Autor[%4]")
            .arg(str(v, "SUBGRUPO"), str(v, "PRODUCTO"), name, str(v, "AUTOR"));
    case LineKind::Detailed:
    case LineKind::DetailedUnit:
        // The "[sub-group-item]" part always contains at least "[-]", so only name, author and
        // remark can drop out.
        return joined({QStringLiteral("[%1-%2]").arg(str(v, "SUBGRUPO"), str(v, "PRODUCTO")), name,
                       str(v, "AUTOR"), remark});
    case LineKind::Bracketed:
        return joined({name, remark, reference});
    }
    return name;
}

double priceAfterDiscount(const BandValues& v) {
    return num(v, "PRECIOUNIDAD") * (1 - num(v, "DESCUENTO_1") / 100);
}

// Width is in the same units as the band; invoiceLayout places the columns 2 apart, which
// columnsOf must count when it sizes the description.
struct Column {
    QString title;
    double width;
    Align align;
    std::function<QVariant(const BandValues&)> value;
    QString mask = {};
    bool wrap = false; // a long text prints smaller rather than cut
};

// Builds the detail columns in print order: quantity, an optional unit, the code, the description,
// then the price columns, with the description taking whatever width the others leave.
std::vector<Column> columnsOf(LineKind kind, double width) {
    // Uses the absolute quantity, so a line stored with a negative quantity prints it positive.
    const auto quantity = [](const BandValues& v) { return QVariant(num(v, "CANTIDADPOSITIVA")); };
    const auto lineValue = [](const char* name) {
        // Returns the column's raw value, so a null left by the outer joins stays null rather than
        // becoming 0.
        return [name](const BandValues& v) { return v.value(QString::fromLatin1(name)); };
    };
    const auto text = [kind](const BandValues& v) { return QVariant(description(kind, v)); };
    const QString qmask = QStringLiteral("###,##0.##");
    // Only the default unit price and Valor Total follow the Pesos mask; the other price columns
    // always use kMoney.
    const QString priceMask = kind == LineKind::Pesos ? kPesos : kMoney;
    std::vector<Column> cols;
    cols.push_back({QStringLiteral("Cantidad"), 18, Align::Right, quantity, qmask});
    if (kind == LineKind::DetailedUnit)
        cols.push_back({QStringLiteral("Und"), 8, Align::Left, lineValue("UNIDADMOVIMIENTO")});
    if (kind == LineKind::Bracketed)
        cols.push_back({QStringLiteral("Código"), 18, Align::Left, [](const BandValues& v) {
                            // A header with no printable lines has a null PRODUCTO, which prints
                            // nothing instead of "[]".
                            return v.value(QStringLiteral("PRODUCTO")).isNull()
                                       ? QVariant()
                                       : QVariant(QStringLiteral("[%1]").arg(str(v, "PRODUCTO")));
                        }});
    else
        cols.push_back({QStringLiteral("Código"), 22, Align::Left, lineValue("CODIGO")});
    // Sum of every column but the description, each with its gap of 2.
    double fixed = 0;
    std::vector<Column> tail;
    switch (kind) {
    case LineKind::Discounted:
        tail.push_back({QStringLiteral("Valor Unitario"), 26, Align::Right,
                        [](const BandValues& v) { return QVariant(priceAfterDiscount(v)); }, kMoney});
        tail.push_back({QStringLiteral("Dcto"), 12, Align::Right, [](const BandValues& v) {
                            return QVariant(
                                numbers::formatMask(num(v, "DESCUENTO_1"), QStringLiteral("##0.##")) +
                                QStringLiteral("-%"));
                        }});
        break;
    case LineKind::Catalogue:
        tail.push_back({QStringLiteral("Valor Unitario"), 26, Align::Right,
                        [](const BandValues& v) { return QVariant(priceAfterDiscount(v)); }, kMoney});
        tail.push_back({QStringLiteral("Precio Público"), 26, Align::Right,
                        [](const BandValues& v) {
                            const double price = num(v, "PRECIOUNIDAD");
                            // The public price starts from the undiscounted unit price: 10000 at
                            // IVA 19 gives 10000 + 1900 = 11900, rounded half to even.
                            return QVariant(numbers::roundHalfEven(price + price * num(v, "IVA") / 100));
                        },
                        kMoney});
        break;
    case LineKind::Bracketed:
        tail.push_back(
            {QStringLiteral("Valor Unitario"), 26, Align::Right, lineValue("PRECIOUNIDAD"), kMoney});
        tail.push_back({QStringLiteral("Iva"), 10, Align::Right, [](const BandValues& v) {
                            // A null IVA, as on a header without lines, prints nothing instead of
                            // "00%".
                            return v.value(QStringLiteral("IVA")).isNull()
                                       ? QVariant()
                                       : QVariant(numbers::formatMask(num(v, "IVA"), QStringLiteral("00")) +
                                                  QLatin1Char('%'));
                        }});
        break;
    default:
        tail.push_back(
            {QStringLiteral("Valor Unitario"), 26, Align::Right, lineValue("PRECIOUNIDAD"), priceMask});
        break;
    }
    // Valor Total is the last column for every kind.
    tail.push_back({QStringLiteral("Valor Total"), 28, Align::Right, lineValue("SUBTOTAL_1"), priceMask});
    for (const Column& c : cols)
        fixed += c.width + 2;
    for (const Column& c : tail)
        fixed += c.width + 2;
    // Example for Plain: 20 + 24 + 28 + 30 = 102 of fixed width, so a content width of 200 leaves
    // 98 for the description; it never drops below 30 even if the others fill the page.
    cols.push_back(
        {QStringLiteral("Descripción"), std::max(30.0, width - fixed), Align::Left, text, {}, true});
    for (Column& c : tail)
        cols.push_back(std::move(c));
    return cols;
}

QString nitText(const BandValues& v) {
    if (v.value(QStringLiteral("NIT")).isNull()) return {};
    // A null NIT prints nothing; otherwise DV, when present, follows after a hyphen.
    QString out = numbers::formatMask(num(v, "NIT"), QStringLiteral("###,###."));
    if (!str(v, "DV").isEmpty()) out += QLatin1Char('-') + str(v, "DV");
    return out;
}

QVariant dueDate(const BandValues& v) {
    const QDateTime fecha = v.value(QStringLiteral("FECHA")).toDateTime();
    if (!fecha.isValid()) return {};
    // The due date is FECHA plus PLAZO days: a PLAZO of 30 gives thirty days later, and a null
    // PLAZO converts to 0, giving the invoice date itself.
    return fecha.date().addDays(v.value(QStringLiteral("PLAZO")).toInt());
}

// Lays out the 46-high page header: company and title on the first row, NIT and document number
// under them, then the customer block on the left and the document's numbers and dates on the
// right, with the remarks at the foot.
Band pageHeader(const Layout& layout, double width) {
    using report::computed;
    using report::field;
    using report::text;
    const QString defaultTitle = QString::fromLatin1(layout.title);
    const double half = width / 2;
    Band b{46, {}};
    auto& e = b.elements;
    e.push_back(field(0, half, QStringLiteral("REGISTRO.NOMBRE")).strong().size(10));
    // Width half - 30 keeps the title clear of the page number in the last 28 of the row.
    e.push_back(computed(half, half - 30,
                         [defaultTitle](const BandValues& v) {
                             // A blank title falls back to the layout's own title, which is why
                             // the TITULO parameter defaults to empty.
                             const QString title = v.text(QStringLiteral(":TITULO")).trimmed();
                             return QVariant(title.isEmpty() ? defaultTitle : title);
                         })
                    .strong()
                    .size(10)
                    .right());
    e.push_back(report::pageNumber(width - 28, 28, QStringLiteral("Pagina ")).right());
    e.push_back(text(0, 10, QStringLiteral("Nit :")).at(5));
    e.push_back(field(10, 40, QStringLiteral("REGISTRO.NIT"), QStringLiteral("###,###.")).at(5));
    e.push_back(computed(half, half,
                         [](const BandValues& v) {
                             const QString prefix = str(v, "PREFIJO");
                             const QString number = str(v, "CONSECUTIVO");
                             // The number prints as "PREFIX-NUMBER" when the document type has a
                             // prefix, otherwise as the bare number.
                             return QVariant(
                                 str(v, "NOMBREDOCUMENTO") + QStringLiteral("  ") +
                                 (prefix.isEmpty() ? number : prefix + QLatin1Char('-') + number));
                         })
                    .at(5)
                    .right());
    e.push_back(report::line(0, width).at(10.5));
    // The customer on the left, the document's numbers and dates on the right.
    const double lx = 0, lw = half - 4, rx = half + 4;
    // Places the caption and overwrites the value's x and y, so the fields passed in are built at
    // 0 and end up right of the label.
    const auto labelled = [&](double x, double y, const QString& caption, Element value) {
        // The right column gets a wider label, 33 against 28, to fit captions such as "Fecha
        // Vencimiento".
        const double label = x == 0 ? 28 : 33;
        e.push_back(text(x, label, caption).at(y).strong());
        value.x = x + label;
        value.y = y;
        e.push_back(std::move(value));
    };
    labelled(lx, 12, QStringLiteral("Cliente"), field(0, lw - 28, QStringLiteral("NOMBREPROVEEDOR")));
    labelled(lx, 16.5, QStringLiteral("Nit"),
             computed(0, lw - 28, [](const BandValues& v) { return QVariant(nitText(v)); }));
    labelled(lx, 21, QStringLiteral("Dirección"), field(0, lw - 28, QStringLiteral("DIRECCION")));
    labelled(lx, 25.5, QStringLiteral("Teléfono"), field(0, 30, QStringLiteral("TELEFONO")));
    // The telephone field runs from 28 to 58, so FAX starts at 60 on the same row.
    e.push_back(text(lx + 60, 12, QStringLiteral("FAX :")).at(25.5).strong());
    e.push_back(field(lx + 72, lw - 72, QStringLiteral("FAX")).at(25.5));
    labelled(lx, 30, QStringLiteral("E-mail"), field(0, lw - 28, QStringLiteral("EMAIL")));
    labelled(rx, 12, QStringLiteral("Número Factura"), field(0, 30, QStringLiteral("CONSECUTIVO")));
    labelled(rx, 16.5, QStringLiteral("Número Orden"), field(0, 30, QStringLiteral("ORDENCOMPRASALIDA")));
    labelled(rx, 21, QStringLiteral("Fecha Factura"), field(0, 40, QStringLiteral("FECHA"), kDate));
    labelled(rx, 25.5, QStringLiteral("Fecha Vencimiento"), computed(0, 40, dueDate, kDate));
    labelled(rx, 30, QStringLiteral("Remisión"), field(0, 30, QStringLiteral("REMISION")));
    e.push_back(text(0, 28, QStringLiteral("Observaciones")).at(35).strong());
    // Remarks get a wrapped box 9 high, from 35 to 44, inside the header's height of 46.
    e.push_back(field(28, width - 28, QStringLiteral("OBSERVACIONES")).at(35).tall(9).wrapped());
    return b;
}

// Builds the document footer: the totals box on the right, the amount in words, the delivery and
// any remark on the left, and for HeaderTotals the quantity and VAT bases below; the band's height
// follows what it holds.
Band summaryBand(const Layout& layout, const Summary& s, double width) {
    using report::computed;
    using report::text;
    const double boxWidth = 78;
    // The box takes the last 78 of the width: 40 for the caption, 38 for the amount.
    const double bx = width - boxWidth;
    const double rowH = 4.5;
    Band b{0, {}};
    auto& e = b.elements;
    e.push_back(report::line(0, width).at(0.5));
    double y = 1.5;
    for (const BoxLine& l : s.lines) {
        // Copies the parts the lambdas need, since the Summary is a temporary in invoiceLayout and
        // the elements outlive it.
        const auto shown = l.shown;
        const QString caption = l.caption;
        const auto amount = l.amount;
        if (shown) {
            e.push_back(computed(bx, 40, [shown, caption](const BandValues& v) {
                            // Both caption and amount go null together, yet the row below still
                            // advances, so a hidden line leaves a blank row.
                            return shown(v) ? QVariant(caption) : QVariant();
                        }).at(y));
            e.push_back(computed(
                            bx + 40, boxWidth - 40,
                            [shown, amount](const BandValues& v) {
                                return shown(v) ? QVariant(amount(v)) : QVariant();
                            },
                            s.mask)
                            .at(y)
                            .right());
        } else {
            e.push_back(text(bx, 40, caption).at(y));
            e.push_back(computed(
                            bx + 40, boxWidth - 40,
                            [amount](const BandValues& v) { return QVariant(amount(v)); }, s.mask)
                            .at(y)
                            .right());
        }
        // Example: Standard's four lines end at y = 1.5 + 4 * 4.5 = 19.5; the total prints at 20
        // and the box ends at 25.5.
        y += rowH;
    }
    const auto total = s.total;
    e.push_back(text(bx, 40, QStringLiteral("T O T A L")).at(y + 0.5).strong());
    e.push_back(
        computed(
            bx + 40, boxWidth - 40, [total](const BandValues& v) { return QVariant(total(v)); }, s.mask)
            .at(y + 0.5)
            .right()
            .strong());
    // The 6 under the total row leaves room for the bold total.
    const double boxBottom = y + 6;
    // The words of the printed total, the delivery and any remark, left of the box.
    const double lw = bx - 4;
    e.push_back(text(0, 30, QStringLiteral("Son:")).at(2).strong());
    // The words span from y 6.5 for 9, ending at 15.5, above the delivery line at 17.
    e.push_back(computed(0, lw, [total](const BandValues& v) { return QVariant(words(total(v))); })
                    .at(6.5)
                    .tall(9)
                    .wrapped());
    e.push_back(text(0, 24, QString::fromLatin1(layout.deliver)).at(17).strong());
    e.push_back(report::field(24, lw - 24, QStringLiteral("DESPACHARA")).at(17));
    // The left column needs at least 22 even when the box is shorter.
    double bottom = std::max(boxBottom, 22.0);
    if (s.remark) {
        const auto remark = s.remark;
        e.push_back(computed(0, lw, [remark](const BandValues& v) { return QVariant(remark(v)); })
                        .at(22)
                        .tall(9)
                        .wrapped());
        // The remark runs from 22 for 9, so the band reaches at least 31.5; Pesos has five lines,
        // a box bottom of 30, and so ends at 31.5.
        bottom = std::max(bottom, 31.5);
    }
    if (layout.summary == SummaryKind::HeaderTotals) {
        // The quantity and the taxable base of each VAT rate.
        double vy = bottom + 1;
        e.push_back(text(0, 30, QStringLiteral("Cantidad Total")).at(vy).strong());
        e.push_back(
            report::field(30, 24, QStringLiteral("TCANTIDAD"), QStringLiteral("###,##0.##")).at(vy).right());
        vy += rowH;
        const std::pair<const char*, const char*> bases[] = {{"Base Iva 7%", "TBASE7"},
                                                             {"Base Iva 10%", "TBASE10"},
                                                             {"Base Iva 19%", "TBASE19"},
                                                             {"Base Iva 20%", "TBASE20"},
                                                             {"Base Otras", "TBASEOTRAS"}};
        double bxx = 0;
        // Five captions 38 apart fill 190 from the left; each amount sits 4 below its caption.
        for (const auto& [caption, name] : bases) {
            e.push_back(text(bxx, 22, QString::fromUtf8(caption)).at(vy));
            e.push_back(report::field(bxx, 34, QString::fromLatin1(name), kMoney).at(vy + 4).right());
            bxx += 38;
        }
        // Example: with four box lines, bottom 25.5 puts the quantity at 26.5, the bases at 31 and
        // 35, and the band ends at 41.
        bottom = vy + 9;
    }
    b.height = bottom + 1;
    return b;
}

// Linear search by class name; with duplicate names the first row wins, and an unknown name throws
// instead of falling back to a default.
const Layout& layoutNamed(const QString& className) {
    for (const Layout& l : kLayouts)
        if (QString::fromLatin1(l.className) == className) return l;
    throw std::invalid_argument("no such invoice layout: " + className.toStdString());
}

} // namespace

// Assembles one invoice layout: parameters, the shared query, the page from the layout's paper,
// the page header, column header and detail from the line kind, and a per-document group whose
// footer is the totals box fed by summed totals.
report::ReportDefinition invoiceLayout(const QString& className) {
    const Layout& layout = layoutNamed(className);
    report::ReportDefinition def;
    def.name = layoutReportName(className);
    def.title = QString::fromLatin1(layout.title);
    using report::Parameter;
    // HASTA 0 prints the single document: CONSECUTIVO 15 with HASTA 0 selects 15 only, HASTA 20
    // selects 15 to 20, and HASTA 10 selects nothing.
    def.parameters = {
        {QStringLiteral("EMPRESA"), Parameter::Type::Text, QStringLiteral("Empresa")},
        {QStringLiteral("DOCUMENTO"), Parameter::Type::Text, QStringLiteral("Tipo de documento")},
        {QStringLiteral("CONSECUTIVO"), Parameter::Type::Integer, QStringLiteral("Número del documento")},
        {QStringLiteral("HASTA"), Parameter::Type::Integer,
         QStringLiteral("Último número de la serie (0: sólo el documento)"), 0},
        {QStringLiteral("TITULO"), Parameter::Type::Text, QStringLiteral("Título"),
         QString(QLatin1String(""))},
    };
    def.sql = kSql;
    const PaperSize paper = paperOf(layout.paper);
    def.pageSize = paper.id;
    def.paperSize = paper.custom;
    def.margin = 8;
    // Read only after page, paper and margin are set, since every band below is laid out on this
    // width.
    const double width = def.contentSize().width();

    def.pageHeader = pageHeader(layout, width);
    const std::vector<Column> cols = columnsOf(layout.line, width);
    Band header{6, {}};
    Band detail{4.5, {}};
    double x = 0;
    for (const Column& c : cols) {
        Element title = report::text(x, c.width, c.title).strong();
        title.align = c.align;
        header.elements.push_back(std::move(title));
        // Copied into the lambda because `cols` is gone once this function returns.
        const auto value = c.value;
        Element cell = report::computed(
            x, c.width, [value](const BandValues& v) { return value(v); }, c.mask);
        cell.align = c.align;
        cell.wrap = c.wrap;
        detail.elements.push_back(std::move(cell));
        // The gap of 2 here must match the one columnsOf counts when sizing the description.
        x += c.width + 2;
    }
    header.elements.push_back(report::line(0, width).at(5));
    def.columnHeader = header;
    def.detail = detail;

    // The query fixes EMPRESA and DOCUMENTO and orders by CONSECUTIVO, so each document's rows
    // arrive together and form one group.
    report::Group document;
    document.name = QStringLiteral("DOCUMENTO");
    document.columns = {QStringLiteral("EMPRESA"), QStringLiteral("DOCUMENTO"),
                        QStringLiteral("CONSECUTIVO")};
    // Each document starts on a new page, with its totals box pinned to the foot of the page.
    document.newPage = true;
    document.pinFooter = true;
    document.footer = summaryBand(layout, summaryOf(layout.summary), width);
    def.groups = {document};
    using report::Total;
    // Each total sums its line column within the DOCUMENTO group, so it restarts with every
    // document; these are the T names the totals box and the bases row read.
    for (const auto& [name, column] :
         std::initializer_list<std::pair<const char*, const char*>>{{"TSUBTOTAL", "SUBTOTAL_1"},
                                                                    {"TIVA", "VALORIVA"},
                                                                    {"TDESCUENTO", "VALORDESCUENTO"},
                                                                    {"TCANTIDAD", "CANTIDADPOSITIVA"},
                                                                    {"TBASE7", "BASE7"},
                                                                    {"TBASE10", "BASE10"},
                                                                    {"TBASE19", "BASE19"},
                                                                    {"TBASE20", "BASE20"},
                                                                    {"TBASEOTRAS", "BASEOTRAS"}})
        def.totals.push_back(
            {QString::fromLatin1(name), Total::Kind::Sum, QString::fromLatin1(column), document.name});
    return def;
}

// Every name from layoutClassNames must have a row in kLayouts, or invoiceLayout throws while
// registering.
void registerReports(report::Registry& registry) {
    for (const QString& className : layoutClassNames())
        registry.add(invoiceLayout(className));
    registry.add(exchangeListing());
}

} // namespace movements
