// The users of the system: "usuario" creates, changes or deletes one with its menu permissions,
// through the same rules as the users window. The password is read from standard input and never
// printed.

#include "app/MenuTree.h"
#include "app/UserAccounts.h"
#include "app/UserPermissions.h"
#include "cli/Cli.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"

#include <QDate>
#include <iostream>
#include <limits>
#include <string>

namespace cli {

namespace {

// One text serves both as the usage message and, with its first word dropped, as the usage line of
// the registered command.
const QString kUsageText =
    QStringLiteral("usuario BASE --codigo N [--nombre NOMBRE] [--tipo 1|2|3|4|T] [--vence AAAA-MM-DD] "
                   "[--niega OPCION]... [--clave] | usuario BASE --codigo N --borrar");

// The password and its confirmation: the first two lines of standard input.
bool readPasswords(QString* password, QString* confirmation) {
    // Reads exactly two lines. If standard input ends before the second, false is returned and
    // neither output is set. A trailing carriage return is removed so that a line ended with CR LF
    // does not carry it into the password.
    std::string lines[2];
    for (std::string& line : lines) {
        if (!std::getline(std::cin, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    *password = QString::fromStdString(lines[0]);
    *confirmation = QString::fromStdString(lines[1]);
    return true;
}

int usuario(const Args& args, Context& ctx) {
    QString error;
    // The code is used as an int, so only values from 1 to the largest int pass. A missing
    // --codigo defaults to 0 and is refused with the usage text, and a parse error is printed
    // before that text.
    const qint64 code = args.number(QStringLiteral("codigo"), 0, &error);
    if (args.positional().size() != 1 || code <= 0 || code > std::numeric_limits<int>::max()) {
        if (!error.isEmpty()) ctx.err << error << "\n";
        ctx.err << "Uso: almacen-cli " << kUsageText << "\n";
        return kUsage;
    }
    const QString type = args.value(QStringLiteral("tipo"));
    if (args.has(QStringLiteral("tipo")) && !QStringList{"1", "2", "3", "4", "T"}.contains(type)) {
        ctx.err << "El tipo de usuario debe ser 1, 2, 3, 4 o T\n";
        return kUsage;
    }
    // --vence is checked only when it is given. An absent option leaves expires invalid and
    // unused.
    const QDate expires = QDate::fromString(args.value(QStringLiteral("vence")), Qt::ISODate);
    if (args.has(QStringLiteral("vence")) && !expires.isValid()) {
        ctx.err << "La fecha --vence debe escribirse AAAA-MM-DD\n";
        return kUsage;
    }

    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    return ctx.guarded([&] {
        app::UserAccounts users(*s);
        const auto existing = users.find(int(code));
        // Deleting needs only the code. The name printed is the one read before removal.
        if (args.has(QStringLiteral("borrar"))) {
            if (!existing) {
                ctx.err << "No existe el usuario " << code << "\n";
                return kFailed;
            }
            users.remove(int(code), std::nullopt);
            ctx.out << "Usuario " << code << " " << existing->name << " eliminado\n";
            return kOk;
        }
        const bool creating = !existing;
        // Creating a user needs a name and a password, while an existing user may change any
        // subset of its fields.
        if (creating && (!args.has(QStringLiteral("nombre")) || !args.has(QStringLiteral("clave")))) {
            ctx.err << "Para crear el usuario " << code << " se necesitan --nombre y --clave\n";
            return kUsage;
        }
        // Starting from the stored record keeps every field that no option names.
        app::UserRecord user = existing.value_or(app::UserRecord{});
        user.code = int(code);
        if (args.has(QStringLiteral("nombre"))) user.name = args.value(QStringLiteral("nombre"));
        if (args.has(QStringLiteral("tipo"))) user.type = type;
        if (args.has(QStringLiteral("vence"))) user.expires = expires;

        QString password, confirmation;
        // Without --clave, both strings stay empty and are passed to save as they are. With it,
        // two lines must be available on standard input.
        if (args.has(QStringLiteral("clave")) && !readPasswords(&password, &confirmation)) {
            ctx.err << "--clave lee la clave y su confirmacion de las dos primeras lineas de la entrada\n";
            return kUsage;
        }

        // Decided on the name after any --nombre change, so a rename can make or unmake an
        // administrator.
        const bool administrator = app::UserAccounts::isAdministrator(user.name);
        app::UserPermissions permissions(app::MenuTree::readPrograms(*s));
        const QStringList denied = args.values(QStringLiteral("niega"));
        if (administrator && !denied.isEmpty())
            ctx.err << "El administrador " << user.name << " ve todo el menu: no se niega ninguna opcion\n";
        // Every named option must exist in the menu read from the database. An unknown one throws
        // before save, so nothing is written. Denying an option denies its whole subtree.
        for (const QString& option : denied) {
            if (administrator) break;
            const auto at = permissions.find(option);
            if (!at) throw db::Refusal(QStringLiteral("No existe la opción \"%1\" en el menú").arg(option));
            permissions.setSubtree(*at, app::UserPermissions::Denied);
        }
        const QString options = permissions.permissionString(administrator);
        users.save(user, creating, password, confirmation, options);
        ctx.out << "Usuario " << code << " " << user.name << (creating ? " creado\n" : " modificado\n");
        // Each '0' in the permission string counts as one denied option, out of the string's full
        // length.
        ctx.out << options.count(QLatin1Char('0')) << " de " << options.size() << " opciones negadas\n";
        return kOk;
    });
}

} // namespace

void registerUserCommands(CommandTable& table) {
    table[QStringLiteral("usuario")] = {
        QStringLiteral("Crea, cambia o elimina un usuario con sus permisos del menu (clave por la entrada)"),
        kUsageText.section(QLatin1Char(' '), 1),
        {QStringLiteral("codigo"), QStringLiteral("nombre"), QStringLiteral("tipo"), QStringLiteral("vence"),
         QStringLiteral("niega")},
        {QStringLiteral("clave"), QStringLiteral("borrar")},
        usuario};
}

} // namespace cli
