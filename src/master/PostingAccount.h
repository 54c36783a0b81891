#pragma once
// The posting account of a document type (DOCUMENTOS.CUENTACONTABLEV) has three copies that the
// postings read (CUENTACONTABLEC, CUENTACONTABLEI, CUENTACONTABLECE); they follow it whenever it is
// changed.

#include <QString>
#include <QStringList>

namespace master {

struct PostingAccount {
    static inline const QString kColumn = QStringLiteral("CUENTACONTABLEV");
    // The columns that take the posting account when it changes.
    static QStringList copies() {
        return {QStringLiteral("CUENTACONTABLEC"), QStringLiteral("CUENTACONTABLEI"),
                QStringLiteral("CUENTACONTABLECE")};
    }
};

} // namespace master
