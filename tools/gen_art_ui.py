"""The score panel, level bar, hint, guide and dialog art; called by tools/gen-art.py,
which hands in its drawing helpers (so both halves share one palette and one manifest)."""
import math


def build(a):
    score_panel(a)
    level_bar(a)
    hint(a)
    guide(a)
    dialogs(a)
    mascot(a, "dog", happy=True)
    mascot(a, "dog_sad", happy=False)
    menu_icons(a)
    app_icon(a)


def plate(a, w, h, r, top, low, rim, glow, glow_opacity=0.35, inner=True):
    """A glassy rounded plate with a soft outer glow; the glow margin is 24 units."""
    m = 24
    body = a.glow_ring(m, m, w - 2 * m, h - 2 * m, r, glow, layers=6, width=7, max_opacity=glow_opacity)
    body += a.rrect(m, m + 6, w - 2 * m, h - 2 * m, r, "#000000", 'fill-opacity="0.35"')
    body += a.rrect(m, m, w - 2 * m, h - 2 * m, r, "url(#pl)")
    if inner:
        body += a.rrect(m + 12, m + 10, w - 2 * m - 24, min(60, (h - 2 * m) * 0.35), min(r, 26), "url(#plg)")
    body += a.ring(m, m, w - 2 * m, h - 2 * m, r, [(-3, rim, 0), (-2, rim, 1), (2, rim, 1), (3, rim, 0),
                                                  (-8, "#FFFFFF", 0), (-7, "#FFFFFF", 0.18), (-5, "#FFFFFF", 0.18), (-4, "#FFFFFF", 0)])
    defs = a.lin("pl", [(0, top, 1), (1, low, 1)]) + a.lin("plg", [(0, "#FFFFFF", 0.22), (1, "#FFFFFF", 0)])
    return body, defs


def score_panel(a):
    w, h = 620, 230
    body, defs = plate(a, w, h, 46, "#23408F", "#101E5C", "#7C9CFF", "#6C8DFF")
    a.write("Images3/Score/score_panel", w, h, body, "ScoreGroup.groupNormal plate (24 glow margin)", defs)
    body, defs = plate(a, w, h, 46, "#8A2A8E", "#3A0E5E", "#FFC94A", "#FFB02E", glow_opacity=0.5)
    for cx, cy, r in ((44, 40, 20), (w - 48, 46, 16), (w - 30, h - 50, 12), (60, h - 44, 10)):
        body += f'<path d="{a.star_path(cx, cy, r, r * 0.45)}" fill="#FFE98A" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'
    a.write("Images3/Score/score_panel_newbest", w, h, body, "ScoreGroup.groupNewBest plate (24 glow margin)", defs)

    # The crown beside the best score.
    defs = a.lin("cr", [(0, "#FFF6C0", 1), (0.5, "#FFD035", 1), (1, "#D68A0A", 1)])
    body = ('<path d="M6,40 L4,12 L18,24 L29,4 L40,24 L54,12 L52,40 Z" fill="url(#cr)" stroke="#7A3A00" '
            'stroke-width="3" stroke-linejoin="round"/>'
            '<rect x="6" y="38" width="46" height="8" rx="4" fill="#F6B928" stroke="#7A3A00" stroke-width="3"/>'
            '<circle cx="29" cy="27" r="4" fill="#FF5A8A"/><circle cx="4" cy="12" r="3.5" fill="#FFF6C0"/>'
            '<circle cx="29" cy="4" r="3.5" fill="#FFF6C0"/><circle cx="54" cy="12" r="3.5" fill="#FFF6C0"/>')
    a.write("Images3/Score/best_icon", 58, 50, body, "best-score crown (beside textBest)", defs)

    # Rays behind the new-best panel ("bgEff" children "light1" and "light2", turning).
    for name, count, colour, op in (("newbest_light1", 12, "#FFE98A", 0.5), ("newbest_light2", 9, "#FFB8F0", 0.4)):
        s, c = 560, 280
        # the rays fade outwards: one radial gradient in the picture's own units
        body = ""
        for i in range(count):
            ang = 360 * i / count
            body += (f'<path d="M{c},{c} L{c - 30},{c - 276} L{c + 30},{c - 276} Z" transform="rotate({ang:.1f} {c} {c})" '
                     f'fill="url(#ray)"/>')
        rg = a.rad("core", [(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)]) + (
            f'<radialGradient id="ray" cx="{c}" cy="{c}" r="{c}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="#FFFFFF" stop-opacity="{op + 0.2}"/>'
            f'<stop offset="0.45" stop-color="{colour}" stop-opacity="{op}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
        body += f'<circle cx="{c}" cy="{c}" r="150" fill="url(#core)"/>'
        a.write(f"Images3/Score/{name}", s, s, body, f"ScoreGroup groupNewBest/bgEff/{name[-6:]} rays", rg)
    # The sparkle on textNewBest ("eff").
    body = ""
    for cx, cy, r in ((60, 60, 50), (150, 40, 26), (170, 110, 18), (30, 120, 16)):
        body += f'<path d="{a.sparkle_path(cx, cy, r, r * 0.14)}" fill="#FFFFFF"/>'
    defs = a.rad("sg", [(0, "#FFF2A8", 0.6), (1, "#FFF2A8", 0)])
    body = f'<ellipse cx="100" cy="75" rx="100" ry="75" fill="url(#sg)"/>' + body
    a.write("Images3/Score/newbest_sparkle", 200, 150, body, "ScoreGroup textNewBest/eff sparkle", defs)
    a.word_sprite("Images3/Score/word_best", "BEST", 60, a.GOLDTXT, "#7A3A00", "label \"BEST\" (score panel, dialogs)", sw=14, outline_extra=9)
    a.word_sprite("Images3/Score/word_score", "SCORE", 60, a.COOL, "#0B2A78", "label \"SCORE\" (score panel, dialogs)", sw=14, outline_extra=9)


def level_bar(a):
    # Frame of the bar (the bar's parent is the full width W; barProgress is 40 high in variant 3).
    w, h = 560, 64
    defs = a.lin("lf", [(0, "#07103A", 0.95), (1, "#16256E", 0.95)])
    body = a.rrect(2, 2, w - 4, h - 4, 30, "url(#lf)", 'stroke="#7C9CFF" stroke-width="4"')
    body += a.rrect(8, 8, w - 16, h - 16, 24, "none", 'stroke="#000000" stroke-opacity="0.35" stroke-width="3"')
    a.write("Images3/Score/level_bar_frame", w, h, body,
            "level bar frame (behind barProgress; draw sliced, border 32; 12 larger than the fill on each side)", defs)
    w, h = 80, 40
    defs = a.lin("lb", [(0, "#B8F0FF", 1), (0.45, "#3ED0FF", 1), (1, "#1478E8", 1)])
    body = a.rrect(0, 0, w, h, 20, "#0B4FB0") + a.rrect(0, 0, w, h - 5, 20, "url(#lb)")
    body += f'<path d="M16,8 L{w - 16},8" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/>'
    a.write("Images3/Score/level_bar_fill", w, h, body,
            "ScoreGroup.barProgress fill (draw sliced, border 20; width 10..W)", defs)
    # flash over the bar when rows push the level (clearToLevelEffEnd)
    w, h = 600, 110
    defs = a.rad("lfl", [(0, "#FFFFFF", 0.85), (0.5, "#9FE6FF", 0.4), (1, "#9FE6FF", 0)])
    body = f'<ellipse cx="300" cy="55" rx="300" ry="55" fill="url(#lfl)"/>'
    body += f'<path d="{a.sparkle_path(520, 55, 40, 5)}" fill="#FFFFFF"/>'
    a.write("Images3/Score/level_bar_flash", w, h, body, "EffectController.clearToLevelEffEnd flash over the bar", defs)
    # badge behind the level name ("Lv. 01")
    w, h = 220, 76
    defs = a.lin("lv", [(0, "#FFD35A", 1), (1, "#E0760E", 1)])
    body = a.rrect(3, 7, w - 6, h - 10, 33, "#7A3A00") + a.rrect(3, 3, w - 6, h - 12, 33, "url(#lv)")
    body += a.rrect(14, 9, w - 28, 20, 10, "#FFFFFF", 'fill-opacity="0.35"')
    a.write("Images3/Score/level_badge", w, h, body, "badge behind textLevel (\"Lv. 01\")", defs)


def hint(a):
    # Hint arrow, clearTipEffFrame[k]: k 0 for a special block, else the block's colour; it
    # points right (mirrored for a move to the left) and sits on the block's "img".
    for k in range(0, 6):
        if k == 0:
            top, mid, edge = "#FFFFFF", "#D9B8FF", "#5A22A8"  # special blocks: violet, unlike any hue
        else:
            hue = a.HUES[k]
            top, mid, edge = "#FFFFFF", hue["top"], hue["edge"]
        # it sits on a block of its own colour: a white halo and a dark edge keep it readable
        defs = a.lin("ar", [(0, top, 1), (0.35, top, 1), (1, mid, 1)])
        d = "M12,36 L62,36 L62,16 L106,50 L62,84 L62,64 L12,64 Z"
        body = f'<path d="{d}" transform="translate(0,4)" fill="#000000" fill-opacity="0.3" stroke="#000000" stroke-opacity="0.3" stroke-width="16" stroke-linejoin="round"/>'
        body += f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="16" stroke-linejoin="round"/>'
        body += f'<path d="{d}" fill="url(#ar)" stroke="{edge}" stroke-width="6" stroke-linejoin="round"/>'
        body += f'<path d="M20,42 L58,42" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>'
        a.write(f"Images3/Eff/ClearTip/arrow_{k}", 120, 100, body, f"EffectController.clearTipEffFrame[{k}]", defs)
    # Ghost where the block would end up (clearTipEff2, given the block's size): sliced outline.
    s = 116
    body = a.rrect(4, 4, s - 8, s - 8, 24, "#FFFFFF", 'fill-opacity="0.16" stroke="#FFFFFF" stroke-width="5" stroke-opacity="0.9"')
    body += a.rrect(11, 11, s - 22, s - 22, 18, "none", 'stroke="#9FD0FF" stroke-width="2" stroke-opacity="0.7"')
    a.write("Images3/Eff/ClearTip/ghost", s, s, body, "EffectController.clearTipEff2 ghost (draw sliced, border 32)")


def guide(a):
    # The pointing hand: the fingertip is the point it shows, 58 units right and 10 down from
    # the picture's top-left (set the pivot there).
    outline = "#1B2C78"
    defs = a.lin("skin", [(0, "#FFFFFF", 1), (1, "#DCE6FF", 1)])
    shapes = [
        ("rect", 40, 6, 36, 104, 18),   # index finger
        ("rect", 26, 76, 118, 96, 36),  # fist
        ("rect", 74, 66, 30, 50, 15),   # middle knuckle
        ("rect", 100, 72, 30, 46, 15),  # ring knuckle
    ]
    body = ""
    for _, x, y, w, h, r in shapes:
        body += a.rrect(x, y, w, h, r, outline, f'stroke="{outline}" stroke-width="12"')
    body += f'<ellipse cx="30" cy="118" rx="22" ry="30" transform="rotate(-25 30 118)" fill="{outline}" stroke="{outline}" stroke-width="12"/>'
    for _, x, y, w, h, r in shapes:
        body += a.rrect(x, y, w, h, r, "url(#skin)")
    body += f'<ellipse cx="30" cy="118" rx="22" ry="30" transform="rotate(-25 30 118)" fill="url(#skin)"/>'
    body += (f'<path d="M78,112 L78,100 M104,114 L104,104" stroke="{outline}" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M48,20 L48,40" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>'
             f'<rect x="40" y="160" width="104" height="22" rx="10" fill="#3C7BFF" stroke="{outline}" stroke-width="5"/>')
    a.write("Images3/Eff/Guide/hand", 156, 190, body, "GuideEff.hand (fingertip at 58, 10 from the top-left)", defs)
    # Outline of the target place (dstTip) and the frame over the used rows (guideMask).
    s = 116
    body = a.glow_ring(10, 10, s - 20, s - 20, 20, "#FFE35A", layers=4, width=5, max_opacity=0.5)
    body += a.rrect(10, 10, s - 20, s - 20, 20, "#FFFBE6", 'fill-opacity="0.2"')
    body += a.dashed_rrect(10, 10, s - 20, s - 20, 20, "none", 12, 8, 'stroke="#FFE35A" stroke-width="5"')
    a.write("Images3/Eff/Guide/dst_tip", s, s, body, "GuideEff.dstTip target outline (draw sliced, border 36)")
    # The frame is only an outline: GuideEff places it 12 outside the cells of the rows in use
    # and dims the cells itself, so the line's corners (radius 20 about a point 23 in from the
    # frame's corner) pass outside the corner cells and the step's block stays bright.
    s = 160
    body = a.rrect(3, 3, s - 6, s - 6, 20, "none", 'stroke="#9FD0FF" stroke-width="5" stroke-opacity="0.9"')
    a.write("Images3/Eff/Guide/mask_frame", s, s, body,
            "GuideEff.guideMask outline around the used rows, 12 outside the cells (draw sliced, border 48)")


def button(a, name, top, low, edge, field, pressed=False, disabled=False):
    w, h = 440, 150
    if disabled:
        top, low, edge = "#B9BDCC", "#8C90A4", "#5C6076"
    dy = 8 if pressed else 0
    defs = a.lin("bt", [(0, top, 1), (1, low, 1)]) + a.lin("bg2", [(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)])
    body = a.rrect(6, 14, w - 12, h - 20, 60, "#000000", 'fill-opacity="0.3"')
    body += a.rrect(6, 6 + dy, w - 12, h - 20 - dy, 60, edge)
    body += a.rrect(6, 6 + dy, w - 12, h - 32 - dy, 60, "url(#bt)")
    body += a.rrect(26, 14 + dy, w - 52, 34, 17, "url(#bg2)")
    body += a.rrect(6, 6 + dy, w - 12, h - 20 - dy, 60, "none", 'stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="3"')
    a.write(f"Images3/Dialog/{name}", w, h, body, field, defs)


def dialogs(a):
    # The dialog panel: glass night blue with a glowing rim (draw sliced, border 90).
    w, h = 900, 1100
    body, defs = plate(a, w, h, 64, "#22418F", "#0D1A55", "#8FB0FF", "#6C8DFF", glow_opacity=0.45)
    a.write("Images3/Dialog/panel", w, h, body, "dialog panel (GameOverDialog, SecondChanceDialog; sliced, border 90)", defs)
    # Title ribbon.
    w, h = 760, 170
    defs = a.lin("rb", [(0, "#FF7ACB", 1), (1, "#B52C9A", 1)]) + a.lin("rbs", [(0, "#C0247E", 1), (1, "#7A0E5E", 1)])
    body = ('<path d="M6,70 L90,58 L90,150 L6,160 L36,112 Z" fill="url(#rbs)"/>'
            f'<path d="M{w - 6},70 L{w - 90},58 L{w - 90},150 L{w - 6},160 L{w - 36},112 Z" fill="url(#rbs)"/>'
            f'<path d="M70,30 Q380,4 690,30 L690,130 Q380,104 70,130 Z" fill="url(#rb)" stroke="#FFE1F4" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M100,44 Q380,22 660,44" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>')
    a.write("Images3/Dialog/title_ribbon", w, h, body, "dialog title ribbon", defs)
    a.word_sprite("Images3/Dialog/word_game_over", "GAME OVER", 100, a.GOLDTXT, "#7A3A00", "title word \"GAME OVER\"")
    # Score plate inside the dialog.
    w, h = 640, 220
    defs = a.lin("sp", [(0, "#07103A", 0.9), (1, "#16256E", 0.9)])
    body = a.rrect(3, 3, w - 6, h - 6, 50, "url(#sp)", 'stroke="#7C9CFF" stroke-width="4" stroke-opacity="0.8"')
    a.write("Images3/Dialog/score_plate", w, h, body, "score plate in the game-over dialog (sliced, border 60)", defs)
    # Buttons: play again / accept (green), decline (grey-blue); normal, pressed, disabled.
    green = ("#8CF25A", "#2FB83A", "#167A22")
    blue = ("#8FC4FF", "#3C7BFF", "#1B3C9E")
    button(a, "btn_green", *green, "accept / play-again button (btnAgain, btnUndo; sliced, border 70)")
    button(a, "btn_green_pressed", *green, "accept button, pressed", pressed=True)
    button(a, "btn_green_disabled", *green, "accept button, disabled", disabled=True)
    button(a, "btn_blue", *blue, "secondary button (btnNoThx; sliced, border 70)")
    button(a, "btn_blue_pressed", *blue, "secondary button, pressed", pressed=True)
    button(a, "btn_blue_disabled", *blue, "secondary button, disabled", disabled=True)
    # Play-again icon (a circular arrow) and the video icon (btnUndo's first child).
    body = ('<path d="M58,18 A32,32 0 1 0 84,44" fill="none" stroke="#167A22" stroke-width="18" stroke-linecap="round"/>'
            '<path d="M58,18 A32,32 0 1 0 84,44" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>'
            '<path d="M46,4 L72,18 L48,34 Z" fill="#FFFFFF" stroke="#167A22" stroke-width="4" stroke-linejoin="round"/>')
    a.write("Images3/Dialog/icon_again", 100, 100, body, "play-again icon on btnAgain")
    defs = a.lin("vi", [(0, "#FFFFFF", 1), (1, "#DDE6FF", 1)])
    body = ('<rect x="3" y="9" width="58" height="46" rx="12" fill="url(#vi)" stroke="#1B3C9E" stroke-width="5"/>'
            '<path d="M61,24 L81,12 L81,52 L61,40 Z" fill="url(#vi)" stroke="#1B3C9E" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M24,20 L24,44 L43,32 Z" fill="#FF4D7A"/>')
    a.write("Images3/Dialog/video_icon", 84, 64, body, "SecondChanceDialog btnUndo video icon (first child)", defs)
    # Stars of the result (on / off) and the small badge star.
    for name, stops, edge, field in (
        ("star_on", [(0, "#FFFDE8", 1), (0.45, "#FFE066", 1), (1, "#F2A20C", 1)], "#8A4A00", "result star, earned"),
        ("star_off", [(0, "#5A6AA8", 1), (1, "#2A3670", 1)], "#141C48", "result star, not earned"),
    ):
        defs = a.lin("st", stops)
        body = f'<path d="{a.star_path(80, 86, 74, 34)}" transform="translate(0,6)" fill="#000000" fill-opacity="0.3"/>'
        body += f'<path d="{a.star_path(80, 84, 72, 33)}" fill="url(#st)" stroke="{edge}" stroke-width="7" stroke-linejoin="round"/>'
        if name == "star_on":
            body += f'<path d="{a.star_path(80, 84, 40, 18)}" fill="#FFFFFF" fill-opacity="0.35"/>'
            body += f'<path d="{a.sparkle_path(128, 30, 20, 3)}" fill="#FFFFFF"/>'
        a.write(f"Images3/Dialog/{name}", 160, 160, body, field + " (GameOverDogGroup stars, xing_3 / xing_5)", defs)
    # Achievement row (GameOverDialogA): a sliced strip; title, number and percent are Text.
    w, h = 820, 120
    defs = a.lin("ac", [(0, "#1E3680", 0.9), (1, "#122260", 0.9)])
    body = a.rrect(3, 3, w - 6, h - 6, 30, "url(#ac)", 'stroke="#6F8CFF" stroke-width="3" stroke-opacity="0.7"')
    body += f'<path d="M40,{h - 4} L{w - 40},{h - 4}" stroke="#9DB6FF" stroke-opacity="0.5" stroke-width="2"/>'
    a.write("Images3/Dialog/achievement_row", w, h, body, "GameOverDialogA achievementBoard row (sliced, border 40)", defs)


def mascot(a, name, happy):
    """The friendly dog of the dialogs: a sitting puppy made of simple shapes."""
    fur, cream, ear, line = "#F2B66B", "#FFE9C7", "#9A5A30", "#4A2810"
    defs = a.lin("fur", [(0, "#FFD08A", 1), (1, "#E39A4A", 1)]) + a.rad(
        "blush", [(0, "#FF7A9A", 0.7), (1, "#FF7A9A", 0)])
    o = f'stroke="{line}" stroke-width="6" stroke-linejoin="round"'
    b = ""
    # tail, body, paws
    b += f'<path d="M270,300 Q330,270 318,210" fill="none" stroke="{line}" stroke-width="30" stroke-linecap="round"/>'
    b += f'<path d="M270,300 Q330,270 318,210" fill="none" stroke="{fur}" stroke-width="18" stroke-linecap="round"/>'
    b += f'<ellipse cx="180" cy="300" rx="108" ry="92" fill="url(#fur)" {o}/>'
    b += f'<ellipse cx="180" cy="318" rx="60" ry="62" fill="{cream}"/>'
    b += f'<ellipse cx="128" cy="378" rx="36" ry="22" fill="{cream}" {o}/>'
    b += f'<ellipse cx="232" cy="378" rx="36" ry="22" fill="{cream}" {o}/>'
    b += f'<path d="M118,372 L118,384 M138,372 L138,384 M222,372 L222,384 M242,372 L242,384" stroke="{line}" stroke-width="4" stroke-linecap="round"/>'
    # collar with a tag
    b += f'<path d="M100,214 Q180,250 260,214" fill="none" stroke="{line}" stroke-width="26" stroke-linecap="round"/>'
    b += f'<path d="M100,214 Q180,250 260,214" fill="none" stroke="#3C7BFF" stroke-width="16" stroke-linecap="round"/>'
    b += f'<circle cx="180" cy="246" r="16" fill="#FFD035" {o}/>'
    # ears behind the head
    ear_rot = (-18, 18) if happy else (-4, 4)
    b += f'<ellipse cx="82" cy="120" rx="38" ry="72" transform="rotate({ear_rot[0]} 82 120)" fill="{ear}" {o}/>'
    b += f'<ellipse cx="278" cy="120" rx="38" ry="72" transform="rotate({ear_rot[1]} 278 120)" fill="{ear}" {o}/>'
    # head
    b += f'<ellipse cx="180" cy="130" rx="112" ry="100" fill="url(#fur)" {o}/>'
    b += f'<ellipse cx="232" cy="96" rx="30" ry="26" fill="{cream}" fill-opacity="0.9"/>'  # a patch over one eye
    b += f'<ellipse cx="180" cy="172" rx="64" ry="46" fill="{cream}" {o}/>'
    # eyes
    for cx in (130, 230):
        if happy:
            b += f'<ellipse cx="{cx}" cy="120" rx="16" ry="19" fill="{line}"/>'
            b += f'<circle cx="{cx + 5}" cy="113" r="6" fill="#FFFFFF"/><circle cx="{cx - 5}" cy="126" r="3" fill="#FFFFFF"/>'
        else:
            b += f'<ellipse cx="{cx}" cy="126" rx="15" ry="15" fill="{line}"/>'
            b += f'<circle cx="{cx + 4}" cy="121" r="5" fill="#FFFFFF"/>'
            tilt = -12 if cx < 180 else 12  # inner ends raised: worried, not cross
            b += f'<path d="M{cx - 20},{98 - tilt / 2} L{cx + 20},{98 + tilt / 2}" stroke="{line}" stroke-width="7" stroke-linecap="round"/>'
    b += f'<ellipse cx="110" cy="160" rx="22" ry="14" fill="url(#blush)"/><ellipse cx="250" cy="160" rx="22" ry="14" fill="url(#blush)"/>'
    # nose and mouth
    b += f'<ellipse cx="180" cy="152" rx="20" ry="14" fill="{line}"/><ellipse cx="174" cy="147" rx="7" ry="4" fill="#FFFFFF" fill-opacity="0.6"/>'
    if happy:
        b += f'<path d="M180,166 L180,178 M150,176 Q165,194 180,178 Q195,194 210,176" fill="none" stroke="{line}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
        b += f'<path d="M168,186 Q180,218 192,186 Z" fill="#FF6A8A" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>'
    else:
        b += f'<path d="M180,166 L180,180 M154,196 Q180,176 206,196" fill="none" stroke="{line}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
        b += f'<path d="M236,140 Q244,156 236,164 Q228,156 236,140 Z" fill="#7CCBFF" stroke="#2C5AB8" stroke-width="3"/>'
    a.write(f"Images3/Dialog/{name}", 360, 410, b,
            "dialog mascot, " + ("happy (game over, new best)" if happy else "sad (game over, second chance)"), defs)


def round_disc(a):
    """The glass disc (120 x 120) under every round button's glyph: (body, defs)."""
    line = "#1B2C78"
    defs = a.lin("disc", [(0, "#5C86FF", 1), (1, "#2A4CC8", 1)]) + a.lin("dg", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])
    disc = ('<circle cx="60" cy="64" r="54" fill="#000000" fill-opacity="0.3"/>'
            f'<circle cx="60" cy="60" r="54" fill="url(#disc)" stroke="{line}" stroke-width="5"/>'
            '<ellipse cx="60" cy="34" rx="36" ry="16" fill="url(#dg)"/>')
    return disc, defs


def menu_icons(a):
    """Round buttons of the menu and the settings dialog: white glyphs on a glass disc."""
    disc, defs = round_disc(a)
    w = 'fill="#FFFFFF"'
    st = 'fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"'
    cross = '<path d="M30,30 L90,90" stroke="#FF5A6A" stroke-width="11" stroke-linecap="round"/>'
    glyphs = {
        "music": f'<path d="M48,80 L48,34 L82,26 L82,72" {st}/><circle cx="40" cy="82" r="11" {w}/><circle cx="74" cy="74" r="11" {w}/>',
        "sound": f'<path d="M30,50 L44,50 L62,34 L62,86 L44,70 L30,70 Z" {w}/><path d="M74,46 Q84,60 74,74 M82,38 Q98,60 82,82" {st}/>',
        "vibrate": (f'<rect x="44" y="28" width="32" height="64" rx="8" {w}/><rect x="50" y="36" width="20" height="40" rx="3" fill="#2A4CC8"/>'
                    f'<path d="M32,44 L26,52 L32,60 L26,68 L32,76 M88,44 L94,52 L88,60 L94,68 L88,76" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'),
        "close": f'<path d="M38,38 L82,82 M82,38 L38,82" {st}/>',
        "restart": (f'<path d="M80,40 A28,28 0 1 0 88,62" {st}/>'
                    '<path d="M68,26 L90,38 L72,54 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>'),
        "privacy": (f'<path d="M60,24 L88,34 L88,58 Q88,82 60,96 Q32,82 32,58 L32,34 Z" {w}/>'
                    '<path d="M46,60 L56,70 L76,48" fill="none" stroke="#2A4CC8" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'),
    }
    for name, glyph in glyphs.items():
        a.write(f"Images3/Menu/icon_{name}", 120, 120, disc + glyph, f"menu / settings button \"{name}\"", defs)
        if name in ("music", "sound", "vibrate"):
            a.write(f"Images3/Menu/icon_{name}_off", 120, 120, disc + glyph + cross,
                    f"menu / settings button \"{name}\" while off", defs)


def app_icon(a):
    """The game's icon (window, launcher): stacked glossy bars under a star, on the night sky."""
    s = 256
    hues = a.HUES
    defs = a.lin("sky", [(0, "#0B1A55", 1), (1, "#23418F", 1)]) + a.lin("gl", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])
    for c in (1, 2, 3, 4, 5):
        defs += a.lin(f"b{c}", [(0, hues[c]["top"], 1), (0.45, hues[c]["mid"], 1), (1, hues[c]["low"], 1)])
    body = a.rrect(0, 0, s, s, 56, "url(#sky)")
    bars = [(4, 28, 120, 0), (5, 156, 72, 0), (3, 28, 76, 1), (1, 112, 116, 1), (2, 52, 116, 2)]
    for c, x, w, row in bars:
        y = 190 - row * 48
        body += a.rrect(x, y, w, 40, 14, hues[c]["edge"]) + a.rrect(x, y, w, 34, 14, f"url(#b{c})")
        body += a.rrect(x + 8, y + 5, w - 16, 12, 6, "url(#gl)")
    body += f'<path d="{a.star_path(196, 58, 36, 16)}" fill="#FFE066" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>'
    body += f'<path d="{a.sparkle_path(62, 52, 16, 2.5)}" fill="#FFFFFF"/><circle cx="120" cy="36" r="3" fill="#FFFFFF"/>'
    a.write("Images3/App/icon", s, s, body, "the game's icon (window icon, launcher)", defs)
