#!/usr/bin/env python3
"""Renders every sprite of assets/Images3/manifest.json with the game's own SVG decoder
(SDL2_image, through ctypes) and assembles a labelled contact sheet, so the whole art set
can be looked at at once.

    tools/art-sheet.py [--out build/art] [--only PREFIX] [--tile 220] [--columns 8] [--pngs] [--mock]

Writes OUT/sheet.png (and with --pngs every sprite at its own size under OUT/png/). Each
sprite sits on the game's night blue; the sheet is for looking, not for shipping. --mock also
writes OUT/mock.png: a sample game screen (1080 x 1920) laid out from the same sprites, to
judge them together.
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
RGBA32 = 0x16762004  # SDL_PIXELFORMAT_ABGR8888: bytes R, G, B, A on little-endian machines


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class Color(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8), ("a", ctypes.c_uint8)]


def load_lib(names):
    for n in names:
        try:
            return ctypes.CDLL(n)
        except OSError:
            continue
    sys.exit(f"art-sheet: cannot load any of {names} (install libsdl2-image-dev libsdl2-ttf-dev)")


sdl = load_lib(["libSDL2-2.0.so.0", "libSDL2.so"])
img = load_lib(["libSDL2_image-2.0.so.0", "libSDL2_image.so"])
ttf = load_lib(["libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"])
P = ctypes.POINTER(Surface)
sdl.SDL_RWFromFile.restype = ctypes.c_void_p
sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
img.IMG_LoadSizedSVG_RW.restype = P
img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
img.IMG_SavePNG.argtypes = [P, ctypes.c_char_p]
sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
sdl.SDL_CreateRGBSurfaceWithFormat.restype = P
sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_uint32]
sdl.SDL_FillRect.argtypes = [P, ctypes.POINTER(Rect), ctypes.c_uint32]
sdl.SDL_MapRGBA.restype = ctypes.c_uint32
sdl.SDL_MapRGBA.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8]
sdl.SDL_UpperBlit.argtypes = [P, ctypes.POINTER(Rect), P, ctypes.POINTER(Rect)]
sdl.SDL_FreeSurface.argtypes = [P]
sdl.SDL_GetError.restype = ctypes.c_char_p
sdl.SDL_SetSurfaceColorMod.argtypes = [P, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8]
sdl.SDL_SetSurfaceAlphaMod.argtypes = [P, ctypes.c_uint8]
sdl.SDL_UpperBlitScaled.argtypes = [P, ctypes.POINTER(Rect), P, ctypes.POINTER(Rect)]
ttf.TTF_OpenFont.restype = ctypes.c_void_p
ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
ttf.TTF_RenderUTF8_Blended.restype = P
ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, Color]


def load_svg(path, w=0, h=0):
    rw = sdl.SDL_RWFromFile(path.encode(), b"rb")
    if not rw:
        return None
    s = img.IMG_LoadSizedSVG_RW(rw, w, h)
    sdl.SDL_RWclose(rw)
    return s if s else None


def blit(src, dst, x, y):
    sdl.SDL_UpperBlit(src, None, dst, ctypes.byref(Rect(x, y, src.contents.w, src.contents.h)))


def sprite(path, w=0, h=0):
    s = load_svg(os.path.join(ASSETS, path + ".svg"), w, h)
    if s is None:
        sys.exit(f"art-sheet: cannot decode {path}")
    return s


def place(dst, path, x, y, w=0, h=0, tint=None, alpha=255, centre=False, border=0):
    """Draws a sprite with its top-left (or centre) at x, y in top-down screen pixels,
    stretched to w x h like the game's Image (sliced left/right by border when given)."""
    s = sprite(path)
    sw, sh = s.contents.w, s.contents.h
    w, h = w or sw, h or sh
    if tint:
        sdl.SDL_SetSurfaceColorMod(s, *tint)
    if alpha != 255:
        sdl.SDL_SetSurfaceAlphaMod(s, alpha)
    if centre:
        x, y = x - w // 2, y - h // 2
    x, y = int(x), int(y)
    if border:
        parts = [(0, border, x, border), (border, sw - 2 * border, x + border, w - 2 * border),
                 (sw - border, border, x + w - border, border)]
        for sx, sww, dx, dw in parts:
            sdl.SDL_UpperBlitScaled(s, ctypes.byref(Rect(sx, 0, sww, sh)), dst, ctypes.byref(Rect(dx, y, dw, h)))
    elif (w, h) != (sw, sh):
        sdl.SDL_UpperBlitScaled(s, None, dst, ctypes.byref(Rect(x, y, w, h)))
    else:
        blit(s, dst, x, y)
    sdl.SDL_FreeSurface(s)


# A sample board, rows from the bottom: (column, length, colour, special, ice).
MOCK_ROWS = [
    [(0, 2, 1, 0, 0), (2, 1, 5, 0, 0), (3, 3, 3, 0, 0), (7, 1, 2, 0, 0)],
    [(0, 1, 4, 0, 0), (1, 3, 2, 0, 2), (5, 2, 5, 3, 0)],
    [(1, 2, 3, 0, 0), (3, 1, 1, 4, 0), (4, 4, 4, 0, 1)],
    [(0, 3, 5, 0, 0), (4, 1, 2, 0, 0), (5, 2, 1, 2, 0)],
    [(2, 2, 4, 0, 0), (4, 3, 1, 1, 0)],
    [(1, 1, 2, 0, 0), (3, 2, 3, 0, 0)],
]
MOCK_READY = [(0, 1, 2, 0), (1, 2, 4, 3), (4, 3, 1, 0), (7, 1, 5, 2)]
READY_TINT = {0: (19, 130, 255), 2: (98, 215, 241), 3: (211, 154, 53), 4: (208, 205, 246)}


LATIN_FONT = os.path.join(ASSETS, "fonts", "Comfortaa-Bold.ttf")
CJK_FONT = os.path.join(ASSETS, "fonts", "WenQuanYiMicroHei-Subset.ttf")
_fonts = {}


def text(dst, words, x, y, size, colour=(255, 255, 255), centre=True):
    file = LATIN_FONT if words.isascii() else CJK_FONT
    if (file, size) not in _fonts:
        _fonts[(file, size)] = ttf.TTF_OpenFont(file.encode(), size)
    t = ttf.TTF_RenderUTF8_Blended(_fonts[(file, size)], words.encode(), Color(*colour, 255))
    if not t:
        return
    w, h = t.contents.w, t.contents.h
    blit(t, dst, int(x - w // 2 if centre else x), int(y - h // 2))
    sdl.SDL_FreeSurface(t)


def mock_chrome(screen, left, bottom, cell):
    """The issue-6 parts on the game screen: score panel, level bar, hint, danger, guide."""
    place(screen, "Images3/Score/score_panel", 540, 190, centre=True)
    text(screen, "1280", 540, 170, 84)
    place(screen, "Images3/Score/best_icon", 440, 250, centre=True)
    text(screen, "4630", 530, 252, 38, (255, 230, 140))
    place(screen, "Images3/Score/level_badge", 200, 360, centre=True)
    text(screen, "Lv. 03", 200, 356, 36, (90, 40, 0))
    place(screen, "Images3/Score/level_bar_frame", 330, 360 - 32, 560, 64, border=32)
    place(screen, "Images3/Score/level_bar_fill", 342, 360 - 20, 330, 40, border=20)
    text(screen, "180/320", 610, 358, 26)
    # hint on the yellow bar of row 3 (moves one column right)
    hx, hy = left + 0 * cell, bottom - 4 * cell
    place(screen, "Images3/Eff/ClearTip/ghost", hx + cell, hy, 3 * cell, cell, border=32)
    place(screen, "Images3/Eff/ClearTip/arrow_5", hx + 3 * cell // 2, hy + cell // 2, centre=True)
    place(screen, "Images3/Eff/DeadWarning/dead_warning", 540, bottom - 5 * cell, centre=True)
    place(screen, "Images3/Eff/Guide/dst_tip", left + 6 * cell, bottom - 1 * cell, cell, cell, border=36)
    place(screen, "Images3/Eff/Guide/hand", left + 7 * cell + 58 - 58, bottom - cell // 2 - 10)


def mock_dialog(out):
    screen = sdl.SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, RGBA32)
    place(screen, "Images3/Bg/bg_1", 0, 0)
    place(screen, "Images3/Dialog/panel", 540, 1000, 900, 1180, centre=True)
    place(screen, "Images3/Dialog/title_ribbon", 540, 420, centre=True)
    place(screen, "Images3/Dialog/word_game_over", 540, 405, centre=True)
    place(screen, "Images3/Dialog/dog", 540, 660, centre=True)
    for i, (dx, on) in enumerate(((-170, True), (0, True), (170, False))):
        place(screen, "Images3/Dialog/star_on" if on else "Images3/Dialog/star_off", 540 + dx, 975 - (30 if i == 1 else 0), centre=True)
    place(screen, "Images3/Dialog/score_plate", 540, 1150, centre=True)
    place(screen, "Images3/Score/word_score", 540, 1085, centre=True)
    text(screen, "1280", 540, 1170, 110)
    place(screen, "Images3/Score/best_icon", 430, 1300, centre=True)
    text(screen, "4630", 540, 1300, 48, (255, 230, 140))
    place(screen, "Images3/Dialog/btn_green", 540, 1460, centre=True)
    place(screen, "Images3/Dialog/icon_again", 400, 1450, 64, 64, centre=True)
    text(screen, "Play again", 565, 1448, 50, (255, 255, 255))
    # the second-chance buttons, side by side, below the panel
    place(screen, "Images3/Dialog/btn_blue", 300, 1740, centre=True)
    text(screen, "立即回退", 300, 1730, 44)
    place(screen, "Images3/Dialog/btn_green_pressed", 780, 1740, centre=True)
    place(screen, "Images3/Dialog/video_icon", 650, 1736, centre=True)
    text(screen, "立即观看", 800, 1736, 44)
    img.IMG_SavePNG(screen, out.encode())
    sdl.SDL_FreeSurface(screen)
    print(f"sample dialog on {out}")


def mock(out):
    cell = 116
    screen = sdl.SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, RGBA32)
    place(screen, "Images3/Bg/bg_0", 0, 0)
    place(screen, "Images3/Bg/moon_0", 840, 150, centre=True)
    place(screen, "Images3/Bg/meteor", 120, 40, alpha=200)
    left, bottom = 540 - 4 * cell, 1060 + 5 * cell  # board's lower-left corner, top-down y
    place(screen, "Images3/Board/board_frame", left - 54, bottom - 10 * cell - 54)
    place(screen, "Images3/Board/board_bg", left - 24, bottom - 10 * cell - 24)
    skins = {1: "Images3/Eff/BlockSpecial/block_rainbow_", 2: "Images3/Eff/BlockSpecial/block_bronze_",
             3: "Images3/Eff/BlockSpecial/block_gold_", 4: "Images3/Eff/BlockSpecial/block_stone_"}
    for r, row in enumerate(MOCK_ROWS):
        for c, n, colour, special, ice in row:
            x, y = left + c * cell, bottom - (r + 1) * cell
            place(screen, skins[special] + str(n) if special else f"Images3/Block/block_{colour}_{n}", x, y)
            if ice:
                place(screen, f"Images3/Eff/BlockIce/{'ice_' if ice == 2 else 'ice_cracked_'}{n}", x, y)
    # a drag in progress: block (row 5, column 3, length 2) pulled one column right
    dc, dr, dn = 3, 5, 2
    place(screen, "Images3/Drag/column_light", left + (dc + 1) * cell, bottom - 10 * cell, dn * cell, 10 * cell, alpha=255)
    place(screen, "Images3/Drag/block_ghost_2", left + dc * cell, bottom - (dr + 1) * cell)
    place(screen, "Images3/Block/block_3_2", left + dc * cell + 100, bottom - (dr + 1) * cell)
    place(screen, "Images3/Drag/block_glow_2", left + dc * cell + 100 - 20, bottom - (dr + 1) * cell - 20)
    # the ready strip
    ry = bottom + 40
    place(screen, "Images3/Ready/ready_bg", left - 24, ry - 13)
    for c, n, colour, special in MOCK_READY:
        path = "Images3/Ready/ready_bar_rainbow" if special == 1 else "Images3/Ready/ready_bar"
        place(screen, path, left + c * cell, ry, n * cell, 0, tint=READY_TINT.get(special, READY_TINT[0]), border=16)
        if special in (2, 3):
            icon = "Images3/Ready/ready_icon_gold" if special == 3 else "Images3/Ready/ready_icon_bronze"
            place(screen, icon, left + c * cell + n * cell // 2, ry + 13, centre=True)
    # a combo banner and the score of the move
    place(screen, "Images3/Eff/ComboScore/combo_bg", 540, 700, centre=True)
    place(screen, "Images3/Eff/ComboScore/combo_word", 490, 700, centre=True)
    place(screen, "Images3/Eff/ComboScore/combo_number_3", 700, 700, centre=True)
    for i, d in enumerate("120"):
        place(screen, f"Images3/Eff/ComboScore/{d}_1", 540 - 94 + i * 94, 880, centre=True)
    mock_chrome(screen, left, bottom, cell)
    img.IMG_SavePNG(screen, out.encode())
    sdl.SDL_FreeSurface(screen)
    print(f"sample screen on {out}")
    mock_dialog(out.replace(".png", "_dialog.png"))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "build", "art"))
    ap.add_argument("--only", default="", help="only sprites whose path starts with one of these (comma-separated)")
    ap.add_argument("--tile", type=int, default=220, help="largest side of a sprite on the sheet")
    ap.add_argument("--columns", type=int, default=8)
    ap.add_argument("--pngs", action="store_true", help="also write every sprite at its own size")
    ap.add_argument("--mock", action="store_true", help="also compose a sample game screen")
    args = ap.parse_args()

    with open(os.path.join(ASSETS, "Images3", "manifest.json"), encoding="utf-8") as f:
        prefixes = tuple(args.only.split(","))
        entries = [e for e in json.load(f)["sprites"] if e["path"].startswith(prefixes)]
    if not entries:
        sys.exit("art-sheet: nothing matches")
    os.makedirs(args.out, exist_ok=True)
    if ttf.TTF_Init() != 0:
        sys.exit("art-sheet: TTF_Init failed")
    font = ttf.TTF_OpenFont(os.path.join(ASSETS, "fonts", "Comfortaa-Bold.ttf").encode(), 13)

    label_h, pad = 34, 10
    cell_w, cell_h = args.tile + 2 * pad, args.tile + label_h + 2 * pad
    cols = min(args.columns, len(entries))
    rows = (len(entries) + cols - 1) // cols
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, cols * cell_w, rows * cell_h, 32, RGBA32)
    fmt = sheet.contents.format
    sdl.SDL_FillRect(sheet, None, sdl.SDL_MapRGBA(fmt, 11, 22, 74, 255))
    failed = []
    for i, e in enumerate(entries):
        file = os.path.join(ASSETS, e["path"] + ".svg")
        cx, cy = (i % cols) * cell_w, (i // cols) * cell_h
        shade = (15, 28, 88, 255) if (i + i // cols) % 2 == 0 else (9, 18, 62, 255)
        sdl.SDL_FillRect(sheet, ctypes.byref(Rect(cx + 2, cy + 2, cell_w - 4, cell_h - 4)), sdl.SDL_MapRGBA(fmt, *shade))
        full = load_svg(file)
        if full is None or full.contents.w != e["width"] or full.contents.h != e["height"]:
            failed.append(e["path"])
            continue
        if args.pngs:
            out = os.path.join(args.out, "png", e["path"] + ".png")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            img.IMG_SavePNG(full, out.encode())
        scale = min(1.0, args.tile / max(e["width"], e["height"]))
        pic = full
        if scale < 1.0:
            pic = load_svg(file, max(1, int(e["width"] * scale)), max(1, int(e["height"] * scale)))
            sdl.SDL_FreeSurface(full)
        pw, ph = pic.contents.w, pic.contents.h
        blit(pic, sheet, cx + (cell_w - pw) // 2, cy + pad + (args.tile - ph) // 2)
        sdl.SDL_FreeSurface(pic)
        name = e["path"].replace("Images3/", "")
        for k, line in enumerate([name[:30], f'{e["width"]}x{e["height"]}']):
            t = ttf.TTF_RenderUTF8_Blended(font, line.encode(), Color(220, 230, 255, 255))
            if t:
                blit(t, sheet, cx + (cell_w - t.contents.w) // 2, cy + pad + args.tile + 2 + k * 15)
                sdl.SDL_FreeSurface(t)
    if args.mock:
        mock(os.path.join(args.out, "mock.png"))
    out = os.path.join(args.out, "sheet.png")
    img.IMG_SavePNG(sheet, out.encode())
    print(f"{len(entries) - len(failed)} sprites on {out} ({cols * cell_w} x {rows * cell_h})")
    for p in failed:
        print(f"FAILED to decode at its size: {p}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
