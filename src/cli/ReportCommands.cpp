// "report": any declared report to PDF, .xlsx, HTML or text; "bench-report": how fast a large grouped
// report renders to PDF and how much memory it takes.

#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "movements/reports/ExchangeListing.h"
#include "platform/db/Session.h"
#include "platform/report/DataPass.h"
#include "platform/report/Layouts.h"
#include "platform/report/Output.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextExport.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace cli {

namespace {

// Printed after "Uso: almacen-cli report ", so its first line completes "report --list" and the
// indented lines line up beneath it. The same text is registered as the command's usage in
// registerReportCommands.
const QString kReportUsage =
    QStringLiteral("--list\n"
                   "       almacen-cli report INFORME BASE (--pdf ARCHIVO | --xlsx ARCHIVO | --html ARCHIVO "
                   "| --txt ARCHIVO|-)\n"
                   "                   [--param NOMBRE=VALOR]... [--print-date AAAA-MM-DD] "
                   "[--contabilidad CONTABILIDAD] [--intercambio INTERCAMBIO]");

// Gives the word that --list shows between the angle brackets of a non-order parameter. A value
// outside the four handled types falls out of the switch and gets an empty string.
QString typeName(report::Parameter::Type type) {
    switch (type) {
    case report::Parameter::Type::Text:
        return QStringLiteral("texto");
    case report::Parameter::Type::Integer:
        return QStringLiteral("entero");
    case report::Parameter::Type::Number:
        return QStringLiteral("número");
    case report::Parameter::Type::Date:
        return QStringLiteral("fecha dd/mm/aaaa");
    }
    return {};
}

// A default as an administrator can read it: an empty text as "", a character that does not print
// (the highest one, which ends a range that covers every code) by its number.
QString shownDefault(const QVariant& value) {
    // Values that are not strings, such as numbers or dates, are shown as QVariant::toString gives
    // them. Only strings are inspected character by character.
    if (value.typeId() != QMetaType::QString) return value.toString();
    const QString text = value.toString();
    if (text.isEmpty()) return QStringLiteral("\"\"");
    QString out;
    // Walks UCS-4 code points, so a character outside the basic plane is tested and shown as one
    // unit. A non-printing code 0x7f becomes "U+007f", which toUpper turns into "U+007F". The hex
    // digits are padded to at least four.
    for (const char32_t c : text.toUcs4())
        out += QChar::isPrint(c) ? QString::fromUcs4(&c, 1)
                                 : QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return out;
}

// Writes the reason, then the full usage line, to the error stream. It returns kUsage, so every
// caller can return its result directly.
int usage(Context& ctx, const QString& message) {
    ctx.err << message << "\nUso: almacen-cli report " << kReportUsage << "\n";
    return kUsage;
}

// Prints one line per registered report: the name padded to 16 characters, then the title. Below
// it comes one line per parameter with its placeholder, description, order captions and default.
int list(Context& ctx) {
    for (const QString& name : ctx.reports.names()) {
        const auto def = ctx.reports.find(name);
        ctx.out << name.leftJustified(16) << " " << def->title << "\n";
        for (const report::Parameter& p : def->parameters) {
            // The order parameter takes one of the report's codes, shown with their captions.
            const bool order = p.name.compare(def->orderParameter, Qt::CaseInsensitive) == 0;
            QStringList codes, captions;
            for (const report::Ordering& o : def->orderings) {
                codes << o.code;
                captions << o.code + QLatin1Char(' ') + o.caption;
            }
            // With orderings coded A and B, the order parameter prints "<A|B>". Any other
            // parameter prints its type word, for example "<entero>".
            ctx.out << "    --param " << p.name << "=<"
                    << (order ? codes.join(QLatin1Char('|')) : typeName(p.type)) << ">";
            if (!p.description.isEmpty()) ctx.out << "  " << p.description;
            if (order) ctx.out << ": " << captions.join(QStringLiteral(", "));
            // Only a valid QVariant counts as a default. An empty string default is still valid
            // and is shown as "".
            if (p.defaultValue.isValid()) ctx.out << " (por omisión " << shownDefault(p.defaultValue) << ")";
            ctx.out << "\n";
        }
    }
    return kOk;
}

// Checks the command line first and opens the databases only after that. It then runs the data
// pass and either streams text to the screen or writes a file. Argument mistakes return kUsage;
// errors while opening, reading or writing return kFailed.
int runReport(const Args& args, Context& ctx) {
    // --list stands alone: any positional argument alongside it is rejected.
    if (args.has(QStringLiteral("list"))) {
        if (!args.positional().isEmpty()) return usage(ctx, QStringLiteral("Sobran argumentos."));
        return list(ctx);
    }
    // Exactly two positional arguments are needed, the report name and the database. The message
    // names whichever of the two is missing first.
    if (args.positional().size() < 2)
        return usage(ctx, args.positional().isEmpty() ? QStringLiteral("Falta el nombre del informe.")
                                                      : QStringLiteral("Falta la base de datos."));
    if (args.positional().size() > 2) return usage(ctx, QStringLiteral("Sobran argumentos."));
    const QString name = args.positional()[0];
    const auto def = ctx.reports.find(name);
    if (!def)
        return usage(ctx, QStringLiteral(
                              "Informe desconocido: %1 (\"almacen-cli report --list\" muestra los informes).")
                              .arg(name));

    // The four output options in a fixed order. The loop below accepts exactly one of them and
    // keeps its format and path.
    const std::pair<const char*, report::OutputFormat> outputs[] = {{"pdf", report::OutputFormat::Pdf},
                                                                    {"xlsx", report::OutputFormat::Xlsx},
                                                                    {"html", report::OutputFormat::Html},
                                                                    {"txt", report::OutputFormat::Text}};
    std::optional<report::OutputFormat> format;
    QString path;
    for (const auto& [option, f] : outputs) {
        if (!args.has(QLatin1String(option))) continue;
        // A second output option found in the loop is rejected, whichever order they were given
        // in.
        if (format) return usage(ctx, QStringLiteral("Indique una sola salida."));
        format = f;
        path = args.value(QLatin1String(option));
    }
    if (!format)
        return usage(ctx, QStringLiteral("Indique la salida: --pdf, --xlsx, --html o --txt ARCHIVO."));
    // "-" means the screen. It is accepted only for --txt, because only text is written to a
    // stream.
    if (path == QLatin1String("-") && format != report::OutputFormat::Text)
        return usage(ctx, QStringLiteral("Solo la salida --txt puede ir a la pantalla (\"-\")."));

    QVariantMap given;
    for (const QString& p : args.values(QStringLiteral("param"))) {
        // eq is -1 when there is no '=' and 0 when the name is empty; both are rejected. Only the
        // first '=' splits, so "A=b=c" gives name "A" and value "b=c". An empty value is allowed.
        // A repeated name replaces the earlier value in the map, so the last one wins.
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return usage(ctx, QStringLiteral("Parámetro mal escrito: %1 (use --param NOMBRE=VALOR).").arg(p));
        given.insert(p.left(eq), p.mid(eq + 1));
    }
    report::DataPass::Options options;
    try {
        // Raw strings are checked against the report's declared parameters, and the checked values
        // become the query parameters. A ReportError here is an argument mistake, so it is
        // reported as usage.
        options.parameters = report::DataPass::checkParameters(*def, given);
    } catch (const report::ReportError& e) {
        return usage(ctx, e.text());
    }
    if (args.has(QStringLiteral("print-date"))) {
        QString error;
        // A throwaway Date parameter reuses the same parsing, and the same error text, that date
        // parameters of reports get. The print date is then set at midnight.
        const QDate date = report::Parameter{QStringLiteral("print-date"), report::Parameter::Type::Date}
                               .parse(args.value(QStringLiteral("print-date")), &error)
                               .toDate();
        if (!date.isValid()) return usage(ctx, error);
        options.printedAt = QDateTime(date, QTime(0, 0));
    }

    // A report of the ledger reads the ledger and is headed by the inventory's company profile.
    if (def->readsLedger && !args.has(QStringLiteral("contabilidad")))
        return usage(ctx,
                     QStringLiteral("El informe %1 lee la contabilidad: indique --contabilidad CONTABILIDAD.")
                         .arg(name));
    // A report of the exchange database reads its rows there and the company's name here.
    if (def->readsExchange && !args.has(QStringLiteral("intercambio")))
        return usage(
            ctx, QStringLiteral("El informe %1 lee la base de datos de intercambio: indique --intercambio "
                                "INTERCAMBIO.")
                     .arg(name));
    // The inventory database is always opened. It is the read source unless the report reads the
    // ledger or the exchange database.
    auto session = ctx.attachExisting(args.positional()[1], args);
    if (!session) return kFailed;
    std::unique_ptr<db::Session> reads;
    if (def->readsLedger || def->readsExchange) {
        // When a report reads both, the ledger wins: --contabilidad is used and --intercambio is
        // ignored here.
        reads = ctx.attachExisting(
            args.value(def->readsLedger ? QStringLiteral("contabilidad") : QStringLiteral("intercambio")),
            args);
        if (!reads) return kFailed;
        // The inventory session stays open and is handed over as the profile source, since the
        // rows come from the second session.
        options.profile = session.get();
    }
    // The company name is filled in only when the report declares NOMBREEMPRESA and no non-empty
    // value was given. It is looked up in the inventory with the EMPRESA parameter, which may be
    // empty.
    if (def->readsExchange && def->parameter(QStringLiteral("NOMBREEMPRESA")) &&
        options.parameters.value(QStringLiteral("NOMBREEMPRESA")).toString().isEmpty())
        options.parameters.insert(
            QStringLiteral("NOMBREEMPRESA"),
            movements::exchangeCompanyName(*session,
                                           options.parameters.value(QStringLiteral("EMPRESA")).toString()));
    try {
        // Reads from the second database when one was opened, otherwise from the inventory.
        const auto data = report::DataPass::run(def, reads ? *reads : *session, options);
        // The earlier check guarantees that "-" here only comes with text output. The whole text
        // goes to the output stream and no summary line follows.
        if (path == QLatin1String("-")) {
            ctx.out << report::TextExport::toString(*data);
            return kOk;
        }
        // The page count is only printed for PDF. For the other formats the returned number is not
        // shown.
        const int pages = report::Output::write(*data, *format, path, {});
        ctx.out << "Informe " << name << ": " << data->detailCount()
                << (data->detailCount() == 1 ? " registro" : " registros");
        if (format == report::OutputFormat::Pdf)
            ctx.out << ", " << pages << (pages == 1 ? " página" : " páginas");
        ctx.out << " en " << path << "\n";
        return kOk;
    } catch (const report::ReportError& e) {
        ctx.err << e.text() << "\n";
        return kFailed;
    }
}

// Rows made by the database itself, so the benchmark needs no table: two recursive counters give
// row numbers 0..N-1 in order; every 500 rows are one seller, every 5000 one zone.
const char* const kBenchSql =
    "WITH RECURSIVE MILES AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM MILES WHERE I < "
    ":MILES),"
    " UNIDADES AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM UNIDADES WHERE I < 999),"
    " FILAS AS (SELECT M.I * 1000 + U.I AS FILA FROM MILES M CROSS JOIN UNIDADES U)"
    " SELECT FILA / 5000 + 1 AS ZONA, FILA / 500 + 1 AS VENDEDOR, FILA + 1 AS FACTURA,"
    " DATEADD(MOD(FILA, 365) DAY TO DATE '2024-01-01') AS FECHA,"
    " 'Cliente ' || MOD(FILA * 7919, 10007) AS CLIENTE, MOD(FILA, 17) + 1 AS CANTIDAD,"
    " CAST(MOD(FILA * 37, 100000) AS DOUBLE PRECISION) / 100 AS VALOR"
    " FROM FILAS WHERE FILA < :FILAS ORDER BY FILA";

// Builds a fixed two-level report in code rather than taking one from the registry. It reads
// kBenchSql, which needs FILAS and MILES, and lays out six columns across the page's content
// width.
report::ReportDefinition benchDefinition() {
    using namespace report;
    ReportDefinition def;
    def.name = QStringLiteral("bench-ventas");
    def.title = QStringLiteral("VENTAS POR ZONA Y VENDEDOR");
    def.parameters = {
        {QStringLiteral("FILAS"), Parameter::Type::Integer, QStringLiteral("filas del informe")},
        {QStringLiteral("MILES"), Parameter::Type::Integer, QStringLiteral("miles de filas")}};
    def.sql = QString::fromLatin1(kBenchSql);
    // Every band below is laid out against this width, including the page number placed 40 units
    // from the right edge.
    const double width = def.contentSize().width();
    def.pageHeader = companyPageHeader({def.title}, width);
    const ColumnBands columns = columnBands(
        {
            {QStringLiteral("Factura"), QStringLiteral("FACTURA"), 20, QStringLiteral("###,###."),
             Align::Right},
            {QStringLiteral("Fecha"), QStringLiteral("FECHA"), 22, QStringLiteral("dd mmm yyyy")},
            {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 50},
            {QStringLiteral("Cantidad"), QStringLiteral("CANTIDAD"), 20, QStringLiteral("###,###.00"),
             Align::Right},
            {QStringLiteral("Valor"), QStringLiteral("VALOR"), 30, QStringLiteral("###,###.00"),
             Align::Right},
            {QStringLiteral("Acumulado"), QStringLiteral("ACUMULADO"), 34, QStringLiteral("###,###.00"),
             Align::Right},
        },
        width);
    def.columnHeader = columns.header;
    def.detail = columns.detail;
    // With 5000 rows per zone and 500 per seller, each zone holds ten sellers. For 50000 rows that
    // gives 10 zones and 100 sellers. The seller group is keyed by zone and seller together.
    Group zone{QStringLiteral("zona"), {QStringLiteral("ZONA")}};
    zone.header = {
        6, {text(0, 20, QStringLiteral("Zona :")).strong(), field(20, 20, QStringLiteral("ZONA")).strong()}};
    zone.footer = {
        7,
        {text(60, 50, QStringLiteral("Total Zona")).strong(),
         field(150, 45, QStringLiteral("TOTALZONA"), QStringLiteral("###,###.00")).right().strong()}};
    Group seller{QStringLiteral("vendedor"), {QStringLiteral("ZONA"), QStringLiteral("VENDEDOR")}};
    seller.repeatHeader = true;
    seller.header = {5,
                     {text(5, 20, QStringLiteral("Vendedor :")), field(25, 20, QStringLiteral("VENDEDOR"))}};
    seller.footer = {6,
                     {text(60, 50, QStringLiteral("Total Vendedor")),
                      field(150, 45, QStringLiteral("TOTALVENDEDOR"), QStringLiteral("###,###.00")).right()}};
    def.groups = {zone, seller};
    // Zone and seller totals both sum VALOR, each naming its own group. ACUMULADO is a running sum
    // of VALOR tied to the seller group, and it fills the detail column of the same name.
    // REGISTROS counts rows and names neither a field nor a group.
    def.totals = {
        {QStringLiteral("TOTALZONA"), Total::Kind::Sum, QStringLiteral("VALOR"), QStringLiteral("zona")},
        {QStringLiteral("TOTALVENDEDOR"), Total::Kind::Sum, QStringLiteral("VALOR"),
         QStringLiteral("vendedor")},
        {QStringLiteral("ACUMULADO"), Total::Kind::Running, QStringLiteral("VALOR"),
         QStringLiteral("vendedor")},
        {QStringLiteral("REGISTROS"), Total::Kind::Count, {}, {}}};
    def.summary = {8,
                   {text(0, 60, QStringLiteral("Total Registros : ")).strong().at(2),
                    field(35, 20, QStringLiteral("REGISTROS")).strong().at(2)}};
    def.pageFooter = {6, {pageNumber(width - 40, 40, QStringLiteral("Page ")).right().at(1.5)}};
    return def;
}

// ru_maxrss is the peak resident size of the process, so successive readings never go down. The
// differences between readings show growth, not current use.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

int benchReport(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err << "Falta la base de datos.\nUso: almacen-cli bench-report BASE [--rows N] [--pdf ARCHIVO]\n";
        return kUsage;
    }
    QString error;
    // Defaults to 50000 rows. A malformed --rows value sets error and ends the command with
    // kUsage.
    const qint64 rows = args.number(QStringLiteral("rows"), 50000, &error);
    if (!error.isEmpty()) {
        ctx.err << error << "\n";
        return kUsage;
    }
    const auto params = ctx.connection(args.positional()[0], args);
    // The benchmark query builds its rows from RDB$DATABASE and needs no tables. A missing
    // database is therefore created instead of refused.
    std::unique_ptr<db::Session> session =
        databaseExists(params) ? db::Session::attach(params) : createDatabase(params);

    // The temporary directory is removed when the function returns, so the default PDF does not
    // outlive the run. A file named with --pdf is kept.
    QTemporaryDir dir;
    const QString pdf = args.value(QStringLiteral("pdf"), dir.filePath(QStringLiteral("bench-report.pdf")));
    auto def = std::make_shared<const report::ReportDefinition>(benchDefinition());
    report::DataPass::Options options;
    // MILES is the last value of the thousands counter, ceil(rows/1000) - 1. For 50000 rows it is
    // 49, giving 50 × 1000 rows exactly. For 1500 rows it is 1, giving 2000 rows, which FILA <
    // :FILAS trims to 1500.
    options.parameters = {{QStringLiteral("FILAS"), rows},
                          {QStringLiteral("MILES"), (rows + 999) / 1000 - 1}};

    ctx.out << "Informe agrupado en dos niveles (zona, vendedor) de " << rows << " filas\n";
    // Flushed so the heading shows before the long, silent data pass and render.
    ctx.out.flush();
    const double before = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    // The data pass and the PDF render are timed separately. A memory peak is taken after each, so
    // each phase's growth can be told apart.
    const auto data = report::DataPass::run(def, *session, options);
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    const double afterRead = peakMegabytes();
    timer.restart();
    const int pages = report::Output::write(*data, report::OutputFormat::Pdf, pdf);
    const double renderSeconds = timer.nsecsElapsed() / 1e9;
    const double afterRender = peakMegabytes();

    // The max guards the rows-per-second figure against a zero render time.
    ctx.out << "  pasada de datos: " << QString::number(readSeconds, 'f', 2) << " s (" << data->bands().size()
            << " bandas)\n"
            << "  PDF: " << QString::number(renderSeconds, 'f', 2) << " s, " << pages << " páginas, "
            << QString::number(QFileInfo(pdf).size() / 1048576.0, 'f', 1) << " MB ("
            << QString::number(rows / std::max(renderSeconds, 1e-9), 'f', 0) << " filas/s)\n"
            << "  total: " << QString::number(readSeconds + renderSeconds, 'f', 2) << " s\n"
            << "  memoria máxima (ru_maxrss): antes " << QString::number(before, 'f', 0)
            << " MB, tras los datos " << QString::number(afterRead, 'f', 0) << " MB, tras el PDF "
            << QString::number(afterRender, 'f', 0) << " MB\n";
    return kOk;
}

} // namespace

// Each entry holds a description and usage text, then the options that take a value, then those
// that stand alone, then the handler. "list" is only tested for presence, while the others are
// read for their values.
void registerReportCommands(CommandTable& table) {
    table[QStringLiteral("report")] = {
        QStringLiteral("Genera un informe en PDF, Excel (.xlsx), HTML o texto"),
        kReportUsage,
        {QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("html"), QStringLiteral("txt"),
         QStringLiteral("param"), QStringLiteral("print-date"), QStringLiteral("contabilidad"),
         QStringLiteral("intercambio")},
        {QStringLiteral("list")},
        runReport};
    table[QStringLiteral("bench-report")] = {
        QStringLiteral("Mide un informe agrupado grande en PDF: segundos y memoria"),
        QStringLiteral("BASE [--rows N] [--pdf ARCHIVO]"),
        {QStringLiteral("rows"), QStringLiteral("pdf")},
        {},
        benchReport};
}

} // namespace cli
