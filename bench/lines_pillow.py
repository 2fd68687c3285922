"""The 10,000 lines of lines.TAV drawn by Pillow: 1-pixel black lines between random
points of a 750 x 600 white page (15 x 12 cm at 50 pixels per cm), written as PNG.
    python3 bench/lines_pillow.py OUT.png [COUNT]   (OUT.png "-": draw only, write nothing)"""
import random
import sys

from PIL import Image, ImageDraw

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
page = Image.new("RGB", (750, 600), "white")
draw = ImageDraw.Draw(page)
rnd = random.random
for _ in range(count):
    draw.line((rnd() * 750, rnd() * 600, rnd() * 750, rnd() * 600), fill=(0, 0, 0), width=1)
if out != "-":
    page.save(out)
