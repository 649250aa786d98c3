#!/usr/bin/env bash
# Draws every picture of resources/icons at 24 and 48 px on white and on sky blue into one PNG
# for review (default contact-sheet.png in the repository's top folder; not committed).
# Needs python3 and rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$top/contact-sheet.png}"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
sheet="$(mktemp "${TMPDIR:-/tmp}/natalis-sheet.XXXXXX.svg")"
trap 'rm -f "$sheet"' EXIT
python3 - "$top/resources/icons" "$sheet" <<'PY'
import os, re, sys
folder, target = sys.argv[1], sys.argv[2]
files = sorted(f for f in os.listdir(folder) if f.endswith(".svg"))
cols, cell_w, cell_h, box_w = 4, 340, 74, 160
rows = (len(files) + cols - 1) // cols
parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols*cell_w}" height="{rows*cell_h}">',
         f'<rect width="100%" height="100%" fill="#F0F0F0"/>']
for n, name in enumerate(files):
    text = open(os.path.join(folder, name), encoding="utf-8").read()
    root = re.search(r"<svg\b[^>]*>", text).group(0)
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', root).group(1).split()]
    aspect = vb[2] / vb[3]
    # each copy gets its own ids, so the gradients of one picture never reach another
    def body(tag):
        inner = text[text.index(root) + len(root):text.rindex("</svg>")]
        return re.sub(r'(id="|url\(#)([^")]+)', lambda m: f"{m.group(1)}{tag}-{m.group(2)}", inner)
    x0, y0 = (n % cols) * cell_w, (n // cols) * cell_h
    for b, bg in enumerate(("#FFFFFF", "#87CEEB")):
        bx = x0 + 4 + b * (box_w + 4)
        parts.append(f'<rect x="{bx}" y="{y0+4}" width="{box_w}" height="56" fill="{bg}"/>')
        x = bx + 4
        for s in (24, 48):
            w, h = s * aspect, s
            if aspect > 2.5:
                w, h = s, s / aspect
            parts.append(f'<svg x="{x}" y="{y0 + 8 + (48 - h) / 2}" width="{w}" height="{h}" '
                         f'viewBox="{" ".join(f"{v:g}" for v in vb)}" preserveAspectRatio="none">'
                         f'{body(f"i{n}b{b}s{s}")}</svg>')
            x += max(w, s) + 6
    parts.append(f'<text x="{x0+4}" y="{y0+71}" font-family="DejaVu Sans" font-size="10">{name}</text>')
parts.append("</svg>")
open(target, "w", encoding="utf-8").write("\n".join(parts))
PY
rsvg-convert "$sheet" -o "$out"
echo "Contact sheet: $out"
