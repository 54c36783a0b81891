/*
 * Builds the layout elements that declarations are written with, and answers a definition's
 * questions about itself: typed parameter values, which band a kind refers to, lookup of
 * parameters and orderings, and the paper and printable area. Each element builder starts from
 * make(), which sets only kind, position and width and leaves every other field at its default (y
 * 0, height 4.5). It then fills the one field its kind reads, and the chained adjusters declared
 * in the header refine the result.
 */
#include "platform/report/ReportDefinition.h"

#include "platform/numbers/Format.h"

#include <QDate>
#include <cmath>

namespace report {

namespace {

// Shared start of every builder; y stays 0 until at() moves the element down its band.
Element make(Element::Kind kind, double x, double width) {
    Element e;
    e.kind = kind;
    e.x = x;
    e.width = width;
    return e;
}

} // namespace

Element text(double x, double width, const QString& text) {
    Element e = make(Element::Kind::Text, x, width);
    e.text = text;
    return e;
}

Element field(double x, double width, const QString& name, const QString& mask) {
    Element e = make(Element::Kind::Field, x, width);
    e.name = name;
    e.mask = mask;
    return e;
}

Element computed(double x, double width, std::function<QVariant(const BandValues&)> compute,
                 const QString& mask) {
    Element e = make(Element::Kind::Computed, x, width);
    e.compute = std::move(compute);
    e.mask = mask;
    return e;
}

Element pageNumber(double x, double width, const QString& prefix) {
    Element e = make(Element::Kind::PageNumber, x, width);
    // For a page number the text field holds only what precedes the number, not the number itself.
    e.text = prefix;
    return e;
}

Element printDate(double x, double width, const QString& mask) {
    Element e = make(Element::Kind::PrintDate, x, width);
    e.mask = mask;
    return e;
}

Element line(double x, double width) {
    Element e = make(Element::Kind::Line, x, width);
    // A rule has no box of its own: it is drawn at the element's y, so its height is set to 0
    // instead of the default 4.5.
    e.height = 0;
    return e;
}

Element barcode(double x, double width, double height, const QString& name) {
    Element e = make(Element::Kind::Barcode, x, width);
    e.height = height;
    e.name = name;
    return e;
}

Element picture(double x, double width, double height, const QString& name) {
    Element e = make(Element::Kind::Picture, x, width);
    e.height = height;
    e.name = name;
    return e;
}

// Leaves name empty, which is what marks a picture as fixed rather than read from a value.
Element picture(double x, double width, double height, const QImage& image) {
    Element e = make(Element::Kind::Picture, x, width);
    e.height = height;
    e.image = image;
    return e;
}

// Text is returned as typed, untrimmed, while the other types parse the trimmed copy. An integer
// must be whole and under 9e15 in magnitude so the conversion to qint64 is exact; "2.5" parses but
// fails the trunc test and is refused.
QVariant Parameter::parse(const QString& text, QString* error) const {
    const QString t = text.trimmed();
    switch (type) {
    case Type::Text:
        return text;
    case Type::Integer: {
        const auto n = numbers::parseNumber(t);
        if (n && *n == std::trunc(*n) && std::fabs(*n) < 9e15) return qint64(*n);
        *error = QStringLiteral("El parámetro %1 debe ser un número entero: %2").arg(name, text);
        return {};
    }
    case Type::Number: {
        if (const auto n = numbers::parseNumber(t)) return *n;
        *error = QStringLiteral("El parámetro %1 debe ser un número (con punto decimal): %2").arg(name, text);
        return {};
    }
    case Type::Date: {
        // Formats are tried in order and the first valid date wins; the second accepts a day or
        // month written without a leading zero.
        for (const auto* format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QString::fromLatin1(format));
            if (d.isValid()) return d;
        }
        *error = QStringLiteral("El parámetro %1 debe ser una fecha dd/mm/aaaa: %2").arg(name, text);
        return {};
    }
    }
    return {};
}

// Group headers and footers index groups with at(), so a group outside the declared ones,
// including the default -1, throws std::out_of_range.
const Band& ReportDefinition::band(BandKind kind, int group) const {
    switch (kind) {
    case BandKind::Title:
        return titleBand;
    case BandKind::PageHeader:
        return pageHeader;
    case BandKind::ColumnHeader:
        return columnHeader;
    case BandKind::GroupHeader:
        return groups.at(size_t(group)).header;
    case BandKind::Detail:
        return detail;
    case BandKind::GroupFooter:
        return groups.at(size_t(group)).footer;
    case BandKind::Summary:
        return summary;
    case BandKind::PageFooter:
        return pageFooter;
    }
    return detail;
}

// Case-insensitive, and the first declared match wins when two parameters differ only in case.
const Parameter* ReportDefinition::parameter(const QString& wanted) const {
    for (const Parameter& p : parameters)
        if (p.name.compare(wanted, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

// Unlike parameter(), the code must match exactly, case included.
const Ordering* ReportDefinition::ordering(const QString& code) const {
    for (const Ordering& o : orderings)
        if (o.code == code) return &o;
    return nullptr;
}

QPageSize ReportDefinition::paper() const {
    // Custom paper needs both sides positive; ExactMatch keeps the given millimetres instead of
    // snapping to the nearest standard size.
    if (paperSize.isValid() && !paperSize.isEmpty())
        return QPageSize(paperSize, QPageSize::Millimeter, QStringLiteral("Personalizado"),
                         QPageSize::ExactMatch);
    return QPageSize(pageSize);
}

// Paper sizes are portrait, so landscape swaps the sides before the margin comes off each twice:
// Letter (215.9 × 279.4 mm) in landscape with margin 10 gives 259.4 × 195.9.
QSizeF ReportDefinition::contentSize() const {
    QSizeF page = paper().size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape) page.transpose();
    return {page.width() - 2 * margin, page.height() - 2 * margin};
}

} // namespace report
