#pragma once
// Units counted by scanning: one TOMAINVENTARIO row per unit, found by barcode or by item number.

#include <QString>

namespace db {
class Session;
}

namespace counts {

struct ScannedItem {
    int producto = 0;
    QString nombre{};
    int units = 0; // rows recorded
};

class InventoryScans {
  public:
    static inline const QString kNoItem = QStringLiteral("No Existe Producto");
    static inline const QString kBadHowMany =
        QStringLiteral("\"Cuantos\" debe ser un número entero entre 1 y %1");
    static constexpr int kMostUnits = 100000;

    explicit InventoryScans(db::Session& session) : s_(session) {}

    // A scan: the item whose CODIGOBARRAS is the code, else the item whose number it is; one unit.
    ScannedItem scan(const QString& empresa, const QString& code);
    // "Grabar": `cuantos` units of the item with that number, all or none.
    ScannedItem record(const QString& empresa, const QString& producto, const QString& cuantos);

  private:
    ScannedItem write(const QString& empresa, int producto, int units);
    db::Session& s_;
};

} // namespace counts
