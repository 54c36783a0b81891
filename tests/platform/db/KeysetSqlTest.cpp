// The SELECTs of the keyset browse, without a database: a small reader runs what KeysetSql builds over
// rows held in memory (conditions, Firebird's NULL placement, ORDER BY, FIRST), so that every seek and
// page can be checked against the order it claims to follow.

#include "platform/db/KeysetSql.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

using db::BoundSql;
using db::DatasetColumn;
using db::KeysetSql;
using Seek = db::KeysetSql::Seek;

namespace {

using Sample = QVariantMap;

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Both values present; numbers by value, text by code point as the engine compares without collation.
int compareValues(const QVariant& a, const QVariant& b) {
    const auto numeric = [](const QVariant& v) {
        return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
               v.typeId() == QMetaType::Double;
    };
    if (numeric(a) && numeric(b)) return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble();
    return QString::compare(a.toString(), b.toString());
}

// NULL before every value, as an ascending ORDER BY puts it.
int compareSorted(const QVariant& a, const QVariant& b) {
    if (isNull(a) || isNull(b)) return int(!isNull(a)) - int(!isNull(b));
    return compareValues(a, b);
}

// Evaluates the conditions KeysetSql writes: comparisons of a column with a marker or a number, IS
// [NOT] NULL, AND, OR and parentheses. A comparison with NULL is unknown, which is false here because
// the conditions have no NOT. Markers take the bound values in order, so a value bound out of place
// shows as a wrong answer, and every value must be taken.
class Condition {
  public:
    Condition(const QString& sql, const QVariantList& binds) : binds_(binds) {
        static const QRegularExpression token(QStringLiteral(
            R"RX(\s*("(?:[^"]|"")*"|CAST\(\? AS VARCHAR\(\d+\)\)|\?|\d+|>=|<=|<>|[=<>()]|[A-Z]+))RX"));
        for (qsizetype at = 0; at < sql.size();) {
            const auto m = token.match(sql, at, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) throw std::runtime_error("cannot read: " + sql.mid(at).toStdString());
            tokens_ << m.captured(1);
            at = m.capturedEnd();
        }
    }

    bool matches(const Sample& row) {
        row_ = &row;
        pos_ = 0;
        marker_ = 0;
        const bool result = disjunction();
        if (pos_ != tokens_.size()) throw std::runtime_error("trailing " + tokens_[pos_].toStdString());
        if (marker_ != binds_.size()) throw std::runtime_error("values and markers differ in number");
        return result;
    }

  private:
    bool accept(const char* word) {
        if (pos_ < tokens_.size() && tokens_[pos_] == QLatin1String(word)) return ++pos_, true;
        return false;
    }
    bool disjunction() {
        bool any = conjunction();
        while (accept("OR"))
            any = conjunction() || any; // every operand is read, so that markers stay in step
        return any;
    }
    bool conjunction() {
        bool all = factor();
        while (accept("AND"))
            all = factor() && all;
        return all;
    }
    bool factor() {
        if (accept("(")) {
            const bool inner = disjunction();
            if (!accept(")")) throw std::runtime_error("unbalanced parenthesis");
            return inner;
        }
        const QVariant left = operand();
        if (accept("IS")) {
            const bool negated = accept("NOT");
            if (!accept("NULL")) throw std::runtime_error("IS without NULL");
            return isNull(left) != negated;
        }
        const QString op = tokens_.value(pos_++);
        const QVariant right = operand();
        if (isNull(left) || isNull(right)) return false;
        const int c = compareValues(left, right);
        if (op == QLatin1String("=")) return c == 0;
        if (op == QLatin1String("<>")) return c != 0;
        if (op == QLatin1String("<")) return c < 0;
        if (op == QLatin1String(">")) return c > 0;
        if (op == QLatin1String("<=")) return c <= 0;
        if (op == QLatin1String(">=")) return c >= 0;
        throw std::runtime_error("unknown operator " + op.toStdString());
    }
    QVariant operand() {
        const QString t = tokens_.value(pos_++);
        if (t.startsWith(QLatin1Char('"'))) return row_->value(t.mid(1, t.size() - 2).replace("\"\"", "\""));
        if (t == QLatin1String("?") || t.startsWith(QLatin1String("CAST"))) {
            if (marker_ >= binds_.size()) throw std::runtime_error("more markers than values");
            return binds_[marker_++];
        }
        bool number = false;
        const int n = t.toInt(&number);
        if (!number) throw std::runtime_error("unexpected " + t.toStdString());
        return n;
    }

    QStringList tokens_;
    QVariantList binds_;
    const Sample* row_ = nullptr;
    qsizetype pos_ = 0;
    qsizetype marker_ = 0;
};

// What the engine would return for a SELECT FIRST n ... FROM ... [WHERE ...] ORDER BY ... over `rows`.
std::vector<Sample> run(const BoundSql& select, const std::vector<Sample>& rows) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^SELECT FIRST (\d+) .+? FROM \S+(?: WHERE (.*))? ORDER BY (.*)$)"));
    const auto m = shape.match(select.sql);
    if (!m.hasMatch()) throw std::runtime_error("not a keyset read: " + select.sql.toStdString());
    Condition where(m.captured(2).isEmpty() ? QStringLiteral("1 = 1") : m.captured(2), select.binds);
    std::vector<Sample> out;
    for (const Sample& r : rows)
        if (where.matches(r)) out.push_back(r);
    struct By {
        QString column;
        bool descending;
    };
    std::vector<By> by;
    for (const QString& item : m.captured(3).split(QStringLiteral(", "))) {
        const bool descending = item.endsWith(QLatin1String(" DESC"));
        by.push_back({item.section(QLatin1Char('"'), 1, 1), descending});
    }
    // Firebird puts NULL first ascending and last descending: a plain reversal of the ascending order.
    std::stable_sort(out.begin(), out.end(), [&](const Sample& a, const Sample& b) {
        for (const By& o : by) {
            const int c = compareSorted(a.value(o.column), b.value(o.column));
            if (c != 0) return o.descending ? c > 0 : c < 0;
        }
        return false;
    });
    out.resize(std::min(out.size(), size_t(m.captured(1).toInt())));
    return out;
}

// Key (A, B); NAME is nullable and repeats, so that an ordering by it needs both NULL handling and the
// key tiebreaker.
const std::vector<Sample> kRows = {
    {{"A", "A1"}, {"B", 1}, {"NAME", "Pera"}},     {{"A", "A1"}, {"B", 2}, {"NAME", "Manzana"}},
    {{"A", "A1"}, {"B", 3}, {"NAME", QVariant()}}, {{"A", "A1"}, {"B", 10}, {"NAME", "Pera"}},
    {{"A", "B2"}, {"B", 1}, {"NAME", QVariant()}}, {{"A", "B2"}, {"B", 5}, {"NAME", "Uva"}},
    {{"A", "C3"}, {"B", 1}, {"NAME", QVariant()}}, {{"A", "C3"}, {"B", 2}, {"NAME", "Manzana"}},
};

QString label(const Sample& r) {
    return r.value("A").toString() + QLatin1Char('/') + r.value("B").toString();
}

QStringList labels(const std::vector<Sample>& rows) {
    QStringList out;
    for (const Sample& r : rows)
        out << label(r);
    return out;
}

KeysetSql keysetOver(const QStringList& order) {
    KeysetSql k;
    k.source = QStringLiteral("\"T\"");
    k.order = order;
    for (const QString& c : order)
        k.nullable.push_back(c == QLatin1String("NAME"));
    return k;
}

QVariantList valuesOf(const Sample& row, const QStringList& columns) {
    QVariantList v;
    for (const QString& c : columns)
        v << row.value(c);
    return v;
}

// The prefix of a row's ordering tuple against `at`, NULL first.
int comparePrefix(const Sample& row, const QStringList& order, const QVariantList& at) {
    for (int i = 0; i < at.size(); ++i)
        if (const int c = compareSorted(row.value(order[i]), at[i])) return c;
    return 0;
}

// What a seek must find: the rows in ordering order, then the first past `at` or the last before it.
QString expectedSeek(const QStringList& order, const QVariantList& at, Seek how) {
    std::vector<Sample> sorted = kRows;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Sample& a, const Sample& b) {
        return comparePrefix(a, order, valuesOf(b, order)) < 0;
    });
    std::optional<Sample> found;
    for (const Sample& r : sorted) {
        const int c = comparePrefix(r, order, at);
        if (how == Seek::Before && c < 0) found = r;
        if (how != Seek::Before && !found && (c > 0 || (c == 0 && how == Seek::AtOrAfter))) found = r;
    }
    return found ? label(*found) : QStringLiteral("-");
}

QString seekText(Seek how) {
    return how == Seek::After    ? QStringLiteral("after")
           : how == Seek::Before ? QStringLiteral("before")
                                 : QStringLiteral("at or after");
}

const QStringList kColumns = {"A", "B", "NAME"};

TEST(KeysetSql, SeeksFindTheNeighbourInEveryOrderingWithNullsFirst) {
    const QList<QStringList> orderings = {
        {"A", "B"},         // the key
        {"NAME", "A", "B"}, // nullable and repeated, tied by the key
        {"A", "NAME", "B"}, // nullable in the middle
        {"B", "A"},         // numbers first
    };
    for (const QStringList& order : orderings) {
        const KeysetSql k = keysetOver(order);
        // From every row (as next, prior and a refresh do) and from prefixes that match no row or several
        // (as the nearest search does), NULL among them.
        QList<QVariantList> from;
        for (const Sample& r : kRows)
            from << valuesOf(r, order);
        for (const QVariant& v :
             {QVariant(), QVariant("A"), QVariant("A1"), QVariant("B"), QVariant("Manzana"), QVariant("Pz"),
              QVariant("ZZZ"), QVariant(0), QVariant(2), QVariant(99)})
            if (v.typeId() == QMetaType::Int ? order[0] == QLatin1String("B")
                                             : order[0] != QLatin1String("B"))
                from << QVariantList{v};
        for (const QVariantList& at : from) {
            for (Seek how : {Seek::After, Seek::AtOrAfter, Seek::Before}) {
                QStringList shown;
                for (const QVariant& v : at)
                    shown << (isNull(v) ? QStringLiteral("NULL") : v.toString());
                SCOPED_TRACE((order.join(',') + QStringLiteral(": ") + seekText(how) + QLatin1Char(' ') +
                              shown.join(','))
                                 .toStdString());
                const BoundSql select = k.seek(kColumns, at, how);
                const auto rows = run(select, kRows);
                EXPECT_EQ(expectedSeek(order, at, how), rows.empty() ? QStringLiteral("-") : label(rows[0]))
                    << select.sql.toStdString();
            }
        }
    }
}

TEST(KeysetSql, FirstAndLastAndExactSearchKeepToTheFilterAndTheLink) {
    KeysetSql k = keysetOver({"NAME", "A", "B"});
    k.base.add(QStringLiteral("\"B\" < ?"), {10}); // the filter
    k.base.add(db::columnsEqual({"A"}), {"A1"});   // the master's current row
    EXPECT_EQ(QStringList({"A1/3"}), labels(run(k.end(kColumns, false), kRows)));
    EXPECT_EQ(QStringList({"A1/1"}), labels(run(k.end(kColumns, true), kRows)));

    const auto term = db::searchTerm({.name = "NAME", .type = QMetaType::QString}, "Pera");
    ASSERT_TRUE(term);
    EXPECT_EQ(QStringList({"A1/1"}), labels(run(k.firstWhere(kColumns, *term), kRows)))
        << "A1/10 is also Pera, but outside the filter";
    const auto none = db::searchTerm({.name = "NAME", .type = QMetaType::QString}, "Uva");
    ASSERT_TRUE(none);
    EXPECT_TRUE(run(k.firstWhere(kColumns, *none), kRows).empty()) << "Uva is under another master row";

    const BoundSql count = k.count();
    EXPECT_EQ(QStringLiteral("SELECT COUNT(*) FROM \"T\" WHERE (\"B\" < ?) AND (\"A\" = ?)"), count.sql);
    EXPECT_EQ(QVariantList({10, "A1"}), count.binds);

    // A row read by its key: within the filter and link, or anywhere (where a row that left them stood).
    EXPECT_TRUE(run(k.row(kColumns, {"A", "B"}, {"A1", 10}, true), kRows).empty());
    EXPECT_EQ(QStringList({"A1/10"}), labels(run(k.row(kColumns, {"A", "B"}, {"A1", 10}, false), kRows)));
}

TEST(KeysetSql, PagesFollowOneAnotherWithinTheFilter) {
    const struct {
        QStringList order;
        int limit;
        QStringList expected;
    } cases[] = {
        {{"A", "B"}, 2, {"A1/2", "A1/3", "A1/10", "B2/5", "C3/2"}},
        {{"NAME", "A", "B"}, 2, {"A1/3", "A1/2", "C3/2", "A1/10", "B2/5"}},
        {{"NAME", "A", "B"}, 1, {"A1/3", "A1/2", "C3/2", "A1/10", "B2/5"}},
        {{"B", "A"}, 3, {"A1/2", "C3/2", "A1/3", "B2/5", "A1/10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.join(',').toStdString() + " by " + std::to_string(c.limit));
        KeysetSql k = keysetOver(c.order);
        k.base.add(QStringLiteral("\"B\" > ?"), {1});
        QStringList seen;
        std::optional<Sample> last;
        for (int guard = 0; guard < 20; ++guard) {
            const QVariantList after = last ? valuesOf(*last, c.order) : QVariantList();
            const auto page = run(k.page(kColumns, last ? &after : nullptr, c.limit), kRows);
            seen += labels(page);
            if (int(page.size()) < c.limit) break;
            last = page.back();
        }
        EXPECT_EQ(c.expected, seen);
    }
}

TEST(KeysetSql, TextTheEngineReceives) {
    KeysetSql key = keysetOver({"A", "B"});
    KeysetSql byName = keysetOver({"NAME", "A", "B"});
    byName.base.add(QStringLiteral("\"B\" > ?"), {1});
    const struct {
        BoundSql built;
        const char* sql;
        QVariantList binds;
    } cases[] = {
        {key.end({"A", "NAME"}, false), R"(SELECT FIRST 1 "A", "NAME" FROM "T" ORDER BY "A", "B")", {}},
        {key.end({"A"}, true), R"(SELECT FIRST 1 "A" FROM "T" ORDER BY "A" DESC, "B" DESC)", {}},
        // The leading "A" >= ? lets the engine walk the key's index from the row on.
        {key.seek({"A"}, {"B2", 5}, Seek::After),
         R"(SELECT FIRST 1 "A" FROM "T" WHERE ("A" >= ? AND (("A" > ?) OR ("A" = ? AND "B" > ?))) ORDER BY "A", "B")",
         {"B2", "B2", "B2", 5}},
        {key.seek({"A"}, {"B2", 5}, Seek::Before),
         R"(SELECT FIRST 1 "A" FROM "T" WHERE ("A" <= ? AND (("A" < ?) OR ("A" = ? AND "B" < ?))) ORDER BY "A" DESC, "B" DESC)",
         {"B2", "B2", "B2", 5}},
        // A nullable column has no leading bound backwards, and NULL is written out, never compared.
        {byName.seek({"A"}, {"Pera", "A1", 1}, Seek::Before),
         R"(SELECT FIRST 1 "A" FROM "T" WHERE ("B" > ?) AND (((("NAME" < ? OR "NAME" IS NULL)) OR ("NAME" = ? AND "A" < ?) OR ("NAME" = ? AND "A" = ? AND "B" < ?))) ORDER BY "NAME" DESC, "A" DESC, "B" DESC)",
         {1, "Pera", "Pera", "A1", "Pera", "A1", 1}},
        {byName.page({"A"}, nullptr, 50),
         R"(SELECT FIRST 50 "A" FROM "T" WHERE ("B" > ?) ORDER BY "NAME", "A", "B")",
         {1}},
        {byName.beyond({QVariant()}, Seek::After), R"((("NAME" IS NOT NULL)))", {}},
        {byName.beyond({QVariant()}, Seek::Before), "1 = 0", {}},
        // A typed search compares text as VARCHAR of its own length.
        {key.seek({"A"}, {"A1XX"}, Seek::AtOrAfter, {"CAST(? AS VARCHAR(4))"}),
         R"(SELECT FIRST 1 "A" FROM "T" WHERE ((("A" > CAST(? AS VARCHAR(4))) OR ("A" = CAST(? AS VARCHAR(4))))) ORDER BY "A", "B")",
         {"A1XX", "A1XX"}},
        {key.row({"A"}, {"A", "B"}, {"A1", 2}, true),
         R"(SELECT FIRST 1 "A" FROM "T" WHERE ("A" = ? AND "B" = ?) ORDER BY "A", "B")",
         {"A1", 2}},
        {{db::quotedIdentifiers({"Odd\"Name", "B"})}, R"("Odd""Name", "B")", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromUtf8(c.sql), c.built.sql);
        EXPECT_EQ(c.binds, c.built.binds) << c.sql;
    }
}

TEST(KeysetSql, SearchValuesTakeTheColumnsType) {
    const DatasetColumn number{.name = "B", .type = QMetaType::Int};
    const DatasetColumn decimal{.name = "QTY", .type = QMetaType::Double};
    const DatasetColumn text{.name = "A", .type = QMetaType::QString, .length = 3};
    const DatasetColumn queried{.name = "SHOUT"}; // a query's column: type unknown
    const DatasetColumn day{.name = "FECHA", .type = QMetaType::QDate};
    const struct {
        const DatasetColumn& column;
        QVariant typed;
        std::optional<QVariant> value;
        const char* placeholder;
    } cases[] = {
        {number, "5", QVariant(qlonglong(5)), "?"},
        {number, " 12 ", QVariant(qlonglong(12)), "?"},
        {number, "cinco", std::nullopt, "?"},
        {number, "", QVariant(), "?"},
        {number, 7, 7, "?"},
        {decimal, "2.5", 2.5, "?"},
        {decimal, "2,5", std::nullopt, "?"},
        {text, "A1XX", "A1XX", "CAST(? AS VARCHAR(4))"},
        {text, "", "", "CAST(? AS VARCHAR(1))"},
        {text, QString(9000, 'x'), QString(9000, 'x'), "CAST(? AS VARCHAR(8191))"},
        {text, QVariant(), QVariant(), "?"},
        {queried, "Pera!", "Pera!", "CAST(? AS VARCHAR(5))"},
        {queried, 3, 3, "?"},
        {day, QDate(2024, 2, 29), QDate(2024, 2, 29), "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column.name.toStdString() + " <- " + c.typed.toString().left(20).toStdString());
        QString placeholder;
        const auto value = db::searchValue(c.column, c.typed, &placeholder);
        ASSERT_EQ(c.value.has_value(), value.has_value());
        if (value) {
            EXPECT_EQ(isNull(*c.value), isNull(*value));
            if (!isNull(*c.value)) {
                EXPECT_EQ(*c.value, *value);
                EXPECT_EQ(c.value->typeId(), value->typeId());
            }
        }
        EXPECT_EQ(QString::fromLatin1(c.placeholder), placeholder);
    }
}

TEST(KeysetSql, SearchTermsAndFilters) {
    const DatasetColumn name{.name = "NAME", .type = QMetaType::QString};
    const auto null = db::searchTerm(name, QVariant());
    ASSERT_TRUE(null);
    EXPECT_EQ(QStringLiteral("\"NAME\" IS NULL"), null->sql);
    EXPECT_TRUE(null->binds.isEmpty());
    const auto pera = db::searchTerm(name, "Pera");
    ASSERT_TRUE(pera);
    EXPECT_EQ(QStringLiteral("\"NAME\" = CAST(? AS VARCHAR(4))"), pera->sql);
    EXPECT_EQ(QVariantList({"Pera"}), pera->binds);
    EXPECT_FALSE(db::searchTerm({.name = "B", .type = QMetaType::Int}, "x"));
    EXPECT_THROW(db::searchTerm({.name = "FOTO", .type = QMetaType::QByteArray, .blob = true}, "x"),
                 std::invalid_argument);

    // Named values bind in the order their markers stand, whatever order they were given in.
    const BoundSql named = db::filterCondition(QStringLiteral("B > :desde AND NAME <> ':N' AND A = :EMP"),
                                               {{"EMP", "A1"}, {"DESDE", 1}});
    EXPECT_EQ(QStringLiteral("B > ? AND NAME <> ':N' AND A = ?"), named.sql);
    EXPECT_EQ(QVariantList({1, "A1"}), named.binds);
    const BoundSql positional = db::filterCondition(QStringLiteral("B > ? AND A = ?"), {1, "A1"});
    EXPECT_EQ(QVariantList({1, "A1"}), positional.binds);
    EXPECT_THROW(db::filterCondition(QStringLiteral("A = :EMP"), {}), std::invalid_argument);
    EXPECT_TRUE(db::filterCondition({}, {}).sql.isEmpty());
}

} // namespace
