/*
 * Drives the engine's service manager for backup, restore, validation, shutdown and return to
 * normal mode. Each public action builds a parameter block with Spb, opens a scoped Attachment to
 * the service manager named from the connection's database string, starts the action, then drains
 * its output in a polling loop until the engine reports nothing more. Backup output streams raw to
 * the caller's sink. Restore feeds the caller's source to the engine whenever it asks for input
 * and passes each reported line on. The other actions read lines and either keep them or discard
 * them.
 */
#include "platform/db/Services.h"

#include "platform/db/DbError.h"
#include "platform/db/FbInternal.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

namespace db {

namespace {

// The service parameter blocks: a tag and a one-byte length when attaching, a tag and a two-byte
// length (or a four-byte number) when starting an action.
class Spb {
  public:
    // The first byte names the kind of block: the version tag for an attach block, or the action
    // code for a start block.
    explicit Spb(char first) { bytes_.append(first); }
    Spb& tag(char t) {
        bytes_.append(t);
        return *this;
    }
    Spb& shortText(char t, const QByteArray& value) {
        bytes_.append(t);
        // The length takes a single byte, so values written this way are limited to 255 bytes.
        bytes_.append(char(value.size()));
        bytes_.append(value);
        return *this;
    }
    Spb& text(char t, const QByteArray& value) {
        bytes_.append(t);
        // The length is written low byte first, so a 300-byte path is written as 0x2C, 0x01.
        bytes_.append(char(value.size() & 0xff));
        bytes_.append(char((value.size() >> 8) & 0xff));
        bytes_.append(value);
        return *this;
    }
    Spb& number(char t, quint32 value) {
        bytes_.append(t);
        // The value is written as four bytes, least significant first.
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.append(char((value >> shift) & 0xff));
        return *this;
    }
    Spb& byte(char t, char value) {
        bytes_.append(t);
        bytes_.append(value);
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

// One attachment to a service manager, detached when it goes out of scope.
class Attachment {
  public:
    Attachment(const QString& service, const ConnectionParams& params) : name_(service) {
        Spb spb(isc_spb_version);
        spb.tag(isc_spb_current_version);
        spb.shortText(isc_spb_user_name, params.user.toUtf8());
        spb.shortText(isc_spb_password, params.password.toUtf8());
        const QByteArray name = service.toUtf8();
        ISC_STATUS_ARRAY status;
        isc_service_attach(status, 0, name.constData(), &handle_, ushort(spb.bytes().size()),
                           spb.bytes().constData());
        // A failed attach throws from the constructor, so no Attachment object exists and the
        // destructor never runs.
        fb::check(status, QStringLiteral("SERVICE ATTACH ") + service);
    }
    ~Attachment() {
        ISC_STATUS_ARRAY status;
        // The detach status is ignored because a destructor must not throw.
        if (handle_) isc_service_detach(status, &handle_);
    }
    // Copying would let two objects detach the same handle.
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    void start(const Spb& spb, const QString& what) {
        ISC_STATUS_ARRAY status;
        isc_service_start(status, &handle_, nullptr, ushort(spb.bytes().size()), spb.bytes().constData());
        fb::check(status, what);
    }

    // Reads the running action's output until it ends: text lines, or the raw bytes of a backup
    // (`raw`), feeding it the bytes of a backup when it asks for them.
    void drain(const QString& what, bool raw, const Services::Sink& output, const Services::Source& input) {
        std::vector<char> items;
        // Raw mode asks for everything up to the end of output in one item, and text mode asks for
        // one line per query.
        items.push_back(char(raw ? isc_info_svc_to_eof : isc_info_svc_line));
        if (input) items.push_back(char(isc_info_svc_stdin));
        // Asked with a timeout of one second, so that a long step answers "not ready" instead of
        // holding the call.
        const char poll[] = {char(isc_info_svc_timeout), 4, 0, 1, 0, 0, 0};
        QByteArray send;
        // This is the reply buffer; its size must fit the 16-bit length that isc_service_query
        // takes.
        std::vector<char> results(65000);
        // Carries from one reply to the next query the number of input bytes the engine asked for.
        ISC_ULONG wanted = 0;
        for (;;) {
            send = QByteArray(poll, sizeof poll);
            if (wanted > 0) {
                // What the engine asked for, within the two-byte length of one item.
                const qsizetype room = std::min<qsizetype>(qsizetype(wanted), 65535 - send.size() - 4);
                QByteArray chunk(room, Qt::Uninitialized);
                // n may be less than room. At the end of the source it is 0, and an empty line
                // item is sent.
                const qsizetype n = input(chunk.data(), room);
                // The engine takes the bytes a service reads as its input from a "line" item.
                send.append(char(isc_info_svc_line));
                send.append(char(n & 0xff));
                send.append(char((n >> 8) & 0xff));
                send.append(chunk.constData(), n);
            }
            send.append(char(isc_info_end));
            ISC_STATUS_ARRAY status;
            isc_service_query(status, &handle_, nullptr, ushort(send.size()), send.constData(),
                              ushort(items.size()), items.data(), ushort(results.size()), results.data());
            fb::check(status, what);
            bool more = false;
            wanted = 0;
            const char* p = results.data();
            const char* const end = p + results.size();
            // The reply is a sequence of tagged items that ends at isc_info_end.
            while (p < end && *p != char(isc_info_end)) {
                switch (static_cast<unsigned char>(*p++)) {
                case isc_info_svc_line:
                case isc_info_svc_to_eof: {
                    const auto length = quint16(isc_vax_integer(p, 2));
                    p += 2;
                    // An empty output item leaves more unchanged, so it only ends the loop if no
                    // other item asks to continue.
                    if (length > 0) {
                        output(p, length);
                        more = true;
                    }
                    p += length;
                    break;
                }
                case isc_info_svc_stdin:
                    wanted = ISC_ULONG(isc_vax_integer(p, 4));
                    p += 4;
                    // An input request keeps the loop going, and the next query sends the
                    // requested bytes.
                    if (wanted > 0) more = true;
                    break;
                case isc_info_truncated:
                // These items mean the reply was cut short or the action is still running, so the
                // loop queries again.
                case isc_info_svc_timeout:
                case isc_info_data_not_ready:
                    more = true;
                    break;
                default:
                    p = end; // an item this reader never asked for: stop reading the buffer
                    break;
                }
            }
            // The action counts as finished only when no item in this reply had output, an input
            // request or a not-ready status.
            if (!more) return;
        }
    }

  private:
    QString name_;
    isc_svc_handle handle_ = 0;
};

} // namespace

Services::Services(ConnectionParams params) : params_(std::move(params)) {}

QString Services::serviceName() const {
    if (!params_.isRemote()) return QStringLiteral("service_mgr");
    // Everything before the first colon is the host; a local path goes to the embedded engine's
    // manager.
    return params_.database.left(params_.database.indexOf(QLatin1Char(':'))) + QStringLiteral(":service_mgr");
}

QString Services::databasePath() const {
    if (!params_.isRemote()) return params_.database;
    // Drops the host and its colon, keeping everything after the first colon.
    return params_.database.mid(params_.database.indexOf(QLatin1Char(':')) + 1);
}

void Services::backup(const Sink& sink) const {
    const QString what = QStringLiteral("BACKUP ") + params_.database;
    Attachment svc(serviceName(), params_);
    Spb spb(isc_action_svc_backup);
    spb.text(isc_spb_dbname, databasePath().toUtf8());
    // With stdout as the backup file, the engine sends the backup through the service connection,
    // and drain reads it back in raw mode.
    spb.text(isc_spb_bkp_file, QByteArrayLiteral("stdout"));
    svc.start(spb, what);
    svc.drain(what, true, sink, {});
}

void Services::restore(const Source& source, const LineSink& onLine) const {
    const QString what = QStringLiteral("RESTORE ") + params_.database;
    Attachment svc(serviceName(), params_);
    Spb spb(isc_action_svc_restore);
    spb.text(isc_spb_bkp_file, QByteArrayLiteral("stdin"));
    spb.text(isc_spb_dbname, databasePath().toUtf8());
    spb.number(isc_spb_options, isc_spb_res_create);
    // Verbose makes the engine report progress lines, which drain passes on as text.
    spb.tag(isc_spb_verbose);
    svc.start(spb, what);
    // Text mode with the source attached: drain sends backup bytes each time the engine asks for
    // input.
    svc.drain(
        what, false,
        [&](const char* data, qsizetype size) {
            // Lines are trimmed before they reach the caller, and are dropped when no onLine was
            // given.
            if (onLine) onLine(QString::fromUtf8(data, size).trimmed());
        },
        source);
}

QStringList Services::validate() const {
    const QString what = QStringLiteral("VALIDATE ") + params_.database;
    Attachment svc(serviceName(), params_);
    Spb spb(isc_action_svc_validate);
    spb.text(isc_spb_dbname, databasePath().toUtf8());
    svc.start(spb, what);
    QStringList lines;
    svc.drain(what, false,
              [&](const char* data, qsizetype size) { lines << QString::fromUtf8(data, size).trimmed(); },
              {});
    return lines;
}

void Services::shutDown() const {
    const QString what = QStringLiteral("SHUTDOWN ") + params_.database;
    Attachment svc(serviceName(), params_);
    Spb spb(isc_action_svc_properties);
    spb.text(isc_spb_dbname, databasePath().toUtf8());
    spb.byte(isc_spb_prp_shutdown_mode, isc_spb_prp_sm_full);
    // Sets the number of seconds to wait for attachments to end: here 0.
    spb.number(isc_spb_prp_attachments_shutdown, 0);
    svc.start(spb, what);
    // Output is read and thrown away, so the call returns only once the engine has finished the
    // action.
    svc.drain(what, false, [](const char*, qsizetype) {}, {});
}

void Services::bringOnline() const {
    const QString what = QStringLiteral("ONLINE ") + params_.database;
    Attachment svc(serviceName(), params_);
    Spb spb(isc_action_svc_properties);
    spb.text(isc_spb_dbname, databasePath().toUtf8());
    spb.byte(isc_spb_prp_online_mode, isc_spb_prp_sm_normal);
    svc.start(spb, what);
    svc.drain(what, false, [](const char*, qsizetype) {}, {});
}

} // namespace db
