#pragma once
// The files a document of a point-of-sale type (print layout 99) leaves for the point-of-sale
// system: its lines, its items and the third parties of its zone, rewritten whole each time.
//
//   Movimiento.CSV  item; absolute quantity; VAT %; unit price;       one line of the document each
//   Productos.CSV   item; reference; name; unit; VAT %; unit price;   one per line, by item
//   Terceros.CSV    NIT; name; address; telephone                     third parties whose SUBZONA is
//                                                                     the document's SOLICITADOPOR
//
// Numbers are written with a point and no grouping; text in Latin-1, as the point-of-sale
// workstations read it. The three are one set: they are replaced only once all three are complete.

#include "movements/HeaderRules.h"

#include <QString>

namespace db {
class Session;
}

namespace movements {

class PosExport {
  public:
    // The print layout (DOCUMENTOS.INFORME) of the point-of-sale types.
    static constexpr int kLayout = 99;

    // ALMACEN_POS_DIR, else c:\Orvel\Pos on Windows and ~/.local/share/almacen/pos elsewhere.
    static QString defaultFolder();

    // Writes the three files into `folder` (made when missing). Throws db::Refusal with a
    // Spanish text naming the file that could not be written; none of the earlier three changes.
    static void write(db::Session& session, const HeaderKey& document, const QString& folder);
};

} // namespace movements
