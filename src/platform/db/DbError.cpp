#include "platform/db/DbError.h"

#include <algorithm>
#include <ibase.h>

namespace db {

namespace {

struct Meaning {
    std::vector<long> gdsCodes;
    std::vector<int> sqlCodes; // for an error that carries no engine code of the list
    const char* sentence;
};

// First match wins: a foreign key's own detail comes before the plain foreign-key code, and a string
// truncation before the numeric overflow that shares its arithmetic-exception code. A bare
// arithmetic exception (a division by zero, say) has no sentence.
const Meaning kMeanings[] = {
    {{isc_unique_key_violation, isc_no_dup}, {-803}, "Ya existe un registro con esa clave."},
    {{isc_foreign_key_references_present},
     {},
     "Otros registros usan este registro: no se puede borrar ni cambiar su clave."},
    {{isc_foreign_key_target_doesnt_exist, isc_foreign_key},
     {-530},
     "El registro al que se hace referencia no existe."},
    {{isc_lock_conflict, isc_update_conflict, isc_deadlock},
     {-913},
     "Otro usuario está modificando este registro. Intente de nuevo en un momento."},
    {{isc_string_truncation, isc_trunc_limits}, {}, "El texto es más largo de lo que admite el campo."},
    {{isc_numeric_out_of_range, isc_exception_integer_overflow, isc_exception_float_overflow},
     {},
     "El número es demasiado grande para el campo."},
    // Met when attaching: the server never answered, the login was refused, the file is no database.
    {{isc_net_connect_err, isc_net_connect_listen_err}, {}, "El servidor de la base de datos no responde."},
    {{isc_login}, {}, "El usuario o la clave de la base de datos no son válidos."},
    {{isc_bad_db_format}, {}, "El archivo no es una base de datos de Firebird."},
    {{isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_conn_lost,
      isc_att_shutdown, isc_shutdown},
     {},
     "Se perdió la conexión con la base de datos."},
};

} // namespace

DbError::DbError(QString engineText, int sqlCode, QString statement, std::vector<long> gdsCodes)
    : std::runtime_error(engineText.toStdString()), engineText_(std::move(engineText)), sqlCode_(sqlCode),
      statement_(std::move(statement)), gdsCodes_(std::move(gdsCodes)) {}

bool DbError::hasCode(long gds) const {
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), gds) != gdsCodes_.end();
}

bool DbError::isLockConflict() const {
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock);
}

bool DbError::isKeyViolation() const {
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

QString DbError::sentence() const {
    for (const Meaning& m : kMeanings)
        if (std::any_of(m.gdsCodes.begin(), m.gdsCodes.end(), [&](long c) { return hasCode(c); }))
            return QString::fromUtf8(m.sentence);
    for (const Meaning& m : kMeanings)
        if (std::find(m.sqlCodes.begin(), m.sqlCodes.end(), sqlCode_) != m.sqlCodes.end())
            return QString::fromUtf8(m.sentence);
    return {};
}

QString DbError::userText() const {
    const QString s = sentence();
    return s.isEmpty() ? engineText_ : s + QStringLiteral("\n\nDetalle: ") + engineText_;
}

QString DbError::userLine() const {
    const QString s = sentence();
    if (s.isEmpty()) return engineText_;
    return s + QStringLiteral(" (Detalle: ") +
           QString(engineText_).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace db
