#!/usr/bin/env python3
"""Writes the small Tiled maps the world tests read (tests/world/tiled/) and has
Tiled itself save each one, so the tests read the editor's own output. Every map
is the same 4 x 3 zone, stored in another way: its tile layers in CSV, base64,
zlib or gzip base64, its tileset in tiles.tsx or inline, and one with a flipped
tile. Run it again after changing a map below (needs scripts/setup.sh --tiled)."""
import os

from tiled_files import png_bytes, save_with_tiled, tmx_text, tsx_text

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, '..', 'tests', 'world', 'tiled')

# The tileset: 4 x 2 tiles; tile 1 stands for object 7 by its property.
TILESET = ('tiles', 4, 8, 'tiles.png', 64, 32, {1: 7})
OBJECTS = [1, 2, 3, 0,
           4, 5, 6, 1,
           0, 0, 2, 8]
FLOOR = [3, 3, 3, 3,
         3, 0, 0, 3,
         3, 3, 3, 3]
PROPS = {'hero_x': 2, 'hero_y': 1, 'hero_dir': 3}
TRIGGERS = [{'x': 16, 'y': 16, 'w': 32, 'h': 16, 'actions': '5;6'},
            {'x': 8, 'y': 40, 'point': True, 'actions': '9'}]


def write_map(name, encoding, compression='', inline=False, objects=OBJECTS):
    tileset = (1, TILESET) if inline else (1, 'tiles.tsx')
    layers = [('floor', FLOOR, encoding, compression), ('objects', objects, encoding, compression)]
    save_with_tiled(os.path.join(FOLDER, name), tmx_text(4, 3, PROPS, [tileset], layers, TRIGGERS), 'map')


def main():
    os.makedirs(FOLDER, exist_ok=True)
    with open(os.path.join(FOLDER, 'tiles.png'), 'wb') as out:
        out.write(png_bytes(64, 32, (90, 140, 60, 255)))
    save_with_tiled(os.path.join(FOLDER, 'tiles.tsx'), tsx_text(*TILESET), 'tileset')
    write_map('csv.tmx', 'csv')
    write_map('base64.tmx', 'base64')
    write_map('zlib.tmx', 'base64', 'zlib')
    write_map('gzip.tmx', 'base64', 'gzip')
    write_map('inline.tmx', 'csv', inline=True)
    flipped = list(OBJECTS)
    flipped[5] = 0x80000000 | flipped[5]  # cell 1,1 flipped horizontally
    write_map('flipped.tmx', 'csv', objects=flipped)


main()
