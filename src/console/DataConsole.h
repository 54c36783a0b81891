#pragma once
// The data console's rules: a statement typed by the user runs exactly as typed (a final ";" aside)
// and reads unless told otherwise. Read-only, every statement runs in a read-only transaction and a
// write is refused before it runs; allowed to change data, one read-write transaction stays open over
// the statements until confirm() or undo(). COMMIT, ROLLBACK and SET TRANSACTION typed by the user
// are refused: the console ends its transaction itself.

#include <QString>
#include <memory>

namespace db {
class Session;
class Statement;
class Transaction;
} // namespace db

namespace console {

inline const QString kReadOnly = QStringLiteral("La consola está en solo lectura");
inline const QString kReadOnlyLine = QStringLiteral("Transacción: solo lectura");
inline const QString kWriteLine = QStringLiteral("Transacción: escritura");

class DataConsole {
  public:
    explicit DataConsole(db::Session& session);
    // An open write transaction is rolled back: nothing the user did not confirm stays.
    ~DataConsole();
    DataConsole(const DataConsole&) = delete;
    DataConsole& operator=(const DataConsole&) = delete;

    db::Session& session() { return session_; }
    bool writable() const { return writable_; }
    // Turning writes off while changes wait is refused: confirm or undo them first.
    void setWritable(bool writable);
    bool pending() const { return transaction_ != nullptr; }
    // "Transacción: solo lectura" or "Transacción: escritura" (with " (cambios sin confirmar)" while a
    // write transaction is open).
    QString transactionLine() const;

    struct Outcome {
        std::unique_ptr<db::Statement> cursor; // a SELECT: its open cursor, read once
        int affected = -1;                     // INSERT, UPDATE, DELETE: rows changed
        QString message;                       // what a statement that returns no rows did
    };
    // Runs the typed text. Throws db::Refusal for what the console refuses (a write while read-only,
    // transaction control, markers) and db::DbError with the engine's text.
    Outcome run(const QString& typed);

    // The SELECT of "Abrir Datos" / "Filtrar": the table must be one of the database's (the name as
    // typed, else in capitals), written quoted; the filter, when any, is its WHERE as typed.
    QString tableStatement(const QString& table, const QString& filter = {});

    void confirm();
    void undo();

    // The text that runs: trimmed, one final ";" removed.
    static QString statementText(const QString& typed);
    // "1 fila afectada", "n filas afectadas".
    static QString affectedText(int rows);

  private:
    db::Session& session_;
    bool writable_ = false;
    std::unique_ptr<db::Transaction> transaction_;
};

} // namespace console
