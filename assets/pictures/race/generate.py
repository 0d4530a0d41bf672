#!/usr/bin/python3
"""Writes the race pictures as SVG files, one per picture, into the folder given.

Usage: generate.py OUTDIR

Besides the SVG files it writes OUTDIR/pictures.txt, one line per picture:
name, file name, pattern width, pattern height and pattern count, separated by
tabs. A picture of several patterns is one SVG strip, patterns left to right.
"""

import os
import shutil
import subprocess
import sys
import tempfile

# run from the build: leave no byte-code caches in the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgdoc import Doc  # noqa: E402
import palette as P  # noqa: E402
import cars  # noqa: E402
import vehicles  # noqa: E402
import road  # noqa: E402
import effects  # noqa: E402
import pickups  # noqa: E402
import hud  # noqa: E402

B, D = P.BULLDOGS, P.DRAGONS

# name, file stem, pattern width, pattern height, pattern count, drawing function
PICTURES = [
    ('background', 'background', 800, 600, 1, road.background),
    ('carOfBuldogsPlayer', 'car_bulldogs_player', 60, 120, 4, lambda d: cars.player_car(d, B, 'bulldogs')),
    ('carOfDragonsPlayer', 'car_dragons_player', 60, 120, 4, lambda d: cars.player_car(d, D, 'dragons')),
    ('carOfBuldogs', 'car_bulldogs_rival', 60, 120, 1, lambda d: cars.rival_car(d, B, 'bulldogs')),
    ('carOfDragons', 'car_dragons_rival', 60, 120, 1, lambda d: cars.rival_car(d, D, 'dragons')),
    ('carOfPolice', 'car_police', 60, 120, 1, cars.police_car),
    ('car1_down', 'town_car1', 60, 115, 1, vehicles.sedan),
    ('car2_down', 'town_car2', 60, 115, 1, vehicles.minivan),
    ('moto_down', 'town_moto', 30, 70, 1, vehicles.motorbike),
    ('gruz_down', 'town_lorry', 70, 170, 1, vehicles.lorry),
    ('fura', 'truck', 96, 338, vehicles.TRUCK_PATTERNS, vehicles.truck),
    ('zagrajdenie', 'barrier', 95, 30, 1, road.barrier),
    ('rocks', 'rocks', 90, 140, 1, road.rocks),
    ('luja', 'puddle', 110, 55, 1, road.puddle),
    ('lujaUje', 'puddle_splash', 110, 70, 1, road.splash),
    ('shipi', 'spike_strip', 130, 26, 1, road.spikes),
    ('policeState', 'checkpoint', 240, 150, 1, road.checkpoint),
    ('cr_pr', 'killer_line', 800, 50, 1, road.killer_line),
    ('boom', 'explosion', 64, 64, effects.BOOM_PATTERNS, effects.boom),
    ('pistolet', 'mount_pistol', 24, 44, 4, lambda d: effects.mounted_weapon(d, 'pistol')),
    ('avtomat', 'mount_automatic', 24, 44, 4, lambda d: effects.mounted_weapon(d, 'automatic')),
    ('bazuka', 'mount_bazooka', 24, 44, 4, lambda d: effects.mounted_weapon(d, 'bazooka')),
    ('raketnica', 'mount_rocket_launcher', 24, 44, 4, lambda d: effects.mounted_weapon(d, 'launcher')),
    ('bulet_pistolet', 'bullet', 4, 12, 1, effects.bullet),
    ('raketa', 'rocket', 8, 24, 1, effects.rocket),
    ('nitroFlames', 'nitro_flames', 52, 34, 1, effects.nitro_flames),
    ('shot_pistolet', 'shot_pistol', 12, 40, 1, lambda d: effects.shot(d, 'pistol')),
    ('shot_avtomat', 'shot_automatic', 12, 40, 1, lambda d: effects.shot(d, 'automatic')),
    ('shot_bazuka', 'shot_bazooka', 16, 60, 1, lambda d: effects.shot(d, 'bazooka')),
    ('shot_raketnica', 'shot_rocket_launcher', 16, 60, 1, lambda d: effects.shot(d, 'launcher')),
    ('muzzle_flash', 'muzzle_flash', 24, 28, effects.MUZZLE_FLASH_PATTERNS, effects.muzzle_flash),
    ('live_b', 'life_bulldogs', 36, 36, 1, lambda d: pickups.life(d, B)),
    ('live_d', 'life_dragons', 36, 36, 1, lambda d: pickups.life(d, D)),
]
for weapon, stem in (('pistolet', 'pistol'), ('avtomat', 'automatic'), ('bazuka', 'bazooka'),
                     ('raketnica', 'rocket_launcher')):
    for suffix, pal in (('b', B), ('d', D)):
        PICTURES.append(('%s_%s' % (weapon, suffix), 'crate_%s_%s' % (stem, suffix), 45, 40, 1,
                         (lambda w, p: lambda d: pickups.weapon_crate(d, p, w))(stem, pal)))
for kind in ('bonus', 'nitro', 'remont'):
    for suffix, pal in (('b', B), ('d', D)):
        PICTURES.append(('%s_%s' % (kind, suffix), 'pickup_%s_%s' % (kind, suffix), 45, 40, 1,
                         (lambda k, p: lambda d: getattr(pickups, k)(d, p))(kind, pal)))
PICTURES += [
    ('znak30', 'sign_30', 50, 70, 1, lambda d: road.speed_sign(d, 30)),
    ('znak60', 'sign_60', 50, 70, 1, lambda d: road.speed_sign(d, 60)),
    ('znak90', 'sign_90', 50, 70, 1, lambda d: road.speed_sign(d, 90)),
    ('m_panel_down', 'hud_dashboard', 800, 152, 1, hud.dashboard),
    ('m_speed_needle', 'hud_speed_needle', hud.NEEDLE_SIZE, hud.NEEDLE_SIZE, hud.NEEDLE_PATTERNS, hud.speed_needle),
    ('m_panel_score', 'hud_score', 200, 34, 1, hud.score_plate),
    ('m_panel_bandOfBuldogs', 'hud_emblem_bulldogs', 119, 170, 1, hud.emblem_bulldogs),
    ('m_panel_bandOfDragons', 'hud_emblem_dragons', 119, 170, 1, hud.emblem_dragons),
    ('m_helthLineOfBuldogs', 'hud_health_bulldogs', 460, 22, 1, lambda d: hud.health_line(d, 'bulldogs')),
    ('m_helthLineOfDragons', 'hud_health_dragons', 460, 22, 1, lambda d: hud.health_line(d, 'dragons')),
    ('m_police', 'hud_police', 90, 45, 1, hud.police_lamp),
    ('m_pistolet', 'hud_weapon', 64, 60, 1, hud.weapon_icon),
    ('m_nitro', 'hud_nitro', 64, 60, 1, hud.nitro_icon),
]


# The exit confirmation also opens over the race, so the race set carries its pictures,
# drawn by the menu set's own generator so that both sets show the same dialog.
DIALOG_PICTURES = ('Exit_Main', 'Exit_Main_Word', 'Exit_Main_Yes_d', 'Exit_Main_No_d')
MENU_GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'menu', 'generate.py')


def dialog_pictures(outdir):
    lines = []
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, MENU_GENERATOR, scratch], check=True)
        with open(os.path.join(scratch, 'pictures.txt'), encoding='utf-8') as f:
            for line in f:
                fields = line.rstrip('\n').split('\t')
                if fields[0] not in DIALOG_PICTURES:
                    continue
                filename = 'dialog_' + fields[1]
                shutil.copyfile(os.path.join(scratch, fields[1]), os.path.join(outdir, filename))
                lines.append('\t'.join([fields[0], filename] + fields[2:]) + '\n')
    missing = set(DIALOG_PICTURES) - {line.split('\t')[0] for line in lines}
    if missing:
        raise SystemExit('the menu generator drew no %s' % ', '.join(sorted(missing)))
    return lines


def build(name, width, height, count, draw):
    doc = Doc(width, height, count)
    draw(doc)
    return doc.svg()


def main(argv):
    if len(argv) != 2:
        sys.stderr.write('usage: generate.py OUTDIR\n')
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    lines = []
    for name, stem, width, height, count, draw in PICTURES:
        filename = stem + '.svg'
        with open(os.path.join(outdir, filename), 'w', encoding='utf-8', newline='\n') as f:
            f.write(build(name, width, height, count, draw))
        lines.append('%s\t%s\t%d\t%d\t%d\n' % (name, filename, width, height, count))
    lines += dialog_pictures(outdir)
    with open(os.path.join(outdir, 'pictures.txt'), 'w', encoding='utf-8', newline='\n') as f:
        f.writelines(lines)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
