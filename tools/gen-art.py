#!/usr/bin/env python3
"""Writes the game's vector art: every sprite of the game screen as SVG under assets/Images3,
plus assets/Images3/manifest.json (field or name -> resource path and size) that the asset
test and the game code read.

Standard library only. Run it after changing the look; the files it writes are committed.
    tools/gen-art.py [--out assets]

The SVGs stay inside what SDL2_image's nanosvg renders: paths, rects, circles, ellipses,
linear and radial gradients, opacity, strokes with round caps. No <text>, no filters, no
masks, no <use>: glows are stacks of translucent strokes, numbers and words are stroked
paths. Every picture is drawn at its on-screen size in reference units (1080 x 1920 canvas,
cells of 116), so loading it without a size gives one pixel per unit.
"""
import argparse
import json
import math
import os
import random

CELL = 116
INSET = 4  # gap between neighbouring blocks is twice this

# The five block hues (1 blue, 2 green, 3 pink, 4 red, 5 yellow): light top, body, lower body,
# dark bottom edge, and a glow tint for decorations.
HUES = {
    1: dict(name="blue", top="#7CCBFF", mid="#2C8CFF", low="#1259E8", edge="#0A36A6", glow="#5FB4FF"),
    2: dict(name="green", top="#B4F77A", mid="#4FD23A", low="#25A526", edge="#11721C", glow="#8CF06A"),
    3: dict(name="pink", top="#FFA6EE", mid="#F45AD6", low="#CF2FB4", edge="#86167A", glow="#FF8AE8"),
    4: dict(name="red", top="#FF9A7A", mid="#F5473A", low="#D0241F", edge="#861212", glow="#FF7A5E"),
    5: dict(name="yellow", top="#FFF59A", mid="#FFD52E", low="#F2AE07", edge="#A86A00", glow="#FFE35A"),
}

GOLD = ["#FFF8C4", "#FFE066", "#F6B928", "#D98E0C", "#FFE58A", "#B8700A"]
BRONZE = ["#FFD9B8", "#E9A06A", "#C8733D", "#9E4E22", "#E7A67A", "#6A2F10"]
STONE = ["#D5D4E4", "#A9A8BE", "#86849C", "#66647C", "#4A485E"]
NIGHT = ["#050B2E", "#0B1A55", "#16307E", "#23418F"]

_manifest = {}  # resource path -> dict(w, h, field)
_out_root = "assets"


def write(path, w, h, body, field, defs=""):
    """Writes assets/<path>.svg at w x h units and records it in the manifest."""
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        + (f"<defs>{defs}</defs>" if defs else "")
        + body
        + "</svg>\n"
    )
    full = os.path.join(_out_root, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(svg)
    _manifest[path] = dict(w=w, h=h, field=field)


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops
    )
    # nanosvg reads bare numbers as user units even for bounding-box gradients: use percents.
    return (f'<linearGradient id="{gid}" x1="{x1 * 100:g}%" y1="{y1 * 100:g}%" x2="{x2 * 100:g}%" '
            f'y2="{y2 * 100:g}%">{s}</linearGradient>')


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops
    )
    return (f'<radialGradient id="{gid}" cx="{cx * 100:g}%" cy="{cy * 100:g}%" r="{r * 100:g}%">'
            f'{s}</radialGradient>')


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" {extra}/>'


def dashed_rrect(x, y, w, h, r, fill, dash, gap, stroke):
    """A rounded rectangle with a dashed outline, the dashes drawn as short open paths along it
    (as stroke-dasharray would place them, from the top edge's left end, clockwise). nanosvg's
    own dashing comes out different on every decode, garbage at small sizes. stroke: the
    stroke's attributes (colour, width, opacity, caps)."""
    edges = [w - 2 * r, h - 2 * r, w - 2 * r, h - 2 * r]
    arc = math.pi * r / 2
    # Pieces in order: top, corner, right, corner, bottom, corner, left, corner.
    lengths = [edges[0], arc, edges[1], arc, edges[2], arc, edges[3], arc]
    total = sum(lengths)

    def at(d):
        d %= total
        for i, n in enumerate(lengths):
            if d <= n or i == len(lengths) - 1:
                t = d / n if n > 0 else 0.0
                break
            d -= n
        side = i // 2
        if i % 2 == 0:
            starts = [(x + r, y), (x + w, y + r), (x + w - r, y + h), (x, y + h - r)]
            dirs = [(1, 0), (0, 1), (-1, 0), (0, -1)]
            (sx, sy), (dx, dy) = starts[side], dirs[side]
            return sx + dx * edges[side] * t, sy + dy * edges[side] * t
        centres = [(x + w - r, y + r), (x + w - r, y + h - r), (x + r, y + h - r), (x + r, y + r)]
        cx, cy = centres[side]
        a0 = [-math.pi / 2, 0, math.pi / 2, math.pi][side] + t * math.pi / 2
        return cx + r * math.cos(a0), cy + r * math.sin(a0)

    out = [rrect(x, y, w, h, r, fill, 'stroke="none"')] if fill != "none" else []
    start = 0.0
    while start < total - 1e-6:
        end = min(start + dash, total)
        steps = max(1, int(math.ceil((end - start) / 2.0)))
        pts = [at(start + (end - start) * k / steps) for k in range(steps + 1)]
        d = "M" + " L".join(f"{px:.2f},{py:.2f}" for px, py in pts)
        out.append(f'<path d="{d}" fill="none" {stroke}/>')
        start += dash + gap
    return "".join(out)


_ring_ids = [0]


def ring(x, y, w, h, r, profile):
    """Light along a rounded rectangle's outline, as 4 edge strips and 4 corner squares with
    gradients: far cheaper for nanosvg than concentric strokes, which each cost the whole
    picture's area. profile: (distance from the outline, outwards positive; colour; opacity),
    ascending. It needs r >= the deepest inward distance; integer geometry keeps the pieces
    seamless."""
    profile = sorted(profile)
    d0, d1 = profile[0][0] - 1, profile[-1][0] + 1
    profile = [(d0, profile[0][1], 0)] + profile + [(d1, profile[-1][1], 0)]
    assert r + d0 >= 0, "inner reach deeper than the corner radius"
    x, y, w, h, r = (int(round(v)) for v in (x, y, w, h, r))
    d0, d1 = int(math.floor(d0)), int(math.ceil(d1))
    span, big_r = d1 - d0, r + d1
    _ring_ids[0] += 1
    gid = f"ring{_ring_ids[0]}"

    def stops(offset_of):
        # Ascending offsets: SVG clamps a stop below the one before it, and nanosvg leaves
        # such a gradient's colours unset (garbage, different on every decode).
        placed = sorted((offset_of(d), c, a) for d, c, a in profile)
        return "".join(f'<stop offset="{o:.4f}" stop-color="{c}" stop-opacity="{a:.3f}"/>' for o, c, a in placed)

    out = []
    # edges: (gradient direction, rect)
    edges = [
        ("t", (x + r, y - d1, w - 2 * r, span), ("0%", "0%", "0%", "100%"), lambda d: (d1 - d) / span),
        ("b", (x + r, y + h + d0, w - 2 * r, span), ("0%", "0%", "0%", "100%"), lambda d: (d - d0) / span),
        ("l", (x - d1, y + r, span, h - 2 * r), ("0%", "0%", "100%", "0%"), lambda d: (d1 - d) / span),
        ("r", (x + w + d0, y + r, span, h - 2 * r), ("0%", "0%", "100%", "0%"), lambda d: (d - d0) / span),
    ]
    for name, (ex, ey, ew, eh), (gx1, gy1, gx2, gy2), off in edges:
        if ew <= 0 or eh <= 0:
            continue
        out.append(f'<linearGradient id="{gid}{name}" x1="{gx1}" y1="{gy1}" x2="{gx2}" y2="{gy2}">{stops(off)}</linearGradient>')
        out.append(f'<rect x="{ex}" y="{ey}" width="{ew}" height="{eh}" fill="url(#{gid}{name})"/>')
    corners = [
        ("a", x + r, y + r, x + r - big_r, y + r - big_r),
        ("c", x + w - r, y + r, x + w - r, y + r - big_r),
        ("d", x + r, y + h - r, x + r - big_r, y + h - r),
        ("e", x + w - r, y + h - r, x + w - r, y + h - r),
    ]
    for name, cx, cy, sx, sy in corners:
        out.append(f'<radialGradient id="{gid}{name}" cx="{cx}" cy="{cy}" r="{big_r}" gradientUnits="userSpaceOnUse">'
                   f'{stops(lambda d: (r + d) / big_r)}</radialGradient>')
        out.append(f'<rect x="{sx}" y="{sy}" width="{big_r}" height="{big_r}" fill="url(#{gid}{name})"/>')
    return "".join(out)


def glow_profile(color, reach, peak, inner=0, rim=None, rim_width=6, falloff=1.8):
    """Outer (and optional inner) glow falling off smoothly, with an optional sharp rim."""
    prof = []
    for i in range(9):
        t = i / 8
        prof.append((t * reach, color, peak * (1 - t) ** falloff))
    if inner:
        for i in range(1, 9):
            t = i / 8
            prof.append((-t * inner, color, peak * 0.8 * (1 - t) ** falloff))
    if rim:
        half = rim_width / 2
        prof = [p for p in prof if abs(p[0]) > half + 1.2]
        prof += [(-half - 1, rim, 0.0) if not inner else (-half - 1, color, peak * 0.8), (-half, rim, 1.0),
                 (half, rim, 1.0), (half + 1, color, peak)]
    return prof


def glow_ring(x, y, w, h, r, color, layers=6, width=6, max_opacity=0.35):
    """A soft halo around a rounded rectangle (the light of a frame or a plate)."""
    reach = layers * width * 0.5 + width * 0.5
    return ring(x, y, w, h, r, glow_profile(color, reach, min(1.0, max_opacity * 1.6)))


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def sparkle_path(cx, cy, r, waist):
    """A four-pointed sparkle with concave sides."""
    w = waist
    return (
        f"M{cx},{cy - r} Q{cx + w},{cy - w} {cx + r},{cy} Q{cx + w},{cy + w} {cx},{cy + r} "
        f"Q{cx - w},{cy + w} {cx - r},{cy} Q{cx - w},{cy - w} {cx},{cy - r} Z"
    )


# ---------------------------------------------------------------------------------------
# Blocks and skins
# ---------------------------------------------------------------------------------------

def bar_body(w, h, stops_id, edge, gloss=0.55, inset=INSET, radius=24):
    """A rounded bar: dark bottom edge under a gradient body, a light top edge and a gloss."""
    x, y, bw, bh = inset, inset, w - 2 * inset, h - 2 * inset
    return (
        rrect(x, y, bw, bh, radius, edge)
        + rrect(x, y, bw, bh - 9, radius, f"url(#{stops_id})")
        # light top edge: a thin bright rim along the upper side
        + f'<path d="M{x + radius},{y + 2.5} L{x + bw - radius},{y + 2.5}" stroke="#FFFFFF" '
        f'stroke-opacity="0.75" stroke-width="3" stroke-linecap="round"/>'
        + rrect(x + 10, y + 8, bw - 20, 30, 15, "url(#gloss)")
        + f'<ellipse cx="{x + 22}" cy="{y + 18}" rx="9" ry="5" fill="#FFFFFF" fill-opacity="{gloss}"/>'
    )


def gloss_def():
    return lin("gloss", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)])


def block(color, n):
    hue = HUES[color]
    w, h = CELL * n, CELL
    defs = gloss_def() + lin(
        "body", [(0, hue["top"], 1), (0.45, hue["mid"], 1), (1, hue["low"], 1)]
    )
    body = bar_body(w, h, "body", hue["edge"])
    # A faint cell rhythm so long bars still read as so many cells.
    for i in range(1, n):
        cx = i * CELL
        body += (
            f'<path d="M{cx},{INSET + 16} L{cx},{h - INSET - 22}" stroke="{hue["edge"]}" '
            f'stroke-opacity="0.18" stroke-width="3" stroke-linecap="round"/>'
        )
    write(
        f"Images3/Block/block_{color}_{n}",
        w,
        h,
        body,
        f"BlockItem.blockSpriteFrameColor{color}[{n - 1}]",
        defs,
    )


def metal_skin(path, n, pal, field, emblem):
    w, h = CELL * n, CELL
    defs = gloss_def() + lin(
        "metal",
        [(0, pal[0], 1), (0.22, pal[1], 1), (0.5, pal[2], 1), (0.72, pal[4], 1), (1, pal[3], 1)],
    ) + lin("band", [(0, "#FFFFFF", 0), (0.5, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)], 0, 0, 1, 0)
    body = bar_body(w, h, "metal", pal[5], gloss=0.8)
    # engraved inner rim
    body += rrect(INSET + 7, INSET + 7, w - 2 * INSET - 14, h - 2 * INSET - 23, 18, "none",
                  f'stroke="{pal[5]}" stroke-opacity="0.35" stroke-width="2"')
    # a resting shine band; the moving one is gold_shine
    bx, top, bottom = max(w * 0.2, 46), INSET + 6, h - INSET - 20
    body += (f'<path d="M{bx:.1f},{top} L{bx + 30:.1f},{top} L{bx + 10:.1f},{bottom} L{bx - 20:.1f},{bottom} Z" '
             f'fill="url(#band)" fill-opacity="0.9"/>')
    body += emblem(w / 2, h / 2 - 4)
    write(path, w, h, body, field, defs)


def gold_emblem(cx, cy):
    return (
        f'<path d="{star_path(cx, cy + 2, 29, 13)}" fill="{GOLD[5]}" fill-opacity="0.55"/>'
        f'<path d="{star_path(cx, cy, 27, 12)}" fill="url(#starfill)" stroke="#FFFBE0" stroke-width="2.5" stroke-linejoin="round"/>'
    )


def bronze_emblem(cx, cy):
    # two crossed blades: the bronze block cuts its neighbours
    blade = lambda a: (
        f'<g transform="translate({cx},{cy}) rotate({a})">'
        f'<path d="M0,-30 L7,-12 L4,22 L-4,22 L-7,-12 Z" fill="#FFE8D2" stroke="{BRONZE[5]}" stroke-width="2.5" stroke-linejoin="round"/>'
        f'<rect x="-11" y="16" width="22" height="6" rx="3" fill="{BRONZE[5]}"/></g>'
    )
    return blade(-35) + blade(35)


def special_skins():
    for n in range(1, 5):
        metal_skin(
            f"Images3/Eff/BlockSpecial/block_gold_{n}", n, GOLD,
            f"EffectController.specialEffGoldSpriteFrames[{n - 1}]",
            lambda cx, cy: gold_emblem(cx, cy),
        )
        # the star needs its own gradient; add it by rewriting the defs once per file
        p = os.path.join(_out_root, f"Images3/Eff/BlockSpecial/block_gold_{n}.svg")
        with open(p, encoding="utf-8") as f:
            text = f.read()
        text = text.replace(
            "<defs>", "<defs>" + lin("starfill", [(0, "#FFFFFF", 1), (0.5, "#FFF0A0", 1), (1, "#F7B928", 1)]), 1
        )
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)
        metal_skin(
            f"Images3/Eff/BlockSpecial/block_bronze_{n}", n, BRONZE,
            f"EffectController.specialEffBronzeSpriteFrames[{n - 1}]", bronze_emblem,
        )
        rainbow(n)
        stone(n)
    # the band an effect slides across a gold skin (additive, on the "eff" child)
    w, h = 70, 95
    defs = lin("sh", [(0, "#FFFFFF", 0), (0.45, "#FFFBE6", 0.85), (0.55, "#FFFFFF", 0.95), (1, "#FFFFFF", 0)], 0, 0, 1, 0)
    write("Images3/Eff/BlockSpecial/gold_shine", w, h,
          f'<path d="M28,0 L70,0 L42,95 L0,95 Z" fill="url(#sh)"/>',
          "gold skin shine band (child \"eff/shine\", moved across)", defs)


def rainbow(n):
    w, h = CELL * n, CELL
    stops = [(0, "#FF4D5E", 1), (0.2, "#FF9F2E", 1), (0.4, "#FFE53A", 1), (0.6, "#4FDB4A", 1),
             (0.8, "#33A4FF", 1), (1, "#B35CFF", 1)]
    defs = gloss_def() + lin("rb", stops, 0, 0, 1, 0) + lin(
        "shade", [(0, "#FFFFFF", 0.35), (0.5, "#FFFFFF", 0), (1, "#000000", 0.22)])
    x, y, bw, bh = INSET, INSET, w - 2 * INSET, h - 2 * INSET
    body = (
        rrect(x, y, bw, bh, 24, "#3B1E7A")
        + rrect(x, y, bw, bh - 9, 24, "url(#rb)")
        + rrect(x, y, bw, bh - 9, 24, "url(#shade)")
        + f'<path d="M{x + 24},{y + 2.5} L{x + bw - 24},{y + 2.5}" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>'
        + rrect(x + 10, y + 8, bw - 20, 30, 15, "url(#gloss)")
    )
    for i in range(n):
        body += f'<path d="{sparkle_path(i * CELL + 58, 54, 16, 3)}" fill="#FFFFFF" fill-opacity="0.9"/>'
    write(f"Images3/Eff/BlockSpecial/block_rainbow_{n}", w, h, body,
          f"EffectController.specialEffFrame[{n - 1}]", defs)


def stone(n):
    w, h = CELL * n, CELL
    rnd = random.Random(40 + n)
    defs = gloss_def() + lin("st", [(0, STONE[0], 1), (0.4, STONE[1], 1), (1, STONE[2], 1)])
    x, y, bw, bh = INSET, INSET, w - 2 * INSET, h - 2 * INSET
    body = rrect(x, y, bw, bh, 20, STONE[4]) + rrect(x, y, bw, bh - 9, 20, "url(#st)")
    body += f'<path d="M{x + 20},{y + 2.5} L{x + bw - 20},{y + 2.5}" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>'
    for _ in range(9 * n):  # speckles
        cx, cy = rnd.uniform(x + 12, x + bw - 12), rnd.uniform(y + 12, y + bh - 22)
        r = rnd.uniform(2, 5.5)
        body += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{STONE[3]}" fill-opacity="{rnd.uniform(0.3, 0.6):.2f}"/>'
    for i in range(n):  # one crack per cell
        cx = i * CELL + rnd.uniform(35, 80)
        d = f"M{cx:.1f},{y + 6} l{rnd.uniform(-8, 8):.1f},18 l{rnd.uniform(6, 14):.1f},12 l{rnd.uniform(-14, -4):.1f},16 l{rnd.uniform(-4, 10):.1f},14"
        body += f'<path d="{d}" fill="none" stroke="{STONE[4]}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.75"/>'
        body += f'<path d="{d}" transform="translate(2,1)" fill="none" stroke="#FFFFFF" stroke-width="1.5" stroke-opacity="0.4" stroke-linecap="round"/>'
    write(f"Images3/Eff/BlockSpecial/block_stone_{n}", w, h, body,
          f"EffectController.specialEffStoneSpriteFrames[{n - 1}] (also the grey cover at game over)", defs)


def ice(n, cracked):
    w, h = CELL * n, CELL
    rnd = random.Random(90 + n + (10 if cracked else 0))
    x, y, bw, bh = INSET - 1, INSET - 1, w - 2 * INSET + 2, h - 2 * INSET + 2
    a = 0.36 if cracked else 0.52
    defs = lin("ice", [(0, "#FFFFFF", a + 0.2), (0.5, "#D8F3FF", a), (1, "#A8DDFF", a + 0.1)]) + lin(
        "streak", [(0, "#FFFFFF", 0.0), (0.5, "#FFFFFF", 0.75), (1, "#FFFFFF", 0.0)], 0, 0, 1, 0)
    body = rrect(x, y, bw, bh, 24, "url(#ice)")
    body += rrect(x + 1.5, y + 1.5, bw - 3, bh - 3, 23, "none",
                  f'stroke="#FFFFFF" stroke-width="3" stroke-opacity="{0.9 if not cracked else 0.7}"')
    body += rrect(x + 6, y + 6, bw - 12, bh - 12, 19, "none",
                  'stroke="#BFE9FF" stroke-width="2" stroke-opacity="0.8"')
    for i in range(n):  # diagonal glints
        gx = i * CELL + rnd.uniform(18, 40)
        body += f'<path d="M{gx:.1f},{h - 26} L{gx + 26:.1f},24 L{gx + 38:.1f},24 L{gx + 12:.1f},{h - 26} Z" fill="url(#streak)" fill-opacity="0.8"/>'
        body += f'<path d="M{gx + 44:.1f},{h - 40} L{gx + 58:.1f},40 L{gx + 63:.1f},40 L{gx + 49:.1f},{h - 40} Z" fill="#FFFFFF" fill-opacity="0.5"/>'
    # frost in the corners
    body += f'<path d="M{x + 4},{y + 30} Q{x + 4},{y + 4} {x + 30},{y + 4}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.9"/>'
    body += f'<path d="M{x + bw - 4},{y + bh - 30} Q{x + bw - 4},{y + bh - 4} {x + bw - 30},{y + bh - 4}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>'
    if cracked:
        for i in range(n):
            cx, cy = i * CELL + rnd.uniform(45, 70), rnd.uniform(45, 65)
            for k in range(5):
                ang = math.radians(k * 72 + rnd.uniform(-20, 20))
                l1, l2 = rnd.uniform(16, 26), rnd.uniform(30, 46)
                bend = ang + rnd.uniform(-0.4, 0.4)
                d = (f"M{cx:.1f},{cy:.1f} L{cx + l1 * math.cos(ang):.1f},{cy + l1 * math.sin(ang):.1f} "
                     f"L{cx + l2 * math.cos(bend):.1f},{cy + l2 * math.sin(bend):.1f}")
                body += f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.95"/>'
                body += f'<path d="{d}" transform="translate(1.5,1.5)" fill="none" stroke="#5AA8D8" stroke-width="1.2" stroke-opacity="0.6"/>'
            body += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="3.5" fill="#FFFFFF"/>'
    name = "ice_cracked_" if cracked else "ice_"
    field = (f"thawed ice cover (ice 1), length {n}" if cracked
             else f"EffectController.iceEffFrame[{n - 1}]")
    write(f"Images3/Eff/BlockIce/{name}{n}", w, h, body, field, defs)


# ---------------------------------------------------------------------------------------
# Board, background, ready row, drag decorations
# ---------------------------------------------------------------------------------------

BOARD_W, BOARD_H = 8 * CELL, 10 * CELL  # 928 x 1160
BOARD_PAD = 24


def board():
    pad = BOARD_PAD
    w, h = BOARD_W + 2 * pad, BOARD_H + 2 * pad
    defs = lin("pan", [(0, "#1A2C78", 0.97), (1, "#0C1648", 0.98)]) + rad(
        "inner", [(0, "#3C64D8", 0.35), (1, "#3C64D8", 0.0)])
    body = rrect(0, 0, w, h, 36, "url(#pan)") + f'<ellipse cx="{w / 2}" cy="300" rx="420" ry="300" fill="url(#inner)"/>'
    # cell wells
    for c in range(8):
        for r in range(10):
            x, y = pad + c * CELL + 6, pad + r * CELL + 6
            body += rrect(x, y, CELL - 12, CELL - 12, 18, "#0A1240", 'fill-opacity="0.45"')
            body += f'<path d="M{x + 16},{y + CELL - 13} L{x + CELL - 28},{y + CELL - 13}" stroke="#5C7CE8" stroke-opacity="0.16" stroke-width="2" stroke-linecap="round"/>'
    write("Images3/Board/board_bg", w, h, body,
          "GamePlayDialog blockGroupBg: the board panel (cells 116, board 928 x 1160, 24 margin)", defs)

    # The frame around the board: a bright rim with a soft outer glow (transparent middle).
    g = 30
    fw, fh = w + 2 * g, h + 2 * g
    defs = ""
    body = ring(g, g, w, h, 36, glow_profile("#6C8DFF", 29, 0.6, rim="#9DB6FF", rim_width=6, falloff=1.3))
    body += ring(g, g, w, h, 36, [(-7, "#FFFFFF", 0), (-6, "#FFFFFF", 0.25), (-4, "#FFFFFF", 0.25), (-3, "#FFFFFF", 0)])
    write("Images3/Board/board_frame", fw, fh, body,
          "board frame (above the panel; 30 glow margin around board_bg)", defs)

    # Flash of the frame at a level-up (boardFrameEff): the same ring, brighter and golden.
    defs = ""
    body = ring(g, g, w, h, 36, glow_profile("#FFD66B", 29, 0.95, rim="#FFF1B0", rim_width=8, falloff=1.1))
    write("Images3/Board/board_frame_flash", fw, fh, body, "EffectController.boardFrameEff", defs)

    # One cell tile of the start animation (BoardEffItem): a lit well.
    defs = rad("tile", [(0, "#8FB4FF", 0.9), (0.7, "#3E63D6", 0.6), (1, "#3E63D6", 0.0)])
    body = rrect(6, 6, CELL - 12, CELL - 12, 18, "url(#tile)") + rrect(
        7, 7, CELL - 14, CELL - 14, 17, "none", 'stroke="#CFE0FF" stroke-opacity="0.8" stroke-width="2"')
    write("Images3/Board/board_tile", CELL, CELL, body, "MaterPool.BoardEffItem tile (start animation)", defs)


def ready_row():
    # The bar is tinted by colour at run time: it is drawn white with its own shading.
    w, h = CELL, 26
    defs = lin("rbar", [(0, "#FFFFFF", 1), (0.55, "#E6EAF2", 1), (1, "#B9C0D0", 1)])
    body = rrect(4, 2, w - 8, h - 4, 11, "url(#rbar)")
    body += f'<path d="M14,5.5 L{w - 14},5.5" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>'
    write("Images3/Ready/ready_bar", w, h, body,
          "ReadyGroup.normalSpriteFrame (tinted; draw sliced, border 16 left/right)", defs)
    stops = [(0, "#FF4D5E", 1), (0.2, "#FF9F2E", 1), (0.4, "#FFE53A", 1), (0.6, "#4FDB4A", 1),
             (0.8, "#33A4FF", 1), (1, "#B35CFF", 1)]
    defs = lin("rbw", stops, 0, 0, 1, 0) + lin("rsh", [(0, "#FFFFFF", 0.5), (0.5, "#FFFFFF", 0), (1, "#000000", 0.2)])
    body = rrect(4, 2, w - 8, h - 4, 11, "url(#rbw)") + rrect(4, 2, w - 8, h - 4, 11, "url(#rsh)")
    write("Images3/Ready/ready_bar_rainbow", w, h, body,
          "ReadyGroup.specialSpriteFrame (draw sliced, border 16 left/right)", defs)

    s = 44
    defs = lin("gi", [(0, "#FFF8C4", 1), (0.5, "#FFD035", 1), (1, "#D68A0A", 1)]) + lin(
        "gs", [(0, "#FFFFFF", 1), (1, "#FFE58A", 1)])
    body = f'<circle cx="22" cy="22" r="20" fill="#8A5200"/><circle cx="22" cy="21" r="18.5" fill="url(#gi)"/>'
    body += f'<path d="{star_path(22, 21.5, 12, 5.2)}" fill="url(#gs)" stroke="#B8700A" stroke-width="1.5" stroke-linejoin="round"/>'
    write("Images3/Ready/ready_icon_gold", s, s, body, "ReadyGroup.specialGoldSpriteFrame (native size)", defs)
    defs = lin("bi", [(0, "#FFE2C8", 1), (0.5, "#D88A4E", 1), (1, "#8E4520", 1)])
    body = f'<circle cx="22" cy="22" r="20" fill="#5A2608"/><circle cx="22" cy="21" r="18.5" fill="url(#bi)"/>'
    body += (f'<g transform="translate(22,21) rotate(-35)"><path d="M0,-13 L4,-5 L2.5,10 L-2.5,10 L-4,-5 Z" fill="#FFF1E4"/></g>'
             f'<g transform="translate(22,21) rotate(35)"><path d="M0,-13 L4,-5 L2.5,10 L-2.5,10 L-4,-5 Z" fill="#FFF1E4"/></g>')
    write("Images3/Ready/ready_icon_bronze", s, s, body, "ReadyGroup.specialBronzeSpriteFrame (native size)", defs)

    # The strip the bars sit in, under the board.
    w, h = BOARD_W + 2 * BOARD_PAD, 52
    defs = lin("strip", [(0, "#0A1345", 0.9), (1, "#1B2C78", 0.9)])
    body = rrect(0, 0, w, h, 22, "url(#strip)") + rrect(
        1.5, 1.5, w - 3, h - 3, 21, "none", 'stroke="#6F8CFF" stroke-opacity="0.6" stroke-width="3"')
    body += f'<path d="M30,{h - 6} L{w - 30},{h - 6}" stroke="#9DB6FF" stroke-opacity="0.25" stroke-width="2" stroke-linecap="round"/>'
    write("Images3/Ready/ready_bg", w, h, body, "ready strip background (readyBg, behind the bars)", defs)

    # Ice over the whole strip (readyBgIceEff / readyBgIceStartEff child "ice").
    defs = lin("ri", [(0, "#FFFFFF", 0.85), (1, "#A8DDFF", 0.6)])
    body = rrect(0, 0, w, h, 22, "url(#ri)") + rrect(
        2, 2, w - 4, h - 4, 20, "none", 'stroke="#FFFFFF" stroke-width="3"')
    rnd = random.Random(7)
    for i in range(12):
        gx = 30 + i * 80 + rnd.uniform(-10, 10)
        body += f'<path d="M{gx:.0f},{h - 8} L{gx + 18:.0f},8 L{gx + 26:.0f},8 L{gx + 8:.0f},{h - 8} Z" fill="#FFFFFF" fill-opacity="0.6"/>'
    write("Images3/Ready/ready_ice", w, h, body, "EffectController.readyBgIceEff (frozen ready strip)", defs)


def drag_decorations():
    # Column light (blockBgLightEff): sized to length x 116 by the full board height, so it
    # is drawn stretched; a vertical beam brightest near the bottom with soft sides.
    w, h = CELL, BOARD_H
    defs = lin("beam", [(0, "#7FB2FF", 0.0), (0.5, "#7FB2FF", 0.12), (1, "#B8D6FF", 0.3)]) + lin(
        "sides", [(0, "#FFFFFF", 0.0), (0.5, "#FFFFFF", 0.12), (1, "#FFFFFF", 0.0)], 0, 0, 1, 0) + lin(
        "edge", [(0, "#CFE2FF", 0), (1, "#CFE2FF", 0.5)])
    body = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#beam)"/>'
    body += f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sides)"/>'
    body += f'<rect x="0" y="0" width="2" height="{h}" fill="url(#edge)"/><rect x="{w - 2}" y="0" width="2" height="{h}" fill="url(#edge)"/>'
    write("Images3/Drag/column_light", w, h, body,
          "GamePlayDialog blockBgLightEff (column highlight; stretched to L x 116 by 1160)", defs)
    for n in range(1, 5):
        w, h = CELL * n, CELL
        # Ghost of the block at its start place (blockBgTip): a dashed outline and a faint fill.
        body = rrect(INSET + 2, INSET + 2, w - 2 * INSET - 4, h - 2 * INSET - 4, 22, "#FFFFFF", 'fill-opacity="0.12"')
        body += dashed_rrect(INSET + 2, INSET + 2, w - 2 * INSET - 4, h - 2 * INSET - 4, 22, "none", 14, 10,
                             'stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="4" stroke-linecap="round"')
        write(f"Images3/Drag/block_ghost_{n}", w, h, body, f"drag ghost at the start place, length {n} (blockBgTip)")
        # Glow over the touched block (blockLightTip): a bright halo with a clear middle, 20 margin.
        m = 20
        gw, gh = w + 2 * m, h + 2 * m
        body = glow_ring(m + INSET, m + INSET, w - 2 * INSET, h - 2 * INSET, 24, "#FFFFFF", layers=6, width=7, max_opacity=0.45)
        body += rrect(m + INSET - 1, m + INSET - 1, w - 2 * INSET + 2, h - 2 * INSET + 2, 25, "none",
                      'stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.95"')
        write(f"Images3/Drag/block_glow_{n}", gw, gh, body,
              f"glow over the touched block, length {n} (blockLightTip; 20 margin each side)")


# ---------------------------------------------------------------------------------------
# Particles
# ---------------------------------------------------------------------------------------

def particles():
    base = "Images3/Eff/ParticleImg/"
    for c, hue in HUES.items():
        # star
        defs = lin("sf", [(0, "#FFFFFF", 1), (0.6, hue["top"], 1), (1, hue["mid"], 1)])
        body = f'<path d="{star_path(24, 25, 22, 9.5)}" fill="url(#sf)" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'
        write(base + f"star_{c}", 48, 48, body, f"EffectController.clearBlockEffSpriteFramesStar[{c - 1}]", defs)
        # soft dot
        defs = rad("dot", [(0, "#FFFFFF", 1), (0.3, hue["glow"], 0.9), (1, hue["glow"], 0)])
        write(base + f"yuan_{c}", 40, 40, '<circle cx="20" cy="20" r="20" fill="url(#dot)"/>',
              f"EffectController.clearBlockEffSpriteFramesYuan[{c - 1}]", defs)
        # shard (a long splinter of the block)
        defs = lin("sh", [(0, hue["top"], 1), (0.5, hue["mid"], 1), (1, hue["edge"], 1)], 0, 0, 1, 1)
        body = f'<path d="M14,2 L26,10 L22,62 L10,54 Z" fill="url(#sh)" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="1.5" stroke-linejoin="round"/>'
        body += f'<path d="M16,6 L23,11 L21,40" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="2" stroke-linecap="round"/>'
        write(base + f"shu_{c}", 36, 64, body, f"EffectController.clearBlockEffSpriteFramesShu[{c - 1}]", defs)
        # four-pointed spark
        defs = rad("fg", [(0, "#FFFFFF", 0.9), (0.5, hue["glow"], 0.35), (1, hue["glow"], 0)])
        body = f'<circle cx="32" cy="32" r="30" fill="url(#fg)"/><path d="{sparkle_path(32, 32, 30, 4)}" fill="#FFFFFF"/>'
        write(base + f"four_{c}", 64, 64, body, f"EffectController.clearBlockEffSpriteFramesFour[{c - 1}]", defs)
        # square chip (the big piece of a burst in the other variants)
        defs = lin("ch", [(0, hue["top"], 1), (1, hue["low"], 1)])
        body = rrect(3, 3, 34, 34, 9, "url(#ch)", f'stroke="{hue["edge"]}" stroke-width="2"') + rrect(9, 8, 16, 7, 3.5, "#FFFFFF", 'fill-opacity="0.6"')
        write(base + f"chip_{c}", 40, 40, body, f"EffectController.clearBlockEffSpriteFramesBig[{c}]", defs)
    # white spark (generic, tintable)
    defs = rad("wg", [(0, "#FFFFFF", 1), (0.25, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])
    write(base + "spark", 32, 32, '<circle cx="16" cy="16" r="16" fill="url(#wg)"/>',
          "white soft spark (tintable; clearBlockEffSpriteFramesLittle[*], Big[0])", defs)
    # stone pieces
    defs = lin("sp", [(0, STONE[0], 1), (1, STONE[3], 1)])
    write(base + "stone_big", 40, 40,
          f'<path d="M6,14 L18,3 L34,9 L37,27 L22,37 L5,30 Z" fill="url(#sp)" stroke="{STONE[4]}" stroke-width="2" stroke-linejoin="round"/>',
          "EffectController.clearBlockEffStoneBig", defs)
    write(base + "stone_little", 24, 24,
          f'<path d="M3,8 L12,2 L21,8 L19,19 L8,22 Z" fill="url(#sp)" stroke="{STONE[4]}" stroke-width="1.5" stroke-linejoin="round"/>',
          "EffectController.clearBlockEffStoneLittle", defs)
    # ice pieces, the names the ice burst loads
    defs = lin("ik", [(0, "#FFFFFF", 1), (0.5, "#D6F2FF", 0.95), (1, "#86CCF5", 0.9)], 0, 0, 1, 1)
    write(base + "Ice_K", 48, 48,
          '<path d="M8,20 L22,4 L42,14 L38,38 L16,44 Z" fill="url(#ik)" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'
          '<path d="M22,4 L24,26 L38,38 M24,26 L8,20" fill="none" stroke="#FFFFFF" stroke-width="1.5" stroke-opacity="0.9"/>',
          "EffectController._clearIceEffSpriteFrames[0] (Images3/Eff/ParticleImg/Ice_K)", defs)
    write(base + "Ice_K2", 32, 32,
          '<path d="M4,12 L16,3 L28,10 L22,28 L8,26 Z" fill="url(#ik)" stroke="#FFFFFF" stroke-width="1.5" stroke-linejoin="round"/>',
          "EffectController._clearIceEffSpriteFrames[1] (Ice_K2)", defs)
    write(base + "Ice_K3", 24, 40,
          '<path d="M9,2 L19,8 L15,38 L6,32 Z" fill="url(#ik)" stroke="#FFFFFF" stroke-width="1.5" stroke-linejoin="round"/>',
          "EffectController._clearIceEffSpriteFrames[2] (Ice_K3)", defs)
    defs = rad("ist", [(0, "#FFFFFF", 0.9), (0.5, "#BDE8FF", 0.35), (1, "#BDE8FF", 0)])
    write(base + "Ice_ster", 56, 56,
          f'<circle cx="28" cy="28" r="27" fill="url(#ist)"/><path d="{sparkle_path(28, 28, 26, 3.5)}" fill="#FFFFFF"/>'
          f'<path d="{sparkle_path(28, 28, 13, 2)}" transform="rotate(45 28 28)" fill="#FFFFFF" fill-opacity="0.85"/>',
          "EffectController._clearIceEffSpriteFrames[3] (Ice_ster)", defs)


# ---------------------------------------------------------------------------------------
# Digits and words: stroked paths in a 60 x 80 box (y down)
# ---------------------------------------------------------------------------------------

GLYPHS = {
    "0": "M30,4 C47,4 55,20 55,40 C55,60 47,76 30,76 C13,76 5,60 5,40 C5,20 13,4 30,4 Z",
    "1": "M17,17 L33,5 L33,76",
    "2": "M8,22 C8,10 18,4 30,4 C44,4 52,13 52,24 C52,36 43,44 30,54 L8,76 L53,76",
    "3": "M9,14 C14,7 21,4 30,4 C43,4 50,11 50,21 C50,31 42,38 28,38 C44,38 53,46 53,57 C53,69 44,76 30,76 C20,76 12,72 7,64",
    "4": "M40,76 L40,4 L6,54 L55,54",
    "5": "M50,5 L15,5 L11,36 C17,32 23,30 30,30 C45,30 53,40 53,53 C53,67 44,76 29,76 C19,76 12,72 7,65",
    "6": "M47,10 C42,6 37,4 31,4 C15,4 7,20 7,42 C7,64 16,76 31,76 C45,76 53,67 53,53 C53,39 45,31 32,31 C19,31 10,39 7,48",
    "7": "M7,5 L53,5 L24,76",
    "8": "M30,38 C18,38 11,32 11,21 C11,11 18,4 30,4 C42,4 49,11 49,21 C49,32 42,38 30,38 C16,38 7,46 7,57 C7,69 16,76 30,76 C44,76 53,69 53,57 C53,46 44,38 30,38 Z",
    "9": "M13,70 C18,74 23,76 29,76 C45,76 53,60 53,38 C53,16 44,4 29,4 C15,4 7,13 7,27 C7,41 15,49 28,49 C41,49 50,41 53,32",
    "x": "M14,26 L46,62 M46,26 L14,62",
    "C": "M52,16 C46,8 39,4 30,4 C15,4 6,20 6,40 C6,60 15,76 30,76 C39,76 46,72 52,64",
    "O": "M30,4 C47,4 55,20 55,40 C55,60 47,76 30,76 C13,76 5,60 5,40 C5,20 13,4 30,4 Z",
    "M": "M6,76 L6,4 L30,46 L54,4 L54,76",
    "B": "M9,76 L9,4 L29,4 C41,4 48,11 48,21 C48,31 41,38 29,38 L9,38 M29,38 C43,38 51,46 51,57 C51,69 43,76 29,76 L9,76",
    "L": "M10,4 L10,76 L50,76",
    "E": "M50,4 L10,4 L10,76 L50,76 M10,40 L44,40",
    "V": "M6,4 L30,76 L54,4",
    "U": "M8,4 L8,50 C8,66 17,76 30,76 C43,76 52,66 52,50 L52,4",
    "P": "M9,76 L9,4 L29,4 C43,4 51,12 51,24 C51,36 43,44 29,44 L9,44",
    "N": "M7,76 L7,4 L53,76 L53,4",
    "W": "M3,4 L16,76 L30,28 L44,76 L57,4",
    "S": "M50,14 C45,7 38,4 30,4 C18,4 10,11 10,21 C10,44 52,36 52,58 C52,69 43,76 30,76 C20,76 12,72 7,64",
    "T": "M4,4 L56,4 M30,4 L30,76",
    "G": "M52,16 C46,8 39,4 30,4 C15,4 6,20 6,40 C6,60 15,76 30,76 C42,76 52,68 53,54 L53,44 L34,44",
    "A": "M5,76 L30,4 L55,76 M14,52 L46,52",
    "R": "M9,76 L9,4 L29,4 C43,4 51,12 51,23 C51,34 43,42 29,42 L9,42 M29,42 L52,76",
    " ": "",
}
ADVANCE = {"1": 44, "M": 62, "W": 62, " ": 30, "x": 60}


def glyph_layers(d, sw, fill_id, outline, outline_extra, shadow=True):
    if not d:
        return ""
    out = ""
    if shadow:
        out += f'<path d="{d}" transform="translate(0,5)" fill="none" stroke="{outline}" stroke-opacity="0.6" stroke-width="{sw + outline_extra}" stroke-linecap="round" stroke-linejoin="round"/>'
    out += f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{sw + outline_extra}" stroke-linecap="round" stroke-linejoin="round"/>'
    out += f'<path d="{d}" fill="none" stroke="url(#{fill_id})" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"/>'
    out += f'<path d="{d}" transform="translate(-1.5,-2.5)" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="{sw * 0.22:.1f}" stroke-linecap="round" stroke-linejoin="round"/>'
    return out


def digit_sprite(path, ch, w, h, fill_stops, outline, field, sw=15, outline_extra=10):
    # The glyph box is 60 x 80 plus the stroke; fit it into w x h with a small margin.
    margin = (sw + outline_extra) / 2 + 3
    scale = min((w - 2 * margin) / 60, (h - 2 * margin - 4) / 80)
    gx = (w - 60 * scale) / 2
    gy = (h - 4 - 80 * scale) / 2
    defs = f'<linearGradient id="df" x1="0" y1="0" x2="0" y2="80" gradientUnits="userSpaceOnUse">' + "".join(
        f'<stop offset="{o}" stop-color="{c}"/>' for o, c in fill_stops) + "</linearGradient>"
    body = f'<g transform="translate({gx:.2f},{gy:.2f}) scale({scale:.4f})">' + glyph_layers(
        GLYPHS[ch], sw / scale * scale, "df", outline, outline_extra) + "</g>"
    write(path, w, h, body, field, defs)


def word_sprite(path, word, h, fill_stops, outline, field, sw=15, outline_extra=10, spacing=8):
    margin = (sw + outline_extra) / 2 + 4
    scale = (h - 2 * margin - 4) / 80
    x = 0.0
    parts = []
    for ch in word:
        parts.append((x, ch))
        x += ADVANCE.get(ch, 60) + spacing
    total = x - spacing
    w = int(math.ceil(total * scale + 2 * margin))
    defs = f'<linearGradient id="wf" x1="0" y1="0" x2="0" y2="80" gradientUnits="userSpaceOnUse">' + "".join(
        f'<stop offset="{o}" stop-color="{c}"/>' for o, c in fill_stops) + "</linearGradient>"
    body = f'<g transform="translate({margin:.2f},{margin:.2f}) scale({scale:.4f})">'
    for gx, ch in parts:
        shift = -8 if ch == "1" else 0
        body += f'<g transform="translate({gx + shift},0)">' + glyph_layers(GLYPHS[ch], sw, "wf", outline, outline_extra) + "</g>"
    body += "</g>"
    write(path, w, h, body, field, defs)


WARM = [(0, "#FFFFFF"), (0.35, "#FFF27A"), (0.7, "#FFB62E"), (1, "#FF7A1A")]
COOL = [(0, "#FFFFFF"), (0.4, "#B8F0FF"), (1, "#3AA8FF")]
GOLDTXT = [(0, "#FFFDE8"), (0.45, "#FFE066"), (1, "#E79A12")]
PINKTXT = [(0, "#FFFFFF"), (0.45, "#FFB8F0"), (1, "#F04FC8")]


def digits_and_words():
    for d in "0123456789":
        digit_sprite(f"Images3/Eff/ComboScore/combo_number_{d}", d, 110, 140, WARM, "#8A2A00",
                     f"EffectController.comboEffFrame3[{d}]", sw=17, outline_extra=12)
        digit_sprite(f"Images3/Eff/ComboScore/{d}_1", d, 94, 110, COOL, "#0B2A78",
                     f"EffectController.scoreEffSpriteFrames[{d}]", sw=15, outline_extra=10)
        digit_sprite(f"Images3/Eff/LevelUp/{d}", d, 120, 150, GOLDTXT, "#7A3A00",
                     f"EffectController.levelUpEffNumFrames[{d}]", sw=18, outline_extra=12)
    digit_sprite("Images3/Eff/ComboScore/x_1", "x", 64, 80, COOL, "#0B2A78",
                 "EffectController.scoreEffSpriteFrames[10] (the sign x)", sw=14, outline_extra=9)
    word_sprite("Images3/Eff/ComboScore/combo_word", "COMBO", 110, WARM, "#8A2A00", "combo banner word \"COMBO\"")
    word_sprite("Images3/Eff/LevelUp/levelup_word", "LEVEL UP", 110, GOLDTXT, "#7A3A00", "level-up banner word")
    word_sprite("Images3/Eff/NewBest/newbest_word", "NEW BEST", 110, PINKTXT, "#7A0E5E", "new-best banner word")


def banners():
    # Combo plate: two widths, the one-digit (580 x 200) and the two-digit layout (640 x 200).
    for name, w in (("combo_bg", 580), ("combo_bg_wide", 640)):
        h = 200
        defs = lin("cp", [(0, "#FF5FB8", 0.95), (0.5, "#B52CE0", 0.95), (1, "#5A1DB8", 0.95)], 0, 0, 1, 1) + lin(
            "cg", [(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)])
        body = glow_ring(30, 40, w - 60, h - 80, 60, "#FF8AE8", layers=5, width=8, max_opacity=0.4)
        body += rrect(30, 40, w - 60, h - 80, 60, "#3A0A6E")
        body += rrect(30, 40, w - 60, h - 88, 60, "url(#cp)")
        body += rrect(46, 48, w - 92, 40, 20, "url(#cg)")
        body += rrect(30, 40, w - 60, h - 80, 60, "none", 'stroke="#FFE1F7" stroke-width="4"')
        for sx in (18, w - 18):
            body += f'<path d="{sparkle_path(sx, 40, 16, 3)}" fill="#FFFFFF"/>'
        write(f"Images3/Eff/ComboScore/{name}", w, h, body,
              f"combo banner plate (child \"bg\", {w} x {h})", defs)
    # Level-up and new-best plates: a ribbon with a glow.
    for path, top, low, rim, field in (
        ("Images3/Eff/LevelUp/levelup_bg", "#FFD35A", "#E0760E", "#FFF4C0", "level-up banner plate"),
        ("Images3/Eff/NewBest/newbest_bg", "#FF7ACB", "#C0249A", "#FFE1F4", "new-best banner plate"),
    ):
        w, h = 760, 220
        defs = lin("lp", [(0, top, 1), (1, low, 1)]) + lin("lg", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])
        ribbon = f"M60,60 L700,60 L740,110 L700,160 L60,160 L20,110 Z"
        body = glow_ring(60, 60, 640, 100, 20, top, layers=5, width=9, max_opacity=0.4)
        body += f'<path d="{ribbon}" transform="translate(0,8)" fill="#000000" fill-opacity="0.3"/>'
        body += f'<path d="{ribbon}" fill="url(#lp)" stroke="{rim}" stroke-width="5" stroke-linejoin="round"/>'
        body += rrect(70, 66, 620, 34, 17, "url(#lg)")
        for cx, cy, r in ((60, 40, 22), (712, 44, 18), (380, 24, 14)):
            body += f'<path d="{star_path(cx, cy, r, r * 0.45)}" fill="#FFF6C8" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'
        write(path, w, h, body, field, defs)
    # Score banner light behind the digits (the score "text" plate, stretched to the digits).
    w, h = 300, 240
    defs = rad("sl", [(0, "#9FD8FF", 0.55), (0.6, "#5AA8FF", 0.2), (1, "#5AA8FF", 0)])
    write("Images3/Eff/ComboScore/score_light", w, h, f'<ellipse cx="150" cy="120" rx="150" ry="120" fill="url(#sl)"/>'
          f'<ellipse cx="150" cy="120" rx="70" ry="28" fill="#FFFFFF" fill-opacity="0.35"/>',
          "score banner light behind the digits (stretched to the digit row)", defs)


def board_effects():
    # Danger frame: MaterPool.DeadWarning, sized to the cells + 44 on every side
    # (EffectController::DeadWarningMargin). Its rim runs 12 outside the cells, in the board
    # panel's 24-unit margin, so it lights the board's edge and never lies over a block; the
    # glow spreads outwards over the panel's rim and only a breath inwards.
    m = 44
    w, h = BOARD_W + 2 * m, BOARD_H + 2 * m
    o = m - 12
    body = ring(o, o, w - 2 * o, h - 2 * o, 24, glow_profile("#FF2A3A", 28, 0.9, inner=7, rim="#FF5A66", rim_width=6, falloff=1.2))
    body += ring(o, o, w - 2 * o, h - 2 * o, 24, [(-2, "#FFD0D4", 0), (-1, "#FFD0D4", 1), (1, "#FFD0D4", 1), (2, "#FFD0D4", 0)])
    write("Images3/Eff/DeadWarning/dead_warning", w, h, body,
          f"MaterPool.DeadWarning (danger frame, {w} x {h}: the cells + 44 a side, the rim 12 outside them)")

    # Light band over rows about to be removed (clearHangLightEff), stretched to its rows.
    w, h = 8 * CELL + 80, CELL + 80
    defs = lin("band", [(0, "#FFE066", 0), (0.25, "#FFE066", 0.6), (0.5, "#FFFFFF", 0.95), (0.75, "#FFE066", 0.6), (1, "#FFE066", 0)])
    body = f'<rect x="0" y="0" width="{w}" height="{h}" rx="40" fill="url(#band)"/>'
    body += f'<path d="M40,40 L{w - 40},40 M40,{h - 40} L{w - 40},{h - 40}" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.9" stroke-linecap="round"/>'
    write("Images3/Eff/ClearHang/hang_light", w, h, body, "EffectController.clearHangLightEff (row band, stretched)", defs)

    # Gold lightning (the line of a gold strike; "lineEff" is scaled to the distance / 540).
    w, h = 80, 540
    rnd = random.Random(3)
    pts = [(40, 0)]
    for i in range(1, 12):
        pts.append((40 + rnd.uniform(-22, 22), i * 45))
    pts.append((40, 540))
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
    body = f'<path d="{d}" fill="none" stroke="#FFD35A" stroke-opacity="0.35" stroke-width="22" stroke-linejoin="round" stroke-linecap="round"/>'
    body += f'<path d="{d}" fill="none" stroke="#FFE98A" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/>'
    body += f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"/>'
    write("Images3/Eff/Gold/lightning", w, h, body, "gold strike line (child \"lineEff\", 540 tall)")
    # Gold hit flash on a struck block.
    defs = rad("hf", [(0, "#FFFFFF", 1), (0.3, "#FFF0A0", 0.8), (1, "#FFB82E", 0)])
    write("Images3/Eff/Gold/hit_flash", 160, 160,
          f'<circle cx="80" cy="80" r="80" fill="url(#hf)"/><path d="{sparkle_path(80, 80, 76, 9)}" fill="#FFFFFF" fill-opacity="0.9"/>',
          "gold strike hit flash", defs)
    # Bronze cut: a bright slash.
    w, h = 200, 60
    defs = lin("cut", [(0, "#FFE2C8", 0), (0.5, "#FFFFFF", 1), (1, "#FFE2C8", 0)], 0, 0, 1, 0)
    write("Images3/Eff/Bronze/cut_line", w, h,
          f'<path d="M0,30 Q100,14 200,30 Q100,46 0,30 Z" fill="url(#cut)"/><path d="M20,30 L180,30" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>',
          "bronze cut line (clearSpecialEffBronzeLine)", defs)
    # Special-clear flash over a block (clearSpecialEff, 240 x 120 scaled to the block).
    defs = rad("fl", [(0, "#FFFFFF", 0.95), (0.5, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])
    write("Images3/Eff/BlockSpecial/clear_flash", 240, 120,
          '<ellipse cx="120" cy="60" rx="120" ry="60" fill="url(#fl)"/>',
          "EffectController.clearSpecialEff flash (240 x 120, scaled to the block)", defs)
    # Wind: three soft streaks across the board.
    w, h = 1080, 600
    defs = lin("wd", [(0, "#DDE8FF", 0), (0.5, "#DDE8FF", 0.55), (1, "#DDE8FF", 0)], 0, 0, 1, 0)
    body = ""
    for y, amp, sw in ((120, 40, 10), (300, 60, 14), (470, 35, 8)):
        body += f'<path d="M40,{y} C300,{y - amp} 520,{y + amp} 780,{y} S1000,{y - amp / 2} 1040,{y}" fill="none" stroke="url(#wd)" stroke-width="{sw}" stroke-linecap="round"/>'
    write("Images3/Eff/Wind/wind", w, h, body, "MaterPool.WindEff streaks", defs)


def transitions():
    # Freezing flash over a block (ToIceEff_0..3, by length): frost sweeping in with sparkles.
    for n in range(1, 5):
        w, h = CELL * n, CELL
        rnd = random.Random(200 + n)
        defs = rad("fz", [(0, "#FFFFFF", 0.95), (0.55, "#CFF0FF", 0.55), (1, "#CFF0FF", 0)])
        body = f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#fz)"/>'
        for _ in range(3 * n):
            cx, cy, r = rnd.uniform(14, w - 14), rnd.uniform(14, h - 14), rnd.uniform(8, 16)
            body += f'<path d="{sparkle_path(round(cx), round(cy), r, r * 0.15)}" fill="#FFFFFF"/>'
        for i in range(n):  # a snowflake per cell
            cx, cy = i * CELL + CELL / 2, h / 2
            for k in range(3):
                body += (f'<path d="M{cx},{cy - 24} L{cx},{cy + 24}" transform="rotate({k * 60} {cx} {cy})" '
                         f'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>')
        write(f"Images3/Eff/BlockIce/to_ice_{n}", w, h, body, f"MaterPool.ToIceEff_{n - 1} freezing flash, length {n}", defs)
    # Dust of a block turning to stone (ToStone1, ToStone2).
    for n in (1, 2):
        w, h = CELL * n + 40, CELL + 40
        rnd = random.Random(300 + n)
        defs = rad("du", [(0, "#E6E4F2", 0.8), (0.6, "#A9A8BE", 0.4), (1, "#A9A8BE", 0)])
        body = ""
        for _ in range(5 * n):
            cx, cy = rnd.uniform(30, w - 30), rnd.uniform(40, h - 20)
            r = rnd.uniform(22, 36)
            body += f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{r:.0f}" fill="url(#du)"/>'
        for _ in range(6 * n):
            cx, cy = rnd.uniform(10, w - 10), rnd.uniform(10, h - 10)
            body += f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{rnd.uniform(2, 5):.1f}" fill="{STONE[2]}"/>'
        write(f"Images3/Eff/BlockSpecial/to_stone_{n}", w, h, body,
              f"EffectController.toStoneEff[{n - 1}] (ToStone{n}) dust, 20 margin", defs)
    # The light that sweeps over the top of the screen (TopMask.lightEff).
    w, h = 300, 420
    defs = lin("tl", [(0, "#FFFFFF", 0), (0.5, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)], 0, 0, 1, 0)
    write("Images3/Score/top_light", w, h, f'<path d="M120,0 L300,0 L180,420 L0,420 Z" fill="url(#tl)"/>',
          "TopMask.lightEff sweep band", defs)
    # Settings button on the game screen (btnSettingOpen in variant 3).
    s = 96
    defs = lin("gr", [(0, "#FFFFFF", 1), (1, "#C9D6FF", 1)])
    def gear(fill, extra):
        teeth = "".join(
            f'<rect x="40" y="10" width="16" height="24" rx="4" transform="rotate({k * 45} 48 48)" fill="{fill}" {extra}/>'
            for k in range(8))
        return teeth + f'<circle cx="48" cy="48" r="27" fill="{fill}" {extra}/>'

    body = (rrect(2, 2, s - 4, s - 4, 28, "#1B2C78", 'fill-opacity="0.6" stroke="#7C9CFF" stroke-width="3"')
            + gear("#1B2C78", 'stroke="#1B2C78" stroke-width="8" stroke-linejoin="round"') + gear("url(#gr)", "")
            + '<circle cx="48" cy="48" r="10" fill="#1B2C78"/>')
    write("Images3/Dialog/icon_settings", s, s, body, "settings button icon (btnSettingOpen)", defs)


# ---------------------------------------------------------------------------------------

# Sprites meant to be stretched with fixed ends (Image type Sliced): border widths in sprite
# pixels as [left, bottom, right, top], for Image::SetSliceBorder.
SLICED = {
    "Images3/Ready/ready_bar": [16, 0, 16, 0],
    "Images3/Ready/ready_bar_rainbow": [16, 0, 16, 0],
    "Images3/Score/level_bar_frame": [32, 0, 32, 0],
    "Images3/Score/level_bar_fill": [20, 0, 20, 0],
    "Images3/Eff/ClearTip/ghost": [32, 32, 32, 32],
    "Images3/Eff/Guide/dst_tip": [36, 36, 36, 36],
    "Images3/Eff/Guide/mask_frame": [48, 48, 48, 48],
    "Images3/Eff/IceTip/frame": [44, 44, 44, 44],
    "Images3/Eff/IceTip/bubble": [48, 0, 48, 0],
    "Images3/Eff/ClearHang/hang_light": [60, 40, 60, 40],
    "Images3/Eff/DeadWarning/dead_warning": [70, 70, 70, 70],
    "Images3/Dialog/panel": [90, 90, 90, 90],
    "Images3/Dialog/score_plate": [60, 60, 60, 60],
    "Images3/Dialog/achievement_row": [40, 0, 40, 0],
}
for _b in ("btn_green", "btn_green_pressed", "btn_green_disabled", "btn_blue", "btn_blue_pressed", "btn_blue_disabled"):
    SLICED["Images3/Dialog/" + _b] = [70, 0, 70, 0]


def manifest():
    entries = []
    for p, v in sorted(_manifest.items()):
        e = {"path": p, "width": v["w"], "height": v["h"], "use": v["field"]}
        if p in SLICED:
            e["border"] = SLICED[p]
        entries.append(e)
    missing = set(SLICED) - set(_manifest)
    if missing:
        raise SystemExit(f"slice borders for sprites that do not exist: {sorted(missing)}")
    with open(os.path.join(_out_root, "Images3", "manifest.json"), "w", encoding="utf-8") as f:
        json.dump({"sprites": entries}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def materials():
    # The gold skin's shine ("eff" child) is added light: the band brightens the metal under it.
    for n in range(1, 5):
        path = os.path.join(_out_root, "Images3", "Eff", "BlockSpecialMat", f"zhezhao{n}.mat")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"blend": "additive", "grey": False, "color": "#FFFFFFFF"}, f)
            f.write("\n")


README_HEAD = """# Game-screen art (variant "3")

Vector sources of every sprite the game screen shows, one look throughout (night-blue sky,
glowing board, glossy five-hue bars). **Generated** by `tools/gen-art.py` — change the look
there and run it again; `tools/art-sheet.py` renders everything with the game's own SVG
decoder into a contact sheet (`build/art/sheet.png`), `--mock` composes a sample game screen.

Resource paths are relative to `assets/` and have no extension (`Resources::LoadSprite(path)`).
Each picture is drawn at its on-screen size in reference units (1080 x 1920, cells of 116), so
`Image::SetNativeSize()` gives the intended size. `manifest.json` holds the same table for
tools and the asset test (`tests/engine/ArtAssetsTest.cpp`).

Notes for wiring:
- Blocks: `blockSpriteFrameColor{c}[n-1]` = `Images3/Block/block_{c}_{n}` (c 1 blue, 2 green,
  3 pink, 4 red, 5 yellow; n = length). A bar is drawn 4 units inside its cells.
- Skins cover the whole block: gold, bronze, rainbow and stone are opaque bars of the same
  size; ice is a translucent cover (`ice_{n}` frozen, `ice_cracked_{n}` thawed, ice count 1).
- The gold shine: `gold_shine` (70 x 95) on the child "shine" of the skin's "eff" with the
  material `Images3/Eff/BlockSpecialMat/zhezhao{n}` (additive), slid across the bar; "eff" is a
  RectMask over the bar's flat face (n x 120 - 25 by 95), so the band never shows off the bar.
- Ready bars are white and take the bar tint; stretch them sliced (border 16 left and right).
- `block_glow_{n}` and `board_frame` carry a glow margin (20 and 30 units) around the shape:
  centre them on the thing they surround.
- Drag decorations: `column_light` stretches plainly to L x 116 by 1160. The ghost and the
  glow of a drag show the block's own sprite by the game's rules; `block_ghost_{n}` (dashed
  outline) and `block_glow_{n}` (halo) are per length, for a child decoration on them: pick
  the one of the block's length rather than stretching `_1` (its corners would smear).
- Sprites drawn at a size other than their own that have fixed ends (plates, buttons, bars,
  outlines) carry a slice border below; everything else may be drawn plain (Simple).
- Grey covers at game over use the stone skins (`specialEffStoneSpriteFrames`).
- Text (scores, level names, dialog captions) is drawn with the engine's Text and the shipped
  fonts; SVG text is not rendered.

Materials: `Images3/Eff/BlockSpecialMat/zhezhao1` … `zhezhao4` (`.mat`, additive) =
`EffectController._specialEffGoldMaterials[0..3]`.

Slice borders ([left, bottom, right, top] in sprite pixels, for `Image::SetSliceBorder` with
`ImageType::Sliced`) are given for the sprites meant to stretch with fixed ends.

| Resource path | Size | Slice border | Used as |
|---|---|---|---|
"""


def readme():
    lines = [README_HEAD]
    for p, v in sorted(_manifest.items()):
        border = ", ".join(str(b) for b in SLICED[p]) if p in SLICED else ""
        lines.append(f"| `{p}` | {v['w']} x {v['h']} | {border} | {v['field']} |\n")
    with open(os.path.join(_out_root, "Images3", "README.md"), "w", encoding="utf-8") as f:
        f.write("".join(lines))


def main():
    global _out_root
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    args = ap.parse_args()
    _out_root = os.path.normpath(args.out)

    for c in HUES:
        for n in range(1, 5):
            block(c, n)
    special_skins()
    for n in range(1, 5):
        ice(n, False)
        ice(n, True)
    board()
    ready_row()
    drag_decorations()
    particles()
    digits_and_words()
    banners()
    board_effects()
    transitions()
    import types

    import gen_art_ui  # the score panel, level bar, hint, guide, tips and dialogs

    gen_art_ui.build(types.SimpleNamespace(**globals()))
    __import__("art_menu").build(types.SimpleNamespace(**globals()))  # menu, settings, help page
    __import__("art_sky").build(types.SimpleNamespace(**globals()))  # sky, mascot, block tip
    __import__("art_props").build(types.SimpleNamespace(**globals()))  # the props and the gold block's extras
    __import__("art_tips").build(types.SimpleNamespace(**globals()))  # the achievement tips' banner
    __import__("art_desk").build(types.SimpleNamespace(**globals()))  # the game-over board's percentage bars
    __import__("art_lang").build(types.SimpleNamespace(**globals()))  # the Chinese forms of the word pictures
    __import__("art_prefs").build(types.SimpleNamespace(**globals()))  # colour marks, the records page, new menu entries
    materials()
    manifest()
    readme()
    print(f"{len(_manifest)} sprites written under {_out_root}/Images3")


if __name__ == "__main__":
    main()
