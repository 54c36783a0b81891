#pragma once
// The names of the count's printouts in the report catalogue, for the windows and the command line.

namespace counts::names {

inline constexpr const char* kCards = "tarjetas-inventario";
// The blind recount lists of counts 1, 2 and 3.
inline constexpr const char* kDifferences[3] = {"diferencias-conteo1", "diferencias-conteo2",
                                                "diferencias-conteo3"};
inline constexpr const char* kAdjustmentSheet = "planilla-ajustes";
inline constexpr const char* kCountSheet = "planilla-toma-inventario";
inline constexpr const char* kScanDifferences = "diferencia-inventarios";

} // namespace counts::names
