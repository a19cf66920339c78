"""The colour marks and the records page: one symbol per block colour (shapes that differ by
outline, not only by hue, for players who cannot tell the hues apart), the round buttons of the
three new menu entries (colour marks, language, records) and the icons of the records page.
Called by tools/gen-art.py, which hands in its drawing helpers (one palette, one manifest)."""
import math

import gen_art_ui

# Which symbol marks which colour (1 blue, 2 green, 3 pink, 4 red, 5 yellow). No star: the gold
# block's emblem is one; no diagonal cross: the bronze block's blades read as one.
SHAPES = {1: "circle", 2: "triangle", 3: "heart", 4: "square", 5: "plus"}

MARK = 64  # the mark's box in units; the block view shows it at this size (cells are 116)


def build(a):
    marks(a)
    menu_buttons(a)
    record_icons(a)
    open_button(a)


def shape_path(shape, cx, cy, s):
    """The outline of a symbol centred on (cx, cy) filling about s x s units, as path data.
    The shapes have much the same area, so none looks heavier than the others."""
    h = s / 2
    if shape == "circle":
        r = h * 0.86
        return f"M{cx - r:.2f},{cy:.2f} A{r:.2f},{r:.2f} 0 1 0 {cx + r:.2f},{cy:.2f} A{r:.2f},{r:.2f} 0 1 0 {cx - r:.2f},{cy:.2f} Z"
    if shape == "square":
        q = h * 0.78
        return f"M{cx - q:.2f},{cy - q:.2f} L{cx + q:.2f},{cy - q:.2f} L{cx + q:.2f},{cy + q:.2f} L{cx - q:.2f},{cy + q:.2f} Z"
    if shape == "triangle":
        # Pointing up, its centre of area on the mark's centre.
        r = h * 1.08
        pts = [(cx + r * math.cos(math.radians(a)), cy + 0.12 * h + r * math.sin(math.radians(a))) for a in (-90, 30, 150)]
        return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + " Z"
    if shape == "plus":
        t = h * 0.36  # half the arm's thickness
        e = h * 0.98
        pts = [(-t, -e), (t, -e), (t, -t), (e, -t), (e, t), (t, t), (t, e), (-t, e), (-t, t), (-e, t), (-e, -t), (-t, -t)]
        return "M" + " L".join(f"{cx + x:.2f},{cy + y:.2f}" for x, y in pts) + " Z"
    if shape == "heart":
        # Two lobes over a point; y grows downwards in SVG.
        top = cy - h * 0.52
        return (f"M{cx:.2f},{cy + h * 0.92:.2f} "
                f"C{cx - h * 0.35:.2f},{cy + h * 0.6:.2f} {cx - h * 1.02:.2f},{cy + h * 0.12:.2f} {cx - h * 1.0:.2f},{cy - h * 0.3:.2f} "
                f"C{cx - h * 0.98:.2f},{top - h * 0.42:.2f} {cx - h * 0.2:.2f},{top - h * 0.5:.2f} {cx:.2f},{top + h * 0.02:.2f} "
                f"C{cx + h * 0.2:.2f},{top - h * 0.5:.2f} {cx + h * 0.98:.2f},{top - h * 0.42:.2f} {cx + h * 1.0:.2f},{cy - h * 0.3:.2f} "
                f"C{cx + h * 1.02:.2f},{cy + h * 0.12:.2f} {cx + h * 0.35:.2f},{cy + h * 0.6:.2f} {cx:.2f},{cy + h * 0.92:.2f} Z")
    raise ValueError(shape)


def marks(a):
    """A white symbol with a dark rim of the block's own edge colour and a soft shadow: it stands
    out on the light yellow as well as on the deep blue, and the rim keeps the shape at a third of
    the reference size."""
    c = MARK / 2
    for colour, shape in SHAPES.items():
        edge = a.HUES[colour]["edge"]
        d = shape_path(shape, c, c, MARK * 0.8)
        shadow = shape_path(shape, c, c + 2.5, MARK * 0.8)
        defs = a.lin("mk", [(0, "#FFFFFF", 1), (1, "#E4ECFF", 1)])
        body = (f'<path d="{shadow}" fill="#000000" fill-opacity="0.28" stroke="#000000" stroke-opacity="0.28" '
                'stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="url(#mk)" stroke="{edge}" stroke-width="5" stroke-linejoin="round"/>')
        a.write(f"Images3/Block/mark_{colour}", MARK, MARK, body,
                f"colour mark of colour {colour} ({shape}): block views, ready bars, the hint ghost", defs)


def menu_buttons(a):
    """The menu's round buttons for the three new entries, on the same glass disc as the others."""
    disc, defs = gen_art_ui.round_disc(a)
    line = "#1B2C78"
    cross = '<path d="M30,30 L90,90" stroke="#FF5A6A" stroke-width="11" stroke-linecap="round"/>'
    # Colour marks: three of the symbols, as on the blocks.
    glyph = ""
    for shape, (x, y) in (("circle", (40, 46)), ("triangle", (80, 46)), ("square", (60, 80))):
        glyph += f'<path d="{shape_path(shape, x, y, 30)}" fill="#FFFFFF" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>'
    a.write("Images3/Menu/icon_marks", 120, 120, disc + glyph, "menu button \"marks_close\" (colour marks on)", defs)
    a.write("Images3/Menu/icon_marks_off", 120, 120, disc + glyph + cross, "menu button \"marks_open\" (colour marks off)", defs)

    # Language: a globe.
    st = 'fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"'
    glyph = (f'<circle cx="60" cy="60" r="30" {st}/>'
             f'<ellipse cx="60" cy="60" rx="13" ry="30" {st}/>'
             f'<path d="M30,60 L90,60 M35,44 L85,44 M35,76 L85,76" {st}/>')
    a.write("Images3/Menu/icon_language", 120, 120, disc + glyph, "menu button \"language\" and the settings row", defs)

    # Records: a cup.
    a.write("Images3/Menu/icon_records", 120, 120, disc + cup(60, 60, 1.0), "menu button \"records\" and the settings row", defs)


def cup(cx, cy, k, fill="#FFFFFF", line="#1B2C78"):
    """A trophy cup centred on (cx, cy), k = scale (1 fits a 120 disc)."""
    def p(x, y):
        return f"{cx + x * k:.2f},{cy + y * k:.2f}"
    handles = (f'<path d="M{p(-20, -22)} C{p(-40, -22)} {p(-38, 2)} {p(-14, 6)} M{p(20, -22)} C{p(40, -22)} {p(38, 2)} {p(14, 6)}" '
               f'fill="none" stroke="{fill}" stroke-width="{6 * k:.1f}" stroke-linecap="round"/>')
    bowl = f'<path d="M{p(-22, -28)} L{p(22, -28)} L{p(20, -6)} Q{p(16, 14)} {p(0, 16)} Q{p(-16, 14)} {p(-20, -6)} Z" fill="{fill}"/>'
    stem = f'<rect x="{cx - 5 * k:.2f}" y="{cy + 14 * k:.2f}" width="{10 * k:.2f}" height="{10 * k:.2f}" fill="{fill}"/>'
    base = f'<rect x="{cx - 17 * k:.2f}" y="{cy + 23 * k:.2f}" width="{34 * k:.2f}" height="{9 * k:.2f}" rx="{3 * k:.2f}" fill="{fill}"/>'
    shine = f'<path d="M{p(-12, -20)} L{p(-10, -4)}" stroke="{line}" stroke-opacity="0.35" stroke-width="{4 * k:.1f}" stroke-linecap="round"/>'
    return handles + bowl + stem + base + shine


def record_icons(a):
    """One icon per line of the records page, a white glyph on the round glass disc."""
    disc, defs = gen_art_ui.round_disc(a)
    w = 'fill="#FFFFFF"'
    st = 'fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"'
    blue = "#2A4CC8"
    glyphs = {
        # Best score: a crown.
        "best": (f'<path d="M28,80 L24,40 L44,56 L60,30 L76,56 L96,40 L92,80 Z" {w} stroke="#FFFFFF" stroke-width="4" '
                 'stroke-linejoin="round"/>'
                 f'<rect x="28" y="84" width="64" height="9" rx="4" {w}/>'
                 f'<circle cx="60" cy="64" r="6" fill="{blue}"/>'),
        # Rounds played: a stack of three boards.
        "rounds": "".join(f'<rect x="{30 + i * 6}" y="{70 - i * 16}" width="{60 - i * 12}" height="12" rx="5" {w}/>'
                          for i in range(3)) + f'<rect x="26" y="86" width="68" height="8" rx="4" {w}/>',
        # Highest level: two chevrons going up.
        "level": f'<path d="M34,62 L60,38 L86,62 M34,86 L60,62 L86,86" {st} stroke-width="10"/>',
        # Best combo: a lightning bolt.
        "combo": f'<path d="M66,24 L36,66 L56,66 L50,96 L84,50 L62,50 Z" {w} stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>',
        # Lines cleared: a full row between two open ones, with a sparkle.
        "lines": (f'<rect x="26" y="54" width="68" height="14" rx="6" {w}/>'
                  f'<path d="M28,40 L50,40 M70,40 L92,40 M28,82 L42,82 M62,82 L92,82" {st} stroke-width="7" stroke-opacity="0.6"/>'
                  f'<path d="{a.sparkle_path(88, 36, 12, 3)}" {w}/>'),
        # Frozen blocks broken: a snowflake (six arms, each with a chevron near its end).
        "frozen": "".join(snow_arm(60, 60, ang, st) for ang in range(-90, 270, 60)),
        # Play time: a clock.
        "time": f'<circle cx="60" cy="60" r="30" {st}/><path d="M60,42 L60,60 L74,68" {st} stroke-width="7"/>',
    }
    for name, glyph in glyphs.items():
        a.write(f"Images3/Records/icon_{name}", 120, 120, disc + glyph, f"records page: the icon of the \"{name}\" line", defs)


def snow_arm(cx, cy, ang, st):
    def at(r, da=0.0, back=0.0):
        a1, a2 = math.radians(ang), math.radians(ang + da)
        return f"{cx + r * math.cos(a1) + back * math.cos(a2):.1f},{cy + r * math.sin(a1) + back * math.sin(a2):.1f}"
    return (f'<path d="M{cx},{cy} L{at(32)}" {st} stroke-width="7"/>'
            f'<path d="M{at(24, 140, 9)} L{at(24)} L{at(24, -140, 9)}" {st} stroke-width="5"/>')


def open_button(a):
    """The records row's button in the settings dialog: the switches' pill, blue, with a chevron."""
    w, h = 180, 90
    defs = a.lin("ob", [(0, "#6C9BFF", 1), (1, "#2D55D6", 1)])
    edge = "#14307E"
    body = a.rrect(4, 10, w - 8, h - 14, (h - 14) / 2, "#000000", 'fill-opacity="0.3"')
    body += a.rrect(4, 4, w - 8, h - 14, (h - 14) / 2, "url(#ob)", f'stroke="{edge}" stroke-width="4"')
    body += a.rrect(18, 10, w - 36, 18, 9, "#FFFFFF", 'fill-opacity="0.25"')
    ky = 4 + (h - 14) / 2
    body += (f'<path d="M{w / 2 - 10},{ky - 18} L{w / 2 + 10},{ky} L{w / 2 - 10},{ky + 18}" fill="none" stroke="#FFFFFF" '
             'stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
    a.write("Images3/Menu/btn_open", w, h, body, "SettingsDialog records row: opens the records page", defs)
