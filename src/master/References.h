#pragma once
// Whether a master row is still used by items, documents or other master rows. The database keeps no
// foreign keys, so a window asks here before it deletes: a group, warehouse or document type that
// stored documents name must stay, or those documents lose their meaning. Each subsystem adds the
// references its own tables make to master rows (master::registerReferences here,
// movements::registerReferences for the documents); whoever builds the windows hands them the registry.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace db {
class Session;
}

namespace master {

// A table whose rows name a master row: a row uses the key when any of `columns` holds it.
struct Reference {
    QString table{};
    QStringList columns{};
    QString where{}; // what the user reads: "en uso en <where>"
    // Where the check stands among those of the same master table, lowest first: when a row is used
    // in several places the first check that finds a use gives the reason.
    int order = 0;
};

class ReferenceRegistry {
  public:
    // Checks of one master table with the same order run in the order they were added.
    void add(const QString& masterTable, const Reference& reference);

    // Empty when nothing uses the row of `masterTable` whose key is `key`; otherwise the Spanish
    // message that refuses the delete ("... está en uso en productos."). A table without registered
    // references gives an empty text. Each check reads one row at most, through an index.
    QString whyInUse(db::Session& session, const QString& masterTable, const QVariant& key) const;

    // Every statement whyInUse may run, one per referencing column, for the check that each goes
    // through an index.
    QStringList statements() const;

  private:
    std::map<QString, std::vector<Reference>> byTable_; // by master table, in upper case
};

// The references the master tables make to one another: cost centres to companies, items to groups,
// sub-groups, units and cost centres, sale prices and conversions to units, document types to
// currencies.
void registerReferences(ReferenceRegistry& registry);

} // namespace master
