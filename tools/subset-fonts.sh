#!/usr/bin/env bash
# Rebuilds the shipped fonts in assets/fonts from the Debian font packages:
#   fonts-wqy-microhei (CJK face) and fonts-comfortaa (rounded Latin face), subset with
#   pyftsubset (Debian package fonttools).
# The CJK face keeps only the characters listed in tools/fonts/cjk-chars.txt (every Han
# character and full-width sign the game's texts use) plus ASCII and common punctuation,
# which keeps the file small enough for the Android package. Add characters to that list
# when a new text needs them, then run this script again.
set -euo pipefail
cd "$(dirname "$0")/.."

wqy=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
comfortaa_dir=/usr/share/fonts/truetype/comfortaa
out=assets/fonts
chars=tools/fonts/cjk-chars.txt

command -v pyftsubset >/dev/null || { echo "pyftsubset missing: apt-get install fonttools" >&2; exit 1; }
[ -f "$wqy" ] || { echo "$wqy missing: apt-get install fonts-wqy-microhei" >&2; exit 1; }
[ -d "$comfortaa_dir" ] || { echo "$comfortaa_dir missing: apt-get install fonts-comfortaa" >&2; exit 1; }
mkdir -p "$out"

# ASCII, Latin-1 punctuation and signs, general punctuation (dashes, quotes, ellipsis),
# CJK symbols and punctuation, full-width forms.
common="U+0020-007E,U+00A0-00BF,U+00D7,U+00F7,U+2010-2027,U+2030-203A,U+3000-303F,U+FF01-FF5E,U+FFE5"

pyftsubset "$wqy" --font-number=0 --text-file="$chars" --unicodes="$common" \
  --layout-features='*' --output-file="$out/WenQuanYiMicroHei-Subset.ttf"

# Comfortaa is shipped whole: its licence reserves the font name for unmodified copies,
# and the whole face is small anyway.
for weight in Regular Bold; do
  cp "$comfortaa_dir/Comfortaa-$weight.ttf" "$out/Comfortaa-$weight.ttf"
done

zcat /usr/share/doc/fonts-comfortaa/OFL.txt.gz > "$out/Comfortaa-OFL.txt"
cp /usr/share/doc/fonts-wqy-microhei/copyright "$out/WenQuanYiMicroHei-COPYRIGHT.txt"
cp /usr/share/common-licenses/Apache-2.0 "$out/WenQuanYiMicroHei-LICENSE-Apache-2.0.txt"
ls -l "$out"
