"""The game-over board's percentage bars: a dark groove along the bottom of each achievement row
and the gold bar that fills it as far as the row's percentage. Called by tools/gen-art.py with
its drawing helpers."""

# GameOverDialogA's rows are 820 wide; the groove runs 740 of it (x -370..370), 12 high, 40 up
# from the row's bottom edge (DialogTemplates' BuildAchievementBoard places them).
BAR_W, BAR_H = 120, 12


def build(a):
    w, h = BAR_W, BAR_H
    defs = a.lin("agv", [(0, "#040828", 0.85), (1, "#141E62", 0.85)])
    body = a.rrect(0, 0, w, h, h / 2, "url(#agv)", 'stroke="#7C8CFF" stroke-opacity="0.4" stroke-width="1.5"')
    a.write("Images3/Dialog/achievement_groove", w, h, body,
            "GameOverDialogA row \"barBg\": the groove of the percentage bar (sliced, border 6)", defs)
    a.SLICED["Images3/Dialog/achievement_groove"] = [6, 0, 6, 0]
    defs = a.lin("abr", [(0, "#FFF6B0", 1), (0.5, "#FFD23A", 1), (1, "#E8900C", 1)])
    body = a.rrect(0, 0, w, h, h / 2, "url(#abr)")
    body += f'<path d="M{h / 2},3.5 L{w - h / 2},3.5" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="2" stroke-linecap="round"/>'
    a.write("Images3/Dialog/achievement_bar", w, h, body,
            "GameOverDialogA row \"bar\": the percentage, as wide as its share of the groove (sliced, border 6)", defs)
    a.SLICED["Images3/Dialog/achievement_bar"] = [6, 0, 6, 0]
