#pragma once
// Reactivating a purchase order, an inventory document or a requisition: its STATUS becomes "A"
// whatever it was. The number is typed as text; one that is not a whole number, or names nothing, is
// refused and nothing changes.

#include <QString>

namespace db {
class Session;
}

namespace purchasing {

class Reactivation {
  public:
    static constexpr const char* kNotANumber = "Numero invalido : ";

    explicit Reactivation(db::Session& session);

    // Each returns the audit-log text of what it did ("Activo Orden Compra " + company + ...); a number
    // that names nothing is refused with that text's subject + " no existe".
    QString order(const QString& empresa, const QString& numero);
    QString document(const QString& empresa, const QString& documento, const QString& numero);
    QString requisition(const QString& empresa, const QString& numero);

    // The typed number as a whole number; refuses any other text with kNotANumber.
    static int parseNumber(const QString& typed);

  private:
    QString activate(const QString& table, const QString& empresa, const QString* documento,
                     const QString& numero, const QString& subject);

    db::Session& session_;
};

} // namespace purchasing
