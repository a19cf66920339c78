"""The Chinese forms of the word pictures: the banner and title words ("COMBO", "LEVEL UP",
"NEW BEST", "SCORE", "GAME OVER") drawn as 连击, 升级, 新纪录, 得分, 游戏结束 in the same colours,
outline and gloss, each at the size of its English picture (path + "_zh"), so the game swaps
one for the other without moving anything. Also the two pictures of the desktop's stand-in
for a rewarded video: its screen and its count-down ring. Called by tools/gen-art.py with its
helpers.

The glyph outlines come from the shipped CJK face (assets/fonts/WenQuanYiMicroHei-Subset.ttf),
read here with a small TrueType reader (the standard library only, like the rest of gen-art):
its characters must be in tools/fonts/cjk-chars.txt."""
import os
import struct

FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "fonts",
                    "WenQuanYiMicroHei-Subset.ttf")

# English picture -> (Chinese word, gradient, outline colour, where the word sits in the box).
# The combo and level-up words stand left of their digits: they keep to the right edge.
WORDS = (
    ("Images3/Eff/ComboScore/combo_word", "连击", "WARM", "#8A2A00", "right"),
    ("Images3/Eff/LevelUp/levelup_word", "升级", "GOLDTXT", "#7A3A00", "right"),
    ("Images3/Eff/NewBest/newbest_word", "新纪录", "PINKTXT", "#7A0E5E", "centre"),
    ("Images3/Score/word_score", "得分", "COOL", "#0B2A78", "centre"),
    ("Images3/Dialog/word_game_over", "游戏结束", "GOLDTXT", "#7A3A00", "centre"),
)


def build(a):
    font = TrueType(FONT)
    for path, word, stops, outline, align in WORDS:
        size = a._manifest[path]
        chinese_word(a, font, path + "_zh", word, size["w"], size["h"], getattr(a, stops), outline, align,
                     f"Chinese form of {path} ({word})")
    ad_screen(a)
    countdown_ring(a)


def ad_screen(a):
    """The "video" of the desktop's rewarded stand-in: a glowing screen with a play button,
    stars drifting out of it (the reward on its way)."""
    w, h = 600, 360
    defs = (a.lin("asb", [(0, "#3A7BFF", 1), (0.55, "#6A3CE0", 1), (1, "#B52CC8", 1)], 0, 0, 1, 1)
            + a.lin("asg", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])
            + a.rad("asp", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)]))
    body = a.glow_ring(24, 24, w - 48, h - 48, 40, "#8CA8FF", layers=5, width=8, max_opacity=0.45)
    body += a.rrect(24, 30, w - 48, h - 48, 40, "#0A1240")  # its foot, a darker edge below
    body += a.rrect(24, 24, w - 48, h - 54, 40, "url(#asb)")
    body += a.rrect(44, 34, w - 88, 70, 30, "url(#asg)")
    body += a.rrect(24, 24, w - 48, h - 54, 40, "none", 'stroke="#DCE6FF" stroke-width="5"')
    cx, cy = w / 2, h / 2 - 4
    body += f'<circle cx="{cx}" cy="{cy}" r="104" fill="url(#asp)"/>'
    body += f'<circle cx="{cx}" cy="{cy + 5}" r="74" fill="#1B1464" fill-opacity="0.45"/>'
    body += f'<circle cx="{cx}" cy="{cy}" r="74" fill="#FFFFFF"/>'
    body += f'<circle cx="{cx}" cy="{cy}" r="74" fill="none" stroke="#FFD6F2" stroke-width="6"/>'
    tri = f"M{cx - 22},{cy - 36} L{cx + 40},{cy} L{cx - 22},{cy + 36} Z"
    body += f'<path d="{tri}" fill="#FF4F8A" stroke="#FF4F8A" stroke-width="10" stroke-linejoin="round"/>'
    for sx, sy, r in ((118, 96, 20), (486, 112, 16), (150, 262, 13), (468, 250, 22), (92, 182, 10), (520, 190, 11)):
        body += f'<path d="{a.sparkle_path(sx, sy, r, max(2, r // 6))}" fill="#FFF6C8"/>'
    a.write("Images3/Dialog/ad_screen", w, h, body, "desktop rewarded stand-in: its video screen", defs)


def countdown_ring(a):
    """The round badge the stand-in's seconds count down in (the number is a Text on it)."""
    s = 200
    defs = (a.lin("crr", [(0, "#FFF8C4", 1), (0.5, "#FFD35A", 1), (1, "#E0760E", 1)])
            + a.lin("crf", [(0, "#2A3C9A", 1), (1, "#141E5A", 1)]))
    c = s / 2
    body = f'<circle cx="{c}" cy="{c + 5}" r="{c - 8}" fill="#000000" fill-opacity="0.3"/>'
    body += f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="url(#crr)"/>'
    body += f'<circle cx="{c}" cy="{c}" r="{c - 26}" fill="#7A3A00"/>'
    body += f'<circle cx="{c}" cy="{c}" r="{c - 30}" fill="url(#crf)"/>'
    body += f'<path d="M{c - 52},{c - 40} A66,66 0 0 1 {c + 30},{c - 62}" fill="none" stroke="#FFFFFF" ' \
            'stroke-opacity="0.35" stroke-width="8" stroke-linecap="round"/>'
    a.write("Images3/Dialog/countdown_ring", s, s, body, "desktop rewarded stand-in: the count-down's badge", defs)


def chinese_word(a, font, path, word, w, h, fill_stops, outline, align, field):
    # Room for the outline and the drop shadow inside the box, as the English words leave.
    ring = max(3.0, h * 0.055)  # outline beyond the letter's edge
    shadow = max(2.0, h * 0.045)
    margin = ring + 2
    em = h - 2 * margin - shadow
    gap = em * 0.04
    advances = [font.advance(ch) / font.units_per_em * em for ch in word]
    total = sum(advances) + gap * (len(word) - 1)
    if total > w - 2 * margin:  # a long word in a narrow box: smaller, never wider than the box
        k = (w - 2 * margin) / total
        em, gap, total = em * k, gap * k, total * k
        advances = [x * k for x in advances]
    if align == "right":
        x = w - margin - total
    else:
        x = (w - total) / 2
    # The ideographs stand on a baseline a little above the bottom of the em box.
    top = (h - shadow - em) / 2
    baseline = top + em * font.ascent / (font.ascent - font.descent)
    scale = em / font.units_per_em
    d = ""
    for ch, adv in zip(word, advances):
        d += font.svg_path(ch, x, baseline, scale)
        x += adv + gap

    defs = (f'<linearGradient id="zf" x1="0" y1="{top:.1f}" x2="0" y2="{top + em:.1f}" gradientUnits="userSpaceOnUse">'
            + "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in fill_stops) + "</linearGradient>"
            + f'<linearGradient id="zs" x1="0" y1="{top:.1f}" x2="0" y2="{top + em * 0.55:.1f}" '
              'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>'
              '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    # Shadow, outline, the letter (made a little bolder with a stroke of its own fill), gloss.
    bold = em * 0.035
    body = (f'<path d="{d}" transform="translate(0,{shadow:.1f})" fill="{outline}" fill-opacity="0.6" '
            f'stroke="{outline}" stroke-opacity="0.6" stroke-width="{2 * ring:.1f}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{outline}" stroke="{outline}" stroke-width="{2 * ring:.1f}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#zf)" stroke="url(#zf)" stroke-width="{bold:.1f}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#zs)"/>')
    a.write(path, w, h, body, field, defs)


class TrueType:
    """Just enough of a TrueType font to draw glyph outlines: cmap (formats 4 and 12), hmtx,
    loca and glyf with simple and composite glyphs."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        num_tables = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack_from(">hh", self.data, hhea + 4)
        self.num_hmetrics = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self.num_glyphs = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        best = None
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            fmt = struct.unpack_from(">H", self.data, base + offset)[0]
            if platform == 3 and fmt in (4, 12) and (best is None or fmt == 12):
                best = (fmt, base + offset)
        if best is None:
            raise SystemExit(f"{FONT}: no Unicode character map")
        fmt, at = best
        out = {}
        if fmt == 12:
            groups = struct.unpack_from(">I", self.data, at + 12)[0]
            for g in range(groups):
                start, end, glyph = struct.unpack_from(">III", self.data, at + 16 + 12 * g)
                for c in range(start, end + 1):
                    out[c] = glyph + c - start
            return out
        segs = struct.unpack_from(">H", self.data, at + 6)[0] // 2
        ends = struct.unpack_from(f">{segs}H", self.data, at + 14)
        starts = struct.unpack_from(f">{segs}H", self.data, at + 16 + 2 * segs)
        deltas = struct.unpack_from(f">{segs}h", self.data, at + 16 + 4 * segs)
        range_at = at + 16 + 6 * segs
        offsets = struct.unpack_from(f">{segs}H", self.data, range_at)
        for s in range(segs):
            for c in range(starts[s], ends[s] + 1):
                if c == 0xFFFF:
                    continue
                if offsets[s] == 0:
                    glyph = (c + deltas[s]) & 0xFFFF
                else:
                    where = range_at + 2 * s + offsets[s] + 2 * (c - starts[s])
                    glyph = struct.unpack_from(">H", self.data, where)[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                if glyph:
                    out[c] = glyph
        return out

    def glyph(self, ch):
        g = self.cmap.get(ord(ch))
        if g is None:
            raise SystemExit(f"{FONT} has no {ch!r}: add it to tools/fonts/cjk-chars.txt and run "
                             "tools/subset-fonts.sh")
        return g

    def advance(self, ch):
        g = self.glyph(ch)
        hmtx = self.tables["hmtx"][0]
        return struct.unpack_from(">H", self.data, hmtx + 4 * min(g, self.num_hmetrics - 1))[0]

    def _glyph_range(self, g):
        loca = self.tables["loca"][0]
        if self.long_loca:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * g)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * g))
        return self.tables["glyf"][0] + start, end - start

    def contours(self, g, depth=0):
        """The glyph's contours as lists of (x, y, on_curve) in font units."""
        at, length = self._glyph_range(g)
        if length == 0:
            return []
        n = struct.unpack_from(">h", self.data, at)[0]
        p = at + 10
        if n >= 0:
            ends = struct.unpack_from(f">{n}H", self.data, p)
            p += 2 * n
            p += 2 + struct.unpack_from(">H", self.data, p)[0]  # instructions
            points = ends[-1] + 1 if n else 0
            flags = []
            while len(flags) < points:
                f = self.data[p]
                p += 1
                flags.append(f)
                if f & 8:
                    flags.extend([f] * self.data[p])
                    p += 1
            coords = []
            for short, same in ((2, 16), (4, 32)):
                v, vals = 0, []
                for f in flags[:points]:
                    if f & short:
                        d = self.data[p]
                        p += 1
                        v += d if f & same else -d
                    elif not f & same:
                        v += struct.unpack_from(">h", self.data, p)[0]
                        p += 2
                    vals.append(v)
                coords.append(vals)
            out, first = [], 0
            for end in ends:
                out.append([(coords[0][i], coords[1][i], bool(flags[i] & 1)) for i in range(first, end + 1)])
                first = end + 1
            return out
        # A composite: its parts, each moved by its offset (scaled parts do not occur in this face).
        out, more = [], True
        while more and depth < 8:
            flags, part = struct.unpack_from(">HH", self.data, p)
            p += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, p)
                p += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, p)
                p += 2
            if not flags & 2:
                dx = dy = 0  # point matching: not used by this face
            p += 2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0
            for c in self.contours(part, depth + 1):
                out.append([(x + dx, y + dy, on) for x, y, on in c])
            more = bool(flags & 0x20)
        return out

    def svg_path(self, ch, x0, baseline, scale):
        """The character's outline as SVG path data, its origin at (x0, baseline), y down."""
        d = ""
        for contour in self.contours(self.glyph(ch)):
            pts = [(x0 + x * scale, baseline - y * scale, on) for x, y, on in contour]
            if not pts:
                continue
            # Start on a point on the curve (or between two off-curve points).
            start = next((i for i, q in enumerate(pts) if q[2]), None)
            if start is None:
                a0, b0 = pts[0], pts[1 % len(pts)]
                pts.insert(0, ((a0[0] + b0[0]) / 2, (a0[1] + b0[1]) / 2, True))
                start = 0
            pts = pts[start:] + pts[:start]
            d += f"M{pts[0][0]:.1f},{pts[0][1]:.1f}"
            i, count = 1, len(pts)
            while i <= count:
                q = pts[i % count]
                if q[2]:
                    d += f"L{q[0]:.1f},{q[1]:.1f}"
                    i += 1
                    continue
                nxt = pts[(i + 1) % count]
                if nxt[2]:
                    end = nxt
                    i += 2
                else:
                    end = ((q[0] + nxt[0]) / 2, (q[1] + nxt[1]) / 2, True)
                    i += 1
                d += f"Q{q[0]:.1f},{q[1]:.1f} {end[0]:.1f},{end[1]:.1f}"
            d += "Z"
        return d
