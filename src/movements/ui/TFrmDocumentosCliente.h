#pragma once
// The third party's documents of the current company and type, by invoice and date, under its name
// and NIT (LineUtilities::customerDocuments).

#include "movements/HeaderRules.h"

#include <QDialog>

namespace db {
class Session;
}

namespace movements {

class TFrmDocumentosCliente : public QDialog {
    Q_OBJECT
  public:
    TFrmDocumentosCliente(db::Session& session, const HeaderKey& document, double nit,
                          QWidget* parent = nullptr);
};

} // namespace movements
