#pragma once
// The item catalogue of one company: items a page at a time with the company's balance less today's
// point-of-sale sales and a reorder hint, each page's sales and balances in one read; an item's last
// purchases and movements in that company; the purchase wish list kept in the items.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Session;
}

namespace master {

struct CatalogueRow {
    qint64 producto = 0;
    QString descripcion, unidadCompra, unidadVenta;
    double minimo = 0, maximo = 0, iva = 0, costo = 0, valorSinIva = 0, valorMostrador = 0, valorEmpresa = 0;
    double ventasHoy = 0;
    double saldo = 0; // the company's balance less today's sales
    QString pedir;
    QVariant solicitar, solicitarA; // "A Pedir", "Comprar A:"

    // The sixteen values in the order of Catalogue::labels().
    QVariantList values() const;
};

struct CatalogueSearch {
    QString nameStart;             // "Bucar Alfabetico": names that begin with it, as typed
    std::optional<qint64> product; // "Bucar Codigo"
};

struct PurchaseRow {
    qint64 producto = 0;
    QString descripcion;
    double iva = 0, valorCompra = 0, nit = 0;
    QString proveedor, direccion, telefono;
};

struct KardexLine {
    QString documento;
    qint64 consecutivo = 0;
    QDateTime fecha;
    int linea = 0;
    double cantidad = 0, valor = 0;
};

class Catalogue {
  public:
    Catalogue(db::Session& session, QString empresa, QDate today);

    // "Producto" ... "Comprar A:".
    static QStringList labels();
    // "Pedir (" + (maximum - balance) as "###,###.00" + ")" when the minimum is above the balance.
    static QString pedir(double minimo, double maximo, double saldo);
    // The first company by code, the catalogue's default; every company (code, name) by code.
    static QString firstCompany(db::Session& session);
    static std::vector<std::pair<QString, QString>> companies(db::Session& session);

    // Up to `count` items after item number `after`, by number.
    std::vector<CatalogueRow> page(const CatalogueSearch& search, qint64 after, int count);
    // The item's entry lines in the company over the last 360 days with their third party, distinct.
    std::vector<PurchaseRow> lastPurchases(qint64 producto);
    std::vector<KardexLine> kardex(qint64 producto);

    // A purchase line chosen: the item is to be bought from its supplier. "A Pedir" typed.
    void setSupplier(qint64 producto, double nit);
    void setQuantity(qint64 producto, const QVariant& quantity);
    // Items with something in the wish list, and "Borrar Pedido" (one statement).
    int pendingOrders();
    void clearOrders();

    // "n productos con pedido".
    static QString pendingText(int count);

  private:
    db::Session& session_;
    QString empresa_;
    QDate today_;
};

} // namespace master
