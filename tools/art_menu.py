"""The menu's art: the slide-out panel, the settings button, the switches of the settings dialog
and the small pictures of the help page. Called by tools/gen-art.py, which hands in its
drawing helpers (one palette, one manifest)."""
import math

import gen_art_ui


def build(a):
    menu_panel(a)
    settings_icon(a)
    switches(a)
    help_pictures(a)


def menu_panel(a):
    # The row of round buttons slides out over this plate (24 glow margin, like the score panel).
    w, h = 1060, 196
    body, defs = gen_art_ui.plate(a, w, h, 66, "#23408F", "#101E5C", "#7C9CFF", "#6C8DFF", glow_opacity=0.4)
    a.write("Images3/Menu/menu_panel", w, h, body, "MenuGroup.groupMenu panel (24 glow margin)", defs)


def settings_icon(a):
    """A gear on the same glass disc as the other round buttons."""
    body, defs = gen_art_ui.round_disc(a)
    # Eight square teeth around a ring, as one path.
    cx, cy, r_out, r_in, teeth = 60, 62, 34, 26, 8
    pts = []
    for i in range(teeth):
        base = 2 * math.pi * i / teeth
        for da, r in ((-0.2, r_in), (-0.13, r_out), (0.13, r_out), (0.2, r_in)):
            pts.append(f"{cx + r * math.cos(base + da):.2f},{cy + r * math.sin(base + da):.2f}")
    body += f'<path d="M{" L".join(pts)} Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'
    body += f'<circle cx="{cx}" cy="{cy}" r="11" fill="#2A4CC8"/>'
    a.write("Images3/Menu/icon_settings", 120, 120, body, "menu button \"setting_open\" (btnSettingOpen)", defs)


def switches(a):
    """The on/off switch of the settings dialog: a pill with a knob; green and knob right when on."""
    w, h = 180, 90
    for name, on in (("switch_on", True), ("switch_off", False)):
        top, low, edge = ("#8CF25A", "#2FB83A", "#167A22") if on else ("#5C6A9E", "#34406E", "#1A2250")
        defs = a.lin("sw", [(0, top, 1), (1, low, 1)]) + a.lin("kn", [(0, "#FFFFFF", 1), (1, "#D8E2FF", 1)])
        body = a.rrect(4, 10, w - 8, h - 14, (h - 14) / 2, "#000000", 'fill-opacity="0.3"')
        body += a.rrect(4, 4, w - 8, h - 14, (h - 14) / 2, "url(#sw)", f'stroke="{edge}" stroke-width="4"')
        body += a.rrect(18, 10, w - 36, 18, 9, "#FFFFFF", 'fill-opacity="0.25"')
        kx = w - 4 - (h - 14) / 2 if on else 4 + (h - 14) / 2
        ky = 4 + (h - 14) / 2
        body += f'<circle cx="{kx:.1f}" cy="{ky + 3:.1f}" r="31" fill="#000000" fill-opacity="0.25"/>'
        body += f'<circle cx="{kx:.1f}" cy="{ky:.1f}" r="31" fill="url(#kn)" stroke="{edge}" stroke-width="3"/>'
        # A small mark on the free side: a tick when on, a ring when off.
        if on:
            body += (f'<path d="M44,{ky} L56,{ky + 12} L76,{ky - 12}" fill="none" stroke="#FFFFFF" stroke-width="9" '
                     'stroke-linecap="round" stroke-linejoin="round"/>')
        else:
            body += f'<circle cx="{w - 58}" cy="{ky}" r="13" fill="none" stroke="#AEB8E0" stroke-width="7"/>'
        a.write(f"Images3/Menu/{name}", w, h, body,
                f"SettingsDialog switch, {'on (btnMusicClose, btnSoundClose)' if on else 'off (btnMusicOpen, btnSoundOpen)'}",
                defs)


def mini_bar(a, gid, x, y, w, h, color):
    hue = a.HUES[color]
    return (a.rrect(x, y, w, h, h * 0.3, hue["edge"])
            + a.rrect(x, y, w, h - 4, h * 0.3, f"url(#{gid}{color})")
            + a.rrect(x + 4, y + 3, w - 8, (h - 4) * 0.3, (h - 4) * 0.15, "#FFFFFF", 'fill-opacity="0.4"'))


def mini_defs(a, gid):
    return "".join(a.lin(f"{gid}{c}", [(0, a.HUES[c]["top"], 1), (0.5, a.HUES[c]["mid"], 1), (1, a.HUES[c]["low"], 1)])
                   for c in a.HUES)


def arrow(x, y, direction, size=18, colour="#FFFFFF"):
    """A filled arrow head pointing left (-1), right (1) or up (0) with its tip at (x, y)."""
    if direction == 0:
        return (f'<path d="M{x},{y} L{x + size},{y + size} L{x + size * 0.45},{y + size} L{x + size * 0.45},{y + size * 2} '
                f'L{x - size * 0.45},{y + size * 2} L{x - size * 0.45},{y + size} L{x - size},{y + size} Z" '
                f'fill="{colour}" stroke="#1B2C78" stroke-width="3" stroke-linejoin="round"/>')
    d = direction
    return (f'<path d="M{x},{y} L{x - d * size},{y - size} L{x - d * size},{y - size * 0.45} L{x - d * size * 2},{y - size * 0.45} '
            f'L{x - d * size * 2},{y + size * 0.45} L{x - d * size},{y + size * 0.45} L{x - d * size},{y + size} Z" '
            f'fill="{colour}" stroke="#1B2C78" stroke-width="3" stroke-linejoin="round"/>')


def help_pictures(a):
    w, h = 170, 110
    cell = 20
    base = (w - 8 * cell) / 2  # a row of the board is 8 small cells
    frame = a.rrect(2, 2, w - 4, h - 4, 18, "#0B1A55", 'fill-opacity="0.6" stroke="#6C8DFF" stroke-width="2" stroke-opacity="0.6"')

    # Drag: one bar with arrows both ways, its ghost where it started.
    defs = mini_defs(a, "hb")
    body = frame
    body += a.dashed_rrect(base + 2 * cell, 46, 3 * cell, cell, 6, "none", 5, 4, 'stroke="#9DB6FF" stroke-width="2"')
    body += mini_bar(a, "hb", base + 3 * cell + 6, 46, 3 * cell, cell, 2)
    body += arrow(base + 1 * cell + 4, 56, -1, 12) + arrow(base + 7 * cell + 12, 56, 1, 12)
    body += mini_bar(a, "hb", base, 78, 2 * cell, cell, 1) + mini_bar(a, "hb", base + 5 * cell, 78, 3 * cell, cell, 3)
    a.write("Images3/Menu/help_drag", w, h, body, "help page: dragging a block", defs)

    # Rise: rows stacked from the bottom, a new one coming up under an arrow.
    body = frame
    rows = [((0, 2, 4), (3, 3, 5), (6, 2, 1)), ((1, 3, 3), (5, 2, 2)), ((0, 4, 1), (5, 3, 4))]
    for i, row in enumerate(rows):
        y = 14 + i * (cell + 2)
        for col, length, colour in row:
            body += mini_bar(a, "hb", base + col * cell, y, length * cell - 2, cell, colour)
    y = 14 + 3 * (cell + 2) + 4
    body += a.rrect(base - 2, y - 2, 8 * cell + 4, cell + 4, 8, "#FFFFFF", 'fill-opacity="0.18"')
    for col, length, colour in ((0, 3, 2), (3, 1, 5), (5, 3, 1)):
        body += mini_bar(a, "hb", base + col * cell, y, length * cell - 2, cell, colour)
    body += arrow(w - 16, y - 14, 0, 9, "#FFE066")
    a.write("Images3/Menu/help_rise", w, h, body, "help page: a new row rising", defs)

    # Clear: a full row lit up between two rows of blocks, with sparkles.
    body = frame
    body += mini_bar(a, "hb", base + cell, 16, 3 * cell - 2, cell, 4) + mini_bar(a, "hb", base + 5 * cell, 16, 2 * cell - 2, cell, 5)
    y = 44
    body += a.rrect(base - 6, y - 6, 8 * cell + 12, cell + 12, 10, "#FFF6C0", 'fill-opacity="0.35"')
    for col, length, colour in ((0, 2, 1), (2, 3, 3), (5, 1, 2), (6, 2, 5)):
        body += mini_bar(a, "hb", base + col * cell, y, length * cell - 2, cell, colour)
    body += a.rrect(base - 2, y + 2, 8 * cell + 4, 6, 3, "#FFFFFF", 'fill-opacity="0.6"')
    body += mini_bar(a, "hb", base, 78, 4 * cell - 2, cell, 2) + mini_bar(a, "hb", base + 6 * cell, 78, 2 * cell - 2, cell, 1)
    for sx, sy, r in ((base + 10, y - 8, 9), (base + 8 * cell - 8, y + cell + 6, 8), (w / 2, y - 10, 6)):
        body += f'<path d="{a.sparkle_path(sx, sy, r, 2)}" fill="#FFFFFF"/>'
    a.write("Images3/Menu/help_clear", w, h, body, "help page: a full row clearing", defs)
