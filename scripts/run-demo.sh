#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded demo database and its installation file
# (once) under ~/.local/share/almacen, and starts the application on it. Log in as ADMIN / admin.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build=${BUILD_DIR:-build}
data=${ALMACEN_DATA_DIR:-$HOME/.local/share/almacen}
mkdir -p "$data"
db="$data/demo.fdb"
ledger="$data/contabilidad.fdb"
installation="$data/DireccionBd.txt"
if [ ! -f "$db" ]; then
  "$build/src/cli/almacen-cli" demo "$db" --contabilidad "$ledger"
else
  # A demo database of an older version gets the newer tables; its rows stay.
  "$build/src/cli/almacen-cli" create "$db" >/dev/null
  # An older demo had no ledger: the stand-in ledger with the demo's accounts.
  "$build/src/cli/almacen-cli" create-ledger "$ledger" --demo >/dev/null
fi
if [ ! -f "$installation" ]; then
  # Line 5 of the installation file names the ledger, line 7 the inventory database.
  printf 'Instalación de demostración\n\n\n\n%s\n\n%s\n' "$ledger" "$db" >"$installation"
elif [ -z "$(sed -n 5p "$installation")" ]; then
  # An older installation file with an empty line 5 gets the demo ledger there.
  sed -i "5s|^\$|$ledger|" "$installation"
fi
echo "Base de datos: $db  (usuario ADMIN, clave admin)"
exec "$build/src/app/ui/almacen" --instalacion "$installation" "$@"
