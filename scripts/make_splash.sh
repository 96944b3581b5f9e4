#!/bin/sh
# Draws the studio splash (assets/branding/kestrova_splash.png): a kestrel's head and wing made of a few
# flat shapes over the splash's own background colour, with the studio's name beneath. Run it again
# after changing the drawing; the PNG is kept in the repository so that builds need no ImageMagick.
set -eu
out="${1:-$(dirname "$0")/../assets/branding/kestrova_splash.png}"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
convert -size 720x720 xc:'rgb(14,14,32)' \
  -fill 'rgb(30,34,72)' -draw 'circle 360,300 360,110' \
  -fill 'rgb(255,140,51)' -draw 'polygon 250,330 360,190 470,250 420,300 360,290 300,390' \
  -fill 'rgb(214,96,30)'  -draw 'polygon 300,390 360,290 420,300 380,420' \
  -fill 'rgb(72,196,214)' -draw 'polygon 360,190 470,250 520,230 430,170' \
  -fill 'rgb(245,240,230)' -draw 'circle 405,238 405,226' \
  -fill 'rgb(14,14,32)'   -draw 'circle 408,238 408,232' \
  -fill 'rgb(255,214,102)' -draw 'polygon 470,250 520,230 492,272' \
  -font "$font" -fill 'rgb(245,240,230)' -pointsize 72 -kerning 10 -gravity north -annotate +0+520 'KESTROVA' \
  -fill 'rgb(72,196,214)' -pointsize 22 -kerning 14 -annotate +0+612 'GAME STUDIO' \
  -strip "PNG32:$out"
