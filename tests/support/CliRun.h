#pragma once
// Runs almacen-cli's subcommands in the test's own process and keeps what they print. Tests that
// include it link almacen_cli_lib.

#include "cli/Cli.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace test {

struct CliRun {
    int rc;
    QString out;
    QString err;
};

// With the program's catalogue of reports, or with the one given.
inline CliRun runCli(const QStringList& args, const report::Registry* reports = nullptr) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = reports ? cli::run(args, o, e, *reports) : cli::run(args, o, e);
    o.flush();
    e.flush();
    return {rc, out, err};
}
inline CliRun runCli(const QStringList& args, const report::Registry& reports) {
    return runCli(args, &reports);
}

} // namespace test
