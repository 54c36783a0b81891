/*
 * Builds the demo data set in memory: items from the catalogue's sub-groups, stems and variants,
 * parties with generated identification numbers and contact data, and documents made by replaying
 * a date-sorted list of plans against a running stock ledger. The Builder is used once through
 * build(). Items and parties come first because plans and lines index into them. Plans run in date
 * order, so a sale or issue only draws on stock already posted. finishItems and finishParties then
 * derive averages, minimums, supplier quotes and credit from the posted documents. Every line goes
 * through the movement line rules, so prices, VAT, cost and conversions are those the rules
 * compute. One DemoRandom feeds every draw, so reordering any step changes the values of all later
 * steps.
 */
#include "demo/DemoBuilder.h"

#include "demo/DemoCatalog.h"
#include "demo/DemoData.h"
#include "demo/DemoRandom.h"
#include "movements/LineRules.h"
#include "platform/numbers/Rounding.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace demo {

using namespace model;

namespace {

// Amounts are whole pesos, halves to the even neighbour, as the line rules round them.
double rounded(double v) {
    // Half-even rounding: 2.5 becomes 2 and 3.5 becomes 4.
    return numbers::roundHalfEven(v);
}
// Demo prices are made to look like shelf prices: multiples of 10 or 50 pesos.
double roundedTo(double v, double step) {
    // Rounds the count of steps, then scales back: 1234 with step 10 is 123.4, then 123, then
    // 1230; 1275 with step 50 is 25.5, then 26, then 1300.
    return numbers::roundHalfEven(v / step) * step;
}
// Used for the margin percentages of price breaks.
double roundedOneDecimal(double v) {
    return numbers::roundTo(v, 1);
}

QString text(const char* s) {
    return QString::fromUtf8(s);
}

// Selects the generator runPlans calls for a plan; the rank lambda in makePlans, not this order,
// decides the order within a day.
enum class Task {
    Purchase,
    Sale,
    Issue,
    Return,
    DebitNote,
    ProductionIssue,
    ProductionEntry,
    Samples,
    Surplus,
    Shortage
};

// A warehouse of 0 or a party of -1 leaves the choice to the generator that runs the plan.
struct Plan {
    int company;
    Task task;
    // Added to today, so -90 is ninety days back and 0 is today.
    int day; // days before today
    int warehouse;
    int party;
    // A document type code, resolved by type() against the catalogue.
    const char* type;
};

// Documents are made in date order against the stock each warehouse holds at that moment.
class Builder {
  public:
    // ownNit_ becomes the identification number of the party whose role is Own.
    Builder(QDate today, double ownNit) : today_(today), ownNit_(ownNit) {}

    // Order matters: plans need parties and items, and the finishing passes read the posted
    // documents. Members are moved out, so a second call on the same Builder would get empty data.
    DemoSet build() {
        makeItems();
        makeParties();
        runPlans(makePlans());
        finishItems();
        finishParties();
        DemoSet set;
        set.today = today_;
        set.items = std::move(items_);
        set.parties = std::move(parties_);
        set.documents = std::move(documents_);
        set.lastNumbers = std::move(numbers_);
        return set;
    }

  private:
    // Linear search; throws logic_error when a plan names a code the catalogue lacks.
    const CatalogDocumentType& type(const char* code) const {
        for (const auto& t : DemoCatalog::documentTypes())
            if (qstrcmp(t.code, code) == 0) return t;
        throw std::logic_error(std::string("no demo document type ") + code);
    }

    // Walks sub-groups, stems and variants in catalogue order; each variant becomes one item.
    void makeItems() {
        QSet<QString> names;
        for (const CatalogSubGroup& sg : DemoCatalog::subGroups()) {
            const CatalogGroup* group = nullptr;
            for (const auto& g : DemoCatalog::groups())
                if (qstrcmp(g.code, sg.group) == 0) group = &g;
            if (!group) throw std::logic_error("demo sub-group without group");
            for (const CatalogStem& stem : sg.stems) {
                for (const CatalogVariant& v : stem.variants) {
                    Item it;
                    // Numbers are consecutive from 1, which is what item(n) relies on to index
                    // items_[n - 1].
                    it.number = int(items_.size()) + 1;
                    it.subGroup = &sg;
                    it.name = text(stem.name);
                    if (*v.text) it.name += QLatin1Char(' ') + text(v.text);
                    // Names must be unique and at most 40 characters; the catalogue is rejected
                    // otherwise.
                    if (it.name.size() > 40 || names.contains(it.name))
                        throw std::logic_error("demo item name too long or repeated: " +
                                               it.name.toStdString());
                    names.insert(it.name);
                    it.unit = text(v.unit ? v.unit : stem.unit);
                    // Sold in the sub-group's unit of issue when there is a conversion into it.
                    it.issueUnit = sg.issueUnit && hasConversion(it.unit, text(sg.issueUnit))
                                       ? text(sg.issueUnit)
                                       : it.unit;
                    // 1 when the item is issued in its own unit; otherwise the catalogue factor,
                    // or its reciprocal.
                    it.conversion = conversion(it.unit, it.issueUnit);
                    // Group code, sub-group number and item number: group "X", sub-group 3, item
                    // 17 gives "X-3-17".
                    it.code = QStringLiteral("%1-%2-%3").arg(text(sg.group)).arg(sg.number).arg(it.number);
                    // Sub-group padded to two digits and item to four: sub-group 3, item 17 gives
                    // SM030017.
                    it.reference = QStringLiteral("SM%1%2")
                                       .arg(sg.number, 2, 10, QLatin1Char('0'))
                                       .arg(it.number, 4, 10, QLatin1Char('0'));
                    it.account = text(group->inventoryAccount);
                    // Stem cost times the variant factor times a random 0.97 to 1.03, rounded to
                    // tens, never below 10.
                    it.cost =
                        std::max(10.0, roundedTo(stem.cost * v.costFactor * (0.97 + 0.06 * rng_.unit()), 10));
                    // Markup of 25% to 45% over stock cost, with VAT added when the item's prices
                    // include it. Below 2000 the price is rounded to tens, else to fifties: 1843
                    // gives 1840, 2475 gives 2500 after halving to even.
                    double price = it.stockCost() * (1.25 + 0.2 * rng_.unit());
                    if (it.vatIncluded()) price *= 1 + sg.vat / 100.0;
                    it.price = std::max(10.0, roundedTo(price, price < 2000 ? 10 : 50));
                    // About 65% of items get a barcode.
                    if (rng_.chance(0.65)) it.barcode = ean13(it.number);
                    // Breaks go only to items counted in UN whose sub-group sells with VAT
                    // included, and to about half of those.
                    if (it.unit == QLatin1String("UN") && sg.vatIncluded && rng_.chance(0.5)) addBreaks(it);
                    items_.push_back(it);
                }
            }
        }
    }

    // Direction matters: only a conversion listed from `from` to `to` counts.
    static bool hasConversion(const QString& from, const QString& to) {
        for (const CatalogConversion& c : DemoCatalog::conversions())
            if (text(c.from) == from && text(c.to) == to) return true;
        return false;
    }

    // With operator M the factor is used as given, otherwise its reciprocal: factor 12 gives 12 or
    // about 0.0833. Throws when no conversion is listed.
    static double conversion(const QString& from, const QString& to) {
        if (from == to) return 1;
        for (const CatalogConversion& c : DemoCatalog::conversions())
            if (text(c.from) == from && text(c.to) == to)
                return qstrcmp(c.op, "M") == 0 ? c.factor : 1 / c.factor;
        throw std::logic_error("no demo unit conversion from " + from.toStdString() + " to " +
                               to.toStdString());
    }

    // A 13-digit article number under an invented company prefix.
    static QString ean13(int item) {
        // Seven fixed digits plus the item number padded to five make the twelve digits before the
        // check digit.
        const QString digits = QStringLiteral("7707391%1").arg(item, 5, 10, QLatin1Char('0'));
        // Weights alternate 1 and 3 from the first digit; the check digit brings the sum to a
        // multiple of ten: sum 87 gives 3, sum 90 gives 0.
        int sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += (digits[i].unicode() - '0') * (i % 2 ? 3 : 1);
        return digits + QString::number((10 - sum % 10) % 10);
    }

    // Adds unit, dozen and box-of-50 breaks in ascending quantity, the order breakPrice depends
    // on.
    void addBreaks(Item& it) {
        // Stock cost with VAT when prices include it, so the margin compares like with like.
        const double unitCost = it.stockCost() * (it.vatIncluded() ? 1 + it.subGroup->vat / 100.0 : 1);
        auto add = [&](const char* unit, double quantity, double factor) {
            // Counter price at 100%, 94% or 88% of the item price, with a second price 3% lower.
            // For price 1000 and unit cost 700 the dozen break is 940, then 911.8 rounded to 910,
            // with margin (940/700 - 1) × 100 = 34.3.
            const double counter = roundedTo(it.price * factor, 10);
            it.breaks.push_back({text(unit), quantity, counter, roundedTo(counter * 0.97, 10),
                                 roundedOneDecimal((counter / unitCost - 1) * 100)});
        };
        add("UN", 1, 1);
        add("DC", 12, 0.94);
        add("CJ", 50, 0.88);
    }

    // One party per catalogue entry, with a number unique within the run and generated address,
    // phone, e-mail and zone.
    void makeParties() {
        QSet<qint64> used;
        static const char* firstNames[] = {"ANDRES", "CAMILA",   "FELIPE",  "JULIANA", "OSCAR",
                                           "PAOLA",  "MAURICIO", "NATALIA", "GUSTAVO", "ADRIANA"};
        static const char* surnames[] = {"RODRIGUEZ", "GOMEZ",  "MARTINEZ", "HERRERA", "SANCHEZ",
                                         "RAMIREZ",   "TORRES", "VARGAS",   "JIMENEZ", "CASTRO"};
        static const char* streets[] = {"CALLE", "CARRERA", "AVENIDA CALLE", "TRANSVERSAL", "DIAGONAL"};
        for (const CatalogParty& def : DemoCatalog::parties()) {
            Party p;
            p.def = &def;
            qint64 nit = 0;
            if (def.role == PartyRole::Own) {
                // Converted from the double the caller passed.
                nit = qint64(ownNit_);
            } else if (QLatin1String(def.name) == QLatin1String("CONSUMIDOR FINAL")) {
                nit = 222222222222; // the number invoices give a buyer who is not identified
            } else {
                // Companies draw from two nine-digit ranges, persons from two eight-digit ranges
                // (60%) or a ten-digit range; a draw is repeated until it is unused and differs
                // from the own number.
                do {
                    if (!def.person)
                        nit = (rng_.chance(0.5) ? 800000000 : 900000000) + rng_.below(99999999);
                    else if (rng_.chance(0.6))
                        nit = (rng_.chance(0.5) ? 79000000 : 52000000) + rng_.below(999999);
                    else
                        nit = 1010000000 + rng_.below(99999999);
                } while (used.contains(nit) || nit == qint64(ownNit_));
            }
            used.insert(nit);
            p.nit = double(nit);

            // Street type, then three random numbers in the form "STREET n # n-n".
            p.address = QStringLiteral("%1 %2 # %3-%4")
                            .arg(text(streets[rng_.below(5)]))
                            .arg(rng_.between(1, 170))
                            .arg(rng_.between(1, 99))
                            .arg(rng_.between(2, 98));
            // About 40% of companies get a warehouse suffix.
            if (!def.person && rng_.chance(0.4))
                p.address += QStringLiteral(" BODEGA %1").arg(rng_.between(1, 12));
            // Persons get a number starting with 3, companies the city's area code in parentheses.
            if (def.person)
                p.phone = QStringLiteral("3%1 %2 %3")
                              .arg(rng_.between(0, 25), 2, 10, QLatin1Char('0'))
                              .arg(rng_.between(200, 999))
                              .arg(rng_.between(1000, 9999));
            else
                p.phone = QStringLiteral("(%1) %2 %3")
                              .arg(areaCode(def.city))
                              .arg(rng_.between(200, 899))
                              .arg(rng_.between(1000, 9999));
            const QStringList words = QString::fromUtf8(def.name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (def.person) {
                p.contact = QString::fromUtf8(def.name);
                // The second-to-last word when the name has three or more words, else the last:
                // for "A B C D" it is "C". The e-mail is the first initial, that word and two
                // digits.
                const QString surname = words.size() >= 3 ? words[words.size() - 2] : words.last();
                p.email = plain(words.first().left(1) + surname) + QString::number(rng_.between(10, 99)) +
                          QStringLiteral("@correoandino.com.co");
                // Days stop at 28 so every month gives a valid date; years run from 1960 to 1995.
                p.birth = QDate(1960 + rng_.below(36), 1 + rng_.below(12), 1 + rng_.below(28));
            } else {
                p.contact =
                    text(firstNames[rng_.below(10)]) + QLatin1Char(' ') + text(surnames[rng_.below(10)]);
                // Up to two words longer than three characters and without dots form the e-mail
                // domain.
                QString slug;
                int taken = 0;
                for (const QString& w : words) {
                    if (w.size() <= 3 || w.contains(QLatin1Char('.'))) continue;
                    slug += w;
                    if (++taken == 2) break;
                }
                p.email = (def.role == PartyRole::Supplier ? QStringLiteral("ventas@")
                                                           : QStringLiteral("compras@")) +
                          plain(slug) + QStringLiteral(".com.co");
            }
            // The values drawn above for the own party are replaced, but their draws still happen,
            // so later parties get the same random values as if the override were absent.
            if (def.role == PartyRole::Own) {
                p.address = QStringLiteral("AVENIDA CARRERA 68 # 13-45 BODEGA 7");
                p.phone = QStringLiteral("(601) 742 3180");
                p.email = QStringLiteral("contacto@depositosanmateo.com.co");
            }
            // City position modulo 4 gives Z01 to Z04; an unknown city counts as position 0, Z01.
            p.zone = QStringLiteral("Z%1").arg(1 + cityIndex(def.city) % 4, 2, 10, QLatin1Char('0'));
            parties_.push_back(p);
        }
    }

    // Returns 0 for a code not found, the same as the first city.
    static int cityIndex(const char* city) {
        const auto& cities = DemoCatalog::cities();
        for (size_t i = 0; i < cities.size(); ++i)
            if (qstrcmp(cities[i].code, city) == 0) return int(i);
        return 0;
    }

    // The city's catalogue name field is returned as the area code; unknown cities get 601.
    static QString areaCode(const char* city) {
        for (const CatalogCode& c : DemoCatalog::cities())
            if (qstrcmp(c.code, city) == 0) return text(c.name);
        return QStringLiteral("601");
    }

    // Lower case without accents, for e-mail addresses.
    static QString plain(const QString& s) {
        QString out;
        for (const QChar c : s.normalized(QString::NormalizationForm_D))
            if (c.isLetterOrNumber() && c.unicode() < 128) out += c.toLower();
        return out;
    }

    // Indices into parties_, in catalogue order.
    std::vector<int> partiesWith(PartyRole role) const {
        std::vector<int> out;
        for (size_t i = 0; i < parties_.size(); ++i)
            if (parties_[i].is(role)) out.push_back(int(i));
        return out;
    }

    // Creates plans, then sorts them by day and task rank.
    std::vector<Plan> makePlans() {
        std::vector<Plan> plans;
        const std::vector<int> suppliers = partiesWith(PartyRole::Supplier);
        // A supplier is heavy when the first sub-group it sells is numbered 6 or lower; sells must
        // not be empty.
        auto heavy = [&](int party) { return parties_[size_t(party)].def->sells.front() <= 6; };

        // Opening stock: every supplier delivers to the main company, heavy materials to the yard.
        for (size_t i = 0; i < suppliers.size(); ++i) {
            const int p = suppliers[i];
            const bool person = parties_[size_t(p)].def->person;
            // One purchase a day from 90 days back. Heavy suppliers deliver to warehouse 2, others
            // to 1. Persons and odd positions use EA, the rest FC.
            plans.push_back(
                {0, Task::Purchase, -90 + int(i), heavy(p) ? 2 : 1, p, person || i % 2 ? "EA" : "FC"});
            // Non-heavy company suppliers also stock warehouse 3, two suppliers a day from 74 days
            // back.
            if (!heavy(p) && !person) plans.push_back({0, Task::Purchase, -74 + int(i) / 2, 3, p, "EA"});
        }
        // The branch buys a smaller range, from every other company supplier.
        int branchDay = -86;
        // Even positions only, persons skipped, into warehouse 4. The type follows the day's
        // parity: -86 % 2 is 0, giving FC, and -85 % 2 is -1, which is true, giving EA.
        for (size_t i = 0; i < suppliers.size(); i += 2) {
            const int p = suppliers[i];
            if (parties_[size_t(p)].def->person) continue;
            plans.push_back({1, Task::Purchase, branchDay, 4, p, branchDay % 2 ? "EA" : "FC"});
            ++branchDay;
        }
        for (int day : {-45, -30, -15}) {
            // Three restocks from random suppliers; this needs at least one supplier.
            const int p = suppliers[size_t(rng_.below(int(suppliers.size())))];
            plans.push_back({0, Task::Purchase, day, heavy(p) ? 2 : 1, p, "FC"});
        }

        // Generated plans leave warehouse and party open (0 and -1) for the task's generator to
        // fill in.
        auto some = [&](int company, Task task, int count, int from, int to, const char* code) {
            for (int i = 0; i < count; ++i)
                plans.push_back({company, task, rng_.between(from, to), 0, -1, code});
        };
        some(0, Task::Sale, 16, -65, 0, "FV");
        // Two remissions still to be moved into an invoice.
        some(0, Task::Sale, 2, -4, -1, "RM");
        some(0, Task::Issue, 4, -60, -2, "SA");
        some(0, Task::Return, 2, -20, 0, "NC");
        some(0, Task::DebitNote, 1, -10, -1, "ND");
        some(0, Task::Samples, 2, -55, -5, "MU");
        // Surplus and shortage share a day and rank, so the stable sort keeps the surplus first.
        some(0, Task::Surplus, 1, -8, -8, "AS");
        some(0, Task::Shortage, 1, -8, -8, "AF");
        for (int day : {-50, -25}) {
            plans.push_back({0, Task::ProductionIssue, day, 2, -1, "PS"});
            plans.push_back({0, Task::ProductionEntry, day, 2, -1, "PE"});
        }
        some(1, Task::Sale, 9, -75, 0, "FV");
        some(1, Task::Issue, 2, -60, -5, "SA");
        some(1, Task::Return, 1, -20, 0, "NC");
        some(1, Task::Samples, 1, -40, -10, "MU");
        some(1, Task::Surplus, 1, -6, -6, "AS");
        some(1, Task::Shortage, 1, -6, -6, "AF");

        // Within a day goods arrive before they leave, and production issues precede its entries.
        auto rank = [](Task t) {
            switch (t) {
            case Task::Purchase:
                return 0;
            case Task::ProductionIssue:
                return 1;
            case Task::ProductionEntry:
                return 2;
            case Task::Return:
            case Task::DebitNote:
                return 4;
            default:
                return 3;
            }
        };
        // Stable, so plans with equal day and rank keep their creation order. A purchase and a
        // sale on day -30 post the purchase first.
        std::stable_sort(plans.begin(), plans.end(), [&](const Plan& a, const Plan& b) {
            return std::make_tuple(a.day, rank(a.task)) < std::make_tuple(b.day, rank(b.task));
        });
        return plans;
    }

    // Each plan becomes a document; generators that find nothing to move leave it without lines.
    void runPlans(const std::vector<Plan>& plans) {
        for (const Plan& plan : plans) {
            Document d;
            d.company = plan.company;
            d.type = &type(plan.type);
            d.date = today_.addDays(plan.day);
            d.warehouse = plan.warehouse;
            d.party = plan.party;
            d.remark = text(d.type->note);
            switch (plan.task) {
            case Task::Purchase:
                purchase(d);
                break;
            case Task::Sale:
                sale(d);
                break;
            case Task::Return:
                creditNote(d);
                break;
            case Task::DebitNote:
                debitNote(d);
                break;
            case Task::Issue:
                // Sub-groups offered, the largest quantity per line and the cost centre code, per
                // task.
                issue(d, {19, 21, 22, 23, 24, 25, 9}, 5, d.company == 0 ? "100" : "500");
                break;
            case Task::Samples:
                issue(d, {7, 8}, 2, d.company == 0 ? "200" : "500");
                break;
            case Task::ProductionIssue:
                issue(d, {1, 2}, 30, "300");
                break;
            case Task::Shortage:
                // A shortage may take any sub-group and charges no cost centre.
                issue(d, {}, 3, nullptr);
                break;
            case Task::ProductionEntry:
                productionEntry(d);
                break;
            case Task::Surplus:
                surplus(d);
                break;
            }
            // Skipped before numbering, so numbers of a type stay consecutive.
            if (d.lines.empty()) continue;
            post(d);
        }
    }

    // Numbers the document, moves the stock and remembers the entries that later costs average.
    void post(Document& d) {
        // Numbers count from 1 per company and type code; the final map becomes lastNumbers.
        d.number = ++numbers_[{d.company, QString::fromUtf8(d.type->code)}];
        // A purchase keeps the supplier's invoice number; any other document uses its own number.
        if (d.invoice == 0) d.invoice = d.number;
        for (Line& l : d.lines) {
            // Signed quantities: sales, issues and shortages subtract, everything else adds.
            stock_[{d.company, d.warehouse, l.item}] += l.quantity;
            // Every positive line counts as an entry, returns, surpluses and production entries
            // included, valued at its subtotal.
            if (l.quantity > 0) entries_[{d.company, l.item}].push_back({d.date, l.quantity, l.subtotal});
        }
        documents_.push_back(d);
    }

    // The quantity and value of the item's entries dated before the document, in its company: what
    // the line rules read from the entry totals for the unit cost.
    std::pair<double, double> entriesBefore(const Document& d, int item) const {
        // Strictly earlier dates only, so an entry posted the same day does not change the cost of
        // that day's lines.
        const auto it = entries_.find({d.company, item});
        double qty = 0, value = 0;
        if (it != entries_.end())
            for (const Entry& e : it->second)
                if (e.date < d.date) {
                    qty += e.quantity;
                    value += e.value;
                }
        return {qty, value};
    }

    // The counter price of the largest price break not above the quantity sold.
    static std::optional<double> breakPrice(const Item& it, double quantity) {
        // Breaks are in ascending quantity, so the last one reached wins: with breaks at 1, 12 and
        // 50, a sale of 20 gets the dozen price; below 1 there is none.
        std::optional<double> price;
        for (const PriceBreak& b : it.breaks) // by quantity
            if (b.quantity <= quantity) price = b.counterPrice;
        return price;
    }

    // A line of item n as the line rules complete it when it is entered in the document: price
    // break, VAT, unit cost, subtotal, discount and, for a purchase in another unit than the item is
    // issued in, the conversion the entry window is told to make. Quantity and price are as typed.
    Line completed(const Document& d, int n, double quantity, double price, double discountPct = 0,
                   double subtotal = 0) const {
        // Fills the same context the line rules read: type code, stock effect and kind, item price
        // and VAT, units, and entries before the date.
        const Item& it = item(n);
        movements::LineContext c;
        c.type.documento = text(d.type->code);
        c.type.stock = movements::DocumentType::stockEffectOf(text(d.type->op));
        c.type.kind = movements::DocumentType::kindOf(text(d.type->kind));
        c.itemPrice = it.price;
        c.itemVat = it.subGroup->vat;
        c.pricesIncludeVat = it.vatIncluded();
        c.unidad = it.unit;
        c.unidadS = it.issueUnit;
        const bool purchase = c.type.kind == movements::DocumentKind::Purchase;
        if (purchase) c.naturalPerson = parties_[size_t(d.party)].def->person;
        // Sale quantities are negative, so the break lookup uses the positive amount.
        if (c.type.kind == movements::DocumentKind::Sale) c.breakPrice = breakPrice(it, -quantity);
        std::tie(c.entriesQuantity, c.entriesValue) = entriesBefore(d, n);
        // If the catalogue lists the pair more than once, the last match is used.
        for (const CatalogConversion& conversion : DemoCatalog::conversions())
            if (text(conversion.from) == it.unit && text(conversion.to) == it.issueUnit) {
                c.conversionFactor = conversion.factor;
                c.conversionOperator = text(conversion.op);
            }
        // Only a purchase is converted; other entries are counted in the unit of issue.
        movements::LineOptions options;
        if (purchase) options.confirmConversion = [](const QString&, const QString&) { return true; };

        movements::MovementLine l;
        l.producto = n;
        l.cantidad = quantity;
        l.precioUnidad = price;
        l.descuento = discountPct;
        l.subtotal = subtotal;
        movements::LineRules::complete(l, c, options);
        Line out;
        out.item = n;
        out.quantity = l.cantidad;
        out.price = l.precioUnidad;
        out.discountPct = l.descuento;
        out.discount = l.valorDescuento;
        out.vat = l.iva;
        out.vatValue = l.valorIva;
        out.subtotal = l.subtotal;
        // A zero-quantity line keeps the Line's own cost.
        if (l.cantidad != 0) out.cost = l.costo;
        out.unit = it.issueUnit;
        return out;
    }

    // The unit cost the rules give a line of item n in the document: the average of its earlier
    // entries, else its cost in whole pesos. Issues and count adjustments are priced at it.
    double costPrice(const Document& d, int n) const {
        // Completes a trial line of one unit at the rounded stock cost and takes the rounded cost
        // the rules give it.
        return rounded(completed(d, n, 1, rounded(item(n).stockCost())).cost);
    }

    double stock(const Document& d, int item) const {
        const auto it = stock_.find({d.company, d.warehouse, item});
        return it == stock_.end() ? 0 : it->second;
    }

    // Distinct items of the given sub-groups (all when empty) that the document's warehouse holds.
    std::vector<int> inStock(const Document& d, const std::vector<int>& subGroups) const {
        // Requires at least one whole unit, so fractional remainders are never offered; results
        // follow item number order.
        std::vector<int> out;
        for (const Item& it : items_)
            if ((subGroups.empty() ||
                 std::find(subGroups.begin(), subGroups.end(), it.subGroup->number) != subGroups.end()) &&
                stock(d, it.number) >= 1)
                out.push_back(it.number);
        return out;
    }

    // Draws without replacement from a copy, returns fewer than `count` when `from` is smaller,
    // and sorts the result so lines appear by item number.
    std::vector<int> choose(std::vector<int> from, int count) {
        std::vector<int> out;
        while (int(out.size()) < count && !from.empty()) {
            const size_t i = size_t(rng_.below(int(from.size())));
            out.push_back(from[i]);
            from.erase(from.begin() + qsizetype(i));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Item numbers start at 1; number 0 or above the item count is out of range.
    const Item& item(int number) const { return items_[size_t(number - 1)]; }
    Item& item(int number) { return items_[size_t(number - 1)]; }

    void purchase(Document& d) {
        const Party& supplier = parties_[size_t(d.party)];
        std::vector<int> candidates;
        for (const Item& it : items_)
            for (int sg : supplier.def->sells)
                if (it.subGroup->number == sg) candidates.push_back(it.number);
        // Random supplier invoice and remission numbers; being non-zero, post leaves the invoice
        // as set.
        d.invoice = rng_.between(1000, 98000);
        d.remission = rng_.between(100, 9900);
        for (int n : choose(candidates, d.company == 0 ? rng_.between(5, 10) : rng_.between(4, 7))) {
            Item& it = item(n);
            // Roughly 300,000 to 2,000,000 pesos worth, in 3 to 300 units: cost 5000 with a draw
            // of 1,000,000 gives 200.
            const double units = std::clamp(rounded(rng_.between(300000, 2000000) / it.cost), 3.0, 300.0);
            // Within 4% of cost, rounded to tens.
            const double unitPrice = roundedTo(it.cost * (0.96 + 0.08 * rng_.unit()), 10);
            // Typed in the unit it is bought in; received in the unit of issue, as the entry window
            // converts it.
            d.lines.push_back(completed(d, n, units, unitPrice));
            // Read by finishItems for the supplier quotes.
            it.lastSupplier = supplier.nit;
        }
    }

    void sale(Document& d) {
        const std::vector<int> customers = partiesWith(PartyRole::Customer);
        // About 30% of sales go to the first customer, the rest to a random customer.
        d.party = rng_.chance(0.3) ? customers.front() : customers[size_t(rng_.below(int(customers.size())))];
        // Company 0 uses one of the first two advisers and company 1 the third, so at least three
        // advisers are needed.
        d.adviser = partiesWith(PartyRole::Adviser)[d.company == 0 ? size_t(rng_.below(2)) : 2];
        if (d.company == 0) {
            std::vector<int> stocked;
            // The warehouse is set in turn to test stock; the plan's warehouse is not used for
            // sales.
            for (int w : {1, 2, 3}) {
                d.warehouse = w;
                if (!inStock(d, {}).empty()) stocked.push_back(w);
            }
            // No stock anywhere leaves the document empty, and runPlans drops it.
            if (stocked.empty()) return;
            d.warehouse = rng_.pick(stocked);
        } else {
            d.warehouse = 4;
        }
        const bool dealer =
            QLatin1String(parties_[size_t(d.party)].def->customerClass) == QLatin1String("03");
        for (int n : choose(inStock(d, {}), rng_.between(1, 6))) {
            const double available = stock(d, n);
            // One to 30% of what is on hand, capped at 40: 10 on hand allows 1 to 3; 2 on hand
            // floors to 0, clamped to 1. Since inStock requires one unit, a sale never exceeds
            // stock.
            const double q = rng_.between(1, int(std::clamp(std::floor(available * 0.3), 1.0, 40.0)));
            // At the item's price, or the price of its break.
            d.lines.push_back(completed(d, n, -q, item(n).price, dealer ? 10 : rng_.chance(0.2) ? 5 : 0));
        }
    }

    // Only invoices already posted count; remissions are not candidates.
    const Document* earlierSale(int company) {
        std::vector<const Document*> sales;
        for (const Document& x : documents_)
            if (x.company == company && qstrcmp(x.type->code, "FV") == 0) sales.push_back(&x);
        return sales.empty() ? nullptr : sales[size_t(rng_.below(int(sales.size())))];
    }

    void creditNote(Document& d) {
        const Document* sold = earlierSale(d.company);
        if (!sold) return;
        d.party = sold->party;
        d.adviser = sold->adviser;
        d.warehouse = sold->warehouse;
        d.remark += QStringLiteral(" FACTURA FV %1").arg(sold->number);
        // The first one or two lines of the sale.
        const int count = std::min(int(sold->lines.size()), rng_.between(1, 2));
        for (int i = 0; i < count; ++i) {
            const Line& s = sold->lines[size_t(i)];
            // Sale quantities are negative, so the return is 1 up to the quantity sold, entered
            // positive so it restores stock.
            const double q = rng_.between(1, int(-s.quantity));
            d.lines.push_back(completed(d, s.item, q, s.price, s.discountPct));
        }
    }

    void debitNote(Document& d) {
        const Document* sold = earlierSale(d.company);
        if (!sold) return;
        d.party = sold->party;
        d.adviser = sold->adviser;
        d.warehouse = sold->warehouse;
        d.remark += QStringLiteral(" FV %1").arg(sold->number);
        // A value without quantity: the line carries its subtotal.
        const double value = roundedTo(rng_.between(10000, 60000), 1000);
        // Quantity 0 with the subtotal given, so stock does not move and no entry is recorded.
        Line l = completed(d, sold->lines.front().item, 0, value, 0, value);
        l.note = QStringLiteral("FLETE NO FACTURADO EN FV %1").arg(sold->number);
        d.lines.push_back(l);
    }

    // Issues at cost: internal consumption, production, samples and count shortages.
    void issue(Document& d, const std::vector<int>& subGroups, int maxQuantity, const char* costCentre) {
        // Issues carry party index 0.
        d.party = 0;
        // Plans with warehouse 0 pick one here: 1 or 3 for company 0, 4 for the branch; production
        // issues arrive with warehouse 2.
        if (d.warehouse == 0) d.warehouse = d.company == 0 ? (rng_.chance(0.5) ? 1 : 3) : 4;
        // One to three lines, two more when more than two sub-groups are offered.
        for (int n : choose(inStock(d, subGroups), rng_.between(1, 3) + (subGroups.size() > 2 ? 2 : 0))) {
            // Up to a quarter of stock, between 1 and maxQuantity; with at least one unit on hand
            // the issue never exceeds stock.
            const double q =
                rng_.between(1, int(std::clamp(std::floor(stock(d, n) * 0.25), 1.0, double(maxQuantity))));
            // Priced at the rules' unit cost.
            Line l = completed(d, n, -q, costPrice(d, n));
            if (costCentre) l.costCentre = text(costCentre);
            d.lines.push_back(l);
        }
    }

    // Items whose names start with the two prefixes; two of them get 100 to 400 units at 90% of
    // stock cost, in the plan's warehouse.
    void productionEntry(Document& d) {
        d.party = 0;
        std::vector<int> made;
        for (const Item& it : items_)
            if (it.name.startsWith(QLatin1String("BLOQUE DE CONCRETO")) ||
                it.name.startsWith(QLatin1String("ADOQUIN")))
                made.push_back(it.number);
        for (int n : choose(made, 2)) {
            const double quantity = rng_.between(10, 40) * 10;
            d.lines.push_back(completed(d, n, quantity, rounded(item(n).stockCost() * 0.9)));
        }
    }

    void surplus(Document& d) {
        d.party = 0;
        // Warehouse 1 for company 0, 4 for the branch.
        d.warehouse = d.company == 0 ? 1 : 4;
        for (int n : choose(inStock(d, {}), rng_.between(2, 3)))
            d.lines.push_back(completed(d, n, rng_.between(1, 5), costPrice(d, n)));
    }

    // The average cost of an item is that of all its entries; an item never bought keeps its cost.
    // Its suppliers quote it near its cost.
    void finishItems() {
        // Totals over every positive line of every company and date, unlike entriesBefore.
        std::map<int, std::pair<double, double>> entered;
        for (const Document& d : documents_)
            for (const Line& l : d.lines)
                if (l.quantity > 0) {
                    entered[l.item].first += l.quantity;
                    entered[l.item].second += l.subtotal;
                }
        for (Item& it : items_) {
            const auto e = entered.find(it.number);
            // Ten units entered for 52,000 give 5200.
            it.averageCost =
                e != entered.end() ? rounded(e->second.second / e->second.first) : rounded(it.stockCost());
            // About 150,000 pesos of stock, 2 to 200 units: cost 1000 gives 150.
            it.minimum = std::clamp(rounded(150000 / it.stockCost()), 2.0, 200.0);
            for (const Party& p : parties_) {
                if (!p.is(PartyRole::Supplier)) continue;
                const auto& sells = p.def->sells;
                if (std::find(sells.begin(), sells.end(), it.subGroup->number) == sells.end()) continue;
                // An item never bought takes the first supplier of its sub-group as last supplier.
                if (it.lastSupplier == 0) it.lastSupplier = p.nit;
                // The last supplier quotes; each other supplier of the sub-group quotes about 30%
                // of the time.
                if (p.nit == it.lastSupplier || rng_.chance(0.3))
                    it.supplierPrices.emplace_back(p.nit,
                                                   roundedTo(it.cost * (0.97 + 0.08 * rng_.unit()), 10));
            }
        }
    }

    // Credit limits, and a building site for the first few company customers.
    void finishParties() {
        // Counts company customers given a building site, at most three.
        int sites = 0;
        for (Party& p : parties_) {
            if (!p.is(PartyRole::Customer)) continue;
            // Persons get 0 to 3,000,000 in steps of 100,000, companies 5 to 50 million.
            p.credit = p.def->person ? rng_.between(0, 30) * 100000.0 : rng_.between(5, 50) * 1000000.0;
            if (p.def->person || sites == 3) continue;
            ++sites;
            p.siteAddress = QStringLiteral("KM %1 VIA %2 LOTE %3")
                                .arg(rng_.between(2, 15))
                                .arg(text(p.def->city))
                                .arg(rng_.between(1, 40));
            p.sitePhone = QStringLiteral("31%1 %2 %3")
                              .arg(rng_.between(0, 9))
                              .arg(rng_.between(200, 999))
                              .arg(rng_.between(1000, 9999));
        }
    }

    // An entry remembered by post for costing later lines.
    struct Entry {
        QDate date;
        double quantity;
        double value;
    };

    const QDate today_;
    const double ownNit_;
    // Fixed seed, so each run draws the same sequence in the same call order.
    DemoRandom rng_{DemoData::kSeed};
    std::vector<Item> items_;
    std::vector<Party> parties_;
    std::vector<Document> documents_;
    // Last number per company and document type code.
    std::map<std::pair<int, QString>, int> numbers_;
    // Quantity on hand per company, warehouse and item.
    std::map<std::tuple<int, int, int>, double> stock_;
    // Dated entries per company and item, read by entriesBefore.
    std::map<std::pair<int, int>, std::vector<Entry>> entries_;
};

} // namespace

// A new Builder per call, so no stock, numbers or draws carry over between builds.
DemoSet DemoBuilder::build(const QDate& today, double ownNit) {
    return Builder(today, ownNit).build();
}

} // namespace demo
