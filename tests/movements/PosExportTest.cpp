// The point-of-sale files of a document: content, number format, Latin-1 text, and no partial file.

#include "movements/PosExport.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// On a file that cannot be opened this returns the text "(missing)" instead of an empty array, so
// a failed comparison shows plainly that the file is absent.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Seeds a document FP 3 whose single line sells −2.5 of item 7. The item's name holds an Ñ and a
// semicolon. Supplier 900123456 is in subzone Z1, the same as the header's SOLICITADOPOR, and
// supplier 1 is in Z2. The text is read as UTF-8 so the Ñ reaches the database as one character.
void seedDocument(db::Session& s) {
    for (
        const char* sql : {
            "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, NOMBRE, REFERENCIA, VALORIVA) "
            "VALUES ('01-1-7', '01', 1, 7, 'UN', 'CAÑO PVC; 1/2', 'R-7', 19)",
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, SOLICITADOPOR) "
            "VALUES ('01', 'FP', 3, 1, 'Z1')",
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, IVA, "
            "PRECIOUNIDAD) VALUES ('01', 'FP', 3, 1, 7, -2.5, 19, 1234.5)",
            "INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION, TELEFONO, SUBZONA) "
            "VALUES (900123456, 'FERRETERIA NUÑEZ', 'CALLE 5', '555', 'Z1')",
            "INSERT INTO PROVEEDORES (NIT, NOMBRE, SUBZONA) VALUES (1, 'OTRA ZONA', 'Z2')",
        })
        s.execute(QString::fromUtf8(sql));
}

// The three files end their lines in CRLF. The quantity is written without its sign (−2.5 becomes
// 2.5). The semicolon in the item name becomes a comma, the Ñ is written as one Latin-1 byte, and
// Terceros holds only the supplier in subzone Z1.
TEST(PosExport, WritesTheLinesItemsAndThirdPartiesOfTheDocument) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedDocument(s);
    QTemporaryDir dir;
    // The "pos" folder does not exist yet, so write must create it before it writes the files.
    const QString folder = dir.filePath(QStringLiteral("pos"));
    movements::PosExport::write(s, {QStringLiteral("01"), QStringLiteral("FP"), 3}, folder);

    EXPECT_EQ(read(folder + QStringLiteral("/Movimiento.CSV")), QByteArray("7;2.5;19;1234.5;\r\n"));
    EXPECT_EQ(read(folder + QStringLiteral("/Productos.CSV")),
              QByteArray("7;R-7;CA\xd1O PVC, 1/2;UN;19;1234.5;\r\n"));
    // The literal is split after the escape because "\xd1E" would otherwise be read as one hex
    // escape that swallows the E.
    EXPECT_EQ(read(folder + QStringLiteral("/Terceros.CSV")), QByteArray("900123456;FERRETERIA NU\xd1"
                                                                         "EZ;CALLE 5;555\r\n"));
}

// A plain file named "archivo" stands where the folder's parent should be, so creating
// "archivo/pos" fails and write must throw std::runtime_error.
TEST(PosExport, AFolderThatCannotBeMadeIsToldAndNothingIsWritten) {
    test::TestDatabase tdb;
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("archivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(movements::PosExport::write(tdb.session(), {QStringLiteral("01"), QStringLiteral("FP"), 1},
                                             dir.filePath(QStringLiteral("archivo/pos"))),
                 std::runtime_error);
}

// The three files are one set. Whichever file cannot be replaced (here a folder stands in its place),
// none of the earlier files changes, none that was missing appears, and no temporary is left.
TEST(PosExport, WhenOneFileCannotBeReplacedNoneOfTheEarlierFilesChanges) {
    test::TestDatabase tdb;
    seedDocument(tdb.session());
    const QStringList names{QStringLiteral("Movimiento.CSV"), QStringLiteral("Productos.CSV"),
                            QStringLiteral("Terceros.CSV")};
    // Six cases in all: each of the three files is blocked in turn, once over earlier copies of
    // the other two and once in an empty folder.
    for (const bool earlierFiles : {true, false}) {
        for (const QString& blocked : names) {
            SCOPED_TRACE(
                (blocked + (earlierFiles ? " over earlier files" : " in an empty folder")).toStdString());
            QTemporaryDir dir;
            QDir folder(dir.path());
            // A directory with the target file's name cannot be replaced by a file, so writing
            // that one file fails.
            ASSERT_TRUE(folder.mkdir(blocked));
            // The other two files get known old contents, so any replacement of them would show in
            // the checks below.
            if (earlierFiles)
                for (const QString& name : names) {
                    if (name == blocked) continue;
                    QFile earlier(folder.filePath(name));
                    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
                    earlier.write("antes;\r\n");
                }

            try {
                movements::PosExport::write(tdb.session(), {QStringLiteral("01"), QStringLiteral("FP"), 3},
                                            dir.path());
                // ADD_FAILURE rather than FAIL, so the loop still runs the remaining cases after
                // this one fails.
                ADD_FAILURE() << "the set was written";
            } catch (const db::Refusal& r) {
                // The refusal names the full path of the blocked file.
                EXPECT_TRUE(r.text().startsWith(QStringLiteral("No se pudo escribir el archivo ") +
                                                folder.filePath(blocked)))
                    << r.text().toStdString();
            }

            // Hidden entries are listed too, so a leftover temporary file with a dot name would
            // make the list differ. The expected list in name order is either the three names,
            // meaning the two old files plus the blocking directory, or the blocking directory
            // alone.
            EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                      earlierFiles ? names : QStringList{blocked});
            EXPECT_TRUE(QFileInfo(folder.filePath(blocked)).isDir());
            // Every earlier file still holds exactly its old contents.
            for (const QString& name : names) {
                if (earlierFiles && name != blocked) {
                    EXPECT_EQ(read(folder.filePath(name)), "antes;\r\n") << name.toStdString();
                }
            }
        }
    }
}

} // namespace
