/*
 * Fills a ledger database with the account plan, voucher types, cities and third parties the demo
 * posts to, all in one ledger transaction. Account names come from three sources in order: the
 * fixed rule accounts, then the names derived from the catalogue, which replace any of them, then,
 * given an inventory session, every other account its rows name, called "CUENTA " plus the code.
 * Every write is an UPDATE OR INSERT matching its key, so loading again rewrites the same rows
 * instead of adding new ones.
 */
#include "demo/DemoLedger.h"

#include "demo/DemoCatalog.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QMap>
#include <QSet>
#include <vector>

namespace demo {

namespace {

// The accounts the posting rules write on their own, with their names.
const QMap<QString, QString>& ruleAccounts() {
    // Built on the first call and shared after that; load copies it before adding to it.
    static const QMap<QString, QString> accounts = {
        {"53053501", "DESCUENTOS COMERCIALES CONDICIONADOS"},
        {"530535", "DESCUENTOS COMERCIALES"},
        {"523550", "FLETES"},
        {"135515", "RETENCION EN LA FUENTE"},
        {"135517", "IMPUESTO A LAS VENTAS RETENIDO"},
        {"135518", "IMPUESTO DE INDUSTRIA Y COMERCIO RETENIDO"},
        {"13551811", "RETEICA NOTAS CREDITO"},
        {"13551708", "RETEIVA NOTAS CREDITO"},
        {"236540", "RETENCION EN LA FUENTE COMPRAS"},
        {"236702", "IVA ASUMIDO REGIMEN SIMPLIFICADO"},
        {"220505", "PROVEEDORES NACIONALES"},
        {"11050501", "CAJA GENERAL"},
        // What the demo's items, companies and third parties name besides their groups and types.
        {"41353501", "VENTA DE MATERIALES DE CONSTRUCCION"},
        {"41353502", "VENTA DE MATERIALES A CREDITO"},
        {"52959501", "MUESTRAS Y DEGUSTACIONES"},
        {"23654001", "RETENCION EN LA FUENTE POR PAGAR"},
        {"13551501", "RETENCION EN LA FUENTE A FAVOR"},
        {"23670501", "IVA RETENIDO POR PAGAR"},
        {"22050501", "PROVEEDORES NACIONALES"},
        {"13050501", "CLIENTES NACIONALES"},
    };
    return accounts;
}

// The accounts the demo's rows name, and where a name for them comes from.
const QMap<QString, QString>& catalogueAccounts() {
    // Built once by a lambda called on the spot. QMap::insert replaces an existing value, so a
    // code shared by several sources keeps the name of the last one: document types over account
    // pairs, account pairs over groups.
    static const QMap<QString, QString> accounts = [] {
        QMap<QString, QString> a;
        for (const auto& g : DemoCatalog::groups())
            a.insert(QString::fromLatin1(g.inventoryAccount),
                     QStringLiteral("INVENTARIO ") + QString::fromUtf8(g.name));
        for (const auto& p : DemoCatalog::accountPairs()) {
            a.insert(QString::fromLatin1(p.inventory), QString::fromUtf8(p.note));
            // The expense account of a pair is named "COSTO " followed by the pair's note.
            a.insert(QString::fromLatin1(p.expense), QStringLiteral("COSTO ") + QString::fromUtf8(p.note));
        }
        for (const auto& t : DemoCatalog::documentTypes()) {
            a.insert(QString::fromLatin1(t.account), QString::fromUtf8(t.name));
            // vatAccount is null for types without VAT, and those types add no VAT account.
            if (t.vatAccount)
                a.insert(QString::fromLatin1(t.vatAccount),
                         QStringLiteral("IVA ") + QString::fromUtf8(t.name));
        }
        return a;
    }();
    return accounts;
}

// The ledger's city codes of the demo's cities.
const std::vector<std::pair<int, const char*>> kCities = {
    {11001, "BOGOTA D.C."}, {25175, "CHIA"},          {5001, "MEDELLIN"}, {76001, "CALI"},
    {8001, "BARRANQUILLA"}, {68001, "BUCARAMANGA"},   {15001, "TUNJA"},   {15759, "SOGAMOSO"},
    {73001, "IBAGUE"},      {50001, "VILLAVICENCIO"},
};

} // namespace

void DemoLedger::load(db::Session& ledger, db::Session* inventory) {
    db::Transaction t(ledger);
    QMap<QString, QString> accounts = ruleAccounts();
    // Both calls return the same static map, so begin and end belong to one container. A code
    // present in both maps takes the catalogue's name.
    for (auto it = catalogueAccounts().begin(); it != catalogueAccounts().end(); ++it)
        accounts.insert(it.key(), it.value());
    // The two company codes companyCode gives; voucher types start with RC, the cash receipt, plus
    // the code of every document type.
    QSet<QString> companies = {QStringLiteral("01"), QStringLiteral("02")};
    QSet<QString> voucherTypes = {QStringLiteral("RC")};
    for (const auto& type : DemoCatalog::documentTypes())
        voucherTypes.insert(QString::fromLatin1(type.code));

    if (inventory) {
        // Every account an item, a type, a company or a third party of the inventory names.
        const QStringList sources = {
            "SELECT CUENTACONTABLE FROM PRODUCTOS",     "SELECT CUENTACONTABLEC FROM PRODUCTOS",
            "SELECT CUENTACONTABLEV FROM PRODUCTOS",    "SELECT CUENTACONTABLEIVAC FROM PRODUCTOS",
            "SELECT CUENTACONTABLEIVAV FROM PRODUCTOS", "SELECT CUENTACONTABLECOSTO FROM PRODUCTOS",
            "SELECT PROSACUENTADB FROM PRODUCTOS",      "SELECT PROSACUENTACR FROM PRODUCTOS",
            "SELECT PROENCUENTADB FROM PRODUCTOS",      "SELECT PROENCUENTACR FROM PRODUCTOS",
            "SELECT SALMCUENTADB FROM PRODUCTOS",       "SELECT SALMCUENTACR FROM PRODUCTOS",
            "SELECT CUENTACONTABLEV FROM DOCUMENTOS",   "SELECT CUENTACONTABLEC FROM DOCUMENTOS",
            "SELECT CUENTACONTABLECE FROM DOCUMENTOS",  "SELECT CUENTACONTABLEIVAC FROM DOCUMENTOS",
            "SELECT CUENTARETENCIONV FROM EMPRESAS",    "SELECT CUENTARETENCIONC FROM EMPRESAS",
            "SELECT CUENTARETENCIONIVA FROM EMPRESAS",  "SELECT CUENTACONTABLEC FROM PROVEEDORES",
            "SELECT CUENTACONTABLEV FROM PROVEEDORES",
        };
        for (const QString& sql : sources)
            for (const auto& row : inventory->all(QStringLiteral("SELECT DISTINCT * FROM (%1) A").arg(sql))) {
                const QString account = row.at(0).toString();
                if (!account.isEmpty() && !accounts.contains(account))
                    accounts.insert(account, QStringLiteral("CUENTA ") + account);
            }
        // The demo's writer stores each company's own code in EMPRESACONTABILIZA, so with its rows
        // this adds nothing beyond 01 and 02.
        for (const auto& row :
             inventory->all(QStringLiteral("SELECT DISTINCT EMPRESACONTABILIZA FROM EMPRESAS")))
            if (!row.at(0).toString().isEmpty()) companies.insert(row.at(0).toString());
        // UNION drops duplicates across both columns; the writer stores each type's own code and,
        // for sale types, RC in them.
        for (const auto& row : inventory->all(QStringLiteral(
                 "SELECT DOCUMENTOLEGALIZACION FROM DOCUMENTOS UNION SELECT DOCUMENTOCR FROM DOCUMENTOS")))
            if (!row.at(0).toString().isEmpty()) voucherTypes.insert(row.at(0).toString());
    }

    // Prepared once and bound again for each account.
    db::Statement account(ledger,
                          QStringLiteral("UPDATE OR INSERT INTO PLANUNICOCUENTAS (CUENTA, DESCRIPCION) "
                                         "VALUES (?, ?) MATCHING (CUENTA)"));
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        account.bind(db::Params{it.key(), it.value()});
        account.execute();
    }
    db::Statement type(ledger, QStringLiteral("UPDATE OR INSERT INTO TIPOCOMPROBANTE (CODIGOCOMPANIA, "
                                              "CODIGOTIPOCOMPROBANTE, DESCRIPCION) VALUES (?, ?, ?) "
                                              "MATCHING (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE)"));
    // One row for every company and voucher type pair: two companies and ten codes give twenty
    // rows.
    for (const QString& company : companies)
        for (const QString& code : voucherTypes) {
            // RC is named RECIBO DE CAJA, a catalogue type takes its name, and any other code is
            // named by the code itself.
            QString name = code == QLatin1String("RC") ? QStringLiteral("RECIBO DE CAJA") : code;
            for (const auto& t2 : DemoCatalog::documentTypes())
                if (code == QLatin1String(t2.code)) name = QString::fromUtf8(t2.name);
            type.bind(db::Params{company, code, name});
            type.execute();
        }
    db::Statement city(ledger, QStringLiteral("UPDATE OR INSERT INTO CIUDADES (CIUDAD, NOMBRE) VALUES (?, ?) "
                                              "MATCHING (CIUDAD)"));
    for (const auto& [code, name] : kCities) {
        city.bind(db::Params{code, QString::fromLatin1(name)});
        city.execute();
    }
    // Third parties only the ledger knows, for the take-over of the window of third parties.
    db::Statement own(ledger, QStringLiteral("UPDATE OR INSERT INTO TERCEROS (NIT, DV, TIPODOC, RAZONSOCIAL, "
                                             "DIRECCION, TELEFONO, SUJETORETENCION, CODIGOCIUDAD) "
                                             "VALUES (?, ?, 'N', ?, ?, ?, ?, ?) MATCHING (NIT)"));
    // Values bind in order NIT, DV, name, address, phone, SUJETORETENCION and city code; TIPODOC
    // is fixed as 'N'.
    for (const db::Params& row : std::vector<db::Params>{
             {860001001.0, "4", "CONTADORES ASOCIADOS DE LA SABANA LIMITADA", "CALLE 72 # 10-34 OFICINA 501",
              "6012345678", "S", 11001},
             {860001002.0, "2", "TRANSPORTES DEL VALLE S.A.S.", "AV 3 NORTE # 45-12", "6024567890", "N",
              76001},
             {79555111.0, "7", "RUIZ PEREZ MARIA FERNANDA", "CRA 15 # 80-20", "3105551234", "N", 25175}}) {
        own.bind(row);
        own.execute();
    }
    if (inventory) {
        // A few third parties the ledger already knows; postings register the others.
        db::Statement party(ledger,
                            QStringLiteral("UPDATE OR INSERT INTO TERCEROS (NIT, DV, TIPODOC, RAZONSOCIAL, "
                                           "DIRECCION, TELEFONO, SUJETORETENCION, CODIGOCIUDAD, EMAIL) "
                                           "VALUES (?, ?, 'N', ?, ?, ?, ?, 11001, ?) MATCHING (NIT)"));
        // FIRST 5 with ORDER BY NIT takes the five lowest NITs. The seven columns fill the seven
        // placeholders in order, so ICA lands in SUJETORETENCION, and every such party gets city
        // 11001.
        for (const auto& r :
             inventory->all(QStringLiteral("SELECT FIRST 5 NIT, DV, NOMBRE, DIRECCION, TELEFONO, ICA, "
                                           "EMAIL FROM PROVEEDORES ORDER BY NIT"))) {
            // The row's values are turned into a parameter list in column order.
            party.bind(db::Params::fromList(QVariantList(r.values().begin(), r.values().end())));
            party.execute();
        }
    }
    t.commit();
}

} // namespace demo
