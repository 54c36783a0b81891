/*
 * Stores report values by band, under names matched without regard to case, together with
 * report-wide values and per-page sums. set() gives each new name a slot number shared by all
 * bands. value() looks in the band, then up its chain of parents, then among the report-wide
 * values. text() turns an element into the string it prints, and a page sum under the same name
 * takes the place of the band value.
 */
#include "platform/report/ReportData.h"

#include "platform/numbers/Format.h"

namespace report {

int ReportData::slot(const QString& name) {
    // The upper-cased name is the key, while names_ keeps the spelling first seen.
    const QString key = name.toUpper();
    const auto it = index_.constFind(key);
    if (it != index_.constEnd()) return it.value();
    names_ << name;
    index_.insert(key, int(names_.size()) - 1);
    return int(names_.size()) - 1;
}

void ReportData::set(int band, const QString& name, const QVariant& value) {
    if (band < 0) {
        reportValues_.insert(name.toUpper(), value);
        return;
    }
    const int i = slot(name);
    auto& values = bands_[size_t(band)].values;
    // A band's vector grows only as far as the highest slot set in it; the slots in between stay
    // as invalid QVariants.
    if (int(values.size()) <= i) values.resize(size_t(i) + 1);
    values[size_t(i)] = value;
}

QVariant ReportData::value(int band, const QString& name) const {
    const QString key = name.toUpper();
    const int i = index_.value(key, -1);
    if (i >= 0) {
        // The walk climbs the parent chain until it reaches a negative parent index.
        for (int b = band; b >= 0; b = bands_[size_t(b)].parent) {
            const auto& values = bands_[size_t(b)].values;
            if (i >= int(values.size())) continue;
            // In the band asked for, a slot below columnCount_ is returned even when invalid, so
            // that band's own empty value is not replaced by a parent's. Other slots, and every
            // ancestor, count only when valid.
            if (b == band && i < columnCount_) return values[size_t(i)];
            if (values[size_t(i)].isValid()) return values[size_t(i)];
        }
    }
    return reportValues_.value(key);
}

QVariant ReportData::pageSum(const QString& name, int page) const {
    // Pages are numbered from 1, so page 3 reads pageSums_[2]; a page outside the range has no
    // sums.
    if (page < 1 || page > int(pageSums_.size())) return {};
    const auto& sums = pageSums_[size_t(page - 1)];
    const auto it = sums.constFind(name.toUpper());
    return it == sums.constEnd() ? QVariant() : QVariant(*it);
}

QString ReportData::text(const Element& e, int band, int page) const {
    switch (e.kind) {
    case Element::Kind::Text:
        return e.text;
    case Element::Kind::Field:
    case Element::Kind::Barcode:
        if (const QVariant sum = pageSum(e.name, page); sum.isValid())
            return numbers::formatValue(sum, e.mask);
        return numbers::formatValue(value(band, e.name), e.mask);
    case Element::Kind::Computed:
        return e.compute ? numbers::formatValue(e.compute(BandValues(*this, band)), e.mask) : QString();
    case Element::Kind::PageNumber:
        // The element's text is a prefix, so "Página " on page 3 prints "Página 3".
        return e.text + QString::number(page);
    case Element::Kind::PrintDate:
        return numbers::formatDate(printedAt_, e.mask);
    case Element::Kind::Line:
    case Element::Kind::Picture:
        return {};
    }
    return {};
}

} // namespace report
