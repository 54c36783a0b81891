// Document types by code, the chooser's list per user, and the header rules: delete guard,
// renumbering with the lines, searches by typed number, duplicate invoices and the invoice date.

#include "movements/HeaderRules.h"
#include "movements/DocumentTypes.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using movements::HeaderKey;
using movements::HeaderRules;

// POS is seeded so the per-user lists can show it is left out; FV and FC share a name to test
// lookups by code.
void seedTypes(db::Session& s) {
    for (const char* sql : {
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('FV', 'FACTURA', 'R', 'V')",
             // Same name, another type: the code tells them apart.
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('FC', 'FACTURA', 'S', 'C')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('RV', 'REMISION', 'R', "
             "'V')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA) VALUES ('POS', 'PUNTO DE VENTA', "
             "'R', 'V')",
         })
        s.execute(QString::fromLatin1(sql));
}

// Keeps the returned order, so comparing against an expected list checks the order as well as the
// members.
QStringList codes(const std::vector<movements::DocumentType>& types) {
    QStringList out;
    for (const auto& t : types)
        out << t.documento;
    return out;
}

// FC's row has ENTRA 'C' and OPERADOR 'S', so it must come back as a purchase that adds stock, not
// as FV's row with the same name; an unknown code yields an empty result.
TEST(DocumentTypes, FoundByCodeEvenWhenTwoShareAName) {
    test::TestDatabase tdb;
    seedTypes(tdb.session());
    const auto fc = movements::DocumentType::byCode(tdb.session(), QStringLiteral("FC"));
    ASSERT_TRUE(fc);
    EXPECT_EQ(fc->kindCode, QStringLiteral("C"));
    EXPECT_EQ(fc->kind, movements::DocumentKind::Purchase);
    EXPECT_TRUE(fc->adds());
    EXPECT_FALSE(movements::DocumentType::byCode(tdb.session(), QStringLiteral("XX")));
}

// The letters of the DOCUMENTOS columns are read once, into the kind, the effect on stock and the flags.
TEST(DocumentTypes, TheLettersOfTheirColumnsBecomeKindsAndFlags) {
    using movements::DocumentKind;
    using movements::DocumentType;
    test::TestDatabase tdb;
    auto& s = tdb.session();
    // Each ENTRA letter with the kind it must map to; both an unknown letter and NULL fall back to
    // Other.
    const struct {
        const char* entra;
        DocumentKind kind;
    } kinds[] = {
        {"V", DocumentKind::Sale},
        {"C", DocumentKind::Purchase},
        {"I", DocumentKind::Inventory},
        {"S", DocumentKind::ProductionIssue},
        {"E", DocumentKind::ProductionEntry},
        {"M", DocumentKind::SampleIssue},
        {"R", DocumentKind::CreditNote},
        {"D", DocumentKind::DebitNote},
        {"X", DocumentKind::Other},
        {nullptr, DocumentKind::Other},
    };
    // Numbers the codes K1, K2 and on, so each letter gets its own type row.
    int n = 0;
    for (const auto& k : kinds) {
        const QString code = QStringLiteral("K%1").arg(++n);
        // A null entry stores SQL NULL, which must leave kindCode empty rather than some text.
        s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA) VALUES (?, 'TIPO', ?)",
                  {code, k.entra ? QVariant(QString::fromLatin1(k.entra)) : QVariant()});
        const auto t = DocumentType::byCode(s, code);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->kind, k.kind) << (k.entra ? k.entra : "NULL");
        EXPECT_EQ(t->kindCode, k.entra ? QString::fromLatin1(k.entra) : QString());
    }

    // OPERADOR 'S' adds, 'R' removes, 'N' or NULL does neither; the flag columns are true only for
    // an upper-case 'S', so 'N', NULL and lower-case 's' are false; CUENTAS 'S' and 'I' choose a
    // posting and anything else gives None.
    const struct {
        const char *code, *operador, *flags, *cuentas;
        movements::StockEffect stock;
        bool flag;
        movements::Posting posting;
    } rows[] = {
        {"A1", "S", "S", "S", movements::StockEffect::Adds, true, movements::Posting::Accounting},
        {"A2", "R", "N", "I", movements::StockEffect::Removes, false, movements::Posting::Imports},
        {"A3", "N", nullptr, "N", movements::StockEffect::None, false, movements::Posting::None},
        {"A4", nullptr, "s", nullptr, movements::StockEffect::None, false, movements::Posting::None},
    };
    for (const auto& r : rows) {
        // The same value goes into all four flag columns, so one expected flag covers them all.
        const QVariant flags = r.flags ? QVariant(QString::fromLatin1(r.flags)) : QVariant();
        s.execute(
            "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, CENTROCOSTOS, ORDENCOMPRA, SUBPRODUCTO, "
            "CONTROLASALDO, CUENTAS, INFORME) VALUES (?, 'TIPO', ?, ?, ?, ?, ?, ?, 99)",
            {r.code, r.operador ? QVariant(QString::fromLatin1(r.operador)) : QVariant(), flags, flags, flags,
             flags, r.cuentas ? QVariant(QString::fromLatin1(r.cuentas)) : QVariant()});
        const auto t = DocumentType::byCode(s, QString::fromLatin1(r.code));
        ASSERT_TRUE(t);
        // Labels any failure below with the row's code, since the loop shares one set of
        // assertions.
        SCOPED_TRACE(r.code);
        EXPECT_EQ(t->stock, r.stock);
        EXPECT_EQ(t->adds(), r.stock == movements::StockEffect::Adds);
        EXPECT_EQ(t->removes(), r.stock == movements::StockEffect::Removes);
        EXPECT_EQ(t->costCentres, r.flag);
        EXPECT_EQ(t->purchaseOrder, r.flag);
        EXPECT_EQ(t->subItems, r.flag);
        EXPECT_EQ(t->balanceControl, r.flag);
        EXPECT_EQ(t->posting, r.posting);
        EXPECT_EQ(t->informe, 99);
    }
}

TEST(DocumentTypes, EachKindOfUserSeesItsTypesFromTheFirstDisplay) {
    test::TestDatabase tdb;
    seedTypes(tdb.session());
    struct Case {
        const char* user;
        const char* type;
        QStringList expected;
    };
    // FV was seeded before FC, yet every list expects FC first, so the types come back in code
    // order; user type 1 gives types only to the exact name ADMIN, and any other user of type 1
    // gets none.
    const Case cases[] = {
        {"ADMIN", "1", {"FC", "FV", "RV"}}, // the administrator sees every type but POS
        {"CLARA", "T", {"FC", "FV", "RV"}}, // so does a user of type T
        {"PEDRO", "V", {"FV", "RV"}},       // a user whose type is a kind sees that kind only
        {"LUIS", "1", {}},                  // requisition users have no movement types
        {"admin", "1", {}},                 // user names compare exactly: only ADMIN is the administrator
        {"Admin", "V", {"FV", "RV"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(movements::documentTypesForUser(tdb.session(), QString::fromLatin1(c.user),
                                                        QString::fromLatin1(c.type))),
                  c.expected)
            << c.user;
}

// Two FV headers with invoices 500 and 501 for the same customer 900; only document 1 gets lines,
// two issues of item 7.
class Headers : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = tdb.session();
        s.execute(QStringLiteral(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FACTURA, CLIENTE) "
            "VALUES ('01', 'FV', 1, 1, 500, 900)"));
        s.execute(QStringLiteral(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FACTURA, CLIENTE) "
            "VALUES ('01', 'FV', 2, 1, 501, 900)"));
        for (int line = 1; line <= 2; ++line)
            s.execute(QStringLiteral(
                          "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                          "CANTIDAD) VALUES ('01', 'FV', 1, ?, 7, -1)"),
                      {line});
    }
    // Runs a single-value count on the fixture's session.
    int count(const char* sql) { return tdb.session().scalar(QString::fromLatin1(sql)).toInt(); }
    test::TestDatabase tdb;
};

// remove refuses document 1 because it has lines and deletes nothing; deleteRefusal only asks, and
// an empty string means the delete is allowed.
TEST_F(Headers, OnlyADocumentWithoutLinesCanBeDeleted) {
    auto& s = tdb.session();
    EXPECT_EQ(
        HeaderRules::remove(s, {QStringLiteral("01"), QStringLiteral("FV"), 1}),
        QStringLiteral("El Documento No. :  1  Tiene Movimiento por lo que no puede ser !!! BORRADO ¡¡¡"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTO"), 2);
    EXPECT_EQ(HeaderRules::deleteRefusal(s, {QStringLiteral("01"), QStringLiteral("FV"), 1}),
              HeaderRules::hasLinesMessage(1));
    EXPECT_EQ(HeaderRules::deleteRefusal(s, {QStringLiteral("01"), QStringLiteral("FV"), 2}), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTO"), 2); // asking deletes nothing
    EXPECT_EQ(HeaderRules::remove(s, {QStringLiteral("01"), QStringLiteral("FV"), 2}), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTO"), 1);
    // Once its lines are gone, document 1 can be deleted like document 2.
    s.execute(QStringLiteral("DELETE FROM MOVIMIENTODETALLE"));
    EXPECT_EQ(HeaderRules::remove(s, {QStringLiteral("01"), QStringLiteral("FV"), 1}), QString());
}

TEST_F(Headers, RenumberingCarriesTheLinesAndRefusesATakenNumber) {
    auto& s = tdb.session();
    const HeaderKey first{QStringLiteral("01"), QStringLiteral("FV"), 1};
    // A taken number, text that is not a plain number and zero are each refused with their own
    // message, and none of them moves a line off number 1.
    EXPECT_EQ(HeaderRules::renumber(s, first, QStringLiteral("2")),
              QStringLiteral("El documento No. 2 ya existe; elija otro número"));
    EXPECT_EQ(HeaderRules::renumber(s, first, QStringLiteral("2 OR 1=1")),
              QStringLiteral("'2 OR 1=1' no es un número de documento válido"));
    EXPECT_EQ(HeaderRules::renumber(s, first, QStringLiteral("0")),
              QStringLiteral("'0' no es un número de documento válido"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 1"), 2);

    // Spaces around the typed number are ignored; afterwards number 1 no longer exists, so
    // renumbering it again gives kNotFound.
    EXPECT_EQ(HeaderRules::renumber(s, first, QStringLiteral(" 10 ")), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTO WHERE CONSECUTIVO = 10"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 10"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 1"), 0);
    EXPECT_EQ(HeaderRules::renumber(s, first, QStringLiteral("11")), HeaderRules::kNotFound);
}

// The payments of a document go with it, so a later document that takes the old number starts
// without any; a refused renumbering moves none.
TEST_F(Headers, RenumberingCarriesThePaymentsAsWellAsTheLines) {
    // Document 1 has payments of 30000 and 12500, 42500 in total, and document 2 has 9000.
    auto& s = tdb.session();
    const char* pay = "INSERT INTO MOVIMIENTOABONOS (EMPRESA, DOCUMENTO, CONSECUTIVO, ITEM, VALOR) "
                      "VALUES ('01', 'FV', ?, ?, ?)";
    s.execute(QString::fromLatin1(pay), {1, 1, 30000.0});
    s.execute(QString::fromLatin1(pay), {1, 2, 12500.0});
    s.execute(QString::fromLatin1(pay), {2, 1, 9000.0});
    const HeaderKey first{QStringLiteral("01"), QStringLiteral("FV"), 1};
    const auto payments = [&](int number) {
        return s
            .scalar(
                QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM MOVIMIENTOABONOS WHERE EMPRESA = '01' "
                               "AND DOCUMENTO = 'FV' AND CONSECUTIVO = ?"),
                {number})
            .toDouble();
    };

    // The refused renumbering onto the taken number 2 must leave both documents' payments where
    // they were.
    EXPECT_NE(HeaderRules::renumber(s, first, QStringLiteral("2")), QString());
    EXPECT_EQ(payments(1), 42500);
    EXPECT_EQ(payments(2), 9000);

    EXPECT_EQ(HeaderRules::renumber(s, first, QStringLiteral("10")), QString());
    EXPECT_EQ(payments(10), 42500);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 10"), 2);
    EXPECT_EQ(payments(2), 9000);
    // A new header that reuses number 1 must find neither the old payments nor the old lines.
    s.execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) "
                             "VALUES ('01', 'FV', 1, 1)"));
    EXPECT_EQ(payments(1), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 1"), 0);
}

// A found number is returned as is; a missing one or non-numeric text returns nothing and sets the
// refusal, which quotes the typed text when it is not a number.
TEST_F(Headers, SearchesReadTheTypedNumberAndSayWhenThereIsNone) {
    auto& s = tdb.session();
    const QString e = QStringLiteral("01"), d = QStringLiteral("FV");
    QString refusal;
    EXPECT_EQ(HeaderRules::findByNumber(s, e, d, QStringLiteral("2"), &refusal), 2);
    EXPECT_FALSE(HeaderRules::findByNumber(s, e, d, QStringLiteral("3"), &refusal));
    EXPECT_EQ(refusal, QStringLiteral("Documento no Existe"));
    EXPECT_FALSE(HeaderRules::findByNumber(s, e, d, QStringLiteral("1' OR '1'='1"), &refusal));
    EXPECT_EQ(refusal, QStringLiteral("'1' OR '1'='1' no es un número de documento válido"));
    // Invoice 501 belongs to FV document 2; the same invoice under type FC is not found, so the
    // type is part of the search.
    EXPECT_EQ(HeaderRules::findByInvoice(s, e, d, QStringLiteral("501"), &refusal), 2);
    EXPECT_FALSE(HeaderRules::findByInvoice(s, e, QStringLiteral("FC"), QStringLiteral("501"), &refusal));
    EXPECT_EQ(refusal, QStringLiteral("Documento no Existe"));
}

// Counts headers matching invoice, customer and type: 1 at first, 2 once document 2 takes invoice
// 500, and 0 for another customer.
TEST_F(Headers, ASecondHeaderWithTheSameInvoiceIsCounted) {
    auto& s = tdb.session();
    EXPECT_EQ(HeaderRules::invoiceCount(s, 500, 900.0, QStringLiteral("FV")), 1);
    s.execute(QStringLiteral("UPDATE MOVIMIENTO SET FACTURA = 500 WHERE CONSECUTIVO = 2"));
    EXPECT_EQ(HeaderRules::invoiceCount(s, 500, 900.0, QStringLiteral("FV")), 2);
    EXPECT_EQ(HeaderRules::invoiceCount(s, 500, 901.0, QStringLiteral("FV")), 0);
    EXPECT_EQ(HeaderRules::duplicateInvoiceMessage(2, 500),
              QStringLiteral("Existen 2 Facuras en el sistema : [500]"));
}

// An empty invoice date or one before the document date takes the document date; a later one, 20
// March against 10 March, is kept.
TEST(HeaderInvoiceDate, AnEmptyOrEarlierInvoiceDateBecomesTheDocumentDate) {
    const QDateTime fecha(QDate(2026, 3, 10), QTime());
    const QDateTime before(QDate(2026, 3, 1), QTime());
    const QDateTime after(QDate(2026, 3, 20), QTime());
    EXPECT_EQ(HeaderRules::invoiceDateOnPost(QVariant(), fecha).toDateTime(), fecha);
    EXPECT_EQ(HeaderRules::invoiceDateOnPost(before, fecha).toDateTime(), fecha);
    EXPECT_EQ(HeaderRules::invoiceDateOnPost(after, fecha).toDateTime(), after);
}

} // namespace
