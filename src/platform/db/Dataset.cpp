/*
 * Keeps one current row of a table or query and reads only that row at a time, through keyset
 * statements built from the ordering, filter and master link that Impl holds. The constructor
 * resolves every declared name against the column catalog, so only real column names reach the
 * SQL. Impl::keyset() turns that state into each read, and readOne runs it. Every move hands its
 * row to show, which resets the typed buffer and tells each detail dataset that its master moved.
 * Edits collect in buffer_ and assigned_; post writes the assigned columns that differ and
 * re-reads the row by the key the engine returns. Every move first calls checkBrowseMode, which
 * settles details and then this dataset, posting or cancelling pending edits.
 */
#include "platform/db/Dataset.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <stdexcept>

namespace db {

namespace {

// An invalid variant counts as NULL, so an unset slot and a NULL read from the engine compare
// equal in masterMoved and post.
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

} // namespace

struct Dataset::Impl {
    ColumnCatalog catalog; // its table is empty for a query
    QString source;
    std::vector<DatasetColumn> columns; // what is read: declared, then any key or ordering column missing
    QStringList declared;
    // Shared by every Row this dataset builds. setOrder replaces it with a new list rather than
    // changing it, so rows read earlier keep the list they were read with.
    std::shared_ptr<const QStringList> names;
    QStringList key;
    QStringList order;
    BoundSql filter;
    QPointer<Dataset> master;
    bool linked = false;
    QStringList linkColumns;
    QStringList masterColumns;
    QVariantList linkValues;

    // Matches case-insensitively through the catalog and returns the catalog's spelling, so the
    // SQL carries the engine's names. An unknown name throws, naming the table or "the query".
    const DatasetColumn& resolve(const QString& name) const {
        if (const DatasetColumn* c = catalog.find(name)) return *c;
        throw std::invalid_argument(
            QStringLiteral("%1 has no column %2")
                .arg(catalog.table.isEmpty() ? QStringLiteral("the query") : catalog.table, name)
                .toStdString());
    }

    // Duplicates are dropped after resolution. If the catalog spells them NAME and ID, {"name",
    // "NAME", "id"} gives {NAME, ID}.
    QStringList resolveAll(const QStringList& list) const {
        QStringList out;
        for (const QString& n : list) {
            const QString real = resolve(n).name;
            if (!out.contains(real)) out << real;
        }
        return out;
    }

    // Appends each key column that was not requested, so the order is total and every row has a
    // unique position. For example, {CITY} with key {ID} becomes {CITY, ID}.
    void setOrder(const QStringList& requested) {
        QStringList o = resolveAll(requested);
        for (const QString& k : key)
            if (!o.contains(k)) o << k;
        // The blob check runs before anything is assigned, so a rejected order leaves the previous
        // order, columns and names in force.
        for (const QString& n : o)
            if (resolve(n).blob)
                throw std::invalid_argument("a blob column cannot order a dataset: " + n.toStdString());
        order = o;

        // Every row must carry its key and ordering values, because next, prior, positionNear and
        // keyValues read them back from rows. So any such column the declaration lacks is read as
        // well.
        QStringList read = declared;
        for (const QStringList* extra : {&key, &order})
            for (const QString& n : *extra)
                if (!read.contains(n)) read << n;
        columns.clear();
        for (const QString& n : read)
            columns.push_back(resolve(n));
        names = std::make_shared<const QStringList>(read);
    }

    // The reads of the dataset as it stands: its ordering, its filter and its master's current row.
    KeysetSql keyset() const {
        // One nullable flag is passed per ordering column, in the same order. A blank filter adds
        // no condition. The link condition binds the current linkValues, which may be null before
        // the master has a row.
        KeysetSql k;
        k.source = source;
        k.order = order;
        for (const QString& o : order)
            k.nullable.push_back(resolve(o).nullable);
        if (!filter.sql.trimmed().isEmpty()) k.base.add(filter.sql, filter.binds);
        if (linked) k.base.add(columnsEqual(linkColumns), linkValues);
        return k;
    }

    QVariantList valuesOf(const Row& row, const QStringList& list) const {
        QVariantList v;
        for (const QString& n : list)
            v << row[n];
        return v;
    }
};

// Exactly one of table and query must be given: both or neither throws. A query becomes a derived
// table aliased Q, so every statement can select from it as from a table.
Dataset::Dataset(Session& session, DatasetDefinition def, QObject* parent)
    : QObject(parent), session_(session), d_(std::make_unique<Impl>()) {
    if (def.table.isEmpty() == def.query.isEmpty())
        throw std::invalid_argument("a dataset reads either a table or a query");

    if (!def.table.isEmpty()) {
        d_->catalog = ColumnCatalog::ofTable(session, def.table);
        d_->source = quotedIdentifier(d_->catalog.table);
    } else {
        d_->catalog = ColumnCatalog::ofQuery(session, def.query);
        d_->source = QLatin1Char('(') + def.query + QStringLiteral(") Q");
    }

    // An explicit key wins. Otherwise a table uses its primary key, while a query has no fallback,
    // so it must name its key or construction throws.
    if (!def.key.isEmpty()) {
        d_->key = d_->resolveAll(def.key);
    } else if (!d_->catalog.table.isEmpty()) {
        d_->key = ColumnCatalog::primaryKey(session, d_->catalog.table);
    }
    if (d_->key.isEmpty()) throw std::invalid_argument("a dataset needs a key: " + def.table.toStdString());

    if (def.columns.isEmpty()) {
        for (const DatasetColumn& c : d_->catalog.columns)
            d_->declared << c.name;
    } else {
        d_->declared = d_->resolveAll(def.columns);
    }
    // Must come after key and declared are set, because it appends the key to the order and builds
    // the read list from both.
    d_->setOrder(def.order);
    d_->filter = filterCondition(def.filter, def.filterParams);

    if (def.master) {
        if (def.linkColumns.isEmpty()) throw std::invalid_argument("a master-detail link needs its columns");
        // Master columns are looked up among the master's read columns, not its catalog, so each
        // must be a column the master actually reads.
        const QStringList masterCols = def.masterColumns.isEmpty() ? def.linkColumns : def.masterColumns;
        if (masterCols.size() != def.linkColumns.size())
            throw std::invalid_argument("link and master columns differ in number");
        d_->linkColumns = d_->resolveAll(def.linkColumns);
        for (const QString& m : masterCols) {
            const auto& mc = def.master->columns();
            const auto it = std::find_if(mc.begin(), mc.end(), [&](const DatasetColumn& c) {
                return c.name.compare(m, Qt::CaseInsensitive) == 0;
            });
            if (it == mc.end())
                throw std::invalid_argument("the master dataset has no column " + m.toStdString());
            d_->masterColumns << it->name;
        }
        d_->master = def.master;
        d_->linked = true;
        // Starts as one null per link column until open() or masterMoved copies the master's
        // values.
        for (int i = 0; i < d_->linkColumns.size(); ++i)
            d_->linkValues << QVariant();
        // Held through a QPointer, so a detail that has since been destroyed is skipped in every
        // loop over details_.
        def.master->details_.emplace_back(this);
    }
}

Dataset::~Dataset() = default;

bool Dataset::isReadOnly() const {
    // Only a query dataset has an empty table name, so query datasets are the read-only ones.
    return d_->catalog.table.isEmpty();
}
const std::vector<DatasetColumn>& Dataset::columns() const {
    return d_->columns;
}
const QStringList& Dataset::keyColumns() const {
    return d_->key;
}
const QStringList& Dataset::orderColumns() const {
    return d_->order;
}

// Looks only at the read columns, unlike resolve, which uses the whole catalog. setValue therefore
// rejects a table column the dataset does not read.
const DatasetColumn& Dataset::column(const QString& name) const {
    for (const DatasetColumn& c : d_->columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
    throw std::out_of_range("the dataset does not read column " + name.toStdString());
}

QVariantList Dataset::keyValues(const Row& row) const {
    return d_->valuesOf(row, d_->key);
}

// Takes the first row only and closes the statement; no row gives nullopt.
std::optional<Row> Dataset::readOne(const BoundSql& select) const {
    Statement st(session_, select.sql);
    st.bind(Params::fromList(select.binds));
    st.execute();
    if (!st.next()) return std::nullopt;
    Row r = st.row();
    st.close();
    return r;
}

std::optional<Row> Dataset::readEnd(bool last) const {
    return readOne(d_->keyset().end(*d_->names, last));
}

std::optional<Row> Dataset::seek(const QVariantList& values, Seek how,
                                 const QStringList& placeholders) const {
    return readOne(d_->keyset().seek(*d_->names, values, how, placeholders));
}

// post calls this with false to find a row that exists but no longer meets the filter or the link;
// every other caller passes true.
std::optional<Row> Dataset::byKey(const QVariantList& key, bool withinDataset) const {
    return readOne(d_->keyset().row(*d_->names, d_->key, key, withinDataset));
}

// Appends the ordering columns so that the last row of a page can serve as `after` for the next.
// For example, columns {NAME} under order {CITY, ID} read {NAME, CITY, ID}.
std::vector<Row> Dataset::readRows(const QStringList& columns, const Row* after, int limit) const {
    if (!open_ || limit <= 0) return {};
    QStringList list = columns.isEmpty() ? d_->declared : d_->resolveAll(columns);
    for (const QString& o : d_->order)
        if (!list.contains(o)) list << o;
    const QVariantList at = after ? d_->valuesOf(*after, d_->order) : QVariantList();
    const BoundSql select = d_->keyset().page(list, after ? &at : nullptr, limit);
    Statement st(session_, select.sql);
    st.bind(Params::fromList(select.binds));
    st.execute();
    std::vector<Row> rows;
    while (st.next())
        rows.push_back(st.row());
    return rows;
}

std::optional<Row> Dataset::readKey(const QVariantList& key) const {
    // A key of the wrong length gives nullopt rather than throwing.
    if (!open_ || key.size() != d_->key.size()) return std::nullopt;
    return byKey(key, true);
}

int Dataset::recordCount() const {
    if (!open_) return 0;
    // Counts under the same filter and link as navigation.
    const BoundSql count = d_->keyset().count();
    return session_.scalar(count.sql, Params::fromList(count.binds)).toInt();
}

void Dataset::show(std::optional<Row> row) {
    hasRow_ = row.has_value();
    // With no row, an all-null row over the read names, so current() still has one slot per
    // column.
    original_ = row ? std::move(*row) : Row(d_->names, std::vector<QVariant>(size_t(d_->names->size())));
    buffer_ = original_;
    assigned_.clear();
    // Details are told on every show. masterMoved compares the values itself, so a detail reopens
    // only when the link values actually change.
    for (const auto& detail : details_)
        if (detail) detail->masterMoved();
    emit currentChanged();
}

void Dataset::setState(State s) {
    // Emits only on a real change.
    if (state_ == s) return;
    state_ = s;
    emit stateChanged();
}

void Dataset::checkBrowseMode() {
    // Details are settled first, while this dataset still stands on the row they belong to. post
    // may throw, which leaves the state unchanged and stops the move.
    for (const auto& detail : details_)
        if (detail) detail->checkBrowseMode();
    if (state_ == State::Browse) return;
    if (isModified())
        post();
    else
        cancel();
}

void Dataset::reopen() {
    // Drops a pending insert or edit without posting it. beforeInsert_ is cleared so a later
    // cancel cannot bring back a row from the old set.
    if (state_ != State::Browse) {
        beforeInsert_.reset();
        setState(State::Browse);
    }
    // Closed: no read at all, just the empty row.
    auto row = open_ ? readEnd(false) : std::nullopt;
    bof_ = true;
    eof_ = !row;
    show(std::move(row));
    emit reopened();
}

void Dataset::masterMoved() {
    QVariantList values;
    const Dataset* m = d_->master;
    for (const QString& c : d_->masterColumns)
        values << (m && m->open_ ? m->value(c) : QVariant());
    // Null-aware comparison: previous {NULL} and new {invalid} are the same, so no reopen happens.
    auto same = [](const QVariantList& a, const QVariantList& b) {
        for (int i = 0; i < a.size(); ++i)
            if (isNull(a[i]) != isNull(b[i]) || (!isNull(a[i]) && a[i] != b[i])) return false;
        return true;
    };
    if (same(values, d_->linkValues)) return;
    d_->linkValues = values;
    if (open_) reopen();
}

void Dataset::open() {
    if (d_->linked) {
        const Dataset* m = d_->master;
        // The master may have moved while this dataset was closed, so the link values are read
        // afresh.
        d_->linkValues.clear();
        for (const QString& c : d_->masterColumns)
            d_->linkValues << (m && m->open_ ? m->value(c) : QVariant());
    }
    open_ = true;
    reopen();
}

void Dataset::close() {
    open_ = false;
    reopen();
}

void Dataset::setFilter(const QString& condition, const Params& params) {
    checkBrowseMode();
    d_->filter = filterCondition(condition, params);
    if (open_) reopen();
}

void Dataset::setOrder(const QStringList& columns) {
    checkBrowseMode();
    // The key is taken from original_ before the order changes, so that key can find the same row
    // afterwards.
    const std::optional<QVariantList> key = hasRow_ ? std::optional(keyValues(original_)) : std::nullopt;
    d_->setOrder(columns);
    if (!open_) return;
    if (!key) {
        reopen();
        return;
    }
    // If that row cannot be read back, the first row is shown instead; both bof_ and eof_ end up
    // true only when the set is empty.
    auto row = byKey(*key, true);
    if (!row) row = readEnd(false);
    bof_ = eof_ = !row;
    show(std::move(row));
    emit reopened();
}

bool Dataset::first() {
    if (!open_) return false;
    checkBrowseMode();
    auto row = readEnd(false);
    bof_ = true;
    eof_ = !row;
    show(std::move(row));
    return hasRow_;
}

bool Dataset::last() {
    if (!open_) return false;
    checkBrowseMode();
    auto row = readEnd(true);
    eof_ = true;
    bof_ = !row;
    show(std::move(row));
    return hasRow_;
}

bool Dataset::next() {
    if (!open_) return false;
    checkBrowseMode();
    if (!hasRow_) {
        eof_ = true;
        return false;
    }
    // Seeks from original_, not buffer_: typed values are not in the table. A failed step keeps
    // the row and only sets eof_.
    auto row = seek(d_->valuesOf(original_, d_->order), Seek::After);
    if (!row) {
        eof_ = true;
        return false;
    }
    bof_ = eof_ = false;
    show(std::move(row));
    return true;
}

bool Dataset::prior() {
    if (!open_) return false;
    checkBrowseMode();
    if (!hasRow_) {
        bof_ = true;
        return false;
    }
    auto row = seek(d_->valuesOf(original_, d_->order), Seek::Before);
    if (!row) {
        bof_ = true;
        return false;
    }
    bof_ = eof_ = false;
    show(std::move(row));
    return true;
}

bool Dataset::locateExact(const QVariantList& values) {
    if (values.size() > d_->order.size())
        throw std::invalid_argument("more search values than ordering columns");
    // Uses the leading ordering columns. Under order {CITY, NAME, ID}, values {"Lima"} search CITY
    // only.
    return locateExact(d_->order.mid(0, int(values.size())), values);
}

bool Dataset::locateExact(const QStringList& columns, const QVariantList& values) {
    if (columns.size() != values.size() || columns.isEmpty())
        throw std::invalid_argument("locate needs one value per column");
    if (!open_) return false;
    QStringList eq;
    BoundSql match;
    for (int i = 0; i < columns.size(); ++i) {
        const auto term = searchTerm(d_->resolve(columns[i]), values[i]);
        // Returns before checkBrowseMode, so an impossible value leaves pending edits and the
        // position untouched.
        if (!term) return false;
        eq << term->sql;
        match.binds += term->binds;
    }
    match.sql = eq.join(QStringLiteral(" AND "));
    checkBrowseMode();
    auto row = readOne(d_->keyset().firstWhere(*d_->names, match));
    if (!row) return false;
    bof_ = eof_ = false;
    show(std::move(row));
    return true;
}

bool Dataset::locateNearest(const QVariantList& values) {
    if (values.isEmpty() || values.size() > d_->order.size())
        throw std::invalid_argument("nearest search needs a prefix of the ordering columns");
    if (!open_) return false;
    QVariantList typed;
    QStringList placeholders;
    for (int i = 0; i < values.size(); ++i) {
        QString ph;
        const auto v = searchValue(d_->resolve(d_->order[i]), values[i], &ph);
        // As with locateExact, an unusable value returns before checkBrowseMode.
        if (!v) return false;
        typed << *v;
        placeholders << ph;
    }
    checkBrowseMode();
    auto row = seek(typed, Seek::AtOrAfter, placeholders);
    if (!row) {
        // When every row is smaller, the dataset moves to the last row even though the search
        // reports false.
        last();
        return false;
    }
    bof_ = eof_ = false;
    show(std::move(row));
    return true;
}

void Dataset::positionNear(const Row& gone) {
    // Stands where the vanished row would sort; if nothing follows it, stands on the last row.
    auto row = seek(d_->valuesOf(gone, d_->order), Seek::AtOrAfter);
    if (!row) row = readEnd(true);
    bof_ = eof_ = !row;
    show(std::move(row));
}

void Dataset::refresh() {
    if (!open_) return;
    checkBrowseMode();
    if (!hasRow_) {
        first();
        return;
    }
    if (auto row = byKey(keyValues(original_), true)) {
        show(std::move(row));
        return;
    }
    // The row is gone under the filter or link, so the position falls back to its neighbour.
    positionNear(Row(original_));
}

void Dataset::edit() {
    if (isReadOnly()) throw std::logic_error("the dataset is read only");
    if (!open_) throw std::logic_error("the dataset is closed");
    if (state_ != State::Browse) return;
    if (!hasRow_) {
        insert();
        return;
    }
    setState(State::Edit);
}

void Dataset::insert() {
    if (isReadOnly()) throw std::logic_error("the dataset is read only");
    if (!open_) throw std::logic_error("the dataset is closed");
    checkBrowseMode();
    beforeInsert_ = hasRow_ ? std::optional(original_) : std::nullopt;
    hasRow_ = false;
    original_ = Row(d_->names, std::vector<QVariant>(size_t(d_->names->size())));
    buffer_ = original_;
    assigned_.clear();
    // Set directly rather than through setState, because setValue needs a non-Browse state before
    // the link values and defaults go in. stateChanged is emitted once, at the end.
    state_ = State::Insert;
    if (d_->linked)
        for (int i = 0; i < d_->linkColumns.size(); ++i)
            setValue(d_->linkColumns[i], d_->linkValues[i]);
    if (defaults_) defaults_(*this);
    // Details see the new, mostly empty row and reopen if their link values changed.
    for (const auto& detail : details_)
        if (detail) detail->masterMoved();
    emit stateChanged();
    emit currentChanged();
}

void Dataset::setValue(const QString& column, const QVariant& value) {
    if (state_ == State::Browse) throw std::logic_error("the dataset is not being edited");
    const DatasetColumn& c = this->column(column);
    if (c.computed) throw std::logic_error("column " + c.name.toStdString() + " is computed");
    QVariant v = value;
    // A column of UnknownType keeps the empty string.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty() && c.type != QMetaType::QString &&
        c.type != QMetaType::UnknownType)
        v = QVariant();
    buffer_.values()[size_t(buffer_.indexOf(c.name))] = v;
    if (!assigned_.contains(c.name)) assigned_ << c.name;
    emit fieldChanged(c.name);
}

QVariant Dataset::value(const QString& column) const {
    return buffer_[column];
}

void Dataset::post() {
    if (state_ == State::Browse) return;
    QStringList changed;
    // In Insert, every assigned column is sent, even a null one. In Edit a column counts only if
    // its null-ness, type or value differs. Text "5" against the stored integer 5 differs by type,
    // so it is still written.
    for (const QString& n : assigned_) {
        const QVariant& now = buffer_[n];
        const QVariant& was = original_[n];
        if (state_ == State::Insert || isNull(now) != isNull(was) || now.typeId() != was.typeId() ||
            now != was)
            changed << n;
    }
    // An edit that changed nothing is cancelled instead of issuing an UPDATE.
    if (state_ == State::Edit && changed.isEmpty()) {
        cancel();
        return;
    }

    QString sql;
    QVariantList binds;
    for (const QString& n : changed)
        binds << buffer_[n];
    if (state_ == State::Insert) {
        QStringList markers;
        for (int i = 0; i < changed.size(); ++i)
            markers << QStringLiteral("?");
        sql = changed.isEmpty()
                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d_->source)
                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(d_->source, quotedIdentifiers(changed), markers.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (const QString& n : changed)
            sets << quotedIdentifier(n) + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(d_->source, sets.join(QStringLiteral(", ")), columnsEqual(d_->key));
        // The key binds follow the SET values, matching the order of the markers. The WHERE clause
        // uses the key as read, so a changed key still finds the old row.
        binds += keyValues(original_);
    }
    // The key as the engine stored it: a trigger may have drawn it from a generator.
    sql += QStringLiteral(" RETURNING ") + quotedIdentifiers(d_->key);

    Statement st(session_, sql);
    st.bind(Params::fromList(binds));
    // No row affected means the key no longer matches. The dataset stays in Edit or Insert with
    // the typed values.
    if (st.execute() == 0)
        throw DbError(QStringLiteral("El registro ya no existe: otro usuario lo borró o cambió su código."),
                      0, sql);
    const QVariantList key(st.row().values().begin(), st.row().values().end());

    beforeInsert_.reset();
    // Set directly so that show and positionNear run in Browse, and stateChanged fires once, after
    // the new position is known.
    state_ = State::Browse;
    auto row = byKey(key, true);
    if (row) {
        bof_ = eof_ = false;
        show(std::move(row));
    } else if (auto outside = byKey(key, false)) {
        // The row no longer meets the filter or the link: stand where it would have been.
        positionNear(*outside);
    } else {
        positionNear(Row(original_));
    }
    emit stateChanged();
    emit dataChanged();
}

void Dataset::cancel() {
    if (state_ == State::Browse) return;
    const bool inserting = state_ == State::Insert;
    state_ = State::Browse;
    if (inserting) {
        // The optional is reset after the move because a moved-from optional still holds a value.
        // Cancelling an insert begun on an empty dataset shows the empty row again.
        auto back = std::move(beforeInsert_);
        beforeInsert_.reset();
        show(std::move(back));
    } else {
        show(Row(original_));
    }
    emit stateChanged();
}

void Dataset::remove() {
    if (isReadOnly()) throw std::logic_error("the dataset is read only");
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (!open_ || !hasRow_) return;
    // Details are settled, but edits pending in this dataset are discarded: the row is deleted as
    // it was read. A throwing deleter leaves position and state unchanged.
    for (const auto& detail : details_)
        if (detail) detail->checkBrowseMode();
    if (deleter_)
        deleter_(original_);
    else
        session_.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(d_->source, columnsEqual(d_->key)),
                         Params::fromList(keyValues(original_)));

    const Row gone = original_;
    const bool wasEditing = state_ != State::Browse;
    state_ = State::Browse;
    const QVariantList at = d_->valuesOf(gone, d_->order);
    // Stands on the next row in order, otherwise the prior one, otherwise nothing.
    auto row = seek(at, Seek::After);
    if (!row) row = seek(at, Seek::Before);
    bof_ = eof_ = !row;
    show(std::move(row));
    if (wasEditing) emit stateChanged();
    emit dataChanged();
}

} // namespace db
