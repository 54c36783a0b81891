/*
 * Draws pages through a QPainter, with DrawingSink standing between the Paginator and the painter.
 * render() runs one Paginator per copy over a single sink. That sink opens a new device page
 * before every page except the very first, so copies follow one another on the same device.
 * drawElement converts millimetres to device pixels and draws each element according to its kind.
 * Fonts are built once per size, weight and family and then cached. writePdf wraps this in a
 * QPdfWriter over a QSaveFile.
 */
#include "platform/report/Renderer.h"

#include "platform/report/Barcode.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportError.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>
#include <stdexcept>

namespace report {

namespace {

// Converts millimetres to device pixels: at 1200 dpi, 1200 / 25.4 ≈ 47.24 pixels per millimetre,
// and this one factor is used on both axes.
double pixelsPerMm(const QPainter& painter) {
    return painter.device()->logicalDpiX() / 25.4;
}

class DrawingSink : public PageSink {
  public:
    DrawingSink(const Renderer& renderer, QPainter& painter, QPagedPaintDevice& device)
        : renderer_(renderer), painter_(painter), device_(device) {}

    void beginPage(int) override {
        // drawn_ counts pages across every copy, so only the first page of the first copy uses the
        // device's current page. Every later page, including the first page of the second copy,
        // starts with newPage().
        if (drawn_++ > 0) device_.newPage();
    }
    void place(const Band& layout, int valuesBand, double top, int page) override {
        renderer_.drawBand(painter_, layout, valuesBand, top, page);
    }
    void endPage(int) override {}

  private:
    const Renderer& renderer_;
    QPainter& painter_;
    QPagedPaintDevice& device_;
    int drawn_ = 0; // pages begun, over every copy
};

Qt::Alignment alignmentOf(Align a) {
    switch (a) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

void Renderer::applyPageLayout(QPagedPaintDevice& device, const ReportDefinition& def) {
    const double m = def.margin;
    // The same margin, in millimetres, goes on all four sides.
    device.setPageLayout(
        QPageLayout(def.paper(), def.orientation, QMarginsF(m, m, m, m), QPageLayout::Millimeter));
}

int Renderer::render(QPagedPaintDevice& device, const ProgressFn& progress) const {
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se pudo iniciar la impresión del informe"));
    const int pages = render(painter, device, progress);
    painter.end();
    return pages;
}

int Renderer::render(QPainter& painter, QPagedPaintDevice& device, const ProgressFn& progress) const {
    painter.setPen(Qt::black);
    DrawingSink sink(*this, painter, device);
    int pages = 0;
    // Each copy runs a fresh Paginator, so its page numbers restart at 1 while the returned total
    // adds up every copy: a 3-page report printed twice returns 6.
    for (int copy = 0; copy < copies_; ++copy)
        pages += Paginator(data_).run(sink, progress);
    return pages;
}

const QFont& Renderer::font(const Element& e) const {
    const double size = e.fontSize > 0 ? e.fontSize : data_.definition().fontSize;
    // The key packs the size in tenths of a point, shifted left by two bits, with bold in bit 0
    // and monospace in bit 1: 9.5 pt bold gives (95 << 2) | 1 = 381. Sizes closer than 0.05 pt
    // share an entry.
    const quint64 key = (quint64(std::lround(size * 10)) << 2) | (e.bold ? 1 : 0) | (e.monospace ? 2 : 0);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont f(e.monospace ? QStringLiteral("DejaVu Sans Mono") : data_.definition().fontFamily);
        // The style hint lets the font system pick another fixed-width face when the named family
        // is absent.
        if (e.monospace) f.setStyleHint(QFont::Monospace);
        f.setPointSizeF(size);
        f.setBold(e.bold);
        it = fonts_.insert(key, f);
    }
    return it.value();
}

void Renderer::drawBand(QPainter& painter, const Band& layout, int valuesBand, double top, int page) const {
    for (const Element& e : layout.elements)
        drawElement(painter, e, valuesBand, top, page);
}

void Renderer::drawElement(QPainter& painter, const Element& e, int valuesBand, double top, int page) const {
    const double k = pixelsPerMm(painter);
    // The rectangle is in device pixels, and the band's top is added to the element's own y. With
    // top 20 mm, y 5 mm and 4 pixels per mm, the element starts at 100 pixels.
    const QRectF rect(e.x * k, (top + e.y) * k, e.width * k, e.height * k);
    switch (e.kind) {
    case Element::Kind::Line: {
        painter.save();
        painter.setPen(QPen(Qt::black, 0.25 * k));
        // A line is drawn along the top edge of its box with a 0.25 mm pen, so its height does not
        // matter; save and restore keep that pen from reaching later elements.
        painter.drawLine(QPointF(rect.left(), rect.top()), QPointF(rect.right(), rect.top()));
        painter.restore();
        return;
    }
    case Element::Kind::Barcode: {
        const QString digits = data_.text(e, valuesBand, page);
        if (digits.isEmpty()) return; // no code: no bars, not a lone start and stop pattern
        int modules = 0;
        try {
            modules = Barcode::width(digits);
        } catch (const std::invalid_argument&) {
            return; // a code that is not all digits prints nothing, as on the item labels
        }
        // Each bar module is 0.33 mm at most, narrower when the code would not fit. For example,
        // 95 modules in a 25 mm box gives 25 / 95 ≈ 0.263 mm per module.
        const double module = std::min(0.33 * k, rect.width() / modules);
        painter.save();
        painter.translate(rect.topLeft());
        // After this scale, Barcode::draw works in module units across and Barcode::kHeight units
        // down, which fill the box's height.
        painter.scale(module, rect.height() / Barcode::kHeight);
        Barcode::draw(painter, digits);
        painter.restore();
        return;
    }
    case Element::Kind::Picture: {
        QImage image = e.image;
        // A fixed image in the layout comes first. Otherwise the named value is used, either as a
        // QImage or as bytes decoded by QImage::fromData.
        if (image.isNull() && !e.name.isEmpty()) {
            const QVariant v = data_.value(valuesBand, e.name);
            if (v.typeId() == QMetaType::QImage)
                image = v.value<QImage>();
            else
                image = QImage::fromData(v.toByteArray());
        }
        if (image.isNull()) return;
        // The image is scaled to fit the box with its proportions kept and is anchored at the
        // top-left corner, not centred.
        const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(rect.topLeft(), size), image);
        return;
    }
    default:
        break;
    }
    // Text, field, computed, page-number and print-date elements reach this point; an empty text
    // draws nothing.
    QString text = data_.text(e, valuesBand, page);
    if (text.isEmpty()) return;
    if (e.wrap) {
        drawWrapped(painter, e, rect, text);
        return;
    }
    painter.setFont(font(e));
    // A text wider than its column is cut with an ellipsis so it never runs into the next column;
    // numbers are right-aligned and shown whole, since a cut amount would be a wrong amount.
    if (e.align != Align::Right) {
        // Widths are measured against the painter's device, so the elision matches the resolution
        // the text is drawn at.
        const QFontMetricsF metrics(painter.font(), painter.device());
        if (metrics.horizontalAdvance(text) > rect.width())
            text = metrics.elidedText(text, Qt::ElideRight, rect.width());
    }
    // Drawn on one line, centred vertically in the element's box.
    painter.drawText(rect, int(alignmentOf(e.align) | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

void Renderer::drawWrapped(QPainter& painter, const Element& e, const QRectF& rect,
                           const QString& text) const {
    // Smaller steps of the element's font until the broken lines fit the box; below the smallest
    // readable size the text is drawn whole all the same, running past the box rather than cut. In a
    // box one line high the text is centred on its height, as a single-line text is; a taller box (a
    // memo) fills from its top.
    constexpr double kSmallest = 4.5;
    const int flags = int(alignmentOf(e.align) | Qt::AlignTop | Qt::TextWordWrap);
    QFont f = font(e);
    QRectF needed;
    // Tries sizes in half-point steps: starting at 9 pt it tries 9, 8.5 and so on down to 4.5 pt.
    // When nothing fits, f and needed are left at the last size tried.
    for (double size = f.pointSizeF(); size >= kSmallest; size -= 0.5) {
        f.setPointSizeF(size);
        const QFontMetricsF metrics(f, painter.device());
        // The box is nearly unbounded in height, so the measurement gives the full wrapped height
        // rather than a clipped one.
        needed = metrics.boundingRect(QRectF(0, 0, rect.width(), 1e6), flags, text);
        if (needed.height() <= rect.height() + 0.01 && needed.width() <= rect.width() + 0.01) break;
    }
    painter.setFont(f);
    // Whether the box holds one line is judged with the element's original font, not the reduced
    // one: a box shorter than two of its line spacings counts as one line.
    const bool oneLineBox = rect.height() < 2 * QFontMetricsF(font(e), painter.device()).lineSpacing();
    const double top = rect.top() + (oneLineBox ? std::max(0.0, (rect.height() - needed.height()) / 2) : 0.0);
    // The drawing box is as tall as the measuring box, so wrapped text past the element's bottom
    // is still drawn rather than clipped.
    painter.drawText(QRectF(rect.left(), top, rect.width(), 1e6), flags, text);
}

int Renderer::writePdf(const ReportData& data, const QString& path, const ProgressFn& progress, int copies) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("No se pudo crear el archivo %1: %2").arg(path, file.errorString()));
    int pages = 0;
    {
        // The writer lives in this inner scope so it is destroyed, and has finished writing,
        // before the file is committed. If render throws, commit is never reached and no file
        // appears.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Almacen"));
        writer.setTitle(data.definition().title);
        applyPageLayout(writer, data.definition());
        pages = Renderer(data, copies).render(writer, progress);
    }
    if (!file.commit())
        throw ReportError(
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, file.errorString()));
    return pages;
}

} // namespace report
