#!/usr/bin/env bash
# Draws the pictures of the resource library as XPM text with GraphicsMagick. The XPM files
# are the sources kept in the repository; run this again only to change a picture.
set -euo pipefail
cd "$(dirname "$0")"
F=/usr/share/fonts/truetype/dejavu
arrow=(-stroke black -draw 'line 0,0 0,12' -draw 'line 0,0 12,0')
gm convert -size 16x16 xc:none -fill '#ffffff' -stroke '#1b5fc1' -draw 'circle 8,8 8,2' -stroke none -fill '#1b5fc1' -draw 'circle 8,8 8,6' handle_rotate.xpm
gm convert -size 10x10 xc:'#1b5fc1' -fill white -draw 'rectangle 2,2 7,7' handle_corner.xpm
gm convert -size 10x10 xc:'#1b5fc1' -fill '#9fc3f5' -draw 'rectangle 2,2 7,7' handle_edge.xpm
gm convert -size 19x19 xc:none -fill '#f5c542' -stroke '#8a6400' -draw 'polygon 9,1 17,9 9,17 1,9' handle_adjust.xpm
for n in 2 3; do
  gm convert -size 16x16 xc:none -fill '#d9d9d9' -stroke '#404040' -draw 'circle 8,8 8,1' -fill '#2e9e44' -stroke none -draw 'circle 8,8 8,6' cd_present_$n.xpm
  gm convert -size 16x16 xc:none -fill '#d9d9d9' -stroke '#404040' -draw 'circle 8,8 8,1' -stroke '#c0392b' -strokewidth 2 -draw 'line 3,3 13,13' cd_absent_$n.xpm
done
gm convert -size 32x32 xc:none "${arrow[@]}" -fill '#f5c542' -stroke '#404040' -draw 'rectangle 12,14 30,28' -fill '#2e9e44' -draw 'polygon 13,27 19,19 24,24 29,27' cursor_picture.xpm
gm convert -size 32x32 xc:none "${arrow[@]}" -stroke none -fill black -font $F/DejaVuSans-Bold.ttf -pointsize 18 -draw 'text 14,29 "A"' cursor_text.xpm
gm convert -size 32x32 xc:none "${arrow[@]}" -fill '#9fc3f5' -stroke '#1b5fc1' -draw 'ellipse 22,21 9,7 0,360' cursor_shape.xpm
gm convert -size 32x32 xc:none "${arrow[@]}" -fill none -stroke '#1b5fc1' -strokewidth 2 -draw 'polyline 12,28 18,14 24,24 30,12' cursor_poly.xpm
gm convert -size 48x48 xc:'#0a3796' -fill '#f5c542' -draw 'roundrectangle 6,10 42,38 4,4' -fill white -draw 'polygon 10,34 20,20 27,29 32,23 39,34' -fill '#e34234' -draw 'circle 33,16 36,16' -colors 16 app_icon.xpm
gm convert -size 400x240 gradient:'#0a3796'-'#3f7fd6' -fill '#f5c542' -draw 'roundrectangle 30,60 130,160 8,8' -fill white -draw 'polygon 40,150 70,100 92,130 105,115 122,150' -fill '#e34234' -draw 'circle 106,84 114,84' -font $F/DejaVuSans-Bold.ttf -pointsize 40 -fill white -draw 'text 150,115 "Tessaline"' -font $F/DejaVuSans.ttf -pointsize 16 -draw 'text 152,145 "Vos créations photo"' -colors 48 splash.xpm
