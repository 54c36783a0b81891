// The third parties and the ledger: registration after a post, the take-over of the ledger's third
// parties, the referrers' names, the NIT correction in the headers, all or nothing, and the delete.

#include "master/ThirdParties.h"
#include "master/References.h"
#include "movements/MovementReferences.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "purchasing/PurchasingReferences.h"
#include "support/TestDatabase.h"
#include "support/TestLedger.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using master::ThirdParties;

// Runs `work` and returns the text of the db::Refusal it throws, or an empty string when it
// finishes without one; any other exception passes through to the test. Tests compare against the
// empty string to tell "refused" from "accepted".
QString refusalOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::Refusal& r) {
        return r.text();
    }
    return {};
}

// Seeds one PROVEEDORES row with a fixed DV of '7' and fixed address, phone and email. The
// referrer (`padre`) and city default to an empty QVariant, so most callers leave both unset.
void party(db::Session& s, double nit, const QString& nombre, const QVariant& padre = {},
           const QVariant& ciudad = {}) {
    s.execute(
        QStringLiteral("INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, DIRECCION, TELEFONO, EMAIL, CIUDAD, PADRE) "
                       "VALUES (?, '7', ?, 'CALLE 1', '555', 'a@b.co', ?, ?)"),
        {nit, nombre, ciudad, padre});
}

// Seeds one MOVIMIENTO header for company '01', document 'FV' and warehouse 1. Only the
// consecutive and the client NIT vary, and the correction tests count headers by that NIT.
void header(db::Session& s, int consecutivo, double cliente) {
    s.execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE) "
                             "VALUES ('01', 'FV', ?, 1, ?)"),
              {consecutivo, cliente});
}

// Runs a one-value query and reads it as an int, which is enough for the COUNT(*) checks below.
int count(db::Session& s, const QString& sql, const db::Params& params = {}) {
    return s.scalar(sql, params).toInt();
}

// The ledger session gets its own CIUDADES rows because registration turns the inventory's city
// name into the ledger's numeric city code.
TEST(ThirdParties, ANewNitIsRegisteredOnceAndAnEditAddsNothing) {
    test::TestDatabase inv;
    test::TestLedger ledger;
    auto& l = ledger.session();
    l.execute(QStringLiteral("INSERT INTO CIUDADES (CIUDAD, NOMBRE) VALUES (5001, 'MEDELLIN')"));
    l.execute(QStringLiteral("INSERT INTO CIUDADES (CIUDAD, NOMBRE) VALUES (11001, 'BOGOTA')"));
    ThirdParties parties(inv.session(), &l);

    master::ThirdPartyInput p;
    p.nit = 800100200;
    p.nombre = QStringLiteral("Ferreteria Central");
    p.dv = QStringLiteral("3");
    p.direccion = QStringLiteral("CRA 7 # 12-30");
    p.ciudad = QStringLiteral("BOGOTA");
    // save() reports true here because NIT 800100200 is new; the same NIT saved again below
    // reports false.
    EXPECT_TRUE(parties.save(p));
    // The ledger row is built from the saved inventory row: TIPODOC 'N', the name in upper case,
    // and the city name BOGOTA looked up to its code 11001.
    EXPECT_EQ(parties.registerInLedger(p.nit), ThirdParties::Registration::Added);
    const auto row =
        l.first(QStringLiteral("SELECT TIPODOC, RAZONSOCIAL, DIRECCION, DV, CODIGOCIUDAD FROM TERCEROS"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at(0).toString(), QStringLiteral("N"));
    EXPECT_EQ(row->at(1).toString(), QStringLiteral("FERRETERIA CENTRAL"));
    EXPECT_EQ(row->at(2).toString(), QStringLiteral("CRA 7 # 12-30"));
    EXPECT_EQ(row->at(3).toString(), QStringLiteral("3"));
    EXPECT_EQ(row->at(4).toInt(), 11001);

    // A change posts again: the ledger row is neither duplicated nor changed.
    p.nombre = QStringLiteral("OTRO NOMBRE");
    // The edit sends an empty DV. The check at the end of this block shows the stored inventory DV
    // stays "3", so an empty DV does not overwrite the stored one.
    p.dv.clear();
    p.ciudad = QStringLiteral("MEDELLIN");
    EXPECT_FALSE(parties.save(p));
    // A NIT already in TERCEROS is reported as AlreadyKnown, and the ledger keeps the name from
    // the first registration.
    EXPECT_EQ(parties.registerInLedger(p.nit), ThirdParties::Registration::AlreadyKnown);
    EXPECT_EQ(count(l, QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), 1);
    EXPECT_EQ(l.scalar(QStringLiteral("SELECT RAZONSOCIAL FROM TERCEROS")).toString(),
              QStringLiteral("FERRETERIA CENTRAL"));
    EXPECT_EQ(inv.session().scalar(QStringLiteral("SELECT DV FROM PROVEEDORES")).toString(),
              QStringLiteral("3"));

    // A city the ledger does not know leaves the code empty.
    party(inv.session(), 42, QStringLiteral("SIN CIUDAD"), {}, QStringLiteral("PASTO"));
    // The return value is ignored. Only the stored code matters: PASTO has no row in the ledger's
    // CIUDADES, so CODIGOCIUDAD is written as null.
    parties.registerInLedger(42);
    EXPECT_TRUE(l.first(QStringLiteral("SELECT CODIGOCIUDAD FROM TERCEROS WHERE NIT = 42"))
                    ->isNull(QStringLiteral("CODIGOCIUDAD")));
}

// A ledger that refuses the row reaches the caller with the engine's text; the inventory row stays and
// the next post tries again.
TEST(ThirdParties, ARefusedRegistrationKeepsTheInventoryRow) {
    test::TestDatabase inv;
    test::TestLedger ledger;
    auto& l = ledger.session();
    // A ledger-side exception and a BEFORE INSERT trigger make every TERCEROS insert fail with a
    // known text, so the test can find that text in the error the caller gets.
    l.execute(QStringLiteral("CREATE EXCEPTION NO_TERCEROS 'tercero rechazado por contabilidad'"));
    l.execute(QStringLiteral("CREATE TRIGGER TERCEROS_NO FOR TERCEROS BEFORE INSERT AS BEGIN "
                             "EXCEPTION NO_TERCEROS; END"));
    party(inv.session(), 77, QStringLiteral("SIETE"));
    ThirdParties parties(inv.session(), &l);
    try {
        parties.registerInLedger(77);
        // Reached only if registerInLedger returned normally, which would mean the ledger error
        // was lost.
        FAIL() << "the ledger's refusal was swallowed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.userText().contains(QStringLiteral("tercero rechazado por contabilidad")))
            << e.userText().toStdString();
    }
    // The inventory row written earlier is not removed when the ledger rejects it.
    EXPECT_EQ(count(inv.session(), QStringLiteral("SELECT COUNT(*) FROM PROVEEDORES WHERE NIT = 77")), 1);
    // Once the trigger is gone, the same call on the same object succeeds, so no state from the
    // failed attempt blocks a retry.
    l.execute(QStringLiteral("DROP TRIGGER TERCEROS_NO"));
    EXPECT_EQ(parties.registerInLedger(77), ThirdParties::Registration::Added);
}

// The ledger holds four third parties. NIT 1 has over-long texts, NIT 2 is already in the
// inventory, NIT 3 is refused by an inventory trigger, and NIT 4 is plain. The expected outcome is
// 2 added (1 and 4), 1 existing (2) and 1 failure (3).
TEST(ThirdParties, TakeOverAddsTheMissingCutsTheirTextsAndReportsWhatItCouldNotAdd) {
    test::TestDatabase inv;
    test::TestLedger ledger;
    auto& l = ledger.session();
    auto& s = inv.session();
    l.execute(
        QStringLiteral("INSERT INTO CIUDADES (CIUDAD, NOMBRE) VALUES (5001, 'MEDELLIN ANTIOQUIA COLOMBIA')"));
    // 50 characters, against the 40 the inventory name keeps. The address goes from 45 to 40 and
    // the phone from 30 to 20 characters.
    const QString longName = QString(50, QLatin1Char('N'));
    l.execute(
        QStringLiteral("INSERT INTO TERCEROS (NIT, DV, RAZONSOCIAL, DIRECCION, TELEFONO, SUJETORETENCION, "
                       "CODIGOCIUDAD) VALUES (1, '1', ?, ?, ?, 'S', 5001)"),
        {longName, QString(45, QLatin1Char('D')), QString(30, QLatin1Char('9'))});
    // NIT 2 points to city code 99, which CIUDADES lacks. It is never used, because NIT 2 already
    // exists in the inventory and is counted, not copied.
    l.execute(
        QStringLiteral("INSERT INTO TERCEROS (NIT, RAZONSOCIAL, CODIGOCIUDAD) VALUES (2, 'YA ESTA', 99)"));
    l.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, RAZONSOCIAL) VALUES (3, 'RECHAZADO')"));
    l.execute(QStringLiteral("INSERT INTO TERCEROS (NIT, RAZONSOCIAL) VALUES (4, 'CUATRO')"));
    party(s, 2, QStringLiteral("YA ESTA EN INVENTARIO"));
    // The refusal is raised on the inventory side, so the take-over must catch a per-row insert
    // failure and go on with the rest.
    s.execute(QStringLiteral("CREATE EXCEPTION NO_TRES 'el tres no entra'"));
    s.execute(QStringLiteral("CREATE TRIGGER PROVEEDORES_NO_TRES FOR PROVEEDORES BEFORE INSERT AS BEGIN "
                             "IF (NEW.NIT = 3) THEN EXCEPTION NO_TRES; END"));

    ThirdParties parties(s, &l);
    const auto first = parties.takeOver();
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.existing, 1);
    ASSERT_EQ(first.failures.size(), 1);
    // Each failure reads "NIT NAME: " followed by the engine's message.
    EXPECT_TRUE(first.failures[0].startsWith(QStringLiteral("3 RECHAZADO: ")))
        << first.failures[0].toStdString();
    EXPECT_TRUE(first.failures[0].contains(QStringLiteral("el tres no entra")));
    // The report opens with the two counts; the failure lines come after this first line.
    EXPECT_TRUE(first.report().startsWith(QStringLiteral("2 terceros agregados, 1 ya existían\n")));

    const auto one =
        s.first(QStringLiteral("SELECT NOMBRE, DIRECCION, TELEFONO, AUTERRETENEDOR, ICA, CIUDAD, DV "
                               "FROM PROVEEDORES WHERE NIT = 1"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->at(0).toString(), QString(40, QLatin1Char('N')));
    EXPECT_EQ(one->at(1).toString(), QString(40, QLatin1Char('D')));
    EXPECT_EQ(one->at(2).toString(), QString(20, QLatin1Char('9')));
    // The single ledger flag SUJETORETENCION 'S' fills both AUTERRETENEDOR and ICA.
    EXPECT_EQ(one->at(3).toString(), QStringLiteral("S"));
    EXPECT_EQ(one->at(4).toString(), QStringLiteral("S"));
    // City code 5001 becomes its ledger name, 27 characters long, cut to the first 20: "MEDELLIN
    // ANTIOQUIA C".
    EXPECT_EQ(one->at(5).toString(), QStringLiteral("MEDELLIN ANTIOQUIA C"));
    EXPECT_EQ(one->at(6).toString(), QStringLiteral("1"));
    // An inventory row that already exists keeps its own name and is not overwritten with the
    // ledger's 'YA ESTA'.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT NOMBRE FROM PROVEEDORES WHERE NIT = 2")).toString(),
              QStringLiteral("YA ESTA EN INVENTARIO"));

    s.execute(QStringLiteral("DROP TRIGGER PROVEEDORES_NO_TRES"));
    // Only NIT 3 is still missing after the trigger is dropped, so a second run adds exactly one.
    const auto second = parties.takeOver(ThirdParties::LedgerOrder::ByNit);
    EXPECT_EQ(second.added, 1); // the one refused before
    // With every NIT present, the by-city order adds nothing and counts all four as existing.
    const auto third = parties.takeOver(ThirdParties::LedgerOrder::ByCity);
    EXPECT_EQ(third.added, 0);
    EXPECT_EQ(third.existing, 4);
    // The take-over only reads the ledger; TERCEROS still has its four rows.
    EXPECT_EQ(count(l, QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), 4);
}

// The seeded referrer chain is 2→1 and 3→2, 4 points to the missing 99, and 5→4. referenceNames()
// resolves up to two levels: the given referrer and that referrer's own referrer. An unknown or
// null NIT gives "Nadie".
TEST(ThirdParties, ReferrersAreNamedOrNobody) {
    test::TestDatabase inv;
    auto& s = inv.session();
    party(s, 1, QStringLiteral("ABUELA"));
    party(s, 2, QStringLiteral("MADRE"), 1.0);
    party(s, 3, QStringLiteral("HIJA"), 2.0);
    party(s, 4, QStringLiteral("HUERFANA"), 99.0);
    party(s, 5, QStringLiteral("NIETA DE NADIE"), 4.0);
    ThirdParties parties(s);
    const struct {
        QVariant padre;
        const char* status;
        const char* list;
    } cases[] = {
        {QVariant(), "Referencia 1 [Nadie]Referencia 2 [Nadie]", "Ref1 Nadie Ref2 Nadie"},
        {99.0, "Referencia 1 [Nadie]Referencia 2 [Nadie]", "Ref1 Nadie Ref2 Nadie"},
        {1.0, "Referencia 1 [ABUELA]Referencia 2 [Nadie]", " Ref1 ABUELA Ref2 Nadie"},
        {4.0, "Referencia 1 [HUERFANA]Referencia 2 [Nadie]", " Ref1 HUERFANA Ref2 Nadie"},
        {2.0, "Referencia 1 [MADRE]Referencia 2 [ABUELA]", " Ref1 MADRE Ref2 ABUELA"},
    };
    // In each case the list text has a leading space when the first referrer is found and none
    // when it is "Nadie". Example: 4.0 finds HUERFANA, whose own referrer 99 is missing, giving "
    // Ref1 HUERFANA Ref2 Nadie".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const auto names = parties.referenceNames(c.padre);
        EXPECT_EQ(names.statusText(), QString::fromLatin1(c.status));
        EXPECT_EQ(names.listText(), QString::fromLatin1(c.list));
    }
}

TEST(ThirdParties, StaffCodesAreNeverCut) {
    // staffCode accepts a NIT of up to 5 digits. The 9-digit 800100200 is refused instead of being
    // cut.
    EXPECT_EQ(ThirdParties::staffCode(12345), QStringLiteral("12345"));
    EXPECT_EQ(refusalOf([] { ThirdParties::staffCode(800100200); }),
              QStringLiteral("El Nit 800100200 no cabe en el código de 5 caracteres"));
    test::TestDatabase inv;
    ThirdParties parties(inv.session());
    master::ThirdPartyInput p;
    p.nit = 9;
    p.nombre = QStringLiteral("X");
    p.vendedor = QStringLiteral("800100200");
    // A seller code that does not fit makes save() refuse, and the count after it shows no
    // PROVEEDORES row was written.
    EXPECT_FALSE(refusalOf([&] { parties.save(p); }).isEmpty());
    EXPECT_EQ(count(inv.session(), QStringLiteral("SELECT COUNT(*) FROM PROVEEDORES")), 0);
}

// Headers 1 and 2 carry the wrong NIT 999, header 3 already has 100, and one purchase order also
// uses 999. These rows show what correct() changes and what it leaves alone.
TEST(ThirdParties, CambiarChecksWhatIsTypedAndMovesOnlyTheHeaders) {
    test::TestDatabase inv;
    auto& s = inv.session();
    party(s, 100, QStringLiteral("CORRECTO"));
    party(s, 1, QStringLiteral("UNO"));
    header(s, 1, 999);
    header(s, 2, 999);
    header(s, 3, 100);
    s.execute(
        QStringLiteral("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR) VALUES ('01', 1, 999)"));
    ThirdParties parties(s);

    const struct {
        const char* wrong;
        const char* right;
        const char* refusal;
    } refused[] = {
        {"999 OR 1=1", "100", "El Nit Errado [999 OR 1=1] no es un número"},
        {"999", "abc", "El Nit Correcto [abc] no es un número"},
        {"999", "555", "El Nit Correcto 555 no es un tercero"},
    };
    // prepareCorrection refuses any typed value that does not parse as a number as a whole, and a
    // right NIT that has no PROVEEDORES row. The refusal text names which box was wrong.
    for (const auto& r : refused)
        EXPECT_EQ(refusalOf([&] {
                      parties.prepareCorrection(QString::fromLatin1(r.wrong), QString::fromLatin1(r.right));
                  }),
                  QString::fromUtf8(r.refusal));

    // Both boxes as they start: nothing changes.
    const auto same = parties.prepareCorrection(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(parties.correct(same), 0);

    // The spaces around " 999 " are accepted, and the count text reports the 2 headers that carry
    // 999.
    const auto c = parties.prepareCorrection(QStringLiteral(" 999 "), QStringLiteral("100"));
    EXPECT_EQ(c.countText(), QStringLiteral("2 documentos con el Nit 999"));
    EXPECT_EQ(parties.correct(c), 2);
    // 3 = the two moved headers plus header 3, which already had NIT 100.
    EXPECT_EQ(count(s, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = 100")), 3);
    // Only inventory headers move; the purchase order keeps 999.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT PROVEEDOR FROM ORDENCOMPRA")).toDouble(), 999);
}

// A header that refuses the change half-way (a trigger here, a lock elsewhere) leaves every header as
// it was, and the engine's text reaches the caller.
TEST(ThirdParties, CambiarIsAllOrNothing) {
    test::TestDatabase inv;
    auto& s = inv.session();
    party(s, 100, QStringLiteral("CORRECTO"));
    for (int i = 1; i <= 5; ++i)
        header(s, i, 999);
    s.execute(QStringLiteral("CREATE EXCEPTION NO_CAMBIO 'el documento 4 no se deja cambiar'"));
    // Only header 4 refuses the update. If earlier headers in the same run had been kept, the
    // check after the catch would see fewer than five with NIT 999.
    s.execute(QStringLiteral("CREATE TRIGGER MOV_NO_CAMBIO FOR MOVIMIENTO BEFORE UPDATE AS BEGIN "
                             "IF (OLD.CONSECUTIVO = 4) THEN EXCEPTION NO_CAMBIO; END"));
    ThirdParties parties(s);
    const auto c = parties.prepareCorrection(QStringLiteral("999"), QStringLiteral("100"));
    // The header count is fixed when the correction is prepared, before any update is tried.
    EXPECT_EQ(c.headers, 5);
    try {
        parties.correct(c);
        FAIL() << "the failure was swallowed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.userText().contains(QStringLiteral("el documento 4 no se deja cambiar")));
    }
    EXPECT_EQ(count(s, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = 999")), 5);

    // Another workstation holding one header: the lock conflict fails at once, and nothing moves.
    s.execute(QStringLiteral("DROP TRIGGER MOV_NO_CAMBIO"));
    // A second connection updates header 2 inside an open transaction and holds its row lock. The
    // `c` prepared above is reused with no new prepareCorrection call.
    auto other = inv.attachAnother();
    db::Transaction holding(*other);
    other->execute(QStringLiteral("UPDATE MOVIMIENTO SET OBSERVACIONES = 'X' WHERE CONSECUTIVO = 2"));
    // The lock conflict surfaces as a DbError instead of a wait. The count after it confirms the
    // other headers were not kept.
    EXPECT_THROW(parties.correct(c), db::DbError);
    EXPECT_EQ(count(s, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = 999")), 5);
    // Once the other transaction releases its lock, the same prepared correction moves all five
    // headers.
    holding.rollback();
    EXPECT_EQ(parties.correct(c), 5);
}

TEST(ThirdParties, AThirdPartyNamedElsewhereStaysAndAFreeOneGoesWithItsAddresses) {
    // The registry collects the places that can refer to a third-party code, from the master,
    // movements and purchasing modules. remove() checks these places before deleting.
    master::ReferenceRegistry references;
    master::registerReferences(references);
    movements::registerReferences(references);
    purchasing::registerReferences(references);
    const struct {
        const char* seed;
        const char* where;
    } uses[] = {
        {"INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE) VALUES ('01', 'FV', 1, "
         "1, 500)",
         "documentos de inventario"},
        {"INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR) VALUES ('01', 1, 500)",
         "órdenes de compra"},
        {"INSERT INTO PRODUCTOSPROVEEDOR (PRODUCTO, PROVEEDOR) VALUES (1, 500)", "proveedores de productos"},
        {"INSERT INTO PROVEEDORES (NIT, NOMBRE, PADRE) VALUES (501, 'HIJO', 500)",
         "referencias de otros terceros"},
    };
    // Each kind of use gets a fresh database holding only that one reference, so the refusal text
    // must name that exact place.
    for (const auto& use : uses) {
        SCOPED_TRACE(use.where);
        test::TestDatabase inv;
        auto& s = inv.session();
        party(s, 500, QStringLiteral("QUINIENTOS"));
        s.execute(QString::fromUtf8(use.seed));
        ThirdParties parties(s);
        EXPECT_EQ(refusalOf([&] { parties.remove(references, 500); }),
                  QStringLiteral("No se puede borrar: el código 500 está en uso en %1.")
                      .arg(QString::fromUtf8(use.where)));
        // A refused delete leaves the third party in place.
        EXPECT_EQ(count(s, QStringLiteral("SELECT COUNT(*) FROM PROVEEDORES WHERE NIT = 500")), 1);
    }
    test::TestDatabase inv;
    auto& s = inv.session();
    party(s, 500, QStringLiteral("QUINIENTOS"));
    s.execute(QStringLiteral(
        "INSERT INTO TERCEROSDIRECCIONES (NIT, NUMERODIRECCION, DIRECCION) VALUES (500, 1, 'X')"));
    // An address row alone does not block the delete, and it is removed together with its third
    // party.
    ThirdParties(s).remove(references, 500);
    EXPECT_EQ(count(s, QStringLiteral("SELECT COUNT(*) FROM PROVEEDORES")), 0);
    EXPECT_EQ(count(s, QStringLiteral("SELECT COUNT(*) FROM TERCEROSDIRECCIONES")), 0);
}

} // namespace
