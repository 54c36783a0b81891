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

inline CliRun runCli(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = cli::run(args, o, e);
    o.flush();
    e.flush();
    return {rc, out, err};
}

} // namespace test
