#!/usr/bin/env bash
# Makes the cinematics: tools/make-cinematics.sh OUT_FOLDER PONDERO_FILM MANIFEST RECIPE.json...
# Each recipe is drawn by pondero-film and encoded by ffmpeg into OUT_FOLDER/Videos/NAME.mp4; only
# those older than their recipe, the program or this script are made again. The manifest goes
# beside them.
set -euo pipefail
out=$1
film=$2
manifest=$3
shift 3
command -v ffmpeg >/dev/null || { echo "make-cinematics: ffmpeg is missing (tools/setup installs it)" >&2; exit 1; }
mkdir -p "$out/Videos"
for recipe in "$@"; do
  name=$(basename "$recipe" .json)
  clip=$out/Videos/$name.mp4
  if [ -s "$clip" ] && [ "$clip" -nt "$recipe" ] && [ "$clip" -nt "$film" ] && [ "$clip" -nt "$0" ]; then continue; fi
  # One reference frame and no B-frames: the player's decoder then holds fewer pictures while a clip
  # plays, for a file some 15% larger.
  "$film" "$recipe" |
    ffmpeg -y -loglevel error -f rawvideo -pix_fmt bgra -s 540x960 -r 24 -i - \
      -c:v libx264 -preset medium -refs 1 -bf 0 -crf 30 -pix_fmt yuv420p -movflags +faststart -f mp4 "$clip.part"
  mv "$clip.part" "$clip"
done
cp "$manifest" "$out/cinematic_manifest.json"
