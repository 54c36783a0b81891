/*
 * Chooses the company and the document type before the header window opens. Companies are browsed
 * row by row through a dataset on EMPRESAS with navigator buttons. The types come from
 * documentTypesForUser for this user name and user type. Accepting opens TFrmMovimientoBodegas
 * modally for the chosen company and type with the two check-box options, then rebuilds the type
 * list. The list is also rebuilt at construction and on each show, and the chosen code is kept
 * whenever it is still offered. Inflation adjustments and the sales load are forwarded to
 * DocumentServices for ADMIN or users of type "T".
 */
#include "movements/ui/TFrmMovimiento.h"

#include "movements/ui/DocumentServices.h"
#include "movements/ui/TFrmMovimientoBodegas.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace movements {

TFrmMovimiento::TFrmMovimiento(const ui::WindowContext& context, DocumentServices& services, QString userName,
                               QString userType, QWidget* parent)
    : QDialog(parent), context_(context), session_(context.inventory), services_(services),
      userName_(std::move(userName)), userType_(std::move(userType)) {
    setObjectName(QStringLiteral("TFrmMovimiento"));
    setWindowTitle(QStringLiteral("Movimientos de Inventarios"));
    auto* layout = new QVBoxLayout(this);

    auto* companyBox = new QGroupBox(QStringLiteral("Empresa"), this);
    auto* companyRow = new QHBoxLayout(companyBox);
    companyName_ = new QLabel(companyBox);
    companyName_->setObjectName(QStringLiteral("lblEmpresa"));
    QFont bold = companyName_->font();
    bold.setBold(true);
    companyName_->setFont(bold);
    companyRow->addWidget(companyName_, 1);
    // The dataset spans the whole EMPRESAS table, and its current row is the chosen company.
    companies_ = new db::Dataset(session_, {.table = QStringLiteral("EMPRESAS")}, this);
    const struct {
        const char* name;
        const char* text;
        const char* hint;
        std::function<void()> run;
    } navigator[] = {
        {"navFirst", "|<", "Primero", [this] { companies_->first(); }},
        {"navPrior", "<", "Anterior", [this] { companies_->prior(); }},
        {"navNext", ">", "Siguiente", [this] { companies_->next(); }},
        {"navLast", ">|", "Último", [this] { companies_->last(); }},
        {"navRefresh", "\u21bb", "Refrescar", [this] { companies_->refresh(); }},
    };
    for (const auto& n : navigator) {
        auto* b = new QPushButton(QString::fromUtf8(n.text), companyBox);
        b->setObjectName(QString::fromLatin1(n.name));
        b->setToolTip(QString::fromUtf8(n.hint));
        b->setAutoDefault(false);
        b->setFixedWidth(36);
        // Each move runs under ui::guard, so a dataset error is reported instead of leaving the
        // slot; run is copied because the navigator array is local to the constructor.
        connect(b, &QPushButton::clicked, this, [this, run = n.run] { ui::guard(this, run); });
        companyRow->addWidget(b);
    }
    layout->addWidget(companyBox);

    auto* typeBox = new QGroupBox(QStringLiteral("Documento"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    types_ = new QListWidget(typeBox);
    types_->setObjectName(QStringLiteral("lstDocumentos"));
    // A double click opens the type; Return reaches the default button, so it opens it once.
    connect(types_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    typeLayout->addWidget(types_);
    layout->addWidget(typeBox, 1);

    valued_ = new QCheckBox(QStringLiteral("Salidas Valorizadas Con Promedio Ponderado"), this);
    valued_->setObjectName(QStringLiteral("chkValorizadas"));
    valued_->setChecked(true);
    costOfSales_ = new QCheckBox(QStringLiteral("Contabiliza Costo de Ventas"), this);
    costOfSales_->setObjectName(QStringLiteral("chkCostoVentas"));
    layout->addWidget(valued_);
    layout->addWidget(costOfSales_);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    ok->setObjectName(QStringLiteral("btnAceptar"));
    ok->setDefault(true);
    auto* done = new QPushButton(QStringLiteral("&Terminar"), this);
    done->setObjectName(QStringLiteral("btnTerminar"));
    done->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TFrmMovimiento::accept);
    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    // Inflation adjustments, for the administrator and users of type "T", on the chosen company and type.
    auto* adjustments = new QPushButton(QStringLiteral("Ajustes Por Inflacion"), this);
    adjustments->setObjectName(QStringLiteral("btnAjustesInflacion"));
    adjustments->setAutoDefault(false);
    adjustments->setVisible(userName_ == QLatin1String("ADMIN") || userType_ == QLatin1String("T"));
    connect(adjustments, &QPushButton::clicked, this, [this] {
        const auto type = chosenType();
        // Same check as accept(): there must be a current company row and a selected type.
        if (company().isEmpty() || !type) {
            ui::Messages::current().warning(this, QStringLiteral("Elija la empresa y el tipo de documento"));
            return;
        }
        services_.inflationAdjustments(company(), type->documento, this);
    });
    buttons->addWidget(adjustments);
    // The point-of-sale load, once installed, for the administrator and users of type "T".
    auto* salesLoad = new QPushButton(QStringLiteral("&Carga Ventas"), this);
    salesLoad->setObjectName(QStringLiteral("btnCargaVentas"));
    salesLoad->setAutoDefault(false);
    // Also hidden when DocumentServices does not offer the sales load.
    salesLoad->setVisible(services_.offersSalesLoad() &&
                          (userName_ == QLatin1String("ADMIN") || userType_ == QLatin1String("T")));
    connect(salesLoad, &QPushButton::clicked, this, [this] { services_.salesLoad(company(), this); });
    buttons->addWidget(salesLoad);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(done);
    layout->addLayout(buttons);

    // Connected before open so moves update the label; the explicit showCompany call below sets
    // the label whether or not first() emits the signal.
    connect(companies_, &db::Dataset::currentChanged, this, &TFrmMovimiento::showCompany);
    companies_->open();
    companies_->first();
    showCompany();
    rebuildTypes();
    resize(460, 480);
}

QString TFrmMovimiento::company() const {
    // Gives an empty code when there are no companies, and accept() and the adjustments button
    // treat that as nothing chosen.
    return companies_->isEmpty() ? QString() : companies_->value(QStringLiteral("EMPRESA")).toString();
}

void TFrmMovimiento::showCompany() {
    companyName_->setText(companies_->isEmpty() ? QStringLiteral("(no hay empresas)")
                                                : companies_->value(QStringLiteral("NOMBRE")).toString());
}

void TFrmMovimiento::rebuildTypes() {
    // The current code is read before clear() empties the list, because chosenType depends on the
    // list's current row.
    const QString kept = chosenType() ? chosenType()->documento : QString();
    offered_ = documentTypesForUser(session_, userName_, userType_);
    types_->clear();
    for (const auto& t : offered_) {
        auto* item = new QListWidgetItem(t.nombre, types_);
        item->setData(Qt::UserRole, t.documento);
        item->setToolTip(t.documento);
    }
    // Selects the first type, then moves back to the kept code if it is still offered; otherwise
    // the selection stays on the first row.
    if (!offered_.empty()) types_->setCurrentRow(0);
    if (!kept.isEmpty()) chooseType(kept);
}

std::optional<DocumentType> TFrmMovimiento::chosenType() const {
    const int row = types_ ? types_->currentRow() : -1;
    // List rows and offered_ are built in the same order, so the row indexes offered_ directly; no
    // selection, or a row beyond offered_, gives nullopt.
    if (row < 0 || size_t(row) >= offered_.size()) return std::nullopt;
    return offered_[size_t(row)];
}

void TFrmMovimiento::chooseType(const QString& code) {
    // Does not stop at the first match, so with duplicate codes the last one is chosen; an unknown
    // code leaves the selection as it was.
    for (size_t i = 0; i < offered_.size(); ++i)
        if (offered_[i].documento == code) types_->setCurrentRow(int(i));
}

void TFrmMovimiento::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Rebuilt on every show, so types granted to the user since the last show appear.
    ui::guard(this, [this] { rebuildTypes(); });
}

void TFrmMovimiento::accept() {
    const auto type = chosenType();
    if (company().isEmpty() || !type) {
        ui::Messages::current().warning(this, QStringLiteral("Elija la empresa y el tipo de documento"));
        return;
    }
    // Purchases and production issues go out at the weighted average by default.
    valued_->setChecked(type->kind == DocumentKind::Purchase || type->kind == DocumentKind::ProductionIssue);
    ui::guard(this, [&] {
        // The header window runs modally with the company, the type and both check-box values;
        // because accept() never closes this dialog, the user returns to the chooser afterwards.
        TFrmMovimientoBodegas headers(
            context_, services_, {company(), *type, valued_->isChecked(), costOfSales_->isChecked()}, this);
        headers.exec();
    });
    // A separate guard, so the list is rebuilt even when opening the header window failed.
    ui::guard(this, [this] { rebuildTypes(); });
}

} // namespace movements
