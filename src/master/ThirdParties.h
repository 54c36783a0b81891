#pragma once
// The third parties of the inventory (PROVEEDORES) and what they share with the ledger: a posted third
// party the ledger does not know is registered there, the ledger's third parties are taken over in one
// pass, a wrong NIT is replaced by the right one in every movement header, and each third party's two
// referrers are named. Shared by the window of third parties and the command line.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Session;
}

namespace master {

class ReferenceRegistry;

// The names of a third party's referrer (PADRE) and of the referrer's own referrer, "Nadie" where the
// chain finds no row.
struct ReferenceNames {
    static inline const QString kNobody = QStringLiteral("Nadie");
    QString padre = kNobody;
    QString abuelo = kNobody;
    bool padreFound = false;
    bool abueloFound = false;

    // "Referencia 1 [...]Referencia 2 [...]", as the status bar shows it.
    QString statusText() const;
    // " Ref1 name" or "Ref1 Nadie", then " Ref2 name" or " Ref2 Nadie", as the list prints it.
    QString listText() const;
};

// A third party as the command line creates or changes it; empty texts and absent values are left as
// they are on a change and stored as NULL on a new row.
struct ThirdPartyInput {
    double nit = 0;
    QString nombre{};
    QString dv{};
    QString direccion{};
    QString telefono{};
    QString email{};
    QString ciudad{};
    std::optional<double> padre{};
    QString vendedor{};
    QString cobrador{};
};

// What the take-over did.
struct TakeOverResult {
    int added = 0;
    int existing = 0;
    QStringList failures; // one line per ledger row that could not be added
    // "n terceros agregados, m ya existían", then the failures one per line.
    QString report() const;
};

// A NIT correction read before it is asked for: how many headers name the wrong NIT.
struct NitCorrection {
    double wrong = 0;
    double right = 0;
    int headers = 0;
    // "n documentos con el Nit X"
    QString countText() const;
    QString question() const;
};

class ThirdParties {
  public:
    // The ledger session is needed only by registration and take-over.
    explicit ThirdParties(db::Session& inventory, db::Session* ledger = nullptr)
        : inventory_(inventory), ledger_(ledger) {}

    enum class Registration { Added, AlreadyKnown };
    // After a post of the third party: adds it to the ledger's TERCEROS (TIPODOC "N", the city's code
    // from CIUDADES by its exact name) unless the ledger knows its NIT; existing ledger rows are never
    // changed. A refusal of the ledger reaches the caller as db::DbError; the inventory row stays.
    Registration registerInLedger(double nit);

    // The ledger's orders of the take-over window.
    enum class LedgerOrder { ByNit, ByName, ByPhone, ByCity };
    // Adds every ledger third party whose NIT the inventory lacks, texts cut to the inventory's widths;
    // a row that cannot be added is reported and the rest go on.
    TakeOverResult takeOver(LedgerOrder order = LedgerOrder::ByName);

    // Creates the third party or changes the given columns of an existing one; true when created.
    bool save(const ThirdPartyInput& party);

    ReferenceNames referenceNames(const QVariant& padre);

    // The third parties as the window's grid reads them: the grid's columns with NOMBREPADRE and
    // NOMBREABUELO, the referrer's name and the referrer's referrer's, "Nadie" where the chain finds no
    // row; the names come with the rows in one read.
    static QString gridQuery();

    // A NIT chosen for VENDEDOR or COBRADOR as the 5-character code it is stored as; a NIT that does
    // not fit is refused, never cut.
    static QString staffCode(double nit);

    // "Cambiar": the typed NITs as numbers (text that is not a number is refused), the right NIT must
    // be a third party, and the headers naming the wrong one counted.
    NitCorrection prepareCorrection(const QString& wrongText, const QString& rightText);
    // Moves the headers to the right NIT in one transaction, all or none; returns how many changed.
    // Equal NITs change nothing. Only MOVIMIENTO.CLIENTE changes.
    int correct(const NitCorrection& correction);

    // Deletes the third party with its addresses in one transaction; one still named by documents,
    // orders, item suppliers or another third party's PADRE is refused with the reason.
    void remove(const ReferenceRegistry& references, double nit);

    // The first and the last NIT, the range the list offers (1 and 999999999 on an empty table).
    std::pair<double, double> nitRange();

    static QString nitText(double nit);

  private:
    db::Session& ledger();

    db::Session& inventory_;
    db::Session* ledger_;
};

} // namespace master
