#!/usr/bin/env python3
"""Draws the eight emergency vehicles as SVG files (vehicle1.svg .. vehicle8.svg, one folder up).

Each silhouette is a list of rounded corners and wheel arches; colour bands, the roof panel and
stripes are cut from the same silhouette so that every painted part lines up with the outline.
What makes a vehicle recognisable over paint (its badges, crosses, check band, lockers, handles and
lamps) is the group "emblems", drawn over the body: the game lays decoration paint under it and
keeps repair patches off it.
The facts the game shares with the drawings (each vehicle's body colour, the lamps of its siren)
come from the vehicle table vehicles.json, one folder up.
Run it after changing a vehicle or the table:  python3 make_vehicles.py
Check that the committed drawings are current:  python3 make_vehicles.py --check
"""
import json
import math
import os
import sys

INK = "#2B2B3A"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.dirname(HERE)
with open(os.path.join(OUT_DIR, "vehicles.json")) as table_file:
    TABLE = json.load(table_file)
GROUND = 156

GRADIENTS = {
    "blue": ("#5AA8FF", "#1F5FD0"),
    "navy": ("#3F6FD8", "#1C3F94"),
    "white": ("#FFFFFF", "#D9E1EC"),
    "red": ("#FF6B52", "#D3261C"),
    "darkred": ("#C92A20", "#8E1A14"),
    "yellow": ("#FFE98A", "#F6B300"),
    "green": ("#6BE59A", "#1E9E58"),
    "grey": ("#F3F5F9", "#A4AEBD"),
    "steel": ("#8F98A8", "#4F5666"),
    "glass": ("#E4F8FF", "#74C2EE"),
    "lampRed": ("#FF9A8A", "#E0241B"),
    "lampBlue": ("#9FD2FF", "#1E6FE8"),
    "shutter": ("#F4F6FA", "#BFC7D4"),
}


# ---------------------------------------------------------------- geometry
def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def arch_ends(a):
    _, cx, cy, r, line = a
    dx = math.sqrt(r * r - (line - cy) ** 2)
    return (cx + dx, line), (cx - dx, line)


def corner(a, p, b, r):
    """Tangent points, radius, sweep and centre of a rounded corner at p between a and b."""
    v1 = ((a[0] - p[0]), (a[1] - p[1]))
    v2 = ((b[0] - p[0]), (b[1] - p[1]))
    l1, l2 = math.hypot(*v1), math.hypot(*v2)
    v1 = (v1[0] / l1, v1[1] / l1)
    v2 = (v2[0] / l2, v2[1] / l2)
    cosang = max(-1.0, min(1.0, v1[0] * v2[0] + v1[1] * v2[1]))
    ang = math.acos(cosang)
    if r <= 0 or ang > math.pi - 1e-3:
        return None
    d = r / math.tan(ang / 2)
    d = min(d, 0.5 * l1, 0.5 * l2)
    r = d * math.tan(ang / 2)
    t1 = (p[0] + v1[0] * d, p[1] + v1[1] * d)
    t2 = (p[0] + v2[0] * d, p[1] + v2[1] * d)
    cross = (p[0] - a[0]) * (b[1] - p[1]) - (p[1] - a[1]) * (b[0] - p[0])
    bis = (v1[0] + v2[0], v1[1] + v2[1])
    bl = math.hypot(*bis)
    h = r / math.sin(ang / 2)
    centre = (p[0] + bis[0] / bl * h, p[1] + bis[1] / bl * h)
    return t1, t2, r, 1 if cross > 0 else 0, centre


def arc_points(c, r, p0, p1, sweep, large=False, step=math.radians(4)):
    a0 = math.atan2(p0[1] - c[1], p0[0] - c[0])
    a1 = math.atan2(p1[1] - c[1], p1[0] - c[0])
    if sweep:
        while a1 <= a0:
            a1 += 2 * math.pi
    else:
        while a1 >= a0:
            a1 -= 2 * math.pi
    n = max(2, int(abs(a1 - a0) / step))
    return [(c[0] + r * math.cos(a0 + (a1 - a0) * i / n),
             c[1] + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


class Shape:
    """A closed outline of rounded corners ("p", x, y, r) and wheel arches
    ("arch", cx, cy, r, line) cut into a bottom edge that runs right to left."""

    def __init__(self, items):
        self.items = items

    def _ends(self, i):
        it = self.items[i % len(self.items)]
        if it[0] == "arch":
            return arch_ends(it)
        return (it[1], it[2]), (it[1], it[2])

    def _walk(self):
        n = len(self.items)
        for i, it in enumerate(self.items):
            if it[0] == "arch":
                e1, e2 = arch_ends(it)
                yield ("arch", e1, e2, it)
                continue
            p = (it[1], it[2])
            a = self._ends(i - 1)[1]
            b = self._ends(i + 1)[0]
            c = corner(a, p, b, it[3])
            if c is None:
                yield ("pt", p)
            else:
                yield ("round", c)

    def d(self):
        parts = []
        for kind, *rest in self._walk():
            cmd = "L" if parts else "M"
            if kind == "pt":
                parts.append(f"{cmd}{fmt(rest[0][0])} {fmt(rest[0][1])}")
            elif kind == "round":
                t1, t2, r, sweep, _ = rest[0]
                parts.append(f"{cmd}{fmt(t1[0])} {fmt(t1[1])} A{fmt(r)} {fmt(r)} 0 0 {sweep} "
                             f"{fmt(t2[0])} {fmt(t2[1])}")
            else:
                e1, e2, it = rest
                large = 1 if it[4] > it[2] else 0
                parts.append(f"{cmd}{fmt(e1[0])} {fmt(e1[1])} A{fmt(it[3])} {fmt(it[3])} 0 "
                             f"{large} 0 {fmt(e2[0])} {fmt(e2[1])}")
        return " ".join(parts) + " Z"

    def polygon(self):
        pts = []
        for kind, *rest in self._walk():
            if kind == "pt":
                pts.append(rest[0])
            elif kind == "round":
                t1, t2, r, sweep, c = rest[0]
                pts += arc_points(c, r, t1, t2, sweep)
            else:
                e1, e2, it = rest
                pts += arc_points((it[1], it[2]), it[3], e1, e2, 0)
        return pts

    def bounds(self):
        pts = self.polygon()
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)


def clip_half(poly, inside, cut):
    out = []
    for i, cur in enumerate(poly):
        prev = poly[i - 1]
        if inside(cur):
            if not inside(prev):
                out.append(cut(prev, cur))
            out.append(cur)
        elif inside(prev):
            out.append(cut(prev, cur))
    return out


def clip_rect(poly, x0=-1e4, y0=-1e4, x1=1e4, y1=1e4):
    def cx(x):
        return lambda p, q: (x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]))

    def cy(y):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y)

    poly = clip_half(poly, lambda p: p[0] >= x0, cx(x0))
    poly = clip_half(poly, lambda p: p[0] <= x1, cx(x1))
    poly = clip_half(poly, lambda p: p[1] >= y0, cy(y0))
    poly = clip_half(poly, lambda p: p[1] <= y1, cy(y1))
    return poly


def poly_d(poly):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in poly) + " Z"


def rounded(points, r):
    return Shape([("p", x, y, r) for x, y in points]).d()


# ---------------------------------------------------------------- drawing helpers
def fill(name):
    return f"url(#{name})"


def path(d, paint, stroke=INK, width=4, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{paint}"{s}{extra}/>'


def line(d, width, color=INK, opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{op}/>')


def rrect(x, y, w, h, r, paint, stroke=INK, width=4):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{paint}"{s}/>'


def circle(x, y, r, paint, stroke=INK, width=4, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{paint}"{s}{extra}/>'


def highlight(d, width=10, opacity=0.7):
    return line(d, width, "#FFFFFF", opacity)


def star(cx, cy, r, paint):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return path(Shape([("p", x, y, 3 if i % 2 == 0 else 1.5) for i, (x, y) in enumerate(pts)]).d(),
                paint, width=3.5)


def cross(cx, cy, s, paint):
    a, b = s / 2, s / 6
    pts = [(-b, -a), (b, -a), (b, -b), (a, -b), (a, b), (b, b), (b, a), (-b, a), (-b, b), (-a, b),
           (-a, -b), (-b, -b)]
    return path(rounded([(cx + x, cy + y) for x, y in pts], 4), paint, width=4)


def wheel(name, x, y, r):
    bolts = []
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        bx, by = 0.4 * r * math.cos(a), 0.4 * r * math.sin(a)
        bolts.append(f'<g id="bolt{i + 1}" transform="translate({fmt(bx)} {fmt(by)})">'
                     f'{circle(0, 0, 5.5, fill("steel"), width=2.5)}'
                     f'{circle(-1.6, -1.6, 1.8, "#FFFFFF", stroke=None)}</g>')
    rim = 0.64 * r
    return (f'<g id="{name}" transform="translate({fmt(x)} {fmt(y)})">'
            f'<g id="tyre">{circle(0, 0, r, fill("tyre"))}'
            f'{circle(0, 0, r - 9, "none", stroke="#4A4A5E", width=3)}'
            f'{line(f"M{fmt(-0.55 * r)} {fmt(-0.62 * r)} A{fmt(0.83 * r)} {fmt(0.83 * r)} 0 0 1 {fmt(0.2 * r)} {fmt(-0.8 * r)}", 5, "#FFFFFF", 0.35)}'
            f'</g>'
            f'<g id="rim">{circle(0, 0, rim, fill("rim"))}'
            f'{circle(0, 0, rim - 7, "none", stroke="#C3CAD6", width=3)}'
            f'{circle(0, 0, 0.16 * r, fill("grey"), width=3)}</g>'
            + "".join(bolts) + "</g>")


def siren_bar(x, y, w, colours):
    """A light bar on its base centre: a dark base plate with one lamp per colour."""
    parts = [rrect(-w / 2, -12, w, 14, 6, fill("steel"), width=3.5)]
    n = len(colours)
    gap = 6
    lw = (w - 10 - gap * (n - 1)) / n
    for i, c in enumerate(colours):
        lx = -w / 2 + 5 + i * (lw + gap)
        parts.append(path(f"M{fmt(lx)} -10 L{fmt(lx)} -26 Q{fmt(lx)} -38 {fmt(lx + 12)} -38 "
                          f"L{fmt(lx + lw - 12)} -38 Q{fmt(lx + lw)} -38 {fmt(lx + lw)} -26 "
                          f"L{fmt(lx + lw)} -10 Z", fill(c), width=3.5))
        parts.append(highlight(f"M{fmt(lx + 10)} -30 L{fmt(lx + lw * 0.55)} -30", 5, 0.8))
    return f'<g id="siren" transform="translate({fmt(x)} {fmt(y)})">' + "".join(parts) + "</g>"


def siren_dome(x, y, colour):
    parts = [rrect(-26, -12, 52, 14, 6, fill("steel"), width=3.5),
             path("M-19 -10 L-19 -24 A19 19 0 0 1 19 -24 L19 -10 Z", fill(colour), width=3.5),
             highlight("M-10 -28 A11 11 0 0 1 -2 -36", 5, 0.85)]
    return f'<g id="siren" transform="translate({fmt(x)} {fmt(y)})">' + "".join(parts) + "</g>"


def arch(cx, hub, r, line_y):
    return ("arch", cx, hub, r, line_y)


def well(shape):
    """Dark wheel wells inside the arches, seen when a wheel is off."""
    out = []
    for it in shape.items:
        if it[0] == "arch":
            e1, e2 = arch_ends(it)
            large = 1 if it[4] > it[2] else 0
            out.append(path(f"M{fmt(e1[0])} {fmt(e1[1])} A{fmt(it[3])} {fmt(it[3])} 0 {large} 0 "
                            f"{fmt(e2[0])} {fmt(e2[1])} Z", "#3A3A4C", width=4))
    return "".join(out)


def divider(shape, y):
    """A panel seam right across the body, cut to the silhouette so it never pokes out."""
    d = poly_d(clip_rect(shape.polygon(), x0=-1e4, y0=y - 1.75, y1=y + 1.75))
    return path(d, INK, stroke=None, extra=' opacity="0.5"')


def band(shape, paint, **box):
    return path(poly_d(clip_rect(shape.polygon(), **box)), paint, stroke=None)


# ---------------------------------------------------------------- one file
def vehicle_svg(design):
    sil = design["shape"]
    d = sil.d()
    grads = []
    for name, (top, bottom) in GRADIENTS.items():
        grads.append(f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">'
                     f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                     f'</linearGradient>')
    grads.append('<radialGradient id="tyre" cx="0.5" cy="0.5" r="0.5">'
                 '<stop offset="0.55" stop-color="#5A5A6E"/><stop offset="1" stop-color="#2E2E3E"/>'
                 '</radialGradient>')
    grads.append('<radialGradient id="rim" cx="0.4" cy="0.35" r="0.7">'
                 '<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#B4BDCB"/>'
                 '</radialGradient>')
    body = [design.get("behind", ""), well(sil), path(d, fill(design["paint"]), stroke=None)]
    body += design["bands"]
    body.append(path(d, "none", width=4.5))
    body += design["details"]
    roof = clip_rect(sil.polygon(), y1=design["roofLine"])
    sx, sy = design["sirenAt"]
    siren = design["siren"](sx, sy)
    wb, wf, hub, r = design["wheels"]
    svg = f"""<svg xmlns="http://www.w3.org/2000/svg" width="800" height="400" viewBox="0 0 800 400">
  <defs>
    {chr(10).join('    ' + g for g in grads).strip()}
  </defs>
  <g id="vehicle" transform="translate(400 220)">
    <g id="outline">{path(d, design["flat"], width=4.5)}</g>
    <g id="body">
      {(chr(10) + '      ').join(body)}
    </g>
    <g id="emblems">
      {(chr(10) + '      ').join(e for e in design["emblems"] if not isinstance(e, Handle))}
      <g id="handles">{"".join(e for e in design["emblems"] if isinstance(e, Handle))}</g>
    </g>
    <g id="windows">
      {(chr(10) + '      ').join(design["windows"])}
    </g>
    <g id="roof">{path(poly_d(roof), fill(design["roofPaint"]), width=4)}{design.get("roofShine", "")}</g>
    {siren}
    {wheel("wheelBack", wb, hub, r)}
    {wheel("wheelFront", wf, hub, r)}
  </g>
</svg>
"""
    return svg


def glass(points, r=10):
    return path(rounded(points, r), fill("glass"))


def glint(x, y, h):
    return highlight(f"M{fmt(x)} {fmt(y + h)} L{fmt(x + h * 0.45)} {fmt(y)}", 9, 0.75)


def headlight(x, y, rx=14, ry=18):
    return (f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{rx}" ry="{ry}" fill="{fill("yellow")}" '
            f'stroke="{INK}" stroke-width="4"/>')


def taillight(x, y, w=18, h=34):
    return rrect(x, y, w, h, 6, fill("lampRed"), width=4)


def bumper(x, y, w, h=26):
    return rrect(x, y, w, h, h / 2, fill("grey"), width=4)


class Handle(str):
    """A door handle: an emblem that paint keeps clear of, small enough for a patch to cover."""


def handle(x, y):
    return Handle(rrect(x, y, 30, 10, 5, fill("grey"), width=3))


def seam(d):
    return line(d, 3.5, INK, 0.55)


# ---------------------------------------------------------------- the vehicles
def police_car():
    r, hub = 48, GROUND - 48
    wb, wf = -215, 222
    s = Shape([("p", -345, -30, 30), ("p", -200, -42, 22), ("p", -150, -137, 34), ("p", 95, -137, 34),
               ("p", 178, -44, 24), ("p", 328, -30, 44), ("p", 352, 40, 30), ("p", 346, 128, 18),
               arch(wf, hub, r + 11, 128), arch(wb, hub, r + 11, 128), ("p", -346, 128, 18),
               ("p", -354, 30, 20)])
    return dict(
        shape=s, paint="blue", roofPaint="white", roofLine=-113,
        bands=[band(s, fill("white"), x0=-182, x1=158),
               band(s, fill("navy"), y0=44, y1=64)],
        details=[seam("M-30 -40 L-30 112"), seam("M158 -40 L158 100"), seam("M-182 -38 L-182 100"),
                 bumper(318, 76, 46), bumper(-366, 76, 46),
                 path("M150 -66 L186 -74 L190 -50 L156 -46 Z", fill("blue"), width=3.5),
                 highlight("M214 -24 L300 -18"), highlight("M-320 -12 L-240 -20", 8, 0.6)],
        emblems=[handle(-80, -18), handle(104, -18), star(62, 10, 26, fill("yellow")),
                 headlight(338, 2), taillight(-356, -12)],
        windows=[glass([(-180, -50), (-142, -120), (-40, -120), (-40, -50)]),
                 glass([(-22, -50), (-22, -120), (92, -120), (152, -50)]),
                 glint(10, -110, 44)],
        sirenAt=(-28, -135), wheels=(wb, wf, hub, r))


def police_van():
    r, hub = 50, GROUND - 50
    wb, wf = -228, 222
    s = Shape([("p", -348, -152, 34), ("p", 168, -156, 56), ("p", 272, -46, 22), ("p", 332, -28, 34),
               ("p", 354, 50, 24), ("p", 346, 128, 18), arch(wf, hub, r + 11, 128),
               arch(wb, hub, r + 11, 128), ("p", -346, 128, 18), ("p", -352, -60, 0)])
    checks = []
    poly = s.polygon()
    for i, x in enumerate(range(-352, 360, 32)):
        checks.append(path(poly_d(clip_rect(poly, x0=x, x1=x + 32, y0=-8 if i % 2 else 22,
                                            y1=22 if i % 2 else 52)), fill("navy"), stroke=None))
    return dict(
        shape=s, paint="white", roofPaint="white", roofLine=-132,
        bands=[band(s, fill("blue"), y0=52)],
        details=[seam("M180 -118 L180 112"), seam("M-60 -118 L-60 100"), seam("M150 -118 L150 100"),
                 bumper(318, 80, 48), bumper(-368, 80, 48),
                 path("M256 -74 L292 -82 L296 -58 L262 -54 Z", fill("white"), width=3.5),
                 highlight("M-140 92 L-10 92", 9, 0.55)],
        emblems=checks + [divider(s, -8), divider(s, 52), handle(110, 64), handle(-40, 64),
                          headlight(340, 8), taillight(-360, -30, 18, 44)],
        windows=[glass([(192, -118), (262, -118), (304, -30), (192, -30)]),
                 glass([(-40, -118), (130, -118), (130, -40), (-40, -40)], 14),
                 glass([(-320, -118), (-200, -118), (-200, -40), (-320, -40)], 14),
                 glint(210, -108, 60)],
        sirenAt=(40, -155), wheels=(wb, wf, hub, r))


def police_jeep():
    r, hub = 55, GROUND - 55
    wb, wf = -198, 218
    s = Shape([("p", -322, -140, 24), ("p", 122, -140, 22), ("p", 160, -44, 8), ("p", 336, -34, 22),
               ("p", 346, 104, 14), arch(wf, hub, r + 12, 104), arch(wb, hub, r + 12, 104),
               ("p", -324, 104, 14)])
    spare = (f'{circle(-332, -14, 50, fill("tyre"))}{circle(-332, -14, 26, fill("rim"))}'
             f'{circle(-332, -14, 9, fill("grey"), width=3)}')
    flares = []
    for cx in (wb, wf):
        flares.append(line(f"M{cx + r + 16} 104 A{r + 14} {r + 14} 0 1 0 {cx - r - 16} 104", 12, INK))
        flares.append(line(f"M{cx + r + 16} 104 A{r + 14} {r + 14} 0 1 0 {cx - r - 16} 104", 6, "#59607A"))
    return dict(
        shape=s, paint="navy", roofPaint="white", roofLine=-120, behind=spare,
        bands=[band(s, fill("white"), y0=-26, y1=14), divider(s, -26), divider(s, 14)],
        details=flares + [
            seam("M-90 -44 L-90 100"), seam("M60 -44 L60 100"), seam("M150 -44 L150 92"),
            rrect(-250, 92, 300, 18, 9, fill("steel"), width=4),
            rrect(344, 14, 22, 80, 9, fill("steel"), width=4),
            line("M350 34 L360 34 M350 54 L360 54 M350 74 L360 74", 3.5, "#2B2B3A", 0.6),
            bumper(322, 84, 50, 26),
            path("M150 -70 L182 -76 L184 -52 L152 -50 Z", fill("navy"), width=3.5),
            highlight("M-126 52 L30 52", 8, 0.6)],
        emblems=[handle(-70, 26), handle(80, 26), star(-10, -6, 20, fill("yellow")),
                 headlight(336, -10, 12, 16), taillight(-334, 30, 18, 36)],
        windows=[glass([(-300, -120), (-110, -120), (-110, -48), (-300, -48)], 10),
                 glass([(-90, -120), (50, -120), (50, -48), (-90, -48)], 10),
                 glass([(70, -120), (116, -120), (142, -48), (70, -48)], 10),
                 glint(-60, -112, 56)],
        sirenAt=(-40, -138), wheels=(wb, wf, hub, r))


def fire_engine():
    r, hub = 52, GROUND - 52
    wb, wf = -205, 230
    s = Shape([("p", -352, -124, 16), ("p", 150, -124, 0), ("p", 162, -140, 10), ("p", 296, -140, 40),
               ("p", 344, -50, 20), ("p", 352, 128, 16), arch(wf, hub, r + 11, 128),
               arch(wb, hub, r + 11, 128), ("p", -352, 128, 16)])
    ladder = [rrect(-270, -150, 16, 28, 4, fill("steel"), width=3.5),
              rrect(70, -150, 16, 28, 4, fill("steel"), width=3.5)]
    for x in range(-316, 124, 34):
        ladder.append(rrect(x, -170, 12, 26, 3, fill("grey"), width=3))
    ladder += [rrect(-330, -176, 470, 14, 7, fill("grey"), width=4),
               rrect(-330, -152, 470, 14, 7, fill("grey"), width=4)]
    shutters = []
    for x0, x1 in ((-336, -226), (-214, -104), (-92, 18), (30, 140)):
        shutters.append(rrect(x0, -104, x1 - x0, 130, 10, fill("shutter"), width=4))
        for yy in range(-84, 20, 18):
            shutters.append(line(f"M{x0 + 10} {yy} L{x1 - 10} {yy}", 3, "#9AA4B4"))
        shutters.append(rrect((x0 + x1) / 2 - 14, 8, 28, 10, 5, fill("steel"), width=3))
    return dict(
        shape=s, paint="red", roofPaint="red", roofLine=-108,
        bands=[band(s, fill("yellow"), y0=44, y1=66), band(s, "#FFFFFF", y0=51, y1=59)],
        details=ladder + [
            seam("M150 -124 L150 124"), seam("M160 -100 L160 110"), circle(300, 20, 16, fill("yellow"), width=4),
            circle(300, 36, 5, fill("steel"), width=3), bumper(320, 98, 48), bumper(-368, 98, 44),
            highlight("M333 -34 L340 30", 8, 0.7)],
        emblems=shutters + [handle(190, -4), headlight(340, 80, 12, 16), taillight(-362, 80, 16, 34)],
        windows=[glass([(176, -104), (268, -104), (316, -42), (316, -20), (176, -20)], 12),
                 glint(196, -96, 60)],
        sirenAt=(236, -139), wheels=(wb, wf, hub, r), roofShine="")


def fire_chief():
    r, hub = 48, GROUND - 48
    wb, wf = -212, 226
    s = Shape([("p", -336, -130, 40), ("p", 100, -132, 36), ("p", 188, -42, 24), ("p", 330, -26, 44),
               ("p", 354, 46, 30), ("p", 346, 128, 18), arch(wf, hub, r + 11, 128),
               arch(wb, hub, r + 11, 128), ("p", -346, 128, 18), ("p", -356, -40, 18)])
    return dict(
        shape=s, paint="red", roofPaint="white", roofLine=-110,
        bands=[band(s, fill("white"), y0=4, y1=40), band(s, fill("yellow"), y0=12, y1=32)],
        details=[seam("M-60 -44 L-60 112"), seam("M150 -44 L150 100"), seam("M-210 -44 L-210 70"),
                 bumper(320, 76, 46), bumper(-370, 76, 46),
                 path("M162 -68 L196 -76 L200 -52 L166 -48 Z", fill("red"), width=3.5),
                 highlight("M218 -18 L302 -12")],
        emblems=[handle(-110, -22), handle(90, -22),
                 path("M40 50 L80 50 L80 82 Q80 100 60 110 Q40 100 40 82 Z", fill("yellow"),
                      width=4),
                 path("M60 62 Q70 74 66 86 Q62 96 54 92 Q48 84 56 74 Z", fill("lampRed"), width=3),
                 headlight(340, -2), taillight(-362, -30, 16, 40)],
        windows=[glass([(-318, -112), (-226, -112), (-226, -52), (-330, -52)], 14),
                 glass([(-194, -112), (-74, -112), (-74, -52), (-194, -52)], 10),
                 glass([(-46, -112), (94, -112), (160, -52), (-46, -52)], 10),
                 glint(-20, -104, 44)],
        sirenAt=(-40, -130), wheels=(wb, wf, hub, r))


def fire_rescue():
    r, hub = 54, GROUND - 54
    wb, wf = -196, 226
    s = Shape([("p", -350, -156, 26), ("p", 140, -156, 16), ("p", 144, -112, 0), ("p", 292, -112, 36),
               ("p", 346, -30, 18), ("p", 352, 126, 16), arch(wf, hub, r + 11, 126),
               arch(wb, hub, r + 11, 126), ("p", -350, 126, 16)])
    reel = [circle(-250, -46, 60, fill("steel"), width=4)]
    for rr in (50, 40, 30):
        reel.append(circle(-250, -46, rr, "none", stroke="#F2E6C8", width=7))
        reel.append(circle(-250, -46, rr, "none", stroke=INK, width=2))
    reel.append(circle(-250, -46, 16, fill("yellow"), width=4))
    shutters = []
    for x0, x1 in ((-160, -30), (-16, 124)):
        shutters.append(rrect(x0, -136, x1 - x0, 150, 10, fill("shutter"), width=4))
        for yy in range(-116, 10, 18):
            shutters.append(line(f"M{x0 + 10} {yy} L{x1 - 10} {yy}", 3, "#9AA4B4"))
        shutters.append(rrect((x0 + x1) / 2 - 14, -4, 28, 10, 5, fill("steel"), width=3))
    return dict(
        shape=s, paint="red", roofPaint="red", roofLine=-134,
        bands=[band(s, fill("yellow"), y0=30, y1=56), band(s, "#FFFFFF", y0=38, y1=48)],
        details=[
            seam("M144 -112 L144 122"), rrect(300, 0, 40, 52, 8, fill("grey"), width=3.5),
            line("M306 14 L334 14 M306 26 L334 26 M306 38 L334 38", 3.5, "#8A94A6"), bumper(316, 92, 54, 30), bumper(-368, 94, 44),
            rrect(350, 100, 18, 14, 5, fill("steel"), width=3),
            highlight("M334 -22 L341 -2", 8, 0.7)],
        emblems=reel + shutters + [handle(186, -2), headlight(342, 74, 12, 16),
                                   taillight(-362, 70, 16, 36)],
        windows=[glass([(166, -92), (272, -92), (318, -36), (318, -18), (166, -18)], 12),
                 glint(186, -84, 56)],
        sirenAt=(-10, -155), wheels=(wb, wf, hub, r))


def ambulance():
    r, hub = 48, GROUND - 48
    wb, wf = -216, 232
    s = Shape([("p", -348, -162, 28), ("p", 122, -162, 16), ("p", 124, -122, 0), ("p", 184, -122, 26),
               ("p", 268, -42, 18), ("p", 334, -26, 34), ("p", 354, 50, 22), ("p", 346, 128, 16),
               arch(wf, hub, r + 11, 128), arch(wb, hub, r + 11, 128), ("p", -346, 128, 16),
               ("p", -352, -100, 0)])
    return dict(
        shape=s, paint="white", roofPaint="white", roofLine=-140,
        bands=[band(s, fill("red"), y0=14, y1=46)],
        details=[seam("M124 -122 L124 116"), seam("M-120 -130 L-120 112"), seam("M-330 -130 L-330 112"),
                 bumper(318, 80, 48), bumper(-368, 80, 46),
                 path("M252 -72 L288 -80 L292 -56 L258 -52 Z", fill("white"), width=3.5),
                 highlight("M-320 24 L-130 24", 7, 0.6)],
        emblems=[handle(150, 58), handle(-160, 58), circle(-210, -64, 50, "#FFFFFF", width=4),
                 cross(-210, -64, 72, fill("red")), headlight(340, 6), taillight(-360, -40, 16, 44)],
        windows=[glass([(140, -104), (186, -104), (246, -36), (140, -36)], 10),
                 glass([(-90, -130), (40, -130), (40, -62), (-90, -62)], 12),
                 glint(156, -96, 50)],
        sirenAt=(-20, -161), wheels=(wb, wf, hub, r))


def doctor_suv():
    r, hub = 52, GROUND - 52
    wb, wf = -208, 218
    s = Shape([("p", -330, -136, 64), ("p", 104, -136, 50), ("p", 200, -46, 26), ("p", 326, -28, 46),
               ("p", 354, 50, 30), ("p", 344, 120, 16), arch(wf, hub, r + 12, 120),
               arch(wb, hub, r + 12, 120), ("p", -344, 120, 16), ("p", -356, -24, 34)])
    return dict(
        shape=s, paint="white", roofPaint="white", roofLine=-114,
        bands=[band(s, fill("green"), y0=30), divider(s, 30)],
        details=[seam("M-50 -46 L-50 112"), seam("M168 -46 L168 100"),
                 bumper(318, 70, 48), bumper(-370, 70, 48),
                 path("M176 -72 L210 -80 L214 -56 L180 -52 Z", fill("white"), width=3.5),
                 highlight("M-120 52 L20 52", 9, 0.6)],
        emblems=[handle(-100, 0), handle(120, 0), circle(60, -8, 32, fill("green"), width=4),
                 cross(60, -8, 40, "#FFFFFF"), headlight(340, 2, 14, 18), taillight(-364, -20, 16, 40)],
        windows=[glass([(-300, -116), (-226, -116), (-226, -54), (-322, -54)], 18),
                 glass([(-206, -116), (-62, -116), (-62, -54), (-206, -54)], 12),
                 glass([(-38, -116), (106, -116), (174, -54), (-38, -54)], 12),
                 glint(-10, -108, 46)],
        sirenAt=(-60, -135), wheels=(wb, wf, hub, r))


VEHICLES = [police_car, police_van, police_jeep, fire_engine, fire_chief, fire_rescue, ambulance,
            doctor_suv]

def siren_maker(siren):
    """The light on the roof as the table describes it: a bar of lamps, or one dome."""
    if siren["kind"] == "dome":
        return lambda x, y: siren_dome(x, y, siren["lamps"][0])
    return lambda x, y: siren_bar(x, y, siren["width"], siren["lamps"])


def designs():
    """Each drawing with its table entry's facts filled in, in the table's order."""
    entries = TABLE["vehicles"]
    if len(entries) != len(VEHICLES):
        sys.exit(f"vehicles.json lists {len(entries)} vehicles, the drawings {len(VEHICLES)}")
    for make, entry in zip(VEHICLES, entries):
        design = make()
        design["flat"] = TABLE["colours"][entry["body"]]
        design["siren"] = siren_maker(entry["siren"])
        yield design


def main(check):
    stale = []
    for i, design in enumerate(designs(), start=1):
        name = f"vehicle{i}.svg"
        svg = vehicle_svg(design)
        target = os.path.join(OUT_DIR, name)
        if check:
            with open(target) as f:
                if f.read() != svg:
                    stale.append(name)
            continue
        with open(target, "w") as f:
            f.write(svg)
        print(name, "outline bounds", [round(v) for v in design["shape"].bounds()])
    if stale:
        print("out of date (run make_vehicles.py):", " ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
