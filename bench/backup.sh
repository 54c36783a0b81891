#!/usr/bin/env bash
# Backup and restore of a generated history (1,000,000 lines by default): seconds and file size of
# "almacen-cli respaldo" and "restaurar", each beside copying the database file with cp in the same
# run (the floor: a copy reads and writes every page once, and is only safe while nobody works).
#   bench/backup.sh [LINES] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
dir=${2:-/tmp/almacen-bench-backup}
cli=${BUILD_DIR:-build}/src/cli/almacen-cli
mkdir -p "$dir"
db="$dir/almacen-$lines.fdb"
if [ ! -f "$db" ]; then "$cli" bench-data "$db" --lines "$lines" | tail -1; fi
rm -f "$dir/copia.fdb" "$dir/almacen.fbk" "$dir/restaurada.fdb"
sync
calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); calc "$t1 - $t0"; }
cp_s=$(seconds cp "$db" "$dir/copia.fdb")
backup_s=$(seconds "$cli" respaldo "$db" "$dir/almacen.fbk")
restore_s=$(seconds "$cli" restaurar "$dir/almacen.fbk" "$dir/restaurada.fdb")
mb() { calc "$(stat -c %s "$1") / 1048576"; }
printf '%-34s %8s s  %8s MB\n' "copia con cp (piso)" "$cp_s" "$(mb "$db")"
printf '%-34s %8s s  %8s MB  (%sx cp)\n' "respaldo" "$backup_s" "$(mb "$dir/almacen.fbk")" \
  "$(calc "$backup_s / $cp_s")"
printf '%-34s %8s s  %8s MB  (%sx cp)\n' "restaurar (con sus verificaciones)" "$restore_s" \
  "$(mb "$dir/restaurada.fdb")" "$(calc "$restore_s / $cp_s")"
rm -f "$dir/copia.fdb"
