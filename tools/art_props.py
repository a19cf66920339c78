"""The art of the props and the gold block's extras: the B421 offer marker (one per block colour),
the gold countdown's badge and digits, the B43221 offer banner, and the special-gold dialog's
little board and still picture. Called by tools/gen-art.py with its drawing helpers."""
import math

import gen_art_ui

PINK = "#F45AD6"
VIDEO = "#FF4F8A"


def build(a):
    b421_markers(a)
    gold_countdown(a)
    b43221_banner(a)
    gold_dialog(a)


# ---- the B421 marker ----

def hammer(cx, cy, scale, rot):
    """A white hammer, head up-left, tilted by rot degrees about (cx, cy)."""
    g = f'<g transform="translate({cx},{cy}) rotate({rot}) scale({scale})">'
    # Handle (wood-brown edge, cream face), then the head with a bright face.
    g += ('<rect x="-7" y="-6" width="14" height="46" rx="7" fill="#5A2A10"/>'
          '<rect x="-4.5" y="-4" width="9" height="42" rx="4.5" fill="#FFE2B0"/>'
          '<rect x="-27" y="-30" width="54" height="28" rx="9" fill="#3A1A4E"/>'
          '<rect x="-24" y="-27" width="48" height="22" rx="7" fill="#FFFFFF"/>'
          '<rect x="-20" y="-25" width="40" height="7" rx="3.5" fill="#DCE6FF"/>')
    return g + "</g>"


def cracks(cx, cy):
    """Three short spark strokes beside the hammer's head: something is about to break."""
    out = ""
    for ang, r0, r1 in ((-150, 34, 46), (-115, 36, 50), (-80, 34, 45)):
        t = math.radians(ang)
        x0, y0 = cx + r0 * math.cos(t), cy + r0 * math.sin(t)
        x1, y1 = cx + r1 * math.cos(t), cy + r1 * math.sin(t)
        out += (f'<path d="M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}" stroke="#FFFFFF" stroke-width="5" '
                f'stroke-linecap="round"/>')
    return out


def play_badge(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy + 2}" r="{r + 3}" fill="#000000" fill-opacity="0.35"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r + 3}" fill="#FFFFFF"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{VIDEO}"/>'
            f'<path d="M{cx - r * 0.32:.1f},{cy - r * 0.45:.1f} L{cx + r * 0.5:.1f},{cy:.1f} '
            f'L{cx - r * 0.32:.1f},{cy + r * 0.45:.1f} Z" fill="#FFFFFF" stroke="#FFFFFF" '
            f'stroke-width="2" stroke-linejoin="round"/>')


def b421_markers(a):
    # Entry 0 goes on special blocks (gold, bronze, rainbow): a violet button; 1..5 take the
    # block's own hue, a shade deeper, so the button belongs to its block and still stands out.
    looks = {0: dict(top="#E3B6FF", mid="#9B4DFF", low="#6A1FD6", edge="#3A0E8A", glow="#C89BFF")}
    for c, h in a.HUES.items():
        looks[c] = dict(top=h["top"], mid=h["mid"], low=h["low"], edge=h["edge"], glow=h["glow"])
    s, cx, cy, r = 130, 65, 63, 50
    for index, look in looks.items():
        defs = a.rad("mb", [(0, look["top"], 1), (0.55, look["mid"], 1), (1, look["low"], 1)], 0.4, 0.3, 0.75)
        defs += a.lin("mg", [(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)])
        body = a.glow_ring(cx - r, cy - r, 2 * r, 2 * r, r, "#FFFFFF", layers=4, width=5, max_opacity=0.45)
        body += f'<circle cx="{cx}" cy="{cy + 5}" r="{r + 4}" fill="#000000" fill-opacity="0.35"/>'
        body += f'<circle cx="{cx}" cy="{cy}" r="{r + 4}" fill="#FFFFFF"/>'
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{look["edge"]}"/>'
        body += f'<circle cx="{cx}" cy="{cy - 2}" r="{r - 4}" fill="url(#mb)"/>'
        body += f'<ellipse cx="{cx}" cy="{cy - 26}" rx="{r - 16}" ry="16" fill="url(#mg)"/>'
        body += cracks(cx - 6, cy + 2)
        body += hammer(cx + 4, cy + 4, 0.95, 35)
        body += play_badge(cx + 33, cy + 33, 15)
        a.write(f"Images3/Eff/B421/marker_{index}", s, s, body,
                f"EffectController.b421EffImgs[{index}] ({'special block' if index == 0 else a.HUES[index]['name'] + ' block'}): "
                "the B421 offer button on the block", defs)


# ---- the gold countdown ----

def small_digit(a, path, ch, w, h, field):
    """A bold rounded digit for small sizes: the glyph box (60 x 80) fitted with room for its
    outline, cream face over a dark brown outline."""
    sw, extra = 16, 14  # in glyph units
    margin = (sw + extra) / 2 + 2  # glyph units
    scale = min(w / (60 + 2 * margin), h / (80 + 2 * margin + 4))
    gx = (w - 60 * scale) / 2
    gy = (h - 4 * scale - 80 * scale) / 2
    defs = ('<linearGradient id="cf" x1="0" y1="0" x2="0" y2="80" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.55" stop-color="#FFF2B8"/>'
            '<stop offset="1" stop-color="#FFC94A"/></linearGradient>')
    body = f'<g transform="translate({gx:.2f},{gy:.2f}) scale({scale:.4f})">' + a.glyph_layers(
        a.GLYPHS[ch], sw, "cf", "#3A1600", extra) + "</g>"
    a.write(path, w, h, body, field, defs)


def gold_countdown(a):
    # The badge hides the gold bar's emblem: a dark well in a gold ring, the digits on it.
    s, c, r = 96, 48, 44
    defs = a.lin("cr", [(0, "#FFF8C4", 1), (0.45, "#FFD035", 1), (1, "#B8700A", 1)])
    defs += a.rad("cw", [(0, "#5A2A00", 1), (1, "#2A1000", 1)], 0.5, 0.4, 0.6)
    body = f'<circle cx="{c}" cy="{c + 3}" r="{r}" fill="#5A2A00" fill-opacity="0.6"/>'
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="#7A3A00"/>'
    body += f'<circle cx="{c}" cy="{c - 1}" r="{r - 3}" fill="url(#cr)"/>'
    body += f'<circle cx="{c}" cy="{c}" r="{r - 11}" fill="#7A3A00"/>'
    body += f'<circle cx="{c}" cy="{c}" r="{r - 13}" fill="url(#cw)"/>'
    body += f'<path d="M{c - 22},{c - 20} A30,30 0 0 1 {c + 22},{c - 20}" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>'
    a.write("Images3/Eff/GoldCountDown/badge", s, s, body,
            "SpecialEffGoldCountDown badge (96 x 96, over the gold bar's emblem)", defs)
    for d in "0123456789":
        small_digit(a, f"Images3/Eff/GoldCountDown/num_{d}", d, 36, 50,
                    f"SpecialEffGoldCountDown.numSpriteFrames[{d}] (num1 at -18, num2 at 0 or 18)")


# ---- the B43221 banner ----

def b43221_banner(a):
    # Drawn at its size on screen (the banner shows at scale 2 of a half-size template).
    w, h = 1000, 150
    body, defs = gen_art_ui.plate(a, w, h, 50, "#4A1466", "#1C0A3E", "#FF6A9A", "#FF4F7A", glow_opacity=0.5)
    # A few warning stripes at the left end, under the sign.
    for i in range(4):
        x = 40 + i * 26
        body += (f'<path d="M{x},{h - 30} L{x + 14},{h - 30} L{x + 44},30 L{x + 30},30 Z" fill="#FF4F7A" '
                 f'fill-opacity="0.18"/>')
    a.write("Images3/Dialog/B43221/banner", w, h, body,
            "B43221Dialog bg (1000 x 150 on screen: the half-size template at scale 2)", defs)

    s = 116
    defs = a.lin("wt", [(0, "#FFF59A", 1), (0.5, "#FFC233", 1), (1, "#FF8A1A", 1)])
    tri = "M58,12 L106,96 C108,101 105,106 99,106 L17,106 C11,106 8,101 10,96 Z"
    body = f'<path d="{tri}" transform="translate(0,5)" fill="#000000" fill-opacity="0.35"/>'
    body += f'<path d="{tri}" fill="url(#wt)" stroke="#7A2A00" stroke-width="7" stroke-linejoin="round"/>'
    body += '<rect x="51" y="38" width="14" height="40" rx="7" fill="#5A1A00"/>'
    body += '<circle cx="58" cy="90" r="8" fill="#5A1A00"/>'
    body += '<path d="M40,40 L52,22" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>'
    a.write("Images3/Dialog/B43221/warning", s, s, body, "B43221Dialog.warningImg (pulses)", defs)

    bw, bh = 280, 116
    defs = a.lin("bt", [(0, "#9CF06A", 1), (1, "#2FA826", 1)]) + a.lin("bg2", [(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)])
    body = a.rrect(4, 12, bw - 8, bh - 14, 48, "#000000", 'fill-opacity="0.3"')
    body += a.rrect(4, 4, bw - 8, bh - 14, 48, "#1C6B1A")
    body += a.rrect(4, 4, bw - 8, bh - 24, 48, "url(#bt)")
    body += a.rrect(22, 10, bw - 44, 28, 14, "url(#bg2)")
    body += a.rrect(4, 4, bw - 8, bh - 14, 48, "none", 'stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="3"')
    a.write("Images3/Dialog/B43221/btn_ad", bw, bh, body, "B43221Dialog btnAd (the \"ad\" button)", defs)


# ---- the special-gold dialog ----

def mini_bar(a, x, y, w, h, hue):
    """A small block bar in the look of the board's, for the still picture."""
    defs_id = f"mb{int(x)}_{int(y)}"
    d = a.lin(defs_id, [(0, hue["top"], 1), (0.5, hue["mid"], 1), (1, hue["low"], 1)])
    b = a.rrect(x, y + 3, w, h, 16, hue["edge"])
    b += a.rrect(x, y, w, h - 4, 16, f"url(#{defs_id})")
    b += a.rrect(x + 8, y + 5, w - 16, 14, 7, "#FFFFFF", 'fill-opacity="0.35"')
    return b, d


GOLD_HUE = dict(top="#FFF8C4", mid="#FFD035", low="#E79A12", edge="#9A5A00")

# The same little board as the demonstration (SpecialGoldDialog.cpp): 7 x 3 cells of 100,
# rows counted from the bottom. (length, hue index or "gold", column, row, struck)
DEMO = [(2, 3, 0, 2, True), (1, 3, 6, 2, True), (1, 3, 0, 0, True), (3, 3, 4, 0, True), (3, 3, 2, 2, True),
        (2, 1, 0, 1, False), (2, 2, 5, 1, False), (3, 5, 1, 0, False), (1, 1, 5, 2, False), (3, "gold", 2, 1, False)]


def gold_dialog(a):
    # The panel the demonstration plays on.
    w, h = 760, 360
    defs = a.lin("db", [(0, "#0B1A55", 0.95), (1, "#16307E", 0.95)])
    body = a.rrect(6, 10, w - 12, h - 14, 34, "#000000", 'fill-opacity="0.3"')
    body += a.rrect(6, 6, w - 12, h - 16, 34, "url(#db)")
    body += a.rrect(6, 6, w - 12, h - 16, 34, "none", 'stroke="#7C9CFF" stroke-opacity="0.7" stroke-width="4"')
    a.write("Images3/Dialog/Gold/demo_board", w, h, body,
            "SpecialGoldDialog: the little board behind the demonstration", defs)

    # The still picture of the other layouts: the same board at the moment the lightning strikes.
    w, h, cell = 740, 340, 100
    ox, oy = (w - 7 * cell) / 2, (h - 3 * cell) / 2
    body, defs = "", ""

    def rect_of(length, col, row):
        x = ox + col * cell + 4
        y = oy + (2 - row) * cell + 4
        return x, y, length * cell - 8, cell - 8

    gold = next(b for b in DEMO if b[1] == "gold")
    gx, gy, gw, gh = rect_of(gold[0], gold[2], gold[3])
    gc = (gx + gw / 2, gy + gh / 2)
    bolts = ""
    for length, hue, col, row, struck in DEMO:
        x, y, bw, bh = rect_of(length, col, row)
        bar, d = mini_bar(a, x, y, bw, bh, GOLD_HUE if hue == "gold" else a.HUES[hue])
        body += bar
        defs += d
        if struck:
            body += a.rrect(x - 4, y - 4, bw + 8, bh + 8, 20, "none", 'stroke="#FFF6B0" stroke-opacity="0.8" stroke-width="5"')
            ex, ey = x + bw / 2, y + bh / 2
            # A zigzag bolt from the gold bar's centre to the struck block's.
            pts, n = [], 6
            rnd = (col * 7 + row * 3) % 5
            for k in range(n + 1):
                t = k / n
                px, py = gc[0] + (ex - gc[0]) * t, gc[1] + (ey - gc[1]) * t
                if 0 < k < n:
                    nx, ny = -(ey - gc[1]), ex - gc[0]
                    ln = math.hypot(nx, ny) or 1
                    off = (10 if (k + rnd) % 2 else -10)
                    px, py = px + nx / ln * off, py + ny / ln * off
                pts.append(f"{px:.1f},{py:.1f}")
            path = "M" + " L".join(pts)
            bolts += f'<path d="{path}" fill="none" stroke="#FFE35A" stroke-opacity="0.45" stroke-width="14" stroke-linejoin="round" stroke-linecap="round"/>'
            bolts += f'<path d="{path}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>'
    # The gold bar's emblem and glow, then the bolts above everything.
    body += f'<path d="{a.star_path(gc[0], gc[1], 26, 11)}" fill="#FFFBE0" stroke="#B8700A" stroke-width="3" stroke-linejoin="round"/>'
    body += a.glow_ring(gx, gy, gw, gh, 16, "#FFE35A", layers=5, width=6, max_opacity=0.5)
    body += bolts
    a.write("Images3/Dialog/Gold/demo_still", w, h, body,
            "SpecialGoldDialog bg: the gold block's lightning, still (layouts without the demonstration)", defs)
