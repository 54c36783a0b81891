/*
 * Fills empty report parameters from the database or the print day through a data hook that acts
 * only on the Begin event, and also hands the item and cost-centre bounds straight to the windows.
 * The hook sets :HOY first, then the listed today-dates, the company, the item and centre ranges
 * and last the cut-off. The cut-off is read for the :EMPRESA the earlier step has already settled,
 * so a defaulted company gets its own cut-off day. Two local helpers test for emptiness and read
 * one value per query.
 */
#include "reports/ReportDefaults.h"

#include "platform/db/Statement.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"

#include <QDate>

namespace reports::defaults {

namespace {

// Counts as empty an invalid or null variant, an invalid date and any text that is blank after
// trimming; a numeric 0 is not empty, since its text is "0".
bool empty(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    if (v.typeId() == QMetaType::QDate) return !v.toDate().isValid();
    return v.toString().trimmed().isEmpty();
}

// Returns the first column of the first row, or an invalid variant when the query gives no row.
QVariant first(db::Session& session, const QString& sql, const db::Params& params = {}) {
    db::Statement st(session, sql);
    st.bind(params);
    st.execute();
    return st.next() ? st.value(0) : QVariant();
}

} // namespace

// A null-pointer variant is valid but null, so empty() treats it as unset and the hook replaces
// it.
QVariant unset() {
    return QVariant::fromValue(nullptr);
}

// `needs` is captured by value, so the hook keeps working after the Needs it was built from is
// gone.
report::DataHook hook(Needs needs) {
    return [needs](report::HookContext& c) {
        if (c.event() != report::HookContext::Event::Begin) return;
        const auto param = [&](const char* name) { return c.value(QLatin1Char(':') + QLatin1String(name)); };
        const auto set = [&](const char* name, const QVariant& v) {
            c.set(QLatin1Char(':') + QLatin1String(name), v);
        };
        // Today is the report's print time, so every date defaulted in one run agrees with :HOY.
        const QDate today = c.data().printedAt().date();
        set("HOY", today);
        // Names in todayDates come without the leading colon, which is added here as for every
        // other parameter.
        for (const QString& name : needs.todayDates)
            if (empty(c.value(QLatin1Char(':') + name))) c.set(QLatin1Char(':') + name, today);
        // With no company at all the query gives no row, and :EMPRESA becomes an invalid variant.
        if (needs.company && empty(param("EMPRESA")))
            set("EMPRESA",
                first(c.session(), QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESAS ORDER BY EMPRESA")));
        if (needs.itemRange) {
            // MIN over an empty PRODUCTOS still returns one row holding a null, and toLongLong
            // reads that null as 0.
            if (empty(param("PRODUCTOI")))
                set("PRODUCTOI",
                    first(c.session(), QStringLiteral("SELECT MIN(PRODUCTO) FROM PRODUCTOS")).toLongLong());
            if (empty(param("PRODUCTOF")))
                set("PRODUCTOF",
                    first(c.session(), QStringLiteral("SELECT MAX(PRODUCTO) FROM PRODUCTOS")).toLongLong());
        }
        if (needs.centreRange) {
            if (empty(param("CENTROI")))
                set("CENTROI", first(c.session(), QStringLiteral("SELECT MIN(CENTROCOSTO) FROM CENTROCOSTOS"))
                                   .toString()
                                   .trimmed());
            if (empty(param("CENTROF")))
                set("CENTROF", first(c.session(), QStringLiteral("SELECT MAX(CENTROCOSTO) FROM CENTROCOSTOS"))
                                   .toString()
                                   .trimmed());
        }
        // Comes after the company default so an empty :EMPRESA has already been replaced; a null
        // FECHACORTE, or no matching company, stops the report with ReportError before any query
        // runs.
        if (needs.cutOff && empty(param("FECHACORTE"))) {
            const QVariant cut =
                first(c.session(), QStringLiteral("SELECT FECHACORTE FROM EMPRESAS WHERE EMPRESA = ?"),
                      {param("EMPRESA")});
            if (cut.isNull() || !cut.toDate().isValid())
                throw report::ReportError(QStringLiteral("La empresa no tiene fecha de corte"));
            set("FECHACORTE", cut.toDate());
        }
    };
}

// One query gives both ends; on an empty table its null MIN and MAX read as 0, the same as the
// no-row fallback.
std::pair<qint64, qint64> itemBounds(db::Session& session) {
    db::Statement st(session, QStringLiteral("SELECT MIN(PRODUCTO), MAX(PRODUCTO) FROM PRODUCTOS"));
    st.execute();
    if (!st.next()) return {0, 0};
    return {st.value(0).toLongLong(), st.value(1).toLongLong()};
}

// Null ends read as empty strings after toString; no row gives two empty strings.
std::pair<QString, QString> centreBounds(db::Session& session) {
    db::Statement st(session, QStringLiteral("SELECT MIN(CENTROCOSTO), MAX(CENTROCOSTO) FROM CENTROCOSTOS"));
    st.execute();
    if (!st.next()) return {};
    return {st.value(0).toString().trimmed(), st.value(1).toString().trimmed()};
}

} // namespace reports::defaults
