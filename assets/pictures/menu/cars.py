"""A car seen from straight above, as used on the clan cards and the game-over wreck.

The car is drawn around the origin, nose up, about 56 x 116 pixels, and is
placed by the caller with a transform.
"""

from svgkit import el, pts

BODY = ("M-21,-57 Q0,-61 21,-57 Q27,-52 27,-38 L27,46 Q27,58 19,58 "
        "L-19,58 Q-27,58 -27,46 L-27,-38 Q-27,-52 -21,-57 Z")


def top_down_car(svg, body, body_dark, stripe, glass="#1c2736", armed=True, wreck=False):
    """Returns the SVG of the car as one string (a group around the origin)."""
    parts = []
    # Soft shadow on the road.
    parts.append(el("path", d=BODY, fill="#000000", opacity=0.55, transform="translate(4,6)",
                    filter_=svg.blur(4)))
    # Wheels showing at the sides.
    for x, y in ((-28, -36), (22, -36), (-28, 30), (22, 30)):
        parts.append(el("rect", x=x, y=y, width=6, height=20, rx=2, fill="#0b0c0f"))
    shade = svg.linear([(0, body_dark), (0.22, body), (0.5, body), (0.78, body), (1, body_dark)],
                       x1=0, y1=0, x2=1, y2=0)
    parts.append(el("path", d=BODY, fill=shade, stroke="#07090d", stroke_width=1.5))
    if stripe:
        parts.append(el("rect", x=-9, y=-59, width=6, height=116, fill=stripe))
        parts.append(el("rect", x=3, y=-59, width=6, height=116, fill=stripe))
    # Glass: windscreen, roof, rear window.
    glass_fill = svg.linear([(0, "#4c6a8c"), (1, glass)])
    parts.append(el("path", d="M-20,-22 Q0,-28 20,-22 L17,-6 L-17,-6 Z", fill=glass_fill,
                    stroke="#07090d", stroke_width=1))
    roof = svg.linear([(0, body_dark), (0.5, body), (1, body_dark)], x1=0, y1=0, x2=1, y2=0)
    parts.append(el("rect", x=-17, y=-6, width=34, height=30, rx=4, fill=roof,
                    stroke="#07090d", stroke_width=1))
    parts.append(el("path", d="M-17,24 L17,24 L19,36 Q0,40 -19,36 Z", fill=glass_fill,
                    stroke="#07090d", stroke_width=1))
    # Bonnet creases and lights.
    parts.append(el("path", d="M-12,-52 L-10,-28 M12,-52 L10,-28", stroke="#000000",
                    stroke_width=1, opacity=0.35, fill="none"))
    for x in (-19, 12):
        parts.append(el("rect", x=x, y=-58, width=7, height=4, rx=1.5, fill="#fff6cf"))
        parts.append(el("rect", x=x, y=54, width=7, height=3, rx=1, fill="#ff2a2a"))
    if armed:
        # Roof gun: a small turret with a barrel pointing ahead.
        parts.append(el("rect", x=-2.5, y=-30, width=5, height=26, rx=1.5, fill="#2a2d33",
                        stroke="#07090d", stroke_width=1))
        parts.append(el("circle", cx=0, cy=6, r=8, fill="#3a3f48", stroke="#07090d",
                        stroke_width=1.2))
        parts.append(el("circle", cx=0, cy=6, r=3, fill="#1a1c20"))
        # Armour plates on the flanks.
        for x in (-29, 25):
            parts.append(el("rect", x=x, y=-12, width=4, height=34, rx=1, fill="#5a616c",
                            stroke="#07090d", stroke_width=1))
    if wreck:
        parts.append(el("path", d=BODY, fill="#000000", opacity=0.4))
        parts.append(el("path", d="M-20,-22 L-4,-10 L-14,2 M8,-20 L2,-8 L14,-4",
                        stroke="#c9d4e0", stroke_width=1, fill="none", opacity=0.6))
        parts.append(el("polygon", points=pts([(-27, -10), (-20, -2), (-27, 8)]), fill="#111"))
    return "".join(parts)
