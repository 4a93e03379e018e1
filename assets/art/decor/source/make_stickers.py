#!/usr/bin/env python3
"""Draws the stickers of the dress-up screen as one SVG file (stickers.svg, one folder up).

Every sticker is a coloured shape with a white peel-off rim and the ink outline outside it, drawn
round its own origin (about 90 px across). Run it after changing a sticker:  python3 make_stickers.py
"""
import math
import os

INK = "#2B2B3A"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "stickers.svg")

GRADIENTS = {
    "sGold": ("#FFF0A0", "#F6B300"),
    "sRed": ("#FF8A7A", "#D8372B"),
    "sOrange": ("#FFC07A", "#F07A24"),
    "sBlue": ("#7FD8FF", "#2E8FE0"),
    "sGreen": ("#A6F08F", "#3FAF45"),
    "sPink": ("#FFB3DA", "#E64C97"),
    "sPurple": ("#C4A3FF", "#7B52E0"),
    "sYellow": ("#FFF59A", "#FFC928"),
    "sBrown": ("#C98B5A", "#8A5530"),
}


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def star_d(r, inner=0.46, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"


HEART = "M0 34 Q-44 6 -44 -14 Q-44 -38 -22 -38 Q-8 -38 0 -24 Q8 -38 22 -38 Q44 -38 44 -14 Q44 6 0 34 Z"
FLAME = ("M0 42 Q-34 42 -36 12 Q-38 -10 -20 -26 Q-20 -10 -8 -6 Q-14 -30 4 -46 Q6 -26 22 -14 "
         "Q26 -26 22 -34 Q40 -16 36 10 Q32 42 0 42 Z")
BOLT = "M8 -44 L-26 4 L-4 4 L-12 44 L26 -8 L4 -8 Z"
CLOUD = "M-36 14 Q-46 14 -46 2 Q-46 -12 -32 -12 Q-30 -30 -12 -30 Q0 -40 14 -30 Q34 -34 36 -14 Q48 -12 46 2 Q46 14 34 14 Z"


def sticker(shape_d, paint, extra="", rim=True):
    """The shape three times: the ink outside, the white rim, then the paint."""
    out = []
    if rim:
        out.append(f'<path d="{shape_d}" fill="{INK}" stroke="{INK}" stroke-width="18" stroke-linejoin="round"/>')
        out.append(f'<path d="{shape_d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10" stroke-linejoin="round"/>')
    out.append(f'<path d="{shape_d}" fill="{paint}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return "".join(out) + extra


def shine(d, w=6):
    return f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{w}" stroke-linecap="round" opacity="0.8"/>'


def circle_d(cx, cy, r):
    return (f"M{f(cx - r)} {f(cy)} A{f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)} "
            f"A{f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)} Z")


def stickers():
    s = {}
    s["stickerStar"] = sticker(star_d(44), "url(#sGold)", shine("M-8 -22 L-14 -8"))
    s["stickerHeart"] = sticker(HEART, "url(#sRed)", shine("M-30 -18 Q-30 -28 -20 -28"))
    s["stickerFlame"] = sticker(FLAME, "url(#sOrange)",
                                '<path d="M0 36 Q-18 36 -18 18 Q-18 4 -6 -4 Q-4 8 6 10 Q12 2 10 -6 Q20 6 18 20 Q16 36 0 36 Z" fill="url(#sYellow)"/>')
    bands = ["#FF6B52", "#FFC928", "#6BE59A", "#5AA8FF", "#A77BFF"]
    rb = []
    for i, c in enumerate(bands):
        r0, r1 = 46 - i * 8, 38 - i * 8
        rb.append(f'<path d="M{-r0} 14 A{r0} {r0} 0 0 1 {r0} 14 L{r1} 14 A{r1} {r1} 0 0 0 {-r1} 14 Z" fill="{c}"/>')
    rainbow_outline = "M-46 14 A46 46 0 0 1 46 14 L6 14 A6 6 0 0 0 -6 14 Z"
    s["stickerRainbow"] = (sticker(rainbow_outline, "none") + "".join(rb)
                           + f'<path d="{rainbow_outline}" fill="none" stroke="{INK}" stroke-width="3"/>')
    dots = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="3"/>'
        for x, y, r, c in ((-16, -14, 18, "url(#sPink)"), (20, -18, 13, "url(#sBlue)"),
                           (14, 18, 16, "url(#sGreen)"), (-20, 22, 10, "url(#sYellow)")))
    blob = "M-40 -14 Q-40 -40 -14 -38 Q10 -46 36 -30 Q50 -4 34 22 Q22 44 -6 42 Q-40 42 -40 14 Z"
    s["stickerDots"] = sticker(blob, "#FFFFFF") + dots
    face = circle_d(0, 0, 40)
    s["stickerSmile"] = sticker(face, "url(#sYellow)",
                                f'<ellipse cx="-14" cy="-10" rx="5" ry="8" fill="{INK}"/>'
                                f'<ellipse cx="14" cy="-10" rx="5" ry="8" fill="{INK}"/>'
                                f'<path d="M-22 10 Q0 32 22 10" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                                '<circle cx="-26" cy="8" r="6" fill="#FF8FB8" opacity="0.7"/>'
                                '<circle cx="26" cy="8" r="6" fill="#FF8FB8" opacity="0.7"/>')
    s["stickerBolt"] = sticker(BOLT, "url(#sYellow)", shine("M2 -32 L-12 -8", 5))
    petals = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        petals.append(circle_d(24 * math.cos(a), 24 * math.sin(a), 17))
    flower_back = "".join(
        f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="18"/>' for d in petals) + "".join(
        f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10"/>' for d in petals)
    flower = flower_back + "".join(
        f'<path d="{d}" fill="url(#sPink)" stroke="{INK}" stroke-width="3"/>' for d in petals)
    s["stickerFlower"] = flower + f'<circle cx="0" cy="0" r="15" fill="url(#sYellow)" stroke="{INK}" stroke-width="3"/>'
    pads = [(0, 14, 22, 18), (-26, -10, 9, 11), (-9, -26, 9, 11), (9, -26, 9, 11), (26, -10, 9, 11)]
    paw = []
    for cx, cy, rx, ry in pads:
        d = (f"M{f(cx - rx)} {f(cy)} A{f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)} "
             f"A{f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)} Z")
        paw.append(d)
    s["stickerPaw"] = ("".join(f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="18"/>' for d in paw)
                       + "".join(f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10"/>' for d in paw)
                       + "".join(f'<path d="{d}" fill="url(#sBrown)" stroke="{INK}" stroke-width="3"/>' for d in paw))
    sun = star_d(46, 0.7, 10)
    s["stickerSun"] = sticker(sun, "url(#sOrange)",
                              f'<circle r="26" fill="url(#sYellow)" stroke="{INK}" stroke-width="3"/>'
                              + shine("M-12 -12 Q-8 -18 0 -18", 5))
    wing_l = "M-2 -4 Q-30 -44 -44 -24 Q-50 -6 -26 2 Q-46 14 -34 32 Q-18 42 -2 12 Z"
    wing_r = "M2 -4 Q30 -44 44 -24 Q50 -6 26 2 Q46 14 34 32 Q18 42 2 12 Z"
    s["stickerButterfly"] = (sticker(wing_l, "url(#sPurple)") + sticker(wing_r, "url(#sBlue)")
                             + f'<rect x="-5" y="-20" width="10" height="40" rx="5" fill="{INK}"/>'
                             + f'<path d="M-2 -20 Q-8 -34 -16 -36 M2 -20 Q8 -34 16 -36" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                             + '<circle cx="-26" cy="-18" r="6" fill="#FFFFFF" opacity="0.8"/><circle cx="26" cy="-18" r="6" fill="#FFFFFF" opacity="0.8"/>')
    # The "none" item of a list: an empty ring crossed out.
    s["noneMark"] = (f'<circle r="34" fill="none" stroke="{INK}" stroke-width="16"/>'
                     f'<circle r="34" fill="none" stroke="#E84B3C" stroke-width="9"/>'
                     f'<path d="M-24 24 L24 -24" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                     f'<path d="M-24 24 L24 -24" stroke="#E84B3C" stroke-width="9" stroke-linecap="round"/>')
    return s


def main():
    grads = "".join(
        f'<linearGradient id="{k}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{a}"/>'
        f'<stop offset="1" stop-color="{b}"/></linearGradient>' for k, (a, b) in GRADIENTS.items())
    parts = []
    for i, (name, body) in enumerate(stickers().items()):
        parts.append(f'  <g id="{name}" transform="translate({i * 120} 0)">{body}</g>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{len(parts) * 120}" height="130" '
           f'viewBox="-60 -65 {len(parts) * 120} 130">\n  <defs>{grads}</defs>\n'
           + "\n".join(parts) + "\n</svg>\n")
    with open(OUT, "w") as fh:
        fh.write(svg)


if __name__ == "__main__":
    main()
