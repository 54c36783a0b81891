#pragma once
// The two inventory documents of a count: one of the surpluses and one of the shortages, made from the
// checked cards or from the scans, written together with the mark that the count was adjusted, all in
// one transaction. A count adjusted once is refused until its cards are prepared again.
//
// The lines are valued at the item's weighted average cost (VALORPROMEDIO), not at the sale price the
// card keeps: stock is carried at cost, so a surplus entered at that cost leaves the average as it is
// and a shortage takes out what the books say the units cost. That is also why the lines can be
// written without the line rules' average update.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace counts {

struct AdjustmentRequest {
    QString empresa;
    QString sobrantes; // document type of the surpluses: it must add stock
    QString faltantes; // document type of the shortages: it must remove stock
    int bodega = 0;
    QString centroCostos;
    QDate fecha = QDate::currentDate();
};

struct AdjustedDocument {
    QString documento;
    int consecutivo = 0;
    int lines = 0;
};

struct AdjustmentResult {
    AdjustedDocument sobrantes;
    AdjustedDocument faltantes;
};

class CountAdjustments {
  public:
    static inline const QString kNoCards = QStringLiteral("La empresa %1 no tiene tarjetas preparadas");
    static inline const QString kNotChecked =
        QStringLiteral("Hay %1 tarjetas contadas sin chequear: chequee las diferencias antes de ajustar");
    static inline const QString kNoScans =
        QStringLiteral("No hay toma de inventario de la empresa %1 para ajustar");
    static inline const QString kNoType = QStringLiteral("No existe el documento %1");
    static inline const QString kSurplusMustAdd =
        QStringLiteral("El documento para sobrantes %1 debe sumar al inventario");
    static inline const QString kShortageMustRemove =
        QStringLiteral("El documento para faltantes %1 debe restar del inventario");
    static inline const QString kNoWarehouse = QStringLiteral("No existe la bodega %1");
    static inline const QString kNoCostCentre = QStringLiteral("No existe el centro de costo \"%1\"");
    static inline const QString kMissingItem = QStringLiteral("Tarjeta %1: no existe el producto %2");
    static inline const QString kLineFailed = QStringLiteral("Documento %1, línea %2 (producto %3): %4");

    explicit CountAdjustments(db::Session& session) : s_(session) {}

    // "AJUSTAR INVENTARIOS POR TARJETAS": the cards' AJUSTE as the check left it.
    AdjustmentResult byCards(const AdjustmentRequest& request);
    // "AJUSTAR POR TOMA DE INVENTARIOS": the differences of ScanComparison.
    AdjustmentResult byScans(const AdjustmentRequest& request);

  private:
    void validate(const AdjustmentRequest& request);
    db::Session& s_;
};

} // namespace counts
