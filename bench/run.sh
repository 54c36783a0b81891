#!/usr/bin/env bash
# Generates a movement history and measures it: generation throughput against a plain prepared-insert
# loop, the per-item stock and cost reads (median of 20 warm runs), then 10,000 lines posted through
# the line rules against the same lines inserted bare, one transaction per line each; then the stock
# periods closed to the end of last month and the kardex, balance and warehouse reads that use them,
# each beside the raw sum over the same lines; and 200 documents of 20 lines posted into an empty
# stand-in ledger and into one of 1,000,000 voucher lines; then 1,000 documents posted and re-posted as
# one range on both ledgers, the last full month's sales cost voucher and an inflation adjustment; last
# the VAT bases and the sales by seller of the busiest sales type over its last year beside their raw
# grouped queries; and a point-of-sale sales file of 50,000 lines loaded without posting beside the same
# rows inserted bare.
#   bench/run.sh [LINES] [DATABASE]
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
db=${2:-/tmp/almacen-bench-$lines.fdb}
cli=${BUILD_DIR:-build}/src/cli/almacen-cli
rm -f "$db"
"$cli" bench-data "$db" --lines "$lines" --compare-raw
"$cli" bench "$db" --repeat 20
"$cli" bench-lines "$db" --lines 10000
"$cli" cerrar-periodos "$db" --hasta "$(date -d "$(date +%Y-%m-01) -1 day" +%F)" | tail -1
"$cli" bench-saldos "$db" --repeat 10
"$cli" bench-posting "$db" "${db%.fdb}-contabilidad.fdb" --documents 200 --ledger-lines 1000000
"$cli" bench-lotes "$db" "${db%.fdb}-lotes.fdb" --documents 1000 --ledger-lines 1000000
"$cli" bench-ventas "$db" --repeat 5
"$cli" bench-pos "$db" --lineas 50000 --por-factura 5
# The slow movers beside the raw grouped reads of their views; a sheet of 10,000 "Inventario" rows
# loaded as one batch and line by line beside a bare insert of as many rows.
"$cli" bench-bajo-consumo "$db" --repeat 3
"$cli" bench-hoja "$db" --filas 10000
# 100,000 movement lines sent into a fresh exchange database and received into a fresh inventory, beside
# a bare read-and-insert of the same rows.
"$cli" bench-intercambio "$db" --lineas 100000
