#!/usr/bin/env bash
# Makes the shipped content databases from the sources in content/ with the program's own
# imports: build_content.sh <tess_build_content> <content folder> <staging folder> <data folder>
# Clip-art and pictures are rendered from the public-domain SVG files of Debian's
# openclipart-svg package ($TESS_CLIPART_DIR overrides where they are).
set -euo pipefail
tool=$1 src=$2 stage=$3 data=$4
clipart=${TESS_CLIPART_DIR:-/usr/share/openclipart/svg}
[ -d "$clipart" ] || { echo "build_content: $clipart is missing (scripts/setup installs openclipart-svg)" >&2; exit 1; }

rm -rf "$stage"
mkdir -p "$stage/db" "$stage/clipart" "$stage/pictures" "$stage/text"
# The import files are Windows-1252, as a spreadsheet writes them.
for f in categories.txt textes.csv variantes.csv categories-citations.txt citations.csv; do
  iconv -f UTF-8 -t WINDOWS-1252 "$src/texts/$f" > "$stage/text/$f"
done
iconv -f UTF-8 -t WINDOWS-1252 "$src/clipart/variants.txt" > "$stage/text/variants.txt"

# render <list> <folder> png|jpg: one picture per line "Category/Sub;file.svg[;name]".
render() {
  local list=$1 out=$2 kind=$3 category svg name
  while IFS=';' read -r category svg name; do
    [ -z "$category" ] || [ "${category:0:1}" = "#" ] && continue
    mkdir -p "$out/$category"
    local base
    base=$(basename "$svg" .svg)
    if [ "$kind" = png ]; then
      rsvg-convert -a -w 400 -h 400 "$clipart/$svg" -o "$out/$category/${name:-$base.png}"
    else
      rsvg-convert -a -w 800 -h 800 -b white "$clipart/$svg" -o "$stage/render.png"
      gm convert "$stage/render.png" -quality 90 "$out/$category/${name:-$base.jpg}"
    fi
  done < "$list"
}
render "$src/clipart/clipart.txt" "$stage/clipart" png
render "$src/clipart/pictures.txt" "$stage/pictures" jpg

"$tool" texts "$stage/db" "$stage/text/categories.txt" "$stage/text/textes.csv" "$stage/text/variantes.csv"
"$tool" quotes "$stage/db" "$stage/text/categories-citations.txt" "$stage/text/citations.csv"
"$tool" textures "$stage/db" "$stage/pictures"
"$tool" pictures "$stage/db" 1 "$stage/pictures" jpg
"$tool" pictures "$stage/db" 2 "$stage/clipart" png
"$tool" variants "$stage/db" "$stage/text/variants.txt"
mkdir -p "$data"
cp "$stage/db"/*.mdb "$data/"
