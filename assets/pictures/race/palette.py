"""Colours shared by the race pictures: the two gangs and the common materials."""

BULLDOGS = {
    'base': '#2165c8', 'light': '#5d9bf2', 'dark': '#0c2c66',
    'accent': '#c9ced6', 'accent_dark': '#7d8590', 'accent_light': '#eef1f5',
}

DRAGONS = {
    'base': '#f2c012', 'light': '#ffe777', 'dark': '#a87400',
    'accent': '#d8261a', 'accent_dark': '#7c0e06', 'accent_light': '#ff6a3d',
}

GLASS_DARK = '#0b1626'
GLASS_LIGHT = '#35587a'
TYRE = '#161616'
TYRE_LIGHT = '#3c3c3c'
STEEL_DARK = '#2c3036'
STEEL = '#5b626b'
STEEL_LIGHT = '#aab1ba'
CHROME = '#dfe4ea'
HEADLIGHT = '#fff6c8'
TAILLIGHT = '#e0141a'
SILVER_TEXT = '#c0c0c0'
