#!/bin/sh
# Draws the two painted backgrounds of the game from flat shapes, gradients and blurred glows:
#   assets/backgrounds/crystal_valley.jpg  the arena: a night valley of glowing crystals under the stars
#   assets/backgrounds/menu_bg.jpg         the main menu: castle towers against a starry dusk, floating gems
# Both are portrait, 1080 x 1920, so that they cover tall phone screens with their aspect kept. The
# scattered stars and crystals come from awk's generator with fixed seeds. Run it again after changing
# the drawing; the JPEGs are kept in the repository so that builds need no ImageMagick.
set -eu
dir="${1:-$(dirname "$0")/../assets/backgrounds}"
mkdir -p "$dir"
W=1080
H=1920
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# stars SEED COUNT MAX_Y: small white discs of random size and opacity above MAX_Y.
stars() {
  awk -v seed="$1" -v n="$2" -v maxy="$3" -v w="$W" 'BEGIN {
    srand(seed)
    for (i = 0; i < n; i++) {
      x = int(rand() * w); y = int(rand() * maxy); r = 0.8 + rand() * rand() * 3.2
      a = 0.25 + rand() * 0.75
      printf "-fill \047rgba(255,255,255,%.2f)\047 -draw \"circle %d,%d %.1f,%d\" ", a, x, y, x + r, y
    }
  }'
}

# crystal X BASE_Y HEIGHT WIDTH TILT DARK LIGHT: one pointed prism, its left face dark, its right face
# light, with a pale edge up its middle.
crystal() {
  awk -v x="$1" -v y="$2" -v h="$3" -v w="$4" -v t="$5" -v dark="$6" -v light="$7" 'BEGIN {
    bl = x - w / 2; br = x + w / 2; sh = y - h * 0.78
    printf "-fill \"%s\" -draw \"polygon %d,%d %d,%d %d,%d %d,%d\" ", dark, bl, y, bl + t, sh, x + t, y - h, x, y
    printf "-fill \"%s\" -draw \"polygon %d,%d %d,%d %d,%d %d,%d\" ", light, x, y, x + t, y - h, br + t, sh, br, y
    printf "-stroke \"rgba(235,250,255,0.7)\" -strokewidth 2 -draw \"line %d,%d %d,%d\" -stroke none ", x, y, x + t, y - h
  }'
}

# cluster SEED X BASE_Y SIZE COUNT DARK LIGHT: crystals leaning out from one spot, tallest in the middle.
cluster() {
  awk -v seed="$1" -v cx="$2" -v cy="$3" -v s="$4" -v n="$5" 'BEGIN {
    srand(seed)
    for (i = 0; i < n; i++) {
      k = (i + 0.5) / n - 0.5
      h = s * (1.0 - 1.3 * k * k) * (0.7 + 0.3 * rand())
      printf "%d %d %d %d %d\n", cx + k * s * 0.9, cy + rand() * s * 0.05, h, s * (0.16 + 0.06 * rand()), k * s * 0.5
    }
  }' | while read -r x y h w t; do crystal "$x" "$y" "$h" "$w" "$t" "$6" "$7"; done
}

# --- crystal valley ------------------------------------------------------------------------------
sky="-size ${W}x1150 gradient:#070b26-#28438f -size ${W}x770 gradient:#28438f-#0c1433 -append"
eval "convert $sky $(stars 11 260 1000) \
  -fill 'rgba(190,225,255,0.9)' -draw 'circle 790,330 790,262' \
  \"$tmp/sky.png\""
# A halo around the moon and a band of mist along the far valley.
convert -size ${W}x${H} xc:none -fill 'rgba(150,200,255,0.55)' -draw 'circle 790,330 790,170' -blur 0x60 "$tmp/moon_glow.png"
convert -size ${W}x${H} xc:none -fill 'rgba(140,200,255,0.35)' -draw "rectangle 0,1050 $W,1180" -blur 0x50 "$tmp/mist.png"
# Mountains, far to near.
convert -size ${W}x${H} xc:none \
  -fill '#22336e' -draw "polygon 0,1120 0,860 120,760 230,840 360,700 480,820 560,760 700,900 820,740 940,820 $W,720 $W,1120" \
  -fill '#18244f' -draw "polygon 0,1200 0,980 150,900 300,1010 420,950 600,1060 760,960 900,1030 $W,930 $W,1200" \
  "$tmp/mountains.png"
# Crystals: small ones far away, big clusters at the sides of the valley, glowing.
eval "convert -size ${W}x${H} xc:none \
  $(cluster 3 250 1110 130 4 '#3d6fb8' '#8fd8ff') $(cluster 4 840 1125 150 5 '#5a4cb0' '#c4a8ff') \
  $(cluster 5 540 1090 90 3 '#3d7fb8' '#9fe8ff') \
  $(cluster 6 130 1560 520 5 '#2f5fa8' '#7fd0ff') $(cluster 7 980 1620 600 6 '#4a3a9e' '#b99cff') \
  $(cluster 8 600 1760 260 4 '#2f6fa0' '#8ff0ff') \
  \"$tmp/crystals.png\""
convert "$tmp/crystals.png" -channel A -evaluate multiply 0.9 +channel -blur 0x28 "$tmp/crystal_glow.png"
# The valley floor, a glowing stream winding toward the viewer, and sparkles in the air.
eval "convert -size ${W}x${H} xc:none \
  -fill '#0e1a3c' -draw \"polygon 0,$H 0,1150 300,1120 560,1140 800,1110 $W,1140 $W,$H\" \
  -fill '#0a1430' -draw \"polygon 0,$H 0,1500 400,1440 $W,1480 $W,$H\" \
  -fill 'rgba(110,210,255,0.5)' -draw \"polygon 520,1140 560,1140 600,1300 700,1520 660,1700 760,$H 560,$H 600,1700 560,1520 500,1300\" \
  \"$tmp/floor.png\""
eval "convert -size ${W}x${H} xc:none $(stars 21 90 ${H} | sed 's/255,255,255/160,235,255/g') \"$tmp/sparkles.png\""
convert "$tmp/sky.png" \
  "$tmp/moon_glow.png" -compose screen -composite \
  "$tmp/mountains.png" -compose over -composite \
  "$tmp/mist.png" -compose screen -composite \
  "$tmp/floor.png" -compose over -composite \
  "$tmp/crystal_glow.png" -compose screen -composite \
  "$tmp/crystals.png" -compose over -composite \
  "$tmp/sparkles.png" -compose screen -composite \
  -strip -interlace none -sampling-factor 4:2:0 -quality 86 "$dir/crystal_valley.jpg"

# --- menu -----------------------------------------------------------------------------------------
sky="-size ${W}x1000 gradient:#0b0a2a-#3a2a78 -size ${W}x920 gradient:#3a2a78-#e0806a -append"
eval "convert $sky $(stars 31 300 1050) \"$tmp/menu_sky.png\""
convert -size ${W}x${H} xc:none -fill 'rgba(255,170,120,0.7)' -draw 'ellipse 540,1500 700,220 0,360' -blur 0x90 "$tmp/dusk.png"
# Hills and a castle: towers with pointed roofs and lit windows.
tower() {  # X TOP_Y WIDTH: a tower from TOP_Y down to the hill, its roof and two windows
  x=$1; y=$2; w=$3; hw=$((w / 2))
  printf -- "-fill '#1a1440' -draw \"rectangle %d,%d %d,1700\" " $((x - hw)) "$y" $((x + hw))
  printf -- "-fill '#2a1d5c' -draw \"polygon %d,%d %d,%d %d,%d\" " $((x - hw - 14)) "$y" "$x" $((y - w * 3 / 2)) $((x + hw + 14)) "$y"
  printf -- "-fill 'rgba(255,214,120,0.95)' -draw \"roundrectangle %d,%d %d,%d 6,6\" " $((x - 9)) $((y + 50)) $((x + 9)) $((y + 82))
  printf -- "-fill 'rgba(255,214,120,0.8)' -draw \"roundrectangle %d,%d %d,%d 6,6\" " $((x - 9)) $((y + 140)) $((x + 9)) $((y + 172))
}
eval "convert -size ${W}x${H} xc:none \
  -fill '#241a52' -draw \"polygon 0,$H 0,1420 260,1360 520,1420 800,1340 $W,1400 $W,$H\" \
  $(tower 380 1080 90) $(tower 540 930 120) $(tower 700 1110 90) $(tower 250 1230 70) $(tower 830 1250 70) \
  -fill '#1a1440' -draw 'rectangle 240,1300 840,1700' \
  -fill '#120e30' -draw \"polygon 0,$H 0,1620 300,1580 620,1650 $W,1590 $W,$H\" \
  \"$tmp/castle.png\""
convert "$tmp/castle.png" -fill 'rgba(255,200,110,1)' -colorize 100 -channel A -evaluate multiply 0.25 +channel -blur 0x40 "$tmp/castle_glow.png"
# Floating gems: diamonds in the game's gem colours with a soft glow.
gem() {  # X Y R COLOUR LIGHT
  printf -- "-fill '%s' -draw \"polygon %d,%d %d,%d %d,%d %d,%d\" " "$4" "$1" $(($2 - $3)) $(($1 + $3 * 3 / 4)) "$2" "$1" $(($2 + $3)) $(($1 - $3 * 3 / 4)) "$2"
  printf -- "-fill '%s' -draw \"polygon %d,%d %d,%d %d,%d\" " "$5" "$1" $(($2 - $3)) $(($1 + $3 * 3 / 4)) "$2" "$1" "$2"
}
eval "convert -size ${W}x${H} xc:none \
  $(gem 150 520 46 '#e0334a' '#ff8a9a') $(gem 930 430 54 '#2f7fe0' '#8fc4ff') $(gem 880 860 34 '#2fbf6a' '#8ff0b0') \
  $(gem 200 960 30 '#e0b020' '#ffe88a') $(gem 560 300 28 '#a04fe0' '#d8a8ff') \
  \"$tmp/gems.png\""
convert "$tmp/gems.png" -blur 0x24 "$tmp/gem_glow.png"
convert "$tmp/menu_sky.png" \
  "$tmp/dusk.png" -compose screen -composite \
  "$tmp/castle_glow.png" -compose screen -composite \
  "$tmp/castle.png" -compose over -composite \
  "$tmp/gem_glow.png" -compose screen -composite \
  "$tmp/gems.png" -compose over -composite \
  -strip -interlace none -sampling-factor 4:2:0 -quality 86 "$dir/menu_bg.jpg"
echo "wrote $dir/crystal_valley.jpg $dir/menu_bg.jpg"
