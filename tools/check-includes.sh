#!/usr/bin/env bash
# The layering rule, checked over every #include of the sources: a file may include headers
# of its own layer and of the layers listed for it below, nothing else. A lower layer that must
# reach a higher one gets a callback or a narrow interface installed at start-up instead
# (docs/ARCHITECTURE.md, "Layers"). SDL, JNI, libcurl and SQLite are reached only through the
# engine.
#
#   tools/check-includes.sh [SRC_DIR]     (default: the src/ beside this script)
#
# Prints one line per include that breaks the rule and exits 1; silent and 0 when all is well.
set -euo pipefail

src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
[ -d "$src" ] || { echo "check-includes: no folder $src" >&2; exit 2; }

# Folder under src/ -> layer. The longest folder that matches a path wins.
folders='
engine/log    engine-base
engine/store  engine-base
engine/sys    engine-base
engine/java   engine-java
engine        engine
board         rules
data          rules
util          rules
services      services
platform      platform
input         input
effects       effects
game          game
dialogs       dialogs
app           app
'

# Layer -> the other layers it may include, bottom (engine) to top (app).
allowed='
engine-base
engine       engine-base
engine-java  engine-base
rules        engine-base
services     rules engine engine-base
platform     services rules engine engine-java engine-base
input        platform services rules engine engine-java engine-base
effects      platform services rules engine engine-java engine-base
game         effects input platform services rules engine engine-java engine-base
dialogs      game effects input platform services rules engine engine-java engine-base
app          dialogs game effects input platform services rules engine engine-java engine-base
'

cd "$src"
status=0
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort |
  xargs -r awk -v folders="$folders" -v allowed="$allowed" '
    function layer_of(path,   parts, n, two) {
      n = split(path, parts, "/")
      if (n >= 3) {
        two = parts[1] "/" parts[2]
        if (two in layer) return layer[two]
      }
      if (n >= 2 && (parts[1] in layer)) return layer[parts[1]]
      return ""
    }
    BEGIN {
      n = split(folders, lines, "\n")
      for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) layer[f[1]] = f[2]
      n = split(allowed, lines, "\n")
      for (i = 1; i <= n; i++) {
        m = split(lines[i], f, " ")
        if (m == 0) continue
        may[f[1], f[1]] = 1
        list[f[1]] = ""
        for (j = 2; j <= m; j++) { may[f[1], f[j]] = 1; list[f[1]] = list[f[1]] " " f[j] }
      }
      bad = 0
    }
    FNR == 1 { own = layer_of(FILENAME) }
    /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
      line = $0
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
      quote = substr(line, 1, 1)
      close_char = quote == "<" ? ">" : "\""
      header = substr(line, 2)
      header = substr(header, 1, index(header, close_char) - 1)
      if (quote == "<") {
        if (own !~ /^engine/ && header ~ /^(SDL2?\/|SDL[_.]|jni\.h|jni_md\.h|curl\/|sqlite3\.h)/) {
          printf "%s:%d: %s includes <%s>; only the engine uses that library\n", FILENAME, FNR, own, header
          bad = 1
        }
        next
      }
      theirs = layer_of(header)
      if (own == "" || theirs == "") {
        printf "%s:%d: \"%s\" is outside the known folders (tools/check-includes.sh lists them)\n", FILENAME, FNR, header
        bad = 1
        next
      }
      if (!((own, theirs) in may)) {
        printf "%s:%d: %s includes %s (%s); %s may include only:%s\n", FILENAME, FNR, own, header, theirs, own,
               list[own] == "" ? " itself" : list[own]
        bad = 1
      }
    }
    END { exit bad }
  ' || status=1
exit "$status"
