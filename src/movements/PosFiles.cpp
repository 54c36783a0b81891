/*
 * Turns the point-of-sale system's text files into checked sales and receipt records without
 * touching the database. read decodes the bytes and hands the text to lines, which keeps the
 * non-blank lines with their numbers in the file. sale and receipt then split each line with
 * fields, check the invoice through the shared invoiceOf and convert the rest, returning either
 * the record or a Spanish reason. lineRefusal and lineIssue prefix a reason with its line and file
 * kind, and joined stacks several of them into one refusal text.
 */
#include "movements/PosFiles.h"

#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"

#include <QFile>
#include <QStringDecoder>
#include <cmath>
#include <limits>
#include <optional>

namespace movements {

namespace {

constexpr int kFields = 7;

// A whole number within INTEGER's range; nullopt otherwise.
std::optional<int> wholeNumber(const QString& text) {
    // A value such as 12.5, or 3000000000 beyond INTEGER, is refused here instead of being
    // truncated by the cast below.
    const auto v = numbers::parseNumber(text);
    if (!v || *v != std::floor(*v) || *v < std::numeric_limits<int>::min() ||
        *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

QString quoted(const QString& text) {
    // Wraps the trimmed text in guillemets, so an empty or blank field still shows as a visible
    // pair in the message.
    return QStringLiteral("\u00ab") + text.trimmed() + QStringLiteral("\u00bb");
}

// Fields 1 and 7, shared by both kinds of line: the invoice number, or why the line is refused.
std::variant<int, QString> invoiceOf(const QStringList& f, int pieces) {
    // The piece count is checked before any field, so a line with six pieces is refused even when
    // its first field would parse.
    if (pieces < kFields)
        return QStringLiteral("tiene %1 campos separados por \";\" y se esperan 7").arg(pieces);
    const auto factura = wholeNumber(f[0]);
    if (!factura) return QStringLiteral("la factura %1 no es un número entero").arg(quoted(f[0]));
    if (*factura <= 0) return QStringLiteral("la factura %1 debe ser mayor que 0").arg(*factura);
    return *factura;
}

} // namespace

std::vector<PosFileLine> PosFiles::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Refusal(QStringLiteral("No se puede leer el archivo %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // The point-of-sale system may write its files in the Windows code page rather than UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Invalid UTF-8 makes the bytes be read again as Latin-1, which decodes any byte, so this step
    // cannot fail.
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return lines(text);
}

std::vector<PosFileLine> PosFiles::lines(const QString& text) {
    std::vector<PosFileLine> result;
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (int i = 0; i < raw.size(); ++i) {
        QString line = raw[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        // i + 1 counts the blank lines too: for the text a, a blank line, b, the kept lines are
        // numbered 1 and 3; a trailing newline only adds an empty piece that is skipped.
        result.push_back({i + 1, line});
    }
    return result;
}

QStringList PosFiles::fields(const QString& line, int* pieces) {
    const QStringList parts = line.split(QLatin1Char(';'));
    if (pieces) *pieces = int(parts.size());
    QStringList f;
    for (int i = 0; i < kFields - 1; ++i)
        f << (i < parts.size() ? parts[i] : QString());
    // The seventh field is always the last piece: with eight pieces "1;2;3;4;5;6;7;8" field 7 is
    // "8", a trailing ";" leaves it empty, and a line with no ";" gets an empty one.
    f << (parts.size() > 1 ? parts.last() : QString());
    return f;
}

std::variant<PosSale, QString> PosFiles::sale(const PosFileLine& line) {
    int pieces = 0;
    const QStringList f = fields(line.text, &pieces);
    const auto invoice = invoiceOf(f, pieces);
    if (const auto* why = std::get_if<QString>(&invoice)) return *why;
    // The checks run in field order and return at the first failure, so a line reports only its
    // first bad field.
    PosSale s{.line = line.number, .factura = std::get<int>(invoice)};
    const auto nit = numbers::parseNumber(f[1]);
    if (!nit) return QStringLiteral("el NIT %1 no es un número").arg(quoted(f[1]));
    s.nit = *nit;
    const auto producto = wholeNumber(f[2]);
    if (!producto) return QStringLiteral("el producto %1 no es un número entero").arg(quoted(f[2]));
    s.producto = *producto;
    const auto cantidad = numbers::parseNumber(f[3]);
    if (!cantidad) return QStringLiteral("la cantidad %1 no es un número").arg(quoted(f[3]));
    if (*cantidad <= 0) return QStringLiteral("la cantidad %1 debe ser mayor que 0").arg(f[3].trimmed());
    s.cantidad = *cantidad;
    const auto precio = numbers::parseNumber(f[4]);
    if (!precio) return QStringLiteral("el precio %1 no es un número").arg(quoted(f[4]));
    if (*precio < 0) return QStringLiteral("el precio %1 no puede ser negativo").arg(f[4].trimmed());
    s.precio = *precio;
    const auto iva = numbers::parseNumber(f[6]);
    if (!iva) return QStringLiteral("el IVA %1 no es un número").arg(quoted(f[6]));
    if (*iva < 0 || *iva > 100)
        return QStringLiteral("el IVA %1 debe estar entre 0 y 100").arg(f[6].trimmed());
    s.iva = *iva;
    return s;
}

std::variant<PosReceipt, QString> PosFiles::receipt(const PosFileLine& line) {
    int pieces = 0;
    const QStringList f = fields(line.text, &pieces);
    const auto invoice = invoiceOf(f, pieces);
    if (const auto* why = std::get_if<QString>(&invoice)) return *why;
    const auto valor = numbers::parseNumber(f[6]);
    if (!valor) return QStringLiteral("el valor %1 no es un número").arg(quoted(f[6]));
    if (*valor <= 0) return QStringLiteral("el valor %1 debe ser mayor que 0").arg(f[6].trimmed());
    return PosReceipt{.line = line.number, .factura = std::get<int>(invoice), .valor = *valor};
}

QString PosFiles::lineRefusal(PosFileKind kind, int line, const QString& reason) {
    return QStringLiteral("Línea %1 del archivo %2: %3")
        .arg(line)
        .arg(kind == PosFileKind::Sales ? QStringLiteral("de ventas") : QStringLiteral("de recaudo"), reason);
}

PosIssue PosFiles::lineIssue(PosFileKind kind, int line, const QString& reason) {
    return {line, 0, lineRefusal(kind, line, reason)};
}

QString PosFiles::joined(const std::vector<PosIssue>& issues) {
    QStringList texts;
    for (const PosIssue& i : issues)
        texts << i.text;
    return texts.join(QLatin1Char('\n'));
}

} // namespace movements
