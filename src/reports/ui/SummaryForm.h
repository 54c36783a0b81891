#pragma once
// The pieces the summary and slow-mover windows share: the company chooser with its cut-off day, date
// pickers, range fields read as whole item numbers (a bad one named by its caption), radio choices and
// buttons, each with the object name tests drive.

#include "platform/ui/WindowContext.h"
#include "reports/ReportChoices.h"

#include <QVariantMap>
#include <functional>
#include <vector>

class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace reports::form {

// The companies by code; `cutOff`, when given, shows the chosen one's cut-off day.
QComboBox* companyBox(const ui::WindowContext& context, std::vector<CompanyChoice>& companies, QLabel* cutOff,
                      QWidget* parent);
QDateEdit* dateEdit(const char* name, QWidget* parent); // today, dd/MM/yyyy, with a calendar
QLineEdit* lineEdit(const char* name, const QString& text, QWidget* parent);
QRadioButton* radio(const char* name, const QString& caption, QWidget* parent, bool checked = false);
QPushButton* button(const char* name, const QString& caption, QWidget* parent);

// Two exclusive choices in a titled box, the first one checked.
QGroupBox* choiceBox(const QString& title, QRadioButton* a, QRadioButton* b, QWidget* parent);
// "&Imprimir" (btnImprimir) running `print` and "&Salir" (btnSalir), on the right.
QHBoxLayout* printButtons(QDialog* dialog, std::function<void()> print);

// PRODUCTOI and PRODUCTOF from two fields; a field that is no whole number is told by its caption
// ("Producto Inicial : ") and gets the focus, and nothing is added.
bool itemRange(QWidget* parent, QLineEdit* first, const QString& firstCaption, QLineEdit* last,
               const QString& lastCaption, QVariantMap& parameters);

} // namespace reports::form
