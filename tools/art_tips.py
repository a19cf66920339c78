"""The art of the achievement tips: the banner plate with the groove its "ok" bar fills, the bar
itself and the medal at the banner's left end. Called by tools/gen-art.py with its drawing
helpers."""

# The banner template (AchievementTips::BuildTemplate) is 860 x 180 around its centre; the
# plate leaves 24 units of glow on every side, and the "ok" bar lies in a groove from x -236
# to 200 at y -30 (template units, y up).
W, H, M = 860, 180, 24
GROOVE_X, GROOVE_W, GROOVE_Y, GROOVE_H = 430 - 236, 436, 90 + 30, 22


def build(a):
    plate(a)
    ok_bar(a)
    medal(a)


def plate(a):
    x, y, w, h, r = M, M, W - 2 * M, H - 2 * M, (H - 2 * M) // 2
    defs = a.lin("tb", [(0, "#3A2C9C", 1), (0.55, "#1C2478", 1), (1, "#0E1652", 1)], 0, 0, 0.35, 1)
    defs += a.lin("tg", [(0, "#FFFFFF", 0.28), (1, "#FFFFFF", 0)])
    defs += a.rad("tm", [(0, "#FFD96A", 0.55), (0.6, "#FFB02E", 0.16), (1, "#FFB02E", 0)])
    defs += a.lin("gv", [(0, "#040828", 0.9), (1, "#101A5A", 0.9)])
    body = a.glow_ring(x, y, w, h, r, "#FFC94A", layers=5, width=7, max_opacity=0.42)
    body += a.rrect(x, y + 6, w, h, r, "#000000", 'fill-opacity="0.35"')
    body += a.rrect(x, y, w, h, r, "url(#tb)")
    # The medal's light at the left end.
    body += f'<ellipse cx="{x + 82}" cy="{y + h / 2}" rx="120" ry="{h / 2}" fill="url(#tm)"/>'
    body += a.rrect(x + 40, y + 8, w - 80, 40, 20, "url(#tg)")
    body += a.ring(x, y, w, h, r, [(-3, "#FFE38A", 0), (-2, "#FFE38A", 1), (2, "#E9A21C", 1), (3, "#E9A21C", 0),
                                   (-8, "#FFFFFF", 0), (-7, "#FFFFFF", 0.2), (-5, "#FFFFFF", 0.2), (-4, "#FFFFFF", 0)])
    # The groove the bar fills.
    gx, gy, gw, gh = GROOVE_X - 3, GROOVE_Y - GROOVE_H / 2 - 3, GROOVE_W + 6, GROOVE_H + 6
    body += a.rrect(gx, gy, gw, gh, gh / 2, "url(#gv)", 'stroke="#7C8CFF" stroke-opacity="0.45" stroke-width="2"')
    # A few sparkles on the rim.
    for cx, cy, s in ((x + w - 70, y + 4, 15), (x + w - 30, y + 30, 9), (x + 150, y + h - 2, 10)):
        body += f'<path d="{a.sparkle_path(cx, cy, s, 2.5)}" fill="#FFF6C8"/>'
    a.write("Images3/Dialog/Tip/tip_bg", W, H, body,
            "AchievementTips banner \"bg\" (860 x 180, 24 glow margin; the groove of \"ok\" at x -236..200, y -30)", defs)


def ok_bar(a):
    w, h = GROOVE_W, GROOVE_H
    defs = a.lin("ob", [(0, "#FFF6B0", 1), (0.45, "#FFD23A", 1), (1, "#E8900C", 1)])
    body = a.rrect(0, 0, w, h, h / 2, "url(#ob)")
    body += f'<path d="M{h / 2},{5.5} L{w - h / 2},{5.5}" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="3" stroke-linecap="round"/>'
    body += a.rrect(0.75, 0.75, w - 1.5, h - 1.5, (h - 1.5) / 2, "none", 'stroke="#A85A00" stroke-opacity="0.6" stroke-width="1.5"')
    a.write("Images3/Dialog/Tip/tip_ok", w, h, body, "AchievementTips banner \"bg/ok\", the bar that fills (sliced, border 11)", defs)
    a.SLICED["Images3/Dialog/Tip/tip_ok"] = [11, 0, 11, 0]


def medal(a):
    s, c = 132, 66
    defs = a.lin("mr", [(0, "#FF8AD8", 1), (1, "#B02A9A", 1)])
    defs += a.lin("mo", [(0, "#FFF6C0", 1), (0.5, "#FFD035", 1), (1, "#C97A06", 1)])
    defs += a.lin("mi", [(0, "#F6B928", 1), (1, "#FFE58A", 1)])
    defs += a.lin("ms", [(0, "#FFFFFF", 1), (1, "#FFF1B0", 1)])
    body = ""
    # Two ribbon tails behind the coin.
    for sx in (-1, 1):
        x0 = c + sx * 12
        x1 = c + sx * 44
        body += (f'<path d="M{x0},{c + 20} L{x1},{c + 62} L{x1 - sx * 6},{c + 48} L{x1 - sx * 20},{c + 60} '
                 f'L{c + sx * 4},{c + 26} Z" fill="url(#mr)" stroke="#6A0E5E" stroke-width="3" stroke-linejoin="round"/>')
    body += f'<circle cx="{c}" cy="{c + 4}" r="50" fill="#000000" fill-opacity="0.3"/>'
    body += f'<circle cx="{c}" cy="{c}" r="50" fill="url(#mo)" stroke="#7A3A00" stroke-width="4"/>'
    body += f'<circle cx="{c}" cy="{c}" r="38" fill="url(#mi)" stroke="#B8700A" stroke-width="3"/>'
    body += f'<path d="{a.star_path(c, c + 2, 27, 12)}" fill="url(#ms)" stroke="#B8700A" stroke-width="3" stroke-linejoin="round"/>'
    body += f'<ellipse cx="{c - 16}" cy="{c - 28}" rx="14" ry="7" fill="#FFFFFF" fill-opacity="0.55" transform="rotate(-30 {c - 16} {c - 28})"/>'
    body += f'<path d="{a.sparkle_path(c + 40, c - 40, 14, 3)}" fill="#FFFFFF"/>'
    a.write("Images3/Dialog/Tip/tip_medal", s, s, body, "AchievementTips banner \"icon\", the medal at its left end", defs)
