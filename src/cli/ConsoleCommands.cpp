// The data console on the command line: "consola" runs one statement or opens one table as the window
// does (read-only unless --escribir) and prints or copies what it returns.

#include "cli/Cli.h"
#include "console/ConsoleExport.h"
#include "console/DataConsole.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"

namespace cli {

namespace {

// Shared by the error message and the command's registered usage.
const QString kUsageText = QStringLiteral(
    "consola BASE (--sql S | --tabla T [--filtro C]) [--escribir [--deshacer]] [--xlsx F [--titulo T]]");

// Prints the reason, when there is one, then the usage line, and returns kUsage so callers can
// return it directly.
int usage(Context& ctx, const QString& why) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli " << kUsageText << "\n";
    return kUsage;
}

// Every argument rule is checked before attaching to the database, so bad combinations fail
// without a connection.
int consola(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) return usage(ctx, {});
    const bool sql = args.has(QStringLiteral("sql"));
    const bool table = args.has(QStringLiteral("tabla"));
    // Equal values cover both cases: neither option given, or both given.
    if (sql == table) return usage(ctx, QStringLiteral("Indique --sql o --tabla, uno de los dos."));
    if (args.has(QStringLiteral("filtro")) && !table)
        return usage(ctx, QStringLiteral("--filtro va con --tabla."));
    if (args.has(QStringLiteral("deshacer")) && !args.has(QStringLiteral("escribir")))
        return usage(ctx, QStringLiteral("--deshacer va con --escribir."));
    if (args.has(QStringLiteral("titulo")) && !args.has(QStringLiteral("xlsx")))
        return usage(ctx, QStringLiteral("--titulo va con --xlsx."));
    auto session = ctx.attachExisting(args.positional()[0], args);
    if (!session) return kFailed;
    console::DataConsole console(*session);
    // Writing is allowed only with --escribir.
    console.setWritable(args.has(QStringLiteral("escribir")));
    ctx.out << (console.writable() ? console::kWriteLine : console::kReadOnlyLine) << "\n";
    try {
        // Table mode builds its statement from the table and optional filter; --sql text goes
        // through statementText.
        const QString text = table ? console.tableStatement(args.value(QStringLiteral("tabla")),
                                                            args.value(QStringLiteral("filtro")))
                                   : console::DataConsole::statementText(args.value(QStringLiteral("sql")));
        // The export branch returns before console.run, so confirm and undo below are not reached
        // for it.
        if (args.has(QStringLiteral("xlsx"))) {
            // The copy runs its own SELECT; a statement that returns no rows is not copied.
            if (!db::Statement(*session, text).isSelect())
                return usage(ctx, QStringLiteral("--xlsx copia el resultado de una consulta (SELECT)."));
            // The default title is the table name trimmed and upper-cased, so " productos "
            // becomes "PRODUCTOS". With --sql it is the fixed "MOVIMIENTODETALLE".
            const QString title = args.value(QStringLiteral("titulo"),
                                             table ? args.value(QStringLiteral("tabla")).trimmed().toUpper()
                                                   : QStringLiteral("MOVIMIENTODETALLE"));
            const QString path = args.value(QStringLiteral("xlsx"));
            sheet::Workbook book;
            const auto result = console::exportQuery(*session, text, title, book);
            // A file is saved only when rows were copied, although the line below still prints the
            // path.
            if (result.rows > 0) book.saveAs(path);
            ctx.out << result.rows << (result.rows == 1 ? " fila" : " filas") << " en " << result.sheets
                    << (result.sheets == 1 ? " hoja" : " hojas") << ": " << path << "\n";
            return kOk;
        }
        console::DataConsole::Outcome outcome = console.run(text);
        // A cursor means a result set to print; otherwise the statement's message is printed.
        if (outcome.cursor) {
            db::Statement& rows = *outcome.cursor;
            ctx.out << rows.columnNames().join(QLatin1Char(';')) << "\n";
            qint64 count = 0;
            while (rows.next()) {
                QStringList cells;
                // Each value goes through formatValue and the cells are joined with ';', matching
                // the header line.
                for (const QVariant& v : rows.row().values())
                    cells << numbers::formatValue(v);
                ctx.out << cells.join(QLatin1Char(';')) << "\n";
                ++count;
            }
            rows.close();
            ctx.out << count << (count == 1 ? " fila" : " filas") << "\n";
        } else {
            ctx.out << outcome.message << "\n";
        }
        // A writable session ends with undo under --deshacer or with confirm otherwise; a
        // read-only one does neither.
        if (console.writable()) {
            if (args.has(QStringLiteral("deshacer"))) {
                console.undo();
                ctx.out << "Cambios deshechos\n";
            } else {
                console.confirm();
                ctx.out << "Cambios confirmados\n";
            }
        }
        return kOk;
    } catch (const db::Refusal& r) {
        // The read-only refusal gets a hint to use --escribir; any other refusal is printed as it
        // is.
        ctx.err << (r.text() == console::kReadOnly ? console::kReadOnly + QStringLiteral(": use --escribir")
                                                   : r.text())
                << "\n";
        return kFailed;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
        return kFailed;
    } catch (const sheet::SheetError& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
        return kFailed;
    }
}

} // namespace

// escribir and deshacer are flags that take no value; the other five options need one.
void registerConsoleCommands(CommandTable& table) {
    table[QStringLiteral("consola")] = {
        QStringLiteral("Consola de datos: una sentencia o una tabla, de solo lectura salvo --escribir"),
        kUsageText,
        {QStringLiteral("sql"), QStringLiteral("tabla"), QStringLiteral("filtro"), QStringLiteral("xlsx"),
         QStringLiteral("titulo")},
        {QStringLiteral("escribir"), QStringLiteral("deshacer")},
        consola};
}

} // namespace cli
