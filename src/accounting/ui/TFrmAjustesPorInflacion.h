#pragma once
// "Ajustes Por Inflacion": raises the book value of the marked items of the chooser's company by a
// percentage of their value at cost at a date, as one document of the chooser's type, and shows the
// lines written.

#include "platform/ui/WindowContext.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace accounting {

class TFrmAjustesPorInflacion : public QDialog {
    Q_OBJECT

  public:
    static inline const QString kCaption = QStringLiteral("Ajustes Por Inflacion");

    TFrmAjustesPorInflacion(const ui::WindowContext& context, const QString& empresa,
                            const QString& documento, QWidget* parent = nullptr,
                            QDate today = QDate::currentDate());

    // "Ajustar": true when a document was written.
    bool adjust();

  private:
    ui::WindowContext context_;
    QString empresa_, documento_;
    QDateEdit* date_;
    QLineEdit* percent_;
    QPushButton* adjust_;
    QTableWidget* grid_;
    QLabel* status_;
};

} // namespace accounting
