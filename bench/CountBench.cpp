/*
 * Times a physical count for one company, each step run once: item balances through
 * companyBalances and through a raw SALDOS read, preparing the cards, the check, and the
 * adjustments made from the cards. It picks the company with the most lines when none is given,
 * needs one adding and one removing document type, and creates the CONTEO cost centre if it is
 * missing. Between preparing the cards and checking them, it writes counted quantities, so the
 * check and the adjustment have differences to handle.
 */
#include "bench/CountBench.h"

#include "counts/CardBalances.h"
#include "counts/CountAdjustments.h"
#include "counts/CountCards.h"
#include "counts/CountCheck.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QElapsedTimer>
#include <stdexcept>

namespace bench {

namespace {

// Runs the work once and returns its elapsed seconds.
template <typename Work> double seconds(Work&& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e9;
}

// Returns the scalar as trimmed text; an empty string means no value was found.
QString first(db::Session& s, const char* sql) {
    return s.scalar(QString::fromLatin1(sql)).toString().trimmed();
}

} // namespace

CountBenchResult benchCount(db::Session& s, QString empresa) {
    CountBenchResult r;
    if (empresa.isEmpty())
        empresa =
            first(s, "SELECT FIRST 1 EMPRESA FROM MOVIMIENTODETALLE GROUP BY EMPRESA ORDER BY COUNT(*) DESC");
    // Thrown when a given company is empty and no line exists to pick one from.
    if (empresa.isEmpty()) throw std::invalid_argument("no lines");
    r.empresa = empresa;
    r.lines = s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE EMPRESA = ?"), {empresa})
                  .toLongLong();
    const QString adds =
        first(s, "SELECT FIRST 1 DOCUMENTO FROM DOCUMENTOS WHERE OPERADOR = 'S' ORDER BY DOCUMENTO");
    const QString removes =
        first(s, "SELECT FIRST 1 DOCUMENTO FROM DOCUMENTOS WHERE OPERADOR = 'R' ORDER BY DOCUMENTO");
    if (adds.isEmpty() || removes.isEmpty()) throw std::invalid_argument("no document types");
    // Inserted only when missing, so reruns do not duplicate the cost centre.
    if (!s.first(QStringLiteral("SELECT 1 FROM CENTROCOSTOS WHERE CENTROCOSTO = 'CONTEO'")))
        s.execute(QStringLiteral(
            "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE) VALUES ('CONTEO', 'CONTEO FISICO')"));

    // The item count is taken from the number of balances returned.
    r.balances = seconds([&] { r.items = int(counts::companyBalances(s, empresa).size()); });
    r.balancesRaw = seconds([&] {
        db::Statement st(
            s, QStringLiteral("SELECT S.PRODUCTO, S.SALDO, P.CODIGO FROM SALDOS S "
                              "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = S.PRODUCTO WHERE S.EMPRESA = ?"));
        st.bind({empresa});
        st.execute();
        // Rows are fetched and dropped, so the fetch is timed.
        while (st.next()) {
        }
    });
    r.prepare =
        seconds([&] { r.cards = counts::CountCards(s).prepare(empresa, QDate::currentDate(), true).cards; });
    // A third of the cards counted one more, a third one less, a third as booked.
    s.execute(QStringLiteral("UPDATE TARJETASINVENTARIO SET CANTIDAD1 = SALDO + MOD(CONSECUTIVO, 3) - 1, "
                             "RESPONSABLE1 = 'BENCH', CONTEOS = 1 WHERE EMPRESA = ?"),
              {empresa});
    r.check = seconds([&] { counts::CountCheck(s).check(empresa); });
    // The adjustments use the lowest warehouse number and the CONTEO cost centre.
    counts::AdjustmentRequest request{empresa, adds, removes,
                                      s.scalar(QStringLiteral("SELECT MIN(BODEGA) FROM BODEGAS")).toInt(),
                                      QStringLiteral("CONTEO")};
    r.adjust = seconds([&] {
        const auto done = counts::CountAdjustments(s).byCards(request);
        r.surplusLines = done.sobrantes.lines;
        r.shortageLines = done.faltantes.lines;
    });
    return r;
}

} // namespace bench
