#pragma once
// The company profile (REGISTRO) that heads every report and the main window's status line. The
// table is meant to hold one row; should it hold several, every reader takes the same one: the first
// by its key, NIT, which is also the row the profile window shows.

#include <QByteArray>
#include <QString>
#include <optional>

namespace db {
class Session;
}

namespace report {

struct CompanyProfile {
    double nit = 0;
    QString nombre;
    QString direccion;
    QString telefonos;
    QString email;
    QByteArray logo;

    // nullopt when REGISTRO has no row.
    static std::optional<CompanyProfile> read(db::Session& session);
};

} // namespace report
