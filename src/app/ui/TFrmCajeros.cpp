/*
 * Declares the POSCAJEROS master window: its fields, grid columns and exact search on CEDULA, from
 * which ui::MasterWindow builds the form. Before a row is stored, beforePost rewrites the typed
 * user code through Authorisers.
 */
#include "app/ui/TFrmCajeros.h"

#include "app/Authorisers.h"
#include "platform/db/Dataset.h"

namespace app {

namespace {
using Decl = ui::MasterWindowDeclaration;
using Kind = Decl::Field::Kind;
} // namespace

// Builds the declaration anew on each call; the constructor passes it straight to MasterWindow.
ui::MasterWindowDeclaration TFrmCajeros::declaration() {
    Decl d;
    d.table = QStringLiteral("POSCAJEROS");
    d.caption = QStringLiteral("Autoriza Requisiciones y Ordenes de Compra");
    d.heading = QStringLiteral("APRUEBA REQUISICIONES Y ORDENES DE COMPRA");
    // NIVEL, CAJA, COBRA and CAMBIAPRECIO have no field: a change here keeps them as stored.
    d.fields = {
        Decl::Field{
            .column = QStringLiteral("CEDULA"), .label = QStringLiteral("Cedula"), .kind = Kind::Number},
        Decl::Field{.column = QStringLiteral("NOMBRE"), .label = QStringLiteral("Nombre")},
        Decl::Field{.column = QStringLiteral("CLAVE"), .label = QStringLiteral("Codigo Usuario")},
        Decl::Field{.column = QStringLiteral("IMPRIMIR"),
                    .label = QStringLiteral("Para Imprimir"),
                    .kind = Kind::Choice,
                    .choices = {{QStringLiteral("Si"), QStringLiteral("S")},
                                {QStringLiteral("No"), QStringLiteral("N")}}},
    };
    // The grid lists only CEDULA and NOMBRE.
    d.grid = {{QStringLiteral("CEDULA"), QStringLiteral("CEDULA")},
              {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")}};
    d.searchColumn = QStringLiteral("CEDULA");
    // The search finds a row by an exact match on CEDULA.
    d.search = Decl::Search::Exact;
    return d;
}

TFrmCajeros::TFrmCajeros(const ui::WindowContext& context, QWidget* parent)
    : MasterWindow(context, declaration(), parent) {
    setObjectName(QStringLiteral("TFrmCajeros"));
}

void TFrmCajeros::beforePost() {
    const QString column = QStringLiteral("CLAVE");
    // Reads the typed CLAVE text from the current row and stores back the text that
    // Authorisers::userCodeText returns for it, using this window's session.
    dataset().setValue(column, Authorisers::userCodeText(session(), dataset().value(column).toString()));
}

} // namespace app
