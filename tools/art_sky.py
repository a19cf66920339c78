"""The sky behind the game screen (a background and a moon per level band, the two kinds of
shooting star), the mascot beside the score plate (its parts and its skeleton description)
and the tip that points at a frozen or stone block. Called by tools/gen-art.py, which hands
in its drawing helpers (one palette, one manifest).

The sky is what shows above and below the board: the board covers the middle of the screen,
so each look puts its character into the top and bottom bands. Every full-screen shape costs
nanosvg its whole area at start-up, so a look has one full-screen gradient and keeps its
features in strips.
"""
import json
import math
import os
import random

# Levels 1-4, 5-8, 9-12, 13-16 and 17-20 each have their own sky and moon (BgGroupEff holds
# one entry per level; the game's last level is 20).
SKIES = [
    # name, gradient top / middle / bottom, star tint, feature
    dict(name="midnight", top="#050B2E", mid="#0B1A55", low="#23418F", star="#FFFFFF", glint="#DDE6FF", feature="haze"),
    dict(name="violet", top="#0A0630", mid="#241060", low="#4A2E9A", star="#F0E6FF", feature="nebula"),
    dict(name="aurora", top="#02122E", mid="#073A64", low="#11607E", star="#E6FFFA", feature="aurora"),
    dict(name="dusk", top="#140522", mid="#3D1046", low="#8E2F5E", star="#FFE6F0", feature="horizon"),
    dict(name="cosmos", top="#02010C", mid="#120A3A", low="#2C1A6E", star="#E8ECFF", feature="galaxy"),
]
MOONS = [
    # light face, shade, crater tint
    dict(light="#FFF6D8", dark="#C9B98A"),   # warm gold
    dict(light="#ECE4FF", dark="#9C92CC"),   # lavender
    dict(light="#DDF6FF", dark="#7FB4C8"),   # icy
    dict(light="#FFE2D2", dark="#D48C7C"),   # rose
    dict(light="#F4F6FF", dark="#A2A8C4"),   # silver
]


def build(a):
    for i, look in enumerate(SKIES):
        sky(a, i, look, seed=11 + i)
    for i, m in enumerate(MOONS):
        moon(a, i, m)
    moon_glow(a)
    meteor(a)
    meteor_drift(a)
    tip(a)
    mascot(a)


# ---------------------------------------------------------------------------------------
# Sky
# ---------------------------------------------------------------------------------------

def stars(rnd, w, h, count, tint, y_max=0.92):
    out = ""
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * y_max)
        r = rnd.choice([1.2, 1.5, 1.8, 2.2, 2.8])
        out += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="{tint}" fill-opacity="{rnd.uniform(0.35, 0.95):.2f}"/>'
    return out


def twinkles(a, rnd, w, h, count):
    out = ""
    for _ in range(count):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(30, h * 0.8)
        s = rnd.uniform(9, 16)
        out += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{s * 1.4:.1f}" fill="url(#tw)" fill-opacity="0.5"/>'
        out += f'<path d="{a.sparkle_path(round(x), round(y), s, 1.6)}" fill="#FFFFFF" fill-opacity="0.9"/>'
    return out


def sky(a, index, look, seed):
    w, h = 1080, 1920
    rnd = random.Random(seed)
    defs = a.lin("sky", [(0, look["top"], 1), (0.55, look["mid"], 1), (1, look["low"], 1)]) + a.rad(
        "tw", [(0, "#FFFFFF", 1), (0.4, look.get("glint", look["star"]), 0.6), (1, look.get("glint", look["star"]), 0)])
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    feature = look["feature"]
    if feature == "haze":
        defs += a.rad("cloud", [(0, "#9AAAFF", 0.22), (0.6, "#9AAAFF", 0.1), (1, "#9AAAFF", 0)])
        body += stars(rnd, w, h, 150, look["star"]) + twinkles(a, rnd, w, h, 14)
        for i in range(6):
            cx = i * 216 + rnd.uniform(-40, 40)
            body += (f'<ellipse cx="{cx:.0f}" cy="{h - rnd.uniform(0, 60):.0f}" rx="{rnd.uniform(260, 340):.0f}" '
                     f'ry="{rnd.uniform(130, 190):.0f}" fill="url(#cloud)"/>')
    elif feature == "nebula":
        # Violet wisps across the top band and a glow low on the screen.
        defs += a.rad("neb", [(0, "#C27CFF", 0.30), (0.5, "#8A4CFF", 0.12), (1, "#8A4CFF", 0)])
        defs += a.rad("neb2", [(0, "#FF8AD8", 0.22), (0.6, "#C05AD0", 0.08), (1, "#C05AD0", 0)])
        for cx, cy, rx, ry, g in [(260, 140, 360, 120, "neb"), (760, 260, 320, 110, "neb2"),
                                  (520, 80, 300, 70, "neb2"), (840, 1780, 420, 160, "neb"),
                                  (180, 1840, 360, 130, "neb2")]:
            body += f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#{g})"/>'
        body += stars(rnd, w, h, 170, look["star"]) + twinkles(a, rnd, w, h, 16)
    elif feature == "aurora":
        # Curtains of green and teal light over the top of the screen, snowy hills below.
        defs += a.lin("aur1", [(0, "#7CFFB8", 0), (0.35, "#6CFFC4", 0.42), (0.7, "#38D8C8", 0.16), (1, "#38D8C8", 0)])
        defs += a.lin("aur2", [(0, "#B6FF8A", 0), (0.4, "#8CFFA0", 0.30), (1, "#4FC8FF", 0)])
        defs += a.lin("hill", [(0, "#1D5A78", 1), (1, "#0C2E48", 1)])
        body += stars(rnd, w, h, 130, look["star"]) + twinkles(a, rnd, w, h, 10)
        for grad, y0, amp, phase, thick in [("aur1", 120, 60, 0.0, 230), ("aur2", 250, 45, 1.7, 170)]:
            pts_top, pts_bot = [], []
            for i in range(13):
                x = i * 90
                y = y0 + amp * math.sin(i * 0.7 + phase)
                pts_top.append((x, y))
                pts_bot.append((x, y + thick + 30 * math.sin(i * 1.3 + phase)))
            d = "M" + " L".join(f"{x:.0f},{y:.0f}" for x, y in pts_top)
            d += " L" + " L".join(f"{x:.0f},{y:.0f}" for x, y in reversed(pts_bot)) + " Z"
            body += f'<path d="{d}" fill="url(#{grad})"/>'
        # (low, so the moon above them never stands in front of them)
        ridge = f"M0,{h - 40} Q200,{h - 70} 420,{h - 45} Q640,{h - 78} 860,{h - 50} Q980,{h - 62} {w},{h - 48}"
        body += f'<path d="{ridge} L{w},{h} L0,{h} Z" fill="url(#hill)"/>'
        body += f'<path d="{ridge}" fill="none" stroke="#CFF4FF" stroke-opacity="0.55" stroke-width="5"/>'
    elif feature == "horizon":
        # Late dusk: a warm glow along the bottom edge behind dark hills, few stars.
        defs += a.lin("glow", [(0, "#FF9A6A", 0), (0.6, "#FF7A6A", 0.35), (1, "#FFB07A", 0.6)])
        defs += a.lin("far", [(0, "#4A1A4A", 1), (1, "#2A0C30", 1)])
        defs += a.lin("near", [(0, "#260A2C", 1), (1, "#14041A", 1)])
        body += stars(rnd, w, h, 110, look["star"], y_max=0.7) + twinkles(a, rnd, w, h, 9)
        body += f'<rect x="0" y="{h - 420}" width="{w}" height="420" fill="url(#glow)"/>'
        # (low, so the moon above them never stands in front of them)
        far = f"M0,{h} L0,{h - 62} Q150,{h - 84} 330,{h - 66} Q520,{h - 90} 700,{h - 70} Q880,{h - 86} {w},{h - 64} L{w},{h} Z"
        near = f"M0,{h} L0,{h - 32} Q240,{h - 52} 480,{h - 34} Q760,{h - 48} {w},{h - 30} L{w},{h} Z"
        body += f'<path d="{far}" fill="url(#far)"/><path d="{near}" fill="url(#near)"/>'
    elif feature == "galaxy":
        # The Milky Way across the top band: a soft diagonal stripe dense with small stars.
        defs += a.lin("band", [(0, "#9A8CFF", 0), (0.5, "#C8B8FF", 0.22), (1, "#9A8CFF", 0)], 0, 0, 0, 1)
        body += stars(rnd, w, h, 160, look["star"]) + twinkles(a, rnd, w, h, 12)
        body += f'<path d="M-40,20 L1120,360 L1120,560 L-40,220 Z" fill="url(#band)"/>'
        for _ in range(240):
            t = rnd.uniform(0, 1)
            x = -40 + 1160 * t
            y = 120 + 340 * t + rnd.gauss(0, 45)
            body += (f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.choice([0.9, 1.2, 1.5])}" fill="#FFFFFF" '
                     f'fill-opacity="{rnd.uniform(0.3, 0.85):.2f}"/>')
        defs += a.rad("dust", [(0, "#B89CFF", 0.18), (1, "#B89CFF", 0)])
        body += f'<ellipse cx="540" cy="{h - 60}" rx="620" ry="170" fill="url(#dust)"/>'
    levels = f"{index * 4 + 1}-{index * 4 + 4}"
    a.write(f"Images3/Bg/bg_{index}", w, h, body,
            f"BgGroupEff.bgSprites, levels {levels} ({look['name']} sky)", defs)


def moon(a, index, look):
    # The face alone turns (MoonGroup); its glow is a still picture behind it (moon_glow), so a
    # turning moon redraws only the face's square.
    s = 172
    light, dark = look["light"], look["dark"]
    defs = a.rad("mface", [(0, "#FFFFFF", 1), (0.6, light, 1), (1, dark, 1)], 0.38, 0.35, 0.7) + a.rad(
        "mrim", [(0, light, 0), (0.88, light, 0), (0.93, light, 0.55), (1, light, 0)])
    c = s / 2
    body = f'<circle cx="{c}" cy="{c}" r="86" fill="url(#mrim)"/>'
    body += f'<circle cx="{c}" cy="{c}" r="78" fill="url(#mface)"/>'
    # Craters off the centre, each band its own map, so the slow turn reads.
    rnd = random.Random(70 + index)
    craters = [(60, 66, 14), (106, 52, 9), (108, 106, 18), (66, 116, 8), (128, 80, 6), (48, 96, 6)]
    if index:
        craters = []
        while len(craters) < 6:
            ang, dist = rnd.uniform(0, 2 * math.pi), rnd.uniform(18, 58)
            r = rnd.choice([6, 8, 10, 13, 16])
            cx, cy = c + dist * math.cos(ang), c + dist * math.sin(ang)
            if math.hypot(cx - c, cy - c) + r > 74:
                continue
            if any(math.hypot(cx - x, cy - y) < r + rr + 3 for x, y, rr in craters):
                continue
            craters.append((round(cx), round(cy), r))
    for cx, cy, r in craters:
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{dark}" fill-opacity="0.35"/>'
        body += f'<circle cx="{cx - 1.5}" cy="{cy - 1.5}" r="{r * 0.8:.1f}" fill="#FFFFFF" fill-opacity="0.18"/>'
    levels = f"{index * 4 + 1}-{index * 4 + 4}"
    a.write(f"Images3/Bg/moon_{index}", s, s, body,
            f"BgGroupEff.moonSprites, levels {levels} (the face MoonGroup turns)", defs)


def moon_glow(a):
    s = 300
    defs = a.rad("mglow", [(0, "#FFF8E8", 0.6), (0.3, "#FFF8E8", 0.42), (0.6, "#E8EEFF", 0.16), (1, "#E8EEFF", 0)])
    a.write("Images3/Bg/moon_glow", s, s, f'<circle cx="150" cy="150" r="150" fill="url(#mglow)"/>',
            "the moon's still glow (\"moonGlow\", behind the turning face)", defs)


def meteor(a):
    # MeteorGroup3's quick star flies down and to the left: head at the lower left, tail up right.
    w, h = 240, 240
    defs = a.lin("tail", [(0, "#FFFFFF", 0.95), (0.3, "#AFC8FF", 0.55), (1, "#7C9BFF", 0)], 0, 1, 1, 0) + a.rad(
        "head", [(0, "#FFFFFF", 1), (0.35, "#E4ECFF", 0.9), (1, "#9DB6FF", 0)])
    body = '<path d="M20,216 L225,10 L230,16 L30,225 Z" fill="url(#tail)"/>'
    body += '<path d="M22,219 L188,45 L191,50 L26,222 Z" fill="#FFFFFF" fill-opacity="0.5"/>'
    body += '<circle cx="26" cy="219" r="20" fill="url(#head)"/>'
    body += '<circle cx="26" cy="219" r="5.5" fill="#FFFFFF"/>'
    a.write("Images3/Bg/meteor", w, h, body, "MeteorGroup3.meteorEff (variant 3's quick star)", defs)


def meteor_drift(a):
    # MeteorGroup's slow star drifts down and to the right: head at the lower right.
    w, h = 120, 120
    defs = a.lin("dtail", [(0, "#8FA8FF", 0), (0.7, "#C8D6FF", 0.45), (1, "#FFFFFF", 0.9)], 0, 0, 1, 1) + a.rad(
        "dhead", [(0, "#FFFFFF", 1), (0.4, "#E6EEFF", 0.85), (1, "#A8BEFF", 0)])
    body = '<path d="M6,10 L104,100 L98,108 Z" fill="url(#dtail)"/>'
    body += '<circle cx="100" cy="104" r="15" fill="url(#dhead)"/>'
    body += f'<path d="{a.sparkle_path(100, 104, 11, 1.5)}" fill="#FFFFFF"/>'
    a.write("Images3/Bg/meteor_drift", w, h, body, "MeteorGroup.meteorTemplate (variants 1 and 2's slow star)", defs)


# ---------------------------------------------------------------------------------------
# Tip at a block (IceTip: iceFrame, tip bubble, its arrow)
# ---------------------------------------------------------------------------------------

def tip(a):
    # The frame is drawn 5 units outside the block: a bright rim on the very edge with the
    # glow turned inwards (there is no room outside), sliced with a border of 40.
    s = 120
    body = a.ring(6, 6, s - 12, s - 12, 30, [(-20, "#BDE8FF", 0.0), (-12, "#BDE8FF", 0.25), (-4, "#DDF4FF", 0.55),
                                               (-1, "#FFFFFF", 1.0), (2, "#FFFFFF", 1.0), (4, "#BDE8FF", 0.5),
                                               (5, "#BDE8FF", 0.0)])
    a.write("Images3/Eff/IceTip/frame", s, s, body, "IceTip.iceFrame, 5 units round the block (draw sliced, border 40)")
    # The arrow stands on the bubble and leans up and right, towards a block on the right half
    # of the board (mirrored for the left half, flipped when the bubble is above the block).
    w, h = 84, 64
    d = "M10,60 Q16,30 50,18 L46,6 L80,14 L58,40 L54,28 Q30,38 26,60 Z"
    body = (f'<path d="{d}" fill="#2C5AB8" transform="translate(0,3)" fill-opacity="0.35"/>'
            f'<path d="{d}" fill="#F4FAFF" stroke="#2C5AB8" stroke-width="4" stroke-linejoin="round"/>')
    a.write("Images3/Eff/IceTip/arrow", w, h, body, "IceTip.arrow on the bubble (leans up and right)")
    w, h = 860, 140
    defs = a.lin("bb", [(0, "#FFFFFF", 1), (1, "#DCEBFF", 1)])
    body = a.rrect(4, 12, w - 8, h - 16, 50, "#000000", 'fill-opacity="0.25"') + a.rrect(
        4, 4, w - 8, h - 16, 50, "url(#bb)", 'stroke="#2C5AB8" stroke-width="5"')
    body += a.rrect(30, 14, w - 60, 22, 11, "#FFFFFF", 'fill-opacity="0.8"')
    a.write("Images3/Eff/IceTip/bubble", w, h, body, "IceTip.tip bubble (draw sliced, border 56 left and right)", defs)


# ---------------------------------------------------------------------------------------
# The mascot on the game screen: the dialogs' puppy as a rig of parts
# ---------------------------------------------------------------------------------------

# Parts are drawn in the dialog puppy's own coordinates (360 x 410, y down) and shrunk by S;
# the rig's origin is the neck.
S = 0.62
NECK = (180, 215)
FUR, CREAM, EAR, LINE = "#F2B66B", "#FFE9C7", "#9A5A30", "#4A2810"
OUTLINE = f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"'


def fur_defs(a):
    return a.lin("fur", [(0, "#FFD08A", 1), (1, "#E39A4A", 1)]) + a.rad(
        "blush", [(0, "#FF7A9A", 0.7), (1, "#FF7A9A", 0)])


def part_svg(a, name, box, body, defs, field):
    """Writes Images3/Man/<name> from dog coordinates inside box = (x, y, w, h)."""
    x, y, w, h = box
    pw, ph = round(w * S), round(h * S)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {w} {h}">'
           + (f"<defs>{defs}</defs>" if defs else "")
           + f'<g transform="translate({-x},{-y})">{body}</g></svg>\n')
    path = f"Images3/Man/{name}"
    full = os.path.join(a._out_root, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(svg)
    a._manifest[path] = dict(w=pw, h=ph, field=field)
    return pw, ph


def rotate_point(p, centre, degrees):
    ang = math.radians(degrees)
    dx, dy = p[0] - centre[0], p[1] - centre[1]
    return (centre[0] + dx * math.cos(ang) - dy * math.sin(ang), centre[1] + dx * math.sin(ang) + dy * math.cos(ang))


def mascot(a):
    d = fur_defs(a)
    parts = []  # skeleton parts in draw order

    def add(name, box, body, pivot_dog, parent, parent_pivot_dog, defs="", field="", sprite=True, color=None):
        x, y, w, h = box
        if sprite:
            pw, ph = part_svg(a, name, box, body, defs, field or f"Man rig part \"{name}\"")
        else:
            pw, ph = 0, 0
        piv = [round((pivot_dog[0] - x) / w, 4), round(1 - (pivot_dog[1] - y) / h, 4)]
        px, py = parent_pivot_dog
        entry = {"name": name, "parent": parent, "x": round((pivot_dog[0] - px) * S, 2),
                 "y": round((py - pivot_dog[1]) * S, 2), "pivot": piv if sprite else [0.5, 0.5]}
        if sprite:
            entry.update({"sprite": f"Images3/Man/{name}", "width": pw, "height": ph})
        if color:
            entry["color"] = color
        parts.append(entry)

    # shadow and tail (behind the body)
    add("shadow", (50, 384, 260, 36), '<ellipse cx="180" cy="402" rx="124" ry="14" fill="#000000" fill-opacity="0.52"/>',
        (180, 402), "", NECK, color="#FFFFFFA6")
    tail = ('<path d="M270,300 Q330,270 318,210" fill="none" stroke="{0}" stroke-width="30" stroke-linecap="round"/>'
            '<path d="M270,300 Q330,270 318,210" fill="none" stroke="{1}" stroke-width="18" stroke-linecap="round"/>')
    add("tail", (250, 190, 96, 126), tail.format(LINE, FUR), (272, 300), "", NECK)
    # body with its belly and collar; the head hangs on the neck joint above it
    body = (f'<ellipse cx="180" cy="300" rx="108" ry="92" fill="url(#fur)" {OUTLINE}/>'
            f'<ellipse cx="180" cy="318" rx="60" ry="62" fill="{CREAM}"/>'
            f'<path d="M100,214 Q180,250 260,214" fill="none" stroke="{LINE}" stroke-width="26" stroke-linecap="round"/>'
            '<path d="M100,214 Q180,250 260,214" fill="none" stroke="#3C7BFF" stroke-width="16" stroke-linecap="round"/>'
            f'<circle cx="180" cy="246" r="16" fill="#FFD035" {OUTLINE}/>')
    add("body", (66, 196, 228, 202), body, (180, 396), "", NECK, d)
    for side, cx in (("pawL", 128), ("pawR", 232)):
        paw = (f'<ellipse cx="{cx}" cy="378" rx="36" ry="22" fill="{CREAM}" {OUTLINE}/>'
               f'<path d="M{cx - 10},372 L{cx - 10},384 M{cx + 10},372 L{cx + 10},384" stroke="{LINE}" stroke-width="4" '
               'stroke-linecap="round"/>')
        add(side, (cx - 41, 352, 82, 50), paw, (cx, 400), "", NECK)
    add("headJoint", (0, 0, 1, 1), "", NECK, "body", (180, 396), sprite=False)
    # ears behind the head, hinged where they meet it
    for side, cx, rot in (("earL", 82, -18), ("earR", 278, 18)):
        ear = f'<ellipse cx="{cx}" cy="120" rx="38" ry="72" transform="rotate({rot} {cx} 120)" fill="{EAR}" {OUTLINE}/>'
        hinge = rotate_point((cx, 62), (cx, 120), rot)
        hinge = (hinge[0] + (14 if side == "earL" else -14), hinge[1] + 6)
        box = (19, 34, 128, 176) if side == "earL" else (213, 34, 128, 176)
        add(side, box, ear, (round(hinge[0]), round(hinge[1])), "headJoint", NECK)
    head = (f'<ellipse cx="180" cy="130" rx="112" ry="100" fill="url(#fur)" {OUTLINE}/>'
            f'<ellipse cx="232" cy="96" rx="30" ry="26" fill="{CREAM}" fill-opacity="0.9"/>'
            f'<ellipse cx="180" cy="172" rx="64" ry="46" fill="{CREAM}" {OUTLINE}/>'
            '<ellipse cx="110" cy="160" rx="22" ry="14" fill="url(#blush)"/>'
            '<ellipse cx="250" cy="160" rx="22" ry="14" fill="url(#blush)"/>'
            f'<ellipse cx="180" cy="152" rx="20" ry="14" fill="{LINE}"/>'
            '<ellipse cx="174" cy="147" rx="7" ry="4" fill="#FFFFFF" fill-opacity="0.6"/>'
            f'<path d="M180,166 L180,178 M152,178 Q166,192 180,178 Q194,192 208,178" fill="none" stroke="{LINE}" '
            'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    add("head", (62, 24, 236, 214), head, NECK, "headJoint", NECK, d)
    eyes = ""
    for cx in (130, 230):
        eyes += f'<ellipse cx="{cx}" cy="120" rx="16" ry="19" fill="{LINE}"/>'
        eyes += f'<circle cx="{cx + 5}" cy="113" r="6" fill="#FFFFFF"/><circle cx="{cx - 5}" cy="126" r="3" fill="#FFFFFF"/>'
    add("eyes", (108, 96, 144, 48), eyes, (180, 121), "headJoint", NECK)
    mouth = ('<path d="M148,178 Q180,234 212,178 Q180,190 148,178 Z" fill="#7A1E2A" '
             f'stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>'
             '<ellipse cx="180" cy="208" rx="15" ry="10" fill="#FF6A8A"/>')
    add("mouthOpen", (140, 170, 80, 62), mouth, (180, 182), "headJoint", NECK)
    tear = '<path d="M242,138 Q252,156 242,166 Q232,156 242,138 Z" fill="#7CCBFF" stroke="#2C5AB8" stroke-width="3"/>'
    add("tear", (228, 132, 28, 40), tear, (242, 152), "headJoint", NECK)
    zzz = ""
    for zx, zy, zs in ((262, 20, 26), (300, -12, 20), (328, -36, 15)):
        zzz += (f'<path d="M{zx},{zy} L{zx + zs},{zy} L{zx},{zy + zs} L{zx + zs},{zy + zs}" fill="none" stroke="#FFFFFF" '
                f'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    add("zzz", (254, -44, 100, 98), zzz, (290, 20), "headJoint", NECK)
    sparkles = ""
    for sx, sy, r in ((40, 40, 22), (320, 60, 18), (70, -10, 13), (296, 0, 12)):
        sparkles += f'<path d="{a.sparkle_path(sx, sy, r, r * 0.18)}" fill="#FFF3A8" stroke="#FFFFFF" stroke-width="2"/>'
    add("sparkle", (14, -26, 334, 112), sparkles, (180, 30), "headJoint", NECK)

    overlays = ["mouthOpen", "tear", "zzz", "sparkle"]
    anims = mascot_animations()
    for anim in anims.values():
        for name in overlays:
            anim["parts"].setdefault(name, [{"t": 0, "alpha": 0}])
    rig = {"parts": parts, "animations": anims}
    path = os.path.join(a._out_root, "Images3/Man/man.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(rig, indent=1) + "\n")


def keys(*pairs, ch):
    """[(t, value[, ease]), ...] on one channel."""
    out = []
    for p in pairs:
        k = {"t": p[0], ch: p[1]}
        if len(p) > 2:
            k["ease"] = p[2]
        out.append(k)
    return out


def merge(*tracks):
    """Keys of several channels of one part. Each key names one channel (with its own ease),
    so keys of different channels at one time stay apart."""
    out = [k for track in tracks for k in track]
    return sorted(out, key=lambda k: k["t"])


def wag(t0, t1, step, amp, base=0):
    out, t, sign = [], t0, 1
    while t < t1 - 1e-6:
        out.append((round(t, 3), base + sign * amp, "InOutSine"))
        sign = -sign
        t += step
    out.append((round(t1, 3), base))
    return out


def blink(t):
    return [(t, 1), (round(t + 0.07, 3), 0.1), (round(t + 0.16, 3), 1)]


def hops(times, height):
    """Body keys for hops: (take-off, peak, landing) triples."""
    y, sx, sy = [(0, 0)], [(0, 1)], [(0, 1)]
    for crouch, peak, land in times:
        y += [(crouch, 0, "OutQuad"), (peak, height, "InQuad"), (land, 0)]
        sx += [(crouch, 1.07, "OutQuad"), (peak, 0.95, "InQuad"), (land, 1.06), (round(land + 0.15, 3), 1)]
        sy += [(crouch, 0.9, "OutQuad"), (peak, 1.06, "InQuad"), (land, 0.92), (round(land + 0.15, 3), 1)]
    return y, sx, sy


def mascot_animations():
    A = {}
    # daiji2: a wag of the tail and a blink, then a moment of rest
    # (The idles move a few small parts at a time: a still body keeps the redraw small.)
    A["daiji2"] = {"duration": 3.0, "parts": {
        "tail": keys(*wag(0, 1.4, 0.35, 14), (3.0, 0), ch="rot"),
        "eyes": keys((0, 1), *blink(2.2), (3.0, 1), ch="sy"),
    }}
    # daiji3: a curious look to one side, then the other, an ear flick, a blink
    A["daiji3"] = {"duration": 3.2, "parts": {
        "headJoint": keys((0, 0, "OutSine"), (0.4, 9), (1.3, 9, "InOutSine"), (1.8, -7), (2.6, -7, "InOutSine"), (3.0, 0),
                          (3.2, 0), ch="rot"),
        "earL": keys((0, 0), (0.55, 0, "OutQuad"), (0.65, -14, "InQuad"), (0.8, 0), (3.2, 0), ch="rot"),
        "earR": keys((0, 0), (1.95, 0, "OutQuad"), (2.05, 14, "InQuad"), (2.2, 0), (3.2, 0), ch="rot"),
        "eyes": keys((0, 1), *blink(1.0), (3.2, 1), ch="sy"),
    }}
    # daiji4 (every tenth idle): a happy double hop with a wagging tail
    y, sx, sy = hops([(0.25, 0.55, 0.85), (1.25, 1.5, 1.75)], 30)
    paws_y = [k for k in y]
    A["daiji4"] = {"duration": 3.0, "parts": {
        "body": merge(keys(*y, (3.0, 0), ch="y"), keys(*sx, (3.0, 1), ch="sx"), keys(*sy, (3.0, 1), ch="sy")),
        "pawL": keys(*paws_y, (3.0, 0), ch="y"),
        "pawR": keys(*paws_y, (3.0, 0), ch="y"),
        "tail": merge(keys(*wag(0, 2.4, 0.14, 22), (3.0, 0), ch="rot"), keys(*y, (3.0, 0), ch="y")),
        "shadow": merge(keys((0, 1), (0.25, 1.05), (0.55, 0.72), (0.85, 1.05), (1.0, 1), (1.25, 1.05), (1.5, 0.8),
                             (1.75, 1.05), (1.9, 1), (3.0, 1), ch="sx")),
        "earL": keys((0, 0), (0.55, -16, "InOutSine"), (0.85, 8), (1.5, -12), (1.75, 6), (2.1, 0), (3.0, 0), ch="rot"),
        "earR": keys((0, 0), (0.55, 16, "InOutSine"), (0.85, -8), (1.5, 12), (1.75, -6), (2.1, 0), (3.0, 0), ch="rot"),
        "mouthOpen": keys((0, 0), (0.2, 1), (2.3, 1), (2.5, 0), (3.0, 0), ch="alpha"),
        "sparkle": merge(keys((0, 0), (0.45, 0), (0.6, 1), (2.0, 1), (2.4, 0), (3.0, 0), ch="alpha"),
                         keys((0, 0.6), (0.6, 1.1, "InOutSine"), (1.0, 0.95, "InOutSine"), (1.5, 1.1, "InOutSine"),
                              (2.0, 0.95), (3.0, 0.95), ch="scale")),
        "eyes": keys((0, 1), *blink(2.6), (3.0, 1), ch="sy"),
    }}
    # kun: sleepy, nodding off under a rising zzz
    A["kun"] = {"duration": 3.2, "parts": {
        "headJoint": merge(keys((0, 0, "InOutSine"), (1.2, -7, "InOutSine"), (1.6, -4), (2.6, -8, "InOutSine"), (3.2, 0),
                                ch="rot"),
                           keys((0, 0, "InOutSine"), (1.2, -8, "InOutSine"), (2.6, -10, "InOutSine"), (3.2, 0), ch="y")),
        "eyes": keys((0, 1), (0.3, 0.18), (2.9, 0.18), (3.2, 1), ch="sy"),
        "body": keys((0, 1, "InOutSine"), (1.6, 1.045, "InOutSine"), (3.2, 1), ch="sy"),
        "zzz": merge(keys((0, 0), (0.5, 0), (0.9, 1), (2.5, 1), (3.0, 0), (3.2, 0), ch="alpha"),
                     keys((0, 0), (0.5, 0), (3.0, 26), ch="y"), keys((0, 0.7), (0.9, 1), (3.0, 1.1), ch="scale")),
        "tail": keys((0, 0), (3.2, 0), ch="rot"),
    }}
    # newbest: a big cheer, two high hops with sparkles
    y, sx, sy = hops([(0.15, 0.45, 0.75), (0.95, 1.25, 1.55)], 38)
    A["newbest"] = {"duration": 2.4, "parts": {
        "body": merge(keys(*y, (2.4, 0), ch="y"), keys(*sx, (2.4, 1), ch="sx"), keys(*sy, (2.4, 1), ch="sy")),
        "pawL": keys(*y, (2.4, 0), ch="y"),
        "pawR": keys(*y, (2.4, 0), ch="y"),
        "tail": merge(keys(*wag(0, 2.0, 0.12, 24), (2.4, 0), ch="rot"), keys(*y, (2.4, 0), ch="y")),
        "shadow": keys((0, 1), (0.45, 0.66), (0.75, 1.05), (1.25, 0.66), (1.55, 1.05), (1.8, 1), (2.4, 1), ch="sx"),
        "earL": keys((0, 0), (0.45, -20), (0.75, 10), (1.25, -20), (1.55, 10), (1.9, 0), (2.4, 0), ch="rot"),
        "earR": keys((0, 0), (0.45, 20), (0.75, -10), (1.25, 20), (1.55, -10), (1.9, 0), (2.4, 0), ch="rot"),
        "mouthOpen": keys((0, 0), (0.1, 1), (2.1, 1), (2.3, 0), (2.4, 0), ch="alpha"),
        "sparkle": merge(keys((0, 0), (0.3, 1), (2.0, 1), (2.3, 0), (2.4, 0), ch="alpha"),
                         keys((0, 0.6), (0.45, 1.2, "InOutSine"), (0.9, 0.95, "InOutSine"), (1.25, 1.2, "InOutSine"),
                              (1.8, 1.0), (2.4, 1.0), ch="scale"),
                         keys((0, 0), (2.4, 12), ch="rot")),
    }}
    # jusang: sad, ears down, one tear
    A["jusang"] = {"duration": 2.8, "parts": {
        "earL": keys((0, 0, "OutSine"), (0.5, 22), (2.3, 22, "InOutSine"), (2.8, 0), ch="rot"),
        "earR": keys((0, 0, "OutSine"), (0.5, -22), (2.3, -22, "InOutSine"), (2.8, 0), ch="rot"),
        "headJoint": merge(keys((0, 0, "OutSine"), (0.5, -12), (2.3, -12, "InOutSine"), (2.8, 0), ch="y"),
                           keys((0, 0, "OutSine"), (0.5, 4), (2.3, 4, "InOutSine"), (2.8, 0), ch="rot")),
        "eyes": keys((0, 1), (0.4, 0.75), (2.4, 0.75), (2.8, 1), ch="sy"),
        "tear": merge(keys((0, 0), (0.5, 0), (0.7, 1), (2.0, 1), (2.3, 0), (2.8, 0), ch="alpha"),
                      keys((0, 0), (0.7, 0, "InQuad"), (2.3, -34), (2.8, -34), ch="y")),
        "tail": keys((0, 0, "OutSine"), (0.6, -16), (2.3, -16, "InOutSine"), (2.8, 0), ch="rot"),
        "body": keys((0, 1, "OutSine"), (0.6, 0.97), (2.3, 0.97), (2.8, 1), ch="sy"),
    }}
    # xinfen1: excited bouncing, the cheer a tap on the mascot asks for
    y, sx, sy = hops([(0.1, 0.3, 0.5), (0.65, 0.85, 1.05), (1.2, 1.4, 1.6)], 22)
    A["xinfen1"] = {"duration": 2.2, "parts": {
        "body": merge(keys(*y, (2.2, 0), ch="y"), keys(*sx, (2.2, 1), ch="sx"), keys(*sy, (2.2, 1), ch="sy")),
        "pawL": keys(*y, (2.2, 0), ch="y"),
        "pawR": keys(*y, (2.2, 0), ch="y"),
        "tail": merge(keys(*wag(0, 1.9, 0.1, 26), (2.2, 0), ch="rot"), keys(*y, (2.2, 0), ch="y")),
        "shadow": keys((0, 1), (0.3, 0.8), (0.5, 1), (0.85, 0.8), (1.05, 1), (1.4, 0.8), (1.6, 1), (2.2, 1), ch="sx"),
        "earL": keys(*wag(0, 1.8, 0.18, 14), (2.2, 0), ch="rot"),
        "earR": keys(*wag(0, 1.8, 0.18, -14), (2.2, 0), ch="rot"),
        "headJoint": keys((0, 0), (0.3, 5, "InOutSine"), (0.85, -5, "InOutSine"), (1.4, 5, "InOutSine"), (1.9, 0), (2.2, 0),
                          ch="rot"),
        "mouthOpen": keys((0, 0), (0.1, 1), (1.9, 1), (2.1, 0), (2.2, 0), ch="alpha"),
        "sparkle": merge(keys((0, 0), (0.2, 1), (1.7, 1), (2.0, 0), (2.2, 0), ch="alpha"),
                         keys((0, 0.7), (0.4, 1.15, "InOutSine"), (0.9, 0.95, "InOutSine"), (1.4, 1.15), (2.2, 1), ch="scale")),
    }}
    return A
