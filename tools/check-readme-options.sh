#!/usr/bin/env bash
# Fails when an option that `slidestack --help` (or a command's --help) lists is missing from
# the README, so the README's option lists keep up with the program.
#   tools/check-readme-options.sh PROGRAM README.md
set -euo pipefail
program=$1
readme=$2
missing=0
for command in "" lab shot sim; do
  # Option names at the start of a help line: "  --seed UINT ..." or "  -h,--help ...".
  # shellcheck disable=SC2086
  options=$("$program" $command --help | grep -oE '^  (-[a-z],)?--[a-z][a-z0-9-]*' | grep -oE -- '--[a-z][a-z0-9-]*' || true)
  for option in $options; do
    [ "$option" = "--help" ] && continue
    if ! grep -qE -- "${option}([^a-z0-9-]|$)" "$readme"; then
      echo "README.md does not mention ${command:+$command }$option (listed by: slidestack ${command:+$command }--help)"
      missing=1
    fi
  done
done
exit $missing
