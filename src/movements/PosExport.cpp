#include "movements/PosExport.h"

#include "platform/db/Refusal.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>
#include <vector>

namespace movements {

namespace {

QString number(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QStringLiteral("0");
    return QString::number(v.toDouble(), 'g', 15);
}

QString text(const QVariant& v) {
    // The separator cannot appear inside a field.
    return v.toString().trimmed().replace(QLatin1Char(';'), QLatin1Char(','));
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// The three files are one set: the point-of-sale system must never read the lines of one document
// with the items of another. Each new text goes first to a temporary beside its file; the files are
// replaced only once every temporary is complete, and a failure while replacing puts back what was
// already replaced. Whatever stops the set, the earlier files stay and no temporary is left.
class FileSet {
  public:
    explicit FileSet(QString folder) : folder_(std::move(folder)) {}
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;
    ~FileSet() {
        for (const Entry& e : entries_) {
            if (!e.temporary.isEmpty()) QFile::remove(e.temporary);
            if (!e.backup.isEmpty()) QFile::remove(e.backup);
        }
    }

    void add(const QString& name, const QByteArray& bytes) {
        Entry& e = entries_.emplace_back();
        e.target = QDir(folder_).filePath(name);
        e.temporary = uniqueName(e.target);
        QFile file(e.temporary);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            const QString why = file.errorString();
            fail(e.target, why);
        }
        file.close();
    }

    void replace() {
        for (Entry& e : entries_) {
            const QFileInfo earlier(e.target);
            if (earlier.isDir()) fail(e.target, QStringLiteral("en su lugar hay una carpeta"));
            if (earlier.exists()) {
                if (!earlier.isWritable()) fail(e.target, QStringLiteral("el archivo no admite cambios"));
                // A copy, not a rename: the point-of-sale system finds the file at every moment.
                e.backup = uniqueName(e.target);
                std::error_code error;
                std::filesystem::copy_file(fsPath(e.target), fsPath(e.backup),
                                           std::filesystem::copy_options::overwrite_existing, error);
                if (error) fail(e.target, QString::fromStdString(error.message()));
                QFile::setPermissions(e.temporary, earlier.permissions());
            }
            std::error_code error;
            std::filesystem::rename(fsPath(e.temporary), fsPath(e.target), error);
            if (error) fail(e.target, QString::fromStdString(error.message()));
            e.temporary.clear();
            e.replaced = true;
        }
        for (Entry& e : entries_)
            if (!e.backup.isEmpty() && QFile::remove(e.backup)) e.backup.clear();
    }

  private:
    struct Entry {
        QString target;
        QString temporary; // the new text until it is in place
        QString backup;    // the earlier file while the set is being replaced
        bool replaced = false;
    };

    // A free name beside `target`; the file is then made afresh, with the permissions of any new file
    // instead of the private ones of a temporary.
    QString uniqueName(const QString& target) {
        const QFileInfo info(target);
        QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.~") + info.fileName() +
                               QStringLiteral(".XXXXXX"));
        if (!reserve.open()) fail(target, reserve.errorString());
        return reserve.fileName(); // removed with `reserve`
    }

    // Puts back the files already replaced, then refuses naming the file that stopped the set.
    [[noreturn]] void fail(const QString& path, const QString& why) {
        for (Entry& e : entries_) {
            if (!e.replaced) continue;
            if (e.backup.isEmpty()) {
                QFile::remove(e.target);
            } else {
                // Should the earlier file not go back, its copy stays on disk rather than be lost.
                std::error_code error;
                std::filesystem::rename(fsPath(e.backup), fsPath(e.target), error);
                e.backup.clear();
            }
            e.replaced = false;
        }
        throw db::Refusal(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, why));
    }

    QString folder_;
    std::vector<Entry> entries_;
};

QByteArray latin1Lines(const QStringList& records) {
    QStringEncoder latin1(QStringEncoder::Latin1);
    QByteArray bytes;
    for (const QString& r : records)
        bytes += latin1.encode(r + QStringLiteral("\r\n"));
    return bytes;
}

} // namespace

QString PosExport::defaultFolder() {
    const QString configured = qEnvironmentVariable("ALMACEN_POS_DIR");
    if (!configured.isEmpty()) return configured;
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\Orvel\\Pos");
#else
    return QDir::homePath() + QStringLiteral("/.local/share/almacen/pos");
#endif
}

void PosExport::write(db::Session& s, const HeaderKey& k, const QString& folder) {
    if (!QDir().mkpath(folder))
        throw db::Refusal(QStringLiteral("No se pudo crear la carpeta %1").arg(folder));
    const db::Params key{k.empresa, k.documento, k.consecutivo};

    QStringList movement;
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT PRODUCTO, CANTIDAD, IVA, PRECIOUNIDAD FROM MOVIMIENTODETALLE "
                              "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ? ORDER BY LINEA"),
               key))
        movement << r.at(0).toString() + u';' + number(std::fabs(r.at(1).toDouble())) + u';' +
                        number(r.at(2)) + u';' + number(r.at(3)) + u';';

    QStringList items;
    for (const db::Row& r : s.all(
             QStringLiteral("SELECT P.PRODUCTO, P.REFERENCIA, P.NOMBRE, P.UNIDAD, P.VALORIVA, D.PRECIOUNIDAD "
                            "FROM MOVIMIENTODETALLE D JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                            "WHERE D.EMPRESA = ? AND D.DOCUMENTO = ? AND D.CONSECUTIVO = ? "
                            "ORDER BY P.PRODUCTO, P.REFERENCIA"),
             key))
        items << r.at(0).toString() + u';' + text(r.at(1)) + u';' + text(r.at(2)) + u';' + text(r.at(3)) +
                     u';' + number(r.at(4)) + u';' + number(r.at(5)) + u';';

    QStringList parties;
    const QVariant zone = s.scalar(
        QStringLiteral(
            "SELECT SOLICITADOPOR FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
        key);
    for (const db::Row& r : s.all(QStringLiteral("SELECT NIT, NOMBRE, DIRECCION, TELEFONO FROM PROVEEDORES "
                                                 "WHERE SUBZONA = ? ORDER BY NIT"),
                                  {zone}))
        parties << number(r.at(0)) + u';' + text(r.at(1)) + u';' + text(r.at(2)) + u';' + text(r.at(3));

    FileSet files(folder);
    files.add(QStringLiteral("Movimiento.CSV"), latin1Lines(movement));
    files.add(QStringLiteral("Productos.CSV"), latin1Lines(items));
    files.add(QStringLiteral("Terceros.CSV"), latin1Lines(parties));
    files.replace();
}

} // namespace movements
