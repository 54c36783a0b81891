#pragma once
// "INSERTA MENU": the menu rows (PROGRAMAS) with a record navigator and a preview of the tree they
// build. Every change goes through MenuDefinition, which moves the users' permissions with the rows.

#include "app/MenuDefinition.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;

namespace db {
class Session;
}

namespace app {

class TFrmAdministrar : public QDialog {
    Q_OBJECT
  public:
    enum class State { Browse, Edit, Insert };
    static inline const QString kDeleteQuestion = QStringLiteral("¿Borrar el registro?");

    // Reads the rows; a DbError while reading propagates to the caller.
    explicit TFrmAdministrar(db::Session& session, QWidget* parent = nullptr);

    State state() const { return state_; }
    QTreeWidget* preview() const { return preview_; }
    int currentRow() const { return row_; }
    void showRow(int row);

    // The navigator's actions.
    void startInsert();
    void startEdit();
    bool post();
    void cancel();
    bool remove();
    // "Alimenta menu": the tree the rows build, as the main window will show it.
    void feedPreview();

    void reject() override;

  private:
    void reload(std::optional<double> positionOn);
    void setState(State s);
    MenuEntry typed() const;

    MenuDefinition menu_;
    std::vector<MenuEntry> rows_;
    int row_ = -1;
    State state_ = State::Browse;
    bool showing_ = false;

    QTableWidget* grid_;
    QLineEdit* number_;
    QLineEdit* description_;
    QSpinBox* image_;
    QSpinBox* selectedImage_;
    QSpinBox* level_;
    QLineEdit* program_;
    QPlainTextEdit* note_;
    QTreeWidget* preview_;
    std::vector<QPushButton*> navigator_;
};

} // namespace app
