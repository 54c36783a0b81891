#pragma once
// The text files the point-of-sale system hands over: a sales file (one line per item sold) and a
// receipts file (one line per payment), ";"-separated without quoting or header. Each line becomes
// its fields or the reason it is refused; nothing here touches the database.

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace movements {

enum class PosFileKind { Sales, Receipts };

// A line of a file with its number in the file, counted from 1 with the empty lines included, so a
// clerk finds it in an editor.
struct PosFileLine {
    int number = 0;
    QString text;
};

// A sales line: invoice, customer NIT, item, quantity, unit price and the item's VAT percentage.
struct PosSale {
    int line = 0;
    int factura = 0;
    double nit = 0;
    int producto = 0;
    double cantidad = 0;
    double precio = 0;
    double iva = 0;
};

// A receipts line: the invoice paid and the amount.
struct PosReceipt {
    int line = 0;
    int factura = 0;
    double valor = 0;
};

// One reason a file cannot be loaded: `line` is the file line it names (0 for none), `existing` the
// invoice number already stored that it names (0 for none).
struct PosIssue {
    int line = 0;
    int existing = 0;
    QString text;
};

class PosFiles {
  public:
    // The non-blank lines of a file, CR of CRLF endings taken off. A file that cannot be read is
    // refused (db::Refusal) naming it.
    static std::vector<PosFileLine> read(const QString& path);
    static std::vector<PosFileLine> lines(const QString& text);

    // Fields 1 to 7 of a line: the first six pieces at the ";", and as the seventh the text after the
    // last ";" (empty after a trailing ";"). `pieces` is how many pieces the line had.
    static QStringList fields(const QString& line, int* pieces = nullptr);

    // The line's fields, or why it is refused: fewer than seven pieces, a field that is not a number
    // (fields 1 and 3 whole numbers, field 1 above 0), a quantity not above 0, a negative price, a VAT
    // percentage outside 0 to 100; for a receipt, an amount not above 0.
    static std::variant<PosSale, QString> sale(const PosFileLine& line);
    static std::variant<PosReceipt, QString> receipt(const PosFileLine& line);

    // "Línea n del archivo de ventas: motivo" ("de recaudo" for receipts).
    static QString lineRefusal(PosFileKind kind, int line, const QString& reason);
    static PosIssue lineIssue(PosFileKind kind, int line, const QString& reason);
    // The texts, one per line, as a refusal shows them.
    static QString joined(const std::vector<PosIssue>& issues);
};

} // namespace movements
