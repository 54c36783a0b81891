/*
 * Times posting movement lines one at a time through LineRules, beside inserting the same lines
 * directly. The first pass creates a random document every linesPerDocument lines, posts random
 * lines, counts the refused ones and keeps each accepted line with its header input. The second
 * pass recreates a header per kept document and inserts the posted lines as raw rows, one
 * transaction each, timing every insert.
 */
#include "bench/LineBench.h"

#include "bench/Timing.h"
#include "movements/DocumentHeaders.h"
#include "movements/LineCellRules.h"
#include "movements/LineRules.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QElapsedTimer>
#include <random>
#include <stdexcept>
#include <vector>

namespace bench {

using namespace movements;

LineBenchResult benchPostLines(db::Session& s, const LineBenchOptions& o,
                               const std::function<void(int done, int total)>& progress) {
    // Both counts must be positive, since they size the loop and divide it into documents.
    if (o.lines <= 0 || o.linesPerDocument <= 0)
        throw std::invalid_argument("lines and lines per document must be above 0");
    // Without a given company, the lowest company code is used.
    const QString empresa = o.empresa.isEmpty()
                                ? s.scalar(QStringLiteral("SELECT MIN(EMPRESA) FROM EMPRESAS")).toString()
                                : o.empresa;
    const auto items = s.all(QStringLiteral("SELECT PRODUCTO, VALORUNIDAD FROM PRODUCTOS"));
    const auto warehouses = s.all(QStringLiteral("SELECT BODEGA FROM BODEGAS"));
    const auto parties = s.all(QStringLiteral("SELECT NIT FROM PROVEEDORES"));
    std::vector<DocumentType> types;
    // Types whose operator is 'S' or 'R', with POS excluded; each is loaded through
    // DocumentType::byCode.
    for (const db::Row& t :
         s.all(QStringLiteral("SELECT DOCUMENTO FROM DOCUMENTOS WHERE OPERADOR IN ('S', 'R') "
                              "AND DOCUMENTO <> 'POS' ORDER BY DOCUMENTO")))
        types.push_back(*DocumentType::byCode(s, t.at(0).toString()));
    if (empresa.isEmpty() || items.empty() || warehouses.empty() || parties.empty() || types.empty())
        throw std::invalid_argument(
            "the database has no company, item, warehouse, third party or document type");

    // What the raw pass needs in order to replay an accepted line under a fresh header.
    struct Written {
        NewHeader header;
        MovementLine line;
        bool firstOfDocument = false;
    };
    std::vector<Written> written;
    written.reserve(size_t(o.lines));
    NewHeader input;
    bool first = false;
    std::mt19937 rng(o.seed);
    // Picks a random row as rng() modulo the row count.
    auto pick = [&](const std::vector<db::Row>& rows) -> const db::Row& { return rows[rng() % rows.size()]; };
    LineRules rules(s);
    std::vector<double> ms;
    ms.reserve(size_t(o.lines));
    LineBenchResult r;
    QElapsedTimer total;
    total.start();
    HeaderKey doc;
    DocumentType type;
    for (int i = 0; i < o.lines; ++i) {
        if (i % o.linesPerDocument == 0) {
            doc.empresa = empresa;
            type = types[rng() % types.size()];
            doc.documento = type.documento;
            input = {empresa, doc.documento, pick(warehouses).at(0).toInt(), QDate::currentDate(),
                     pick(parties).at(0).toDouble()};
            doc.consecutivo = DocumentHeaders::create(s, input);
            first = true;
            ++r.documents;
        }
        const db::Row& item = pick(items);
        MovementLine line;
        line.producto = item.at(0).toInt();
        // signedQuantity gives the quantity its sign from the document type.
        line.cantidad = LineCellRules::signedQuantity(double(1 + rng() % 20), type);
        line.precioUnidad = item.at(1).toDouble();
        QElapsedTimer t;
        t.start();
        // A refused line is counted but not kept; its time is still recorded. `first` stays set
        // until a line is accepted, so the flag goes to the document's first accepted line.
        try {
            written.push_back({input, rules.post(doc, line, true).line, first});
            first = false;
            ++r.posted;
        } catch (const LineRefused&) {
            ++r.refused;
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // Reports progress every 1000 lines and after the last one.
        if (progress && ((i + 1) % 1000 == 0 || i + 1 == o.lines)) progress(i + 1, o.lines);
    }
    r.seconds = double(total.nsecsElapsed()) / 1e9;
    const Timing posts = summarize(ms);
    r.medianMs = posts.median;
    r.p95Ms = posts.p95;
    r.worstMs = posts.worst;

    db::Statement insert(
        s, QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                          "CANTIDAD, PRECIOUNIDAD, IVA, SUBTOTAL, VALORIVA, VALORDESCUENTO, COSTO, BODEGA) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    std::vector<double> rawMs;
    rawMs.reserve(written.size());
    QElapsedTimer raw;
    raw.start();
    HeaderKey rawDoc;
    int linea = 0;
    for (const Written& w : written) {
        // An empty rawDoc also starts a header, for the case where the first kept line carries no
        // flag.
        if (w.firstOfDocument || rawDoc.empresa.isEmpty()) {
            // Header creation falls outside each line's timer.
            rawDoc = {w.header.empresa, w.header.documento, DocumentHeaders::create(s, w.header)};
            linea = 0;
        }
        const MovementLine& l = w.line;
        QElapsedTimer t;
        t.start();
        // One transaction per insert, so each timing includes its commit.
        db::Transaction tr(s);
        insert.bind({rawDoc.empresa, rawDoc.documento, rawDoc.consecutivo, ++linea, l.producto, l.cantidad,
                     l.precioUnidad, l.iva, l.subtotal, l.valorIva, l.valorDescuento, l.costo, l.bodega});
        insert.execute();
        tr.commit();
        rawMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    r.rawSeconds = double(raw.nsecsElapsed()) / 1e9;
    r.rawLines = int(rawMs.size());
    const Timing raws = summarize(rawMs);
    r.rawMedianMs = raws.median;
    r.rawP95Ms = raws.p95;
    return r;
}

} // namespace bench
