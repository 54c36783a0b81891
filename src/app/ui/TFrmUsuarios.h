#pragma once
// "Definición de usuarios": the users of the system with their password, type and expiry, and the
// permission tree from which each user's menu string is saved. It does not block the main window.

#include "app/UserAccounts.h"
#include "app/UserPermissions.h"
#include "platform/ui/WindowContext.h"
#include "reports/ui/ReportRun.h"

#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class TFrmUsuarios : public QWidget {
    Q_OBJECT
  public:
    enum class State { Navegar, Creando, Modificando, Eliminando };
    static inline const QString kMismatch = QStringLiteral("La clave y la confirmacion son diferentes");
    static inline const QString kDeleteQuestion = QStringLiteral("¿Desea Eliminar ese Usuario?");
    static inline const QString kAdministrator = QStringLiteral("No puede eliminar el Administrador");

    // Reads the users and the menu rows; a DbError while reading propagates to the caller.
    // `loggedIn` is the user of this workstation, who may not be deleted here.
    TFrmUsuarios(const ui::WindowContext& context, std::optional<int> loggedIn, QWidget* parent = nullptr);

    State state() const { return state_; }
    QTreeWidget* permissionTree() const { return tree_; }
    const UserPermissions& permissions() const { return permissions_; }
    // The user shown, if any.
    std::optional<UserRecord> currentUser() const;
    // Shows the user at this row of the grid.
    void showRow(int row);
    // Where the two lists go; the output dialog unless a test says otherwise.
    void setListOutput(reports::ReportOutput output) { output_ = std::move(output); }

    // The buttons, as they run.
    void insertUser();
    void modifyUser();
    // "Guardar": true when the user and its permissions were written.
    bool save();
    void cancel();
    void removeUser();
    void printList(const QString& report);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void reload(std::optional<int> positionOn);
    void fillTree();
    void fillItems(const std::vector<MenuNode>& nodes, QTreeWidgetItem* parent);
    void repaintPictures();
    void setState(State s);
    void startEditing();
    bool treeEditable() const;
    // Space, Insert, Delete and the double click change pictures; a refusal is told.
    void changePicture(QTreeWidgetItem* item, int how);
    void expanded(QTreeWidgetItem* item);
    void collapsed(QTreeWidgetItem* item);
    void openAuthorisers();

    ui::WindowContext context_;
    std::optional<int> loggedIn_;
    UserAccounts accounts_;
    UserPermissions permissions_;
    std::vector<UserRecord> users_;
    int row_ = -1;
    State state_ = State::Navegar;
    // A stored type outside the four choices ("T"): kept unless another is chosen.
    QString otherType_;
    bool showing_ = false;
    bool arranging_ = false;
    reports::ReportOutput output_;

    QLineEdit* code_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    QLineEdit* expires_;
    QComboBox* type_;
    QLabel* stateLabel_;
    QTableWidget* grid_;
    QTreeWidget* tree_;
    QPushButton* insert_;
    QPushButton* modify_;
    QPushButton* delete_;
    QPushButton* save_;
    QPushButton* cancel_;
};

} // namespace app
