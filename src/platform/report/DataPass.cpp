/*
 * Builds a report's data in a single pass over its main query. Parameters are checked and bound,
 * and the company profile and report-wide lookups are read. Each row of the cursor then becomes a
 * detail band inside group header and footer bands, which open and close as the group keys change.
 * Totals are added up row by row and written onto the bands that show them, and page sums are
 * filled in afterwards by running the Paginator over the finished bands. The definition's hook is
 * called at the start, for each group header, detail and footer, and for the summary. The progress
 * callback can cancel the read.
 */
#include "platform/report/DataPass.h"

#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/report/CompanyProfile.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportError.h"

#include <QSet>

namespace report {

namespace {

// Running state of one non-page total during the pass. It holds the sum or count so far, which is
// zeroed whenever the group at level opens.
struct TotalState {
    const Total* total = nullptr;
    int level = -1; // group it restarts with, -1 for the whole report
    double sum = 0;
    qint64 count = 0;

    // Count totals report the row count and every other kind reports the sum, so a Running total's
    // value is the sum up to the current row.
    QVariant current() const { return total->kind == Total::Kind::Count ? QVariant(count) : QVariant(sum); }
};

} // namespace

class DataPass::Pass {
  public:
    Pass(std::shared_ptr<const ReportDefinition> definition, db::Session& session,
         const DataPass::Options& options)
        : def_(*definition), session_(session), options_(options), data_(std::make_shared<ReportData>()) {
        // def_ still refers to the definition while the ReportData takes ownership of it, which
        // keeps it alive as long as the returned data lives.
        data_->definition_ = std::move(definition);
        data_->printedAt_ = options.printedAt.isValid() ? options.printedAt : QDateTime::currentDateTime();
    }

    std::shared_ptr<const ReportData> run() {
        bindParameters();
        readCompanyProfile();
        // Report-wide lookups get band -1, so their markers can only take parameters.
        hook(-1, HookContext::Event::Begin, -1);
        for (const Lookup& l : def_.lookups)
            if (l.group.isEmpty()) runLookup(l, -1);

        // The main query is also bound with band -1. Its columns are indexed by upper-cased name,
        // so group and total columns resolve case-insensitively.
        db::Statement main(session_, DataPass::mainQuery(def_, data_->parameters_));
        bind(main, -1, QStringLiteral("la consulta principal"));
        data_->names_ = main.columnNames();
        data_->columnCount_ = int(data_->names_.size());
        for (int i = 0; i < data_->columnCount_; ++i)
            data_->index_.insert(data_->names_[i].toUpper(), i);
        // Groups and totals are resolved only after the column index exists, because both look
        // their columns up in it.
        prepareGroups();
        prepareTotals();

        // The title is the first band this pass pushes. The whole-report totals are later written
        // onto band 0.
        push(BandKind::Title, -1, -1, {});
        main.execute();
        bool first = true;
        qint64 rows = 0;
        while (main.next()) {
            std::vector<QVariant> row = main.row().values();
            // breakLevel is the outermost group whose key changed. On the first row it is 0, which
            // opens every group, and levels() means no break. With groups A,B and keys (1,x) then
            // (1,y), breakLevel is 1, so B closes and reopens; a next row (2,y) gives 0, which
            // closes B and A and opens A and B. Only neighbouring rows are compared, so rows not
            // sorted by the group columns open the same group more than once.
            int breakLevel = first ? 0 : levels();
            for (int g = 0; !first && g < levels(); ++g) {
                if (keyOf(g, row) != keys_[size_t(g)]) {
                    breakLevel = g;
                    break;
                }
            }
            // Groups close innermost first and open outermost first. Each outer footer therefore
            // follows its inner ones, and each header's parent is already open.
            if (!first)
                for (int g = levels() - 1; g >= breakLevel; --g)
                    closeGroup(g);
            for (int g = breakLevel; g < levels(); ++g)
                openGroup(g, row);
            addDetail(std::move(row));
            first = false;
            // Progress is reported every 1000 rows and once more with the final count. A refusal
            // throws Cancelled.
            if (++rows % 1000 == 0) report(rows);
        }
        // With no rows no group was opened, so no group bands exist.
        if (!first)
            for (int g = levels() - 1; g >= 0; --g)
                closeGroup(g);
        report(rows);

        // The summary gets every non-page total. Report-wide totals (level -1) also go onto band
        // 0, so the title can show them.
        const int summary = push(BandKind::Summary, -1, -1, {});
        for (const TotalState& t : totals_)
            data_->set(summary, t.total->name, t.current());
        for (const TotalState& t : totals_)
            if (t.level < 0) data_->set(0, t.total->name, t.current());
        hook(summary, HookContext::Event::Summary, -1);
        // Page sums come last because the pages can only be laid out from the finished bands.
        sumPages();
        return data_;
    }

  private:
    int levels() const { return int(def_.groups.size()); }

    void bindParameters() {
        data_->parameters_ = DataPass::checkParameters(def_, options_.parameters);
        // Parameters become report values under ":NAME" in upper case, the same key bind() looks
        // them up by.
        for (auto it = data_->parameters_.constBegin(); it != data_->parameters_.constEnd(); ++it)
            data_->reportValues_.insert(QLatin1Char(':') + it.key().toUpper(), it.value());
    }

    void readCompanyProfile() {
        // The profile is read through options.profile when given, otherwise through the report's
        // session. With no REGISTRO row both values are null QVariants.
        const auto profile = CompanyProfile::read(options_.profile ? *options_.profile : session_);
        data_->reportValues_.insert(QStringLiteral("REGISTRO.NOMBRE"),
                                    profile ? QVariant(profile->nombre) : QVariant());
        data_->reportValues_.insert(QStringLiteral("REGISTRO.NIT"),
                                    profile ? QVariant(profile->nit) : QVariant());
    }

    // Binds a statement's ":NAME" markers from the band's values, then from the parameters.
    void bind(db::Statement& st, int band, const QString& what) {
        const QStringList names = st.parameterNames();
        // The set drops repeated names, since one marker may occur several times in the SQL. A
        // column of the band takes precedence over a parameter of the same name.
        for (const QString& name : QSet<QString>(names.begin(), names.end())) {
            QVariant v;
            bool found = false;
            if (band >= 0 && data_->index_.contains(name.toUpper())) {
                v = data_->value(band, name);
                found = true;
            } else if (data_->reportValues_.contains(QLatin1Char(':') + name.toUpper())) {
                v = data_->reportValues_.value(QLatin1Char(':') + name.toUpper());
                found = true;
            }
            if (!found)
                throw ReportError(
                    QStringLiteral("El informe %1 usa :%2 en %3, pero no tiene ese parámetro ni ese valor")
                        .arg(def_.name, name, what));
            st.bind(name, v);
        }
    }

    // Only the lookup's first row is read. Each of its columns is still set on the band, as a null
    // value, when there is no row, so names used later always exist.
    void runLookup(const Lookup& lookup, int band) {
        db::Statement st(session_, lookup.sql);
        bind(st, band, QStringLiteral("una consulta auxiliar"));
        st.execute();
        const QStringList columns = st.columnNames();
        const bool found = st.next();
        for (int c = 0; c < columns.size(); ++c)
            data_->set(band, columns[c], found ? st.value(c) : QVariant());
        // Closing ends the cursor and, in autocommit mode, its read-only transaction.
        st.close();
    }

    void prepareGroups() {
        for (const Group& g : def_.groups) {
            std::vector<int> columns;
            for (const QString& c : g.columns) {
                // A group column the query does not return is a definition error, raised before
                // any row is read.
                const int i = data_->index_.value(c.toUpper(), -1);
                if (i < 0)
                    throw ReportError(
                        QStringLiteral("El grupo %1 del informe %2 rompe por %3, que la consulta no da")
                            .arg(g.name, def_.name, c));
                columns.push_back(i);
            }
            groupColumns_.push_back(std::move(columns));
        }
        // keys_ holds each group's current key. A -1 in openHeaders_ marks a group with no open
        // header.
        keys_.resize(def_.groups.size());
        openHeaders_.assign(def_.groups.size(), -1);
    }

    void prepareTotals() {
        for (const Total& t : def_.totals) {
            if (t.kind == Total::Kind::PageSum) continue; // worked out once the pages are known
            TotalState s;
            s.total = &t;
            if (!t.group.isEmpty()) {
                // If several groups share the name, the last one wins. A name matching no group is
                // an error.
                for (int g = 0; g < levels(); ++g)
                    if (def_.groups[size_t(g)].name == t.group) s.level = g;
                if (s.level < 0)
                    throw ReportError(
                        QStringLiteral(
                            "El total %1 del informe %2 se reinicia con el grupo %3, que no existe")
                            .arg(t.name, def_.name, t.group));
            }
            data_->slot(t.name);
            totals_.push_back(s);
        }
    }

    std::vector<QVariant> keyOf(int g, const std::vector<QVariant>& row) const {
        std::vector<QVariant> key;
        for (const int c : groupColumns_[size_t(g)])
            key.push_back(row[size_t(c)]);
        return key;
    }

    int push(BandKind kind, int group, int parent, std::vector<QVariant> values) {
        BandInstance b;
        b.kind = kind;
        b.group = group;
        b.parent = parent;
        b.values = std::move(values);
        data_->bands_.push_back(std::move(b));
        return int(data_->bands_.size()) - 1;
    }

    // Returns the header band of the nearest open group outside level below, or -1 when none is
    // open. Called with levels(), it gives a detail its parent.
    int innermostHeader(int below) const {
        for (int g = below - 1; g >= 0; --g)
            if (openHeaders_[size_t(g)] >= 0) return openHeaders_[size_t(g)];
        return -1;
    }

    void openGroup(int g, const std::vector<QVariant>& row) {
        keys_[size_t(g)] = keyOf(g, row);
        for (TotalState& t : totals_)
            if (t.level == g) t.sum = 0, t.count = 0;
        const int band = push(BandKind::GroupHeader, g, innermostHeader(g), row);
        openHeaders_[size_t(g)] = band;
        for (const TotalState& t : totals_)
            if (t.level != g) data_->set(band, t.total->name, t.current());
        // Group lookups are bound against the header band, so their markers can take that row's
        // columns.
        for (const Lookup& l : def_.lookups)
            if (l.group == def_.groups[size_t(g)].name) runLookup(l, band);
        hook(band, HookContext::Event::GroupHeader, g);
    }

    void addDetail(std::vector<QVariant> row) {
        const int band = push(BandKind::Detail, -1, innermostHeader(levels()), std::move(row));
        // The hook runs before accumulation, so a value it sets on the detail is what the totals
        // read. A Count with no column counts every row; with a column it counts only non-null
        // values. Other kinds add non-null values as doubles, and a Running total is also stored
        // on each detail.
        hook(band, HookContext::Event::Detail, -1);
        for (TotalState& t : totals_) {
            const QVariant v = t.total->column.isEmpty() ? QVariant() : data_->value(band, t.total->column);
            if (t.total->kind == Total::Kind::Count) {
                if (t.total->column.isEmpty() || v.isValid()) ++t.count;
                continue;
            }
            if (v.isValid()) t.sum += v.toDouble();
            if (t.total->kind == Total::Kind::Running) data_->set(band, t.total->name, t.sum);
        }
        ++data_->detailCount_;
        lastDetail_ = band;
    }

    void closeGroup(int g) {
        const int header = openHeaders_[size_t(g)];
        // A footer repeats the values of the group's last detail. lastDetail_ is always set here,
        // since groups close only after a row. Every total goes on the footer; totals restarting
        // with this group also go on the header, so the header shows the group's full figure.
        const int band = push(BandKind::GroupFooter, g, header, data_->bands_[size_t(lastDetail_)].values);
        for (const TotalState& t : totals_) {
            data_->set(band, t.total->name, t.current());
            if (t.level == g) data_->set(header, t.total->name, t.current());
        }
        hook(band, HookContext::Event::GroupFooter, g);
        openHeaders_[size_t(g)] = -1;
    }

    // The page sums: the pages are laid out from the declaration alone, so the page on which each
    // detail prints is known before anything is drawn.
    void sumPages() {
        std::vector<const Total*> pageTotals;
        for (const Total& t : def_.totals)
            if (t.kind == Total::Kind::PageSum) pageTotals.push_back(&t);
        if (pageTotals.empty()) return;
        class Summing : public PageSink {
          public:
            Summing(ReportData& data, const std::vector<const Total*>& totals)
                : data_(data), totals_(totals) {}
            // Each page starts a map with 0 for every page total, keyed by upper-cased name, so
            // pageSums_ gets one entry per page in page order.
            void beginPage(int) override {
                QHash<QString, double> sums;
                for (const Total* t : totals_)
                    sums.insert(t->name.toUpper(), 0);
                data_.pageSums_.push_back(sums);
            }
            void place(const Band& layout, int values, double, int) override {
                // Only bands laid out with the definition's detail band (compared by address) add
                // to the sums. A null value adds 0.
                if (&layout != &data_.definition().detail) return;
                for (const Total* t : totals_)
                    data_.pageSums_.back()[t->name.toUpper()] += data_.value(values, t->column).toDouble();
            }
            void endPage(int) override {}

          private:
            ReportData& data_;
            const std::vector<const Total*>& totals_;
        } summing(*data_, pageTotals);
        Paginator(*data_).run(summing);
    }

    void hook(int band, HookContext::Event event, int group) {
        if (!def_.hook) return;
        HookContext context(*data_, band, event, group, session_);
        def_.hook(context);
    }

    void report(qint64 rows) {
        if (options_.progress && !options_.progress({Progress::Stage::Reading, rows, -1})) throw Cancelled();
    }

    const ReportDefinition& def_;
    db::Session& session_;
    const DataPass::Options& options_;
    std::shared_ptr<ReportData> data_;
    std::vector<std::vector<int>> groupColumns_;
    std::vector<std::vector<QVariant>> keys_;
    std::vector<int> openHeaders_;
    std::vector<TotalState> totals_;
    int lastDetail_ = -1;
};

// Given names that match no declared parameter are rejected first. Each declared parameter then
// takes the given value whose name matches case-insensitively, falls back to its default, or is
// reported missing. The result is keyed by the declared names.
QVariantMap DataPass::checkParameters(const ReportDefinition& def, const QVariantMap& given) {
    for (auto it = given.constBegin(); it != given.constEnd(); ++it)
        if (!def.parameter(it.key()))
            throw ReportError(
                QStringLiteral("El informe %1 no tiene el parámetro %2").arg(def.name, it.key()));
    QVariantMap out;
    for (const Parameter& p : def.parameters) {
        QVariant v;
        for (auto it = given.constBegin(); it != given.constEnd(); ++it)
            if (it.key().compare(p.name, Qt::CaseInsensitive) == 0) v = it.value();
        // Only strings given for non-text parameters are parsed. Values of other types pass
        // unchanged.
        if (v.typeId() == QMetaType::QString && p.type != Parameter::Type::Text) {
            QString error;
            v = p.parse(v.toString(), &error);
            if (!error.isEmpty()) throw ReportError(error);
        }
        if (!v.isValid()) v = p.defaultValue;
        if (!v.isValid()) {
            const QString about =
                p.description.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(p.description);
            throw ReportError(QStringLiteral("Falta el parámetro %1%2").arg(p.name, about));
        }
        out.insert(p.name, v);
    }
    // The order parameter's value must be one of the declared ordering codes. The error lists the
    // codes as "code (caption)".
    if (!def.orderParameter.isEmpty()) {
        if (!def.parameter(def.orderParameter))
            throw ReportError(QStringLiteral("El informe %1 elige su orden con el parámetro %2, que no tiene")
                                  .arg(def.name, def.orderParameter));
        const QString code = out.value(def.parameter(def.orderParameter)->name).toString();
        if (!def.ordering(code)) {
            QStringList choices;
            for (const Ordering& o : def.orderings)
                choices << QStringLiteral("%1 (%2)").arg(o.code, o.caption);
            throw ReportError(QStringLiteral("El informe %1 no tiene el orden \"%2\"; los órdenes son: %3")
                                  .arg(def.name, code, choices.join(QStringLiteral(", "))));
        }
    }
    // The definition's own check sees the completed map, defaults included, and may throw.
    if (def.check) def.check(out);
    return out;
}

// With an order parameter, the chosen ordering's clause is appended. Code N with orderBy NOMBRE
// turns "SELECT ... FROM T" into "SELECT ... FROM T ORDER BY NOMBRE".
QString DataPass::mainQuery(const ReportDefinition& def, const QVariantMap& parameters) {
    if (def.orderParameter.isEmpty()) return def.sql;
    const Parameter* p = def.parameter(def.orderParameter);
    const Ordering* o = p ? def.ordering(parameters.value(p->name).toString()) : nullptr;
    if (!o) throw ReportError(QStringLiteral("El informe %1 no tiene ese orden").arg(def.name));
    return def.sql + QStringLiteral(" ORDER BY ") + o->orderBy;
}

std::shared_ptr<const ReportData> DataPass::run(std::shared_ptr<const ReportDefinition> definition,
                                                db::Session& session, const Options& options) {
    // Each call builds a fresh Pass, so no state carries over between runs. The options must stay
    // valid for the call because the pass keeps a reference to them.
    Pass pass(std::move(definition), session, options);
    return pass.run();
}

} // namespace report
