"""Colours shared by the menu pictures: night town, asphalt, neon, gang colours."""

# Interface neon: the lit buttons, frames and the logo.
ACCENT = "#36d6ff"
ACCENT_DEEP = "#1488c8"
# Graffiti and sign accents.
NEON_PINK = "#ff3f8e"
NEON_AMBER = "#ffb02e"

# Button plates.
PLATE_TOP = "#2c3546"
PLATE_BOTTOM = "#171c27"
PLATE_LIT_TOP = "#3d4d6a"
PLATE_LIT_BOTTOM = "#222c40"
PLATE_EDGE = "#5d6a82"
LABEL = "#d3dae4"
LABEL_LIT = "#ffffff"

# Night sky and town.
NIGHT_TOP = "#05070d"
NIGHT_MID = "#0d1120"
NIGHT_HAZE = "#2a1a3a"
BUILDING = "#0b0e17"
BUILDING_EDGE = "#161c2b"
WINDOW_WARM = "#ffcf6b"
WINDOW_COLD = "#9fd8ff"

# Asphalt.
ASPHALT_DARK = "#16181c"
ASPHALT = "#24272d"
ASPHALT_LIGHT = "#3a3e46"
LANE_PAINT = "#d9d4c4"

# Light panels that carry black text.
PANEL_TOP = "#9aa4b0"
PANEL_BOTTOM = "#86919e"
PANEL_FRAME = "#1b2230"
INK = "#10141c"

# Gangs.
BULLDOGS_BLUE = "#2f6fe0"
BULLDOGS_BLUE_DARK = "#16357a"
BULLDOGS_GREY = "#9aa3b0"
BULLDOGS_GREY_DARK = "#555d69"
DRAGONS_YELLOW = "#ffc61a"
DRAGONS_YELLOW_DARK = "#c98a00"
DRAGONS_RED = "#d8252b"
DRAGONS_RED_DARK = "#7c0f14"
