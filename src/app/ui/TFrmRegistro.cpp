/*
 * A dialog on the REGISTRO table that shows the dataset's current row in the edits and its LOGO as
 * a picture. "Grabar" checks that the NIT is a positive number, then inserts a row when the table
 * is empty or edits the current one. "Carga logo" stores a picture file into LOGO, and only when a
 * row exists. "Imprimir" prints an image of the dialog. Database calls run under ui::guard.
 */
#include "app/ui/TFrmRegistro.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/numbers/Format.h"
#include "platform/picture/Picture.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TFrmRegistro::TFrmRegistro(db::Session& session, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmRegistro"));
    setWindowTitle(QStringLiteral("REGISTRO"));
    // The dataset is a child of the dialog and is destroyed with it.
    data_ = new db::Dataset(session, {.table = QStringLiteral("REGISTRO")}, this);

    // Each edit's length limit keeps typed text within the number of characters set for it.
    auto edit = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    nombre_ = edit("edtNombre", 40);
    nit_ = edit("edtNit", 20);
    direccion_ = edit("edtDireccion", 40);
    telefonos_ = edit("edtTelefonos", 30);
    email_ = edit("edtMail", 60);
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("imgLogo"));
    logo_->setFixedSize(240, 120);
    logo_->setFrameShape(QFrame::StyledPanel);
    logo_->setAlignment(Qt::AlignCenter);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("NOMBRE EMPRESA"), nombre_);
    form->addRow(QStringLiteral("NIT"), nit_);
    form->addRow(QStringLiteral("Direccion"), direccion_);
    form->addRow(QStringLiteral("Telefonos"), telefonos_);
    form->addRow(QStringLiteral("Mail"), email_);
    form->addRow(QString(), logo_);

    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, Enter pressed in an edit does not click any button.
        b->setAutoDefault(false);
        return b;
    };
    auto* editB = button(QStringLiteral("Editar"), "btnEditar");
    auto* postB = button(QStringLiteral("Grabar"), "btnGrabar");
    auto* cancelB = button(QStringLiteral("Cancelar"), "btnCancelar");
    auto* logoB = button(QStringLiteral("Carga logo"), "btnCargaLogo");
    auto* printB = button(QStringLiteral("Imprimir"), "btnImprimir");
    auto* buttons = new QHBoxLayout;
    for (auto* b : {editB, postB, cancelB})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(logoB);
    buttons->addWidget(printB);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(editB, &QPushButton::clicked, this, [this] { close(); });
    connect(postB, &QPushButton::clicked, this, [this] {
        // A refused post leaves the dialog open with its warning, so the value can be corrected.
        if (post()) close();
    });
    connect(cancelB, &QPushButton::clicked, this, [this] {
        // Any pending insert or edit is undone before closing.
        cancel();
        close();
    });
    connect(logoB, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Logo de la empresa"),
                                                          QString(), ui::pictureFileFilter());
        // An empty name means the file dialog was cancelled.
        if (!file.isEmpty()) loadLogo(file);
    });
    connect(printB, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        QPainter painter(&printer);
        // grab() renders the dialog as it is on screen; the image is drawn at the page's top-left
        // corner.
        const QPixmap shot = grab();
        painter.drawPixmap(0, 0, shot);
    });

    ui::EnterMovesFocus::install(this);
    // When opening fails, the error is told and the fields stay empty.
    ui::guard(this, [&] {
        data_->open();
        showRow();
    });
}

TFrmRegistro::~TFrmRegistro() = default;

void TFrmRegistro::showRow() {
    // An empty table leaves every field blank.
    if (data_->isEmpty()) return;
    const db::Row& r = data_->current();
    nombre_->setText(r.text(QStringLiteral("NOMBRE")));
    // NIT is shown through formatMask, and post() reads the shown text back with parseNumber.
    nit_->setText(numbers::formatMask(r.number(QStringLiteral("NIT")), QStringLiteral("###,###.")));
    direccion_->setText(r.text(QStringLiteral("DIRECCION")));
    telefonos_->setText(r.text(QStringLiteral("TELEFONOS")));
    email_->setText(r.text(QStringLiteral("EMAIL")));
    showLogo(r[QStringLiteral("LOGO")].toByteArray());
}

void TFrmRegistro::showLogo(const QByteArray& bytes) {
    // The picture is scaled to the label's fixed 240×120 size; without a usable picture the label
    // says "Sin logo".
    const QImage image = picture::Picture::load(bytes, logo_->size());
    if (!image.isNull())
        logo_->setPixmap(QPixmap::fromImage(image));
    else
        logo_->setText(QStringLiteral("Sin logo"));
}

// Example: "abc" parses to no value and "0" to zero; both are refused with the typed text in the
// warning. When the table is empty the row is inserted, otherwise the current one is edited.
// Returns the guard's result.
bool TFrmRegistro::post() {
    const auto nit = numbers::parseNumber(nit_->text());
    if (!nit || *nit <= 0) {
        ui::Messages::current().warning(this,
                                        QStringLiteral("El NIT debe ser un número: %1").arg(nit_->text()));
        nit_->setFocus();
        return false;
    }
    return ui::guard(this, [&] {
        if (data_->isEmpty())
            data_->insert();
        else
            data_->edit();
        data_->setValue(QStringLiteral("NIT"), *nit);
        data_->setValue(QStringLiteral("NOMBRE"), nombre_->text());
        data_->setValue(QStringLiteral("DIRECCION"), direccion_->text());
        data_->setValue(QStringLiteral("TELEFONOS"), telefonos_->text());
        data_->setValue(QStringLiteral("EMAIL"), email_->text());
        data_->post();
    });
}

void TFrmRegistro::cancel() {
    // Cancels only when an insert or edit is pending, so calling it in Browse does nothing.
    if (data_->state() != db::Dataset::State::Browse) data_->cancel();
}

// The file is read before the table is checked, so a missing row is found only after a readable
// file was chosen.
bool TFrmRegistro::loadLogo(const QString& fileName) {
    const auto read = ui::readPictureFile(this, fileName);
    if (!read) return false;
    const QByteArray& bytes = *read;
    if (data_->isEmpty()) {
        ui::Messages::current().warning(this, QStringLiteral("Grabe primero el NIT de la empresa"));
        return false;
    }
    const bool stored = ui::guard(this, [&] {
        data_->edit();
        data_->setValue(QStringLiteral("LOGO"), bytes);
        data_->post();
    });
    if (!stored) {
        // After a refused store the pending edit is undone, so the dataset is back in Browse.
        cancel();
        return false;
    }
    // The picture is shown only once it has been stored.
    showLogo(bytes);
    return true;
}

} // namespace app
