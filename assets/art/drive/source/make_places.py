#!/usr/bin/env python3
"""Draws the destination street (places.svg, one folder up): the fire station, the police station
and the hospital with their doors, the three keepers who greet a vehicle, the place badges and
the thought bubbles, and the street they stand on.

Every part is drawn around its own registration point (a building's and a keeper's at the middle
of their feet, a door leaf's at its hinge); the transforms on the groups only spread the parts out
for viewing the file in a browser. Run it after changing a place:  python3 make_places.py
"""
import json
import os

INK = "#2B2B3A"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "places.svg")

GRADIENTS = {
    "sky": ("#5BBEF5", "#C8EDFF"),
    "hillFar": ("#A6E68C", "#6CC95A"),
    "road": ("#6A7080", "#4E5363"),
    "walk": ("#E9E3D6", "#CFC6B4"),
    "grass": ("#8FE46A", "#5CBF45"),
    "brick": ("#FF7A6B", "#D9352A"),
    "brickDark": ("#C92A20", "#8E1A14"),
    "stone": ("#E3ECF8", "#AFC3DC"),
    "navy": ("#3F6FD8", "#1C3F94"),
    "blue": ("#5AA8FF", "#1F5FD0"),
    "white": ("#FFFFFF", "#DDE7F2"),
    "mint": ("#6BE59A", "#1E9E58"),
    "glass": ("#E4F8FF", "#74C2EE"),
    "shutter": ("#F4F6FA", "#BFC7D4"),
    "inside": ("#FFF1C2", "#FFC857"),
    "yellow": ("#FFE98A", "#F6B300"),
    "steel": ("#8F98A8", "#4F5666"),
    "skin": ("#FFE0C7", "#F5B993"),
    "fireBadge": ("#FF8A6B", "#D9352A"),
    "policeBadge": ("#7FB8FF", "#2F6BD8"),
    "hospitalBadge": ("#7BE8A4", "#1FA85C"),
    "leaf": ("#8BE36A", "#3FA53A"),
    "trunk": ("#B47A4C", "#7E4E2C"),
    "boot": ("#4A4A5E", "#2B2B3A"),
}


def gradients():
    out = []
    for name, (top, bottom) in GRADIENTS.items():
        out.append(
            f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
        )
    out.append(
        '<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFF6B8"/>'
        '<stop offset="1" stop-color="#FFD84D"/></radialGradient>'
    )
    return "\n    ".join(out)


def rect(x, y, w, h, fill, rx=0, sw=4, extra=""):
    r = f' rx="{rx}"' if rx else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{r} fill="{fill}" stroke="{INK}" stroke-width="{sw}"{extra}/>'


def shine(x1, y, x2, width=6):
    return f'<path d="M{x1} {y} L {x2} {y}" stroke="#FFFFFF" stroke-width="{width}" stroke-linecap="round" opacity="0.6"/>'


# --- emblems, drawn around the origin in a box of about 60 x 60 -----------------------------------

def flame(fill, sw=4):
    return (f'<path d="M0 -30 Q 24 -8 20 10 Q 16 28 0 28 Q -18 28 -20 10 Q -22 -4 -10 -14 '
            f'Q -8 -2 -2 0 Q -6 -16 0 -30 Z" fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"/>')


def star(fill, sw=4):
    return (f'<path d="M0 -30 L 8.4 -11.5 L 28.5 -9.3 L 13.5 4.3 L 17.6 24.3 L 0 14 L -17.6 24.3 '
            f'L -13.5 4.3 L -28.5 -9.3 L -8.4 -11.5 Z" fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"/>')


def cross(fill, sw=4):
    return (f'<path d="M-9 -27 H 9 V -9 H 27 V 9 H 9 V 27 H -9 V 9 H -27 V -9 H -9 Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"/>')


EMBLEMS = {"fire": flame, "police": star, "hospital": cross}
# Each place wears its service's colour from the vehicle table.
with open(os.path.join(os.path.dirname(os.path.dirname(HERE)), "vehicles", "vehicles.json")) as f:
    _TABLE = json.load(f)
SERVICE_COLOR = {place: _TABLE["colours"][_TABLE["services"][service]["colour"]]
                 for place, service in (("fire", "Fire"), ("police", "Police"),
                                        ("hospital", "Medical"))}


def badge(kind):
    return "\n".join([
        f'<circle cx="0" cy="6" r="56" fill="{INK}" opacity="0.18"/>',
        f'<circle cx="0" cy="0" r="53" fill="url(#{kind}Badge)" stroke="{INK}" stroke-width="5"/>',
        '<circle cx="0" cy="0" r="43" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.45"/>',
        '<ellipse cx="-18" cy="-31" rx="20" ry="9" fill="#FFFFFF" opacity="0.55"/>',
        EMBLEMS[kind]("#FFFFFF"),
    ])


def bubble(kind):
    return "\n".join([
        f'<circle cx="-30" cy="34" r="6" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="-20" cy="22" r="9" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="8" cy="-8" r="30" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>',
        f'<g transform="translate(8 -8) scale(0.62)">{EMBLEMS[kind](SERVICE_COLOR[kind], 6)}</g>',
    ])


# --- buildings: origin at the middle of the ground line ------------------------------------------

def fire_station():
    return "\n".join([
        rect(-125, -290, 250, 290, "url(#brick)"),
        # a little bell tower on the roof
        rect(-105, -338, 56, 52, "url(#brick)"),
        '<path d="M-113 -334 L -77 -362 L -41 -334 Z" fill="url(#brickDark)" stroke="#2B2B3A" stroke-width="4" stroke-linejoin="round"/>',
        '<path d="M-88 -302 Q -88 -326 -77 -326 Q -66 -326 -66 -302 Z" fill="url(#yellow)" stroke="#2B2B3A" stroke-width="3.5" stroke-linejoin="round"/>',
        rect(-132, -300, 264, 18, "url(#brickDark)", rx=5),
        '<g stroke="#2B2B3A" stroke-width="2.5" opacity="0.22">'
        '<path d="M-125 -250 H 125 M -125 -190 H -62 M 62 -190 H 125 M -125 -160 H -80 M 80 -160 H 125"/>'
        '<path d="M-100 -290 V -250 M -40 -290 V -262 M 40 -290 V -262 M 100 -290 V -250 M -95 -250 V -190 M 95 -250 V -190"/></g>',
        rect(-111, -238, 34, 44, "url(#glass)", rx=6),
        rect(77, -238, 34, 44, "url(#glass)", rx=6),
        # the opening behind the roll-up door, warm light inside
        rect(-76, -146, 152, 146, "url(#brickDark)", rx=8),
        rect(-70, -140, 140, 140, "url(#inside)"),
        '<path d="M-60 -24 H 60" stroke="#E0A13A" stroke-width="4" opacity="0.6"/>',
        shine(-112, -280, -60),
    ])


def fire_door():
    # origin at the top of the door: it rolls up towards it
    slats = "".join(f'<path d="M-66 {y} H 66" stroke="#9AA4B4" stroke-width="3" stroke-linecap="round"/>'
                    for y in range(18, 136, 18))
    return "\n".join([
        rect(-70, 0, 140, 140, "url(#shutter)", rx=4),
        slats,
        rect(-16, 116, 32, 10, "url(#steel)", rx=5, sw=3),
    ])


def police_station():
    return "\n".join([
        rect(-125, -270, 250, 270, "url(#stone)"),
        rect(-134, -286, 268, 22, "url(#navy)", rx=6),
        # the blue lamp over the door
        rect(-20, -312, 40, 28, "url(#steel)", rx=6),
        '<path d="M-14 -310 Q -14 -332 0 -332 Q 14 -332 14 -310 Z" fill="url(#blue)" stroke="#2B2B3A" stroke-width="3.5" stroke-linejoin="round"/>',
        # pillars
        rect(-116, -262, 26, 244, "url(#white)", rx=5),
        rect(90, -262, 26, 244, "url(#white)", rx=5),
        rect(-86, -252, 26, 40, "url(#glass)", rx=6),
        rect(60, -252, 26, 40, "url(#glass)", rx=6),
        rect(-62, -136, 124, 136, "url(#navy)", rx=8),
        rect(-56, -130, 112, 130, "url(#inside)"),
        # steps
        rect(-84, -10, 168, 10, "url(#white)", sw=3),
        rect(-72, -18, 144, 9, "url(#white)", sw=3),
        shine(-108, -276, -40),
    ])


def police_leaf(side):
    # origin at the hinge, on the ground; side -1 is the left leaf (hinge on the left)
    x0 = 0 if side < 0 else -56
    win_x = x0 + 12
    knob = x0 + (46 if side < 0 else 10)
    return "\n".join([
        rect(x0, -130, 56, 112, "url(#blue)", rx=3),
        rect(win_x, -116, 32, 40, "url(#glass)", rx=5, sw=3),
        f'<circle cx="{knob}" cy="-62" r="4.5" fill="url(#yellow)" stroke="{INK}" stroke-width="2.5"/>',
    ])


def hospital():
    windows = "".join(rect(x, y, 40, 36, "url(#glass)", rx=6)
                      for x in (-110, 70) for y in (-272, -214))
    return "\n".join([
        rect(-125, -300, 250, 300, "url(#white)"),
        rect(-131, -312, 262, 18, "url(#mint)", rx=6),
        windows,
        '<path d="M-125 -158 H 125" stroke="#2DBE6C" stroke-width="10"/>',
        '<path d="M-125 -158 H 125" stroke="#2B2B3A" stroke-width="2" opacity="0.3"/>',
        # canopy over the entrance
        '<path d="M-86 -124 L -74 -142 L 74 -142 L 86 -124 Z" fill="url(#mint)" stroke="#2B2B3A" stroke-width="4" stroke-linejoin="round"/>',
        rect(-66, -124, 132, 124, "url(#steel)", rx=4),
        rect(-60, -118, 120, 118, "url(#inside)"),
        shine(-112, -286, -50),
    ])


def hospital_leaf(side):
    x0 = 0 if side < 0 else -60
    return "\n".join([
        rect(x0, -118, 60, 118, "url(#glass)", rx=2, sw=3.5),
        f'<path d="M{x0 + 14} -104 L {x0 + 26} -104" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>',
        f'<path d="M{x0 + (54 if side < 0 else 6)} -70 V -46" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
    ])


# --- keepers: origin at the middle of the feet; the head's at the neck ----------------------------

UNIFORM = {"fire": ("#F0C419", "#E8402F"), "police": ("#2F6BD8", "#1C3F94"), "hospital": ("#FFFFFF", "#2DBE6C")}


def keeper_body(kind, arms_up):
    shirt, trim = UNIFORM[kind]
    parts = [
        rect(-20, -40, 16, 40, "url(#boot)", rx=6, sw=3.5),
        rect(4, -40, 16, 40, "url(#boot)", rx=6, sw=3.5),
    ]
    if arms_up:
        arms = [
            f'<path d="M-20 -78 L -40 -112" stroke="{INK}" stroke-width="17" stroke-linecap="round"/>',
            f'<path d="M-20 -78 L -40 -112" stroke="{shirt}" stroke-width="10" stroke-linecap="round"/>',
            f'<circle cx="-42" cy="-116" r="8" fill="url(#skin)" stroke="{INK}" stroke-width="3.5"/>',
            f'<path d="M20 -78 L 40 -112" stroke="{INK}" stroke-width="17" stroke-linecap="round"/>',
            f'<path d="M20 -78 L 40 -112" stroke="{shirt}" stroke-width="10" stroke-linecap="round"/>',
            f'<circle cx="42" cy="-116" r="8" fill="url(#skin)" stroke="{INK}" stroke-width="3.5"/>',
        ]
    else:
        # hands open a little to the sides: "not here", kindly
        arms = [
            f'<path d="M-20 -76 L -34 -48" stroke="{INK}" stroke-width="17" stroke-linecap="round"/>',
            f'<path d="M-20 -76 L -34 -48" stroke="{shirt}" stroke-width="10" stroke-linecap="round"/>',
            f'<circle cx="-36" cy="-44" r="8" fill="url(#skin)" stroke="{INK}" stroke-width="3.5"/>',
            f'<path d="M20 -76 L 34 -48" stroke="{INK}" stroke-width="17" stroke-linecap="round"/>',
            f'<path d="M20 -76 L 34 -48" stroke="{shirt}" stroke-width="10" stroke-linecap="round"/>',
            f'<circle cx="36" cy="-44" r="8" fill="url(#skin)" stroke="{INK}" stroke-width="3.5"/>',
        ]
    body = [
        f'<path d="M-24 -36 L -24 -74 Q -24 -88 -10 -88 L 10 -88 Q 24 -88 24 -74 L 24 -36 Z" fill="{shirt}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M-24 -50 H 24" stroke="{trim}" stroke-width="6"/>',
        f'<path d="M-24 -36 L -24 -74 Q -24 -88 -10 -88 L 10 -88 Q 24 -88 24 -74 L 24 -36 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
    ]
    return "\n".join(parts + arms + body)


def keeper_head(kind, happy):
    face = [
        '<circle cx="0" cy="-22" r="22" fill="url(#skin)" stroke="#2B2B3A" stroke-width="4"/>',
        '<circle cx="-8" cy="-24" r="3" fill="#2B2B3A"/><circle cx="8" cy="-24" r="3" fill="#2B2B3A"/>',
        '<circle cx="-13" cy="-15" r="4" fill="#FF8FB1" opacity="0.6"/><circle cx="13" cy="-15" r="4" fill="#FF8FB1" opacity="0.6"/>',
    ]
    if happy:
        face.append('<path d="M-9 -13 Q 0 -2 9 -13 Z" fill="#C94A4A" stroke="#2B2B3A" stroke-width="3" stroke-linejoin="round"/>')
    else:
        face.append('<path d="M-6 -12 Q 0 -8 6 -12" fill="none" stroke="#2B2B3A" stroke-width="3" stroke-linecap="round"/>')
    hats = {
        "fire": ['<path d="M-30 -30 Q -30 -34 -24 -34 L 24 -34 Q 30 -34 30 -30 Z" fill="url(#brickDark)" stroke="#2B2B3A" stroke-width="4" stroke-linejoin="round"/>',
                 '<path d="M-22 -34 Q -22 -56 0 -56 Q 22 -56 22 -34 Z" fill="url(#brick)" stroke="#2B2B3A" stroke-width="4" stroke-linejoin="round"/>',
                 '<circle cx="0" cy="-42" r="6" fill="url(#yellow)" stroke="#2B2B3A" stroke-width="2.5"/>'],
        "police": ['<path d="M-22 -34 L -24 -48 Q 0 -58 24 -48 L 22 -34 Z" fill="url(#navy)" stroke="#2B2B3A" stroke-width="4" stroke-linejoin="round"/>',
                   '<path d="M-22 -34 Q 0 -28 26 -32" fill="none" stroke="#2B2B3A" stroke-width="6" stroke-linecap="round"/>',
                   '<circle cx="0" cy="-44" r="5" fill="url(#yellow)" stroke="#2B2B3A" stroke-width="2.5"/>'],
        "hospital": ['<path d="M-18 -36 L -16 -52 L 16 -52 L 18 -36 Z" fill="#FFFFFF" stroke="#2B2B3A" stroke-width="4" stroke-linejoin="round"/>',
                     '<path d="M-3 -49 H 3 V -46 H 6 V -40 H 3 V -37 H -3 V -40 H -6 V -46 H -3 Z" fill="#2DBE6C"/>'],
    }
    return "\n".join(face + hats[kind])


# --- the street ----------------------------------------------------------------------------------

def backdrop():
    return "\n".join([
        '<rect x="0" y="0" width="1280" height="768" fill="url(#sky)"/>',
        '<circle cx="640" cy="110" r="54" fill="url(#sun)" stroke="#F2B705" stroke-width="4"/>',
        '<g fill="#FFFFFF" stroke="#2B2B3A" stroke-width="4" opacity="0.95">'
        '<path d="M150 150 Q 126 150 128 130 Q 130 110 156 112 Q 162 82 196 82 Q 216 56 252 66 Q 276 50 300 74 Q 338 70 342 104 Q 370 110 364 134 Q 360 152 336 150 Z"/>'
        '<path d="M820 120 Q 800 120 802 104 Q 804 88 826 90 Q 832 66 858 66 Q 876 46 904 54 Q 924 42 944 62 Q 974 58 976 86 Q 998 92 994 110 Q 990 122 972 120 Z"/></g>',
        '<path d="M0 380 C 160 320 300 330 440 370 S 720 320 880 360 S 1120 320 1280 350 L 1280 500 L 0 500 Z" fill="url(#hillFar)" stroke="#2B2B3A" stroke-width="4"/>',
        # a tree behind the waiting vehicle
        '<rect x="232" y="420" width="20" height="84" rx="4" fill="url(#trunk)" stroke="#2B2B3A" stroke-width="4"/>',
        '<circle cx="242" cy="380" r="56" fill="url(#leaf)" stroke="#2B2B3A" stroke-width="4"/>',
        '<ellipse cx="222" cy="352" rx="18" ry="10" fill="#FFFFFF" opacity="0.35"/>',
        rect(0, 500, 1280, 58, "url(#walk)"),
        rect(0, 554, 1280, 12, "#B9B09C"),
        rect(0, 566, 1280, 156, "url(#road)"),
        '<path d="M40 700 H 130 M 230 700 H 320 M 420 700 H 510 M 610 700 H 700 M 800 700 H 890 M 990 700 H 1080 M 1180 700 H 1270" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>',
        rect(0, 720, 1280, 52, "url(#grass)"),
        '<g stroke="#2B2B3A" stroke-width="2.5" opacity="0.22">'
        + "".join(f'<path d="M{x} 502 L {x - 12} 554"/>' for x in range(30, 1280, 64)) + '</g>',
    ])


def group(id_, content, tx, ty):
    return f'  <g id="{id_}" transform="translate({tx} {ty})">\n    {content}\n  </g>'


def main():
    parts = [group("placesBackdrop", backdrop(), 0, 0)]
    parts.append(group("fireStation", fire_station(), 1500, 500))
    parts.append(group("fireDoor", fire_door(), 1500, 354))
    parts.append(group("policeStation", police_station(), 1800, 500))
    parts.append(group("policeDoorL", police_leaf(-1), 1744, 500))
    parts.append(group("policeDoorR", police_leaf(1), 1856, 500))
    parts.append(group("hospital", hospital(), 2100, 500))
    parts.append(group("hospitalDoorL", hospital_leaf(-1), 2040, 500))
    parts.append(group("hospitalDoorR", hospital_leaf(1), 2160, 500))
    x = 1400
    for kind in ("fire", "police", "hospital"):
        parts.append(group(f"{kind}Badge", badge(kind), x + 60, 620))
        parts.append(group(f"{kind}Bubble", bubble(kind), x + 180, 620))
        parts.append(group(f"{kind}KeeperNo", keeper_body(kind, False), x + 280, 760))
        parts.append(group(f"{kind}KeeperYay", keeper_body(kind, True), x + 380, 760))
        parts.append(group(f"{kind}Head", keeper_head(kind, False), x + 280, 672))
        parts.append(group(f"{kind}HeadHappy", keeper_head(kind, True), x + 380, 672))
        x += 420
    svg = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="2700" height="800" viewBox="0 0 2700 800">\n'
        f'  <defs>\n    {gradients()}\n  </defs>\n' + "\n".join(parts) + "\n</svg>\n"
    )
    with open(OUT, "w") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
