#pragma once
// The engine's own maintenance tools through its service manager: backup and restore (gbak's), online
// validation, shutdown and back online. The service manager is the embedded engine's for a file path
// and the server's for "host:/path"; backup files travel through the connection, so they are always
// read and written on this machine, whichever machine holds the database.

#include "platform/db/ConnectionParams.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Services {
  public:
    // Hands back what the engine backed up so far; an exception thrown here stops the backup.
    using Sink = std::function<void(const char* data, qsizetype size)>;
    // Fills `buffer` with up to `capacity` bytes of a backup and returns how many; 0 at its end.
    using Source = std::function<qsizetype(char* buffer, qsizetype capacity)>;
    using LineSink = std::function<void(const QString& line)>;

    explicit Services(ConnectionParams params);

    // The service manager's name ("service_mgr", "host:service_mgr") and the database's path as its
    // engine sees it ("/data/a.fdb" of "host:/data/a.fdb").
    QString serviceName() const;
    QString databasePath() const;

    // An online backup of the database (other attachments keep working; the backup reads one
    // snapshot). Throws DbError with the engine's text when the backup fails.
    void backup(const Sink& sink) const;
    // Restores a backup into a new database at this path; never over an existing one. `onLine` gets
    // each line the restore reports ("gbak:   12 records restored", ...). Throws DbError when the
    // backup is unreadable or incomplete; the half-made database is then the caller's to drop.
    void restore(const Source& source, const LineSink& onLine = {}) const;
    // The engine's online validation, reading only (nothing is repaired): every line it reports.
    QStringList validate() const;
    // Full shutdown, refused by the engine while anyone is attached; and back to normal.
    void shutDown() const;
    void bringOnline() const;

  private:
    ConnectionParams params_;
};

} // namespace db
