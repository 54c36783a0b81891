#pragma once
// The re-posting window ("Recontabilizar Documentos"): posts again every document of one type whose
// number lies in a range, of every company, one by one ("Documento n de N"), with a cancel between
// documents and a grid of what became of each, failures included.

#include "accounting/Reposting.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace accounting {

class TFrmMovimientoRecontabilizar : public QDialog {
    Q_OBJECT

  public:
    static inline const QString kCaption = QStringLiteral("Recontabilizar Documentos");

    // `documento`: the type the window opens on (the header window's).
    TFrmMovimientoRecontabilizar(const ui::WindowContext& context, const QString& documento,
                                 QWidget* parent = nullptr);

    // "Procesar": false when nothing ran (a bad range, no documents, no ledger).
    bool process();
    const RepostingResult& result() const { return result_; }

  private:
    void addRow(const RepostedDocument& d);

    ui::WindowContext context_;
    QComboBox* type_;
    QLineEdit* from_;
    QLineEdit* to_;
    QCheckBox* costOfSales_;
    QCheckBox* valued_;
    QPushButton* process_;
    QPushButton* cancel_;
    QLabel* progress_;
    QTableWidget* grid_;
    QLabel* summary_;
    bool cancelRequested_ = false;
    RepostingResult result_;
};

} // namespace accounting
