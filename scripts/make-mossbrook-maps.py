#!/usr/bin/env python3
"""Writes the maps of the demo game Mossbrook from readable character grids.

Each zone is drawn below as rows of characters, one per cell; LEGEND turns a
character into the object id of games/mossbrook/objects.xml. The map files are
kept in the tree; run this again after changing a grid. The cottage is drawn
in the Tiled editor's format instead (zones/cottage.tmx, its tileset
zones/mossbrook.tsx made from objects.xml), saved by Tiled itself: that needs
scripts/setup.sh --tiled."""
import os
import xml.etree.ElementTree as ElementTree

from tiled_files import save_with_tiled, tmx_text, tsx_text

HERE = os.path.dirname(os.path.abspath(__file__))
ZONES = os.path.join(HERE, '..', 'games', 'mossbrook', 'zones')
SHEET = 'mossbrook.png'
SHEET_COLUMNS, SHEET_ROWS = 16, 10

LEGEND = {
    '.': 1, ',': 2, '=': 3, '#': 4, '_': 5, 'o': 6, 'r': 7, 'M': 8, 'n': 9, ':': 10,
    '~': 20, 'O': 21, 'H': 22, 'A': 75,
    'T': 30, 'P': 31, '[': 32, 'D': 33, 'w': 34, ']': 35, '{': 36, '}': 37,
    'Q': 38, 'L': 39, 'Y': 40,
    'F': 50, 'C': 51, 'R': 53, 'B': 54, 'S': 55, 'W': 56, 'm': 57, 'b': 58,
    'x': 59, '|': 60, 'i': 61, 'v': 62, '-': 63, 's': 64, 'f': 65,
    't': 70, 'h': 71, 'e': 72, 'U': 73, 'K': 76, 'g': 77, 'c': 81, 'G': 82,
    'I': 90,
}


def village():
    """The village: 40 x 30 cells, larger than the screen both ways."""
    w, h = 40, 30
    g = [['.'] * w for _ in range(h)]

    def put(x, y, c):
        g[y][x] = c

    def fill(x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                g[y][x] = c

    fill(0, 0, w - 1, 5, '~')            # the bay
    fill(0, 0, w - 1, 1, 's')
    fill(36, 0, w - 1, h - 1, '~')        # the harbour to the east
    fill(38, 0, w - 1, h - 1, 's')
    fill(0, 6, 35, 6, ':')                # the beach
    fill(35, 6, 35, h - 1, ':')
    fill(36, 25, 37, 25, '_')             # the pier
    for y in range(6, h):                 # woods to the west and south
        put(0, y, 'TP'[y % 2])
    for x in range(0, 35):
        put(x, h - 1, 'PT'[x % 2])
    fill(27, 7, 33, 10, 'c')              # the lighthouse cliff
    fill(28, 11, 32, 11, 'c')
    put(29, 11, '{')
    put(30, 11, 'I')                      # the locked lighthouse (trigger)
    put(31, 11, '}')

    # The way through the village, walked in this order by the play-through test.
    fill(3, 21, 3, 26, '=')               # up from the start to the chest
    put(3, 20, 'C')
    fill(3, 21, 12, 21, '=')              # east to the barrel
    put(13, 21, 'b')
    put(11, 20, '[')                      # the keeper's cottage (door: trigger)
    put(12, 20, 'D')
    put(13, 20, 'w')
    put(14, 20, ']')
    fill(11, 19, 14, 19, 'B')             # hedge behind the roof
    fill(12, 22, 12, 23, '=')             # down from the door to the fence
    fill(5, 24, 14, 24, 'F')
    fill(12, 23, 30, 23, '=')             # east to the rock
    put(31, 23, 'R')
    fill(30, 12, 30, 22, '=')             # north to the lighthouse door

    # Granny Mo's garden by the start.
    put(2, 26, 'G')
    for x, y in ((1, 25), (1, 26), (1, 27), (2, 27), (2, 25), (4, 27), (1, 28), (2, 28)):
        put(x, y, ',')
    put(1, 24, 'f')
    put(2, 24, 'f')
    put(5, 27, '[')
    put(6, 27, 'w')
    put(7, 27, 'w')
    put(8, 27, ']')
    fill(5, 26, 8, 26, 'B')
    put(4, 22, 'S')                       # the signpost by the path

    # The market square with its fountain.
    fill(17, 12, 23, 17, '#')
    put(20, 14, 'O')
    put(17, 12, 'L')
    put(23, 12, 'L')
    fill(20, 18, 20, 22, '=')             # path from the square to the road
    fill(24, 14, 29, 14, '=')             # path from the square to the lighthouse road
    put(6, 18, 'W')                       # the old well
    for x, y in ((8, 16), (19, 19), (26, 26), (10, 9)):
        put(x, y, 'm')                    # moonshrooms
    put(16, 22, 'K')                      # Whiskers, the harbour cat

    for x, y, c in ((8, 11, 'T'), (11, 13, 'P'), (14, 9, 'T'), (5, 14, 'P'), (25, 19, 'T'),
                    (27, 17, 'P'), (33, 15, 'T'), (33, 20, 'P'), (10, 27, 'T'), (15, 27, 'P'),
                    (21, 27, 'T'), (24, 25, 'P'), (4, 9, 'T'), (18, 8, 'P'), (23, 8, 'T')):
        put(x, y, c)                      # trees
    for x, y in ((10, 8), (22, 9), (7, 13)):
        put(x, y, 'R')
    for x, y in ((34, 24), (34, 27)):
        put(x, y, 'x')
    put(34, 26, 'b')
    for x, y in ((15, 15), (25, 11), (9, 19), (26, 21), (18, 25), (28, 27), (6, 11)):
        put(x, y, ',')
    triggers = ["12,20,12", "30,11,10"]
    return g, triggers


def grid(rows):
    return [list(r) for r in rows]


def cottage():
    """The keeper's cottage: 10 x 8 cells, smaller than the screen (centred)."""
    return grid([
        "||i||||i||",
        "|YoQUHoeo|",
        "|oooooooo|",
        "|oorrroth|",
        "|oorrrooo|",
        "|oorrroox|",
        "|oooooooo|",
        "||||M|||||",
    ]), ["4,7,13"]


def lighthouse():
    """The top of the lighthouse: 12 x 9 cells, reached only by its door."""
    return grid([
        "------------",
        "-nnnnnnnnnn-",
        "-nnnnnAnnnn-",
        "-nnnnnnnnnn-",
        "-nnnnnnnngn-",
        "-nnnnnnnnnn-",
        "-nnnnnnnnnn-",
        "-nnnnnvnnnn-",
        "------------",
    ]), ["6,7,25"]


def sheet_objects():
    """Object id of each tile of the sheet: the tile an object's picture stands
    on (the bottom one of a tall picture, the first frame of an animation)."""
    root = ElementTree.parse(os.path.join(HERE, '..', 'games', 'mossbrook', 'objects.xml')).getroot()
    tiles = {}
    for obj in root.iter('object'):
        image = obj.find('image')
        if image is None or (image.text or '').strip() != SHEET or image.get('x') is None:
            continue
        x, y, h = int(image.get('x')), int(image.get('y')), int(image.get('h', '1'))
        tiles.setdefault((y + h - 1) * SHEET_COLUMNS + x, int(obj.get('id')))
    return tiles


def write_tiled(name, zone, start):
    """Writes zone `name` as a Tiled map of the sheet's tileset, saved by Tiled;
    `start` gives the hero's start (hero_x, hero_y, hero_dir) as map properties."""
    cells, triggers = zone
    tiles = sheet_objects()
    gid_of = {}
    for local, obj in tiles.items():
        gid_of.setdefault(obj, local + 1)
    save_with_tiled(os.path.join(ZONES, 'mossbrook.tsx'),
                    tsx_text('mossbrook', SHEET_COLUMNS, SHEET_COLUMNS * SHEET_ROWS, '../images/' + SHEET,
                             SHEET_COLUMNS * 16, SHEET_ROWS * 16, tiles), 'tileset')
    gids = [gid_of[LEGEND[c]] for row in cells for c in row]
    objects = []
    for trigger in triggers:
        x, y, actions = trigger.split(',', 2)
        objects.append({'x': int(x) * 16, 'y': int(y) * 16, 'w': 16, 'h': 16, 'actions': actions})
    layers = [('objects', gids, 'csv', '')]
    floor = floor_ids(name, cells)
    if floor is not None:
        layers.insert(0, ('floor', [0 if i < 0 else gid_of[i] for i in floor], 'csv', ''))
    text = tmx_text(len(cells[0]), len(cells), start, [(1, 'mossbrook.tsx')], layers, objects)
    save_with_tiled(os.path.join(ZONES, name + '.tmx'), text, 'map')


# The floors beneath objects drawn with transparent pixels, by zone: (x, y) of
# the cell and the character of its floor. Every other cell has none.
FLOORS = {
    'village': {(20, 14): '#', (34, 24): '.', (34, 27): '.'},   # the fountain on cobbles, crates on grass
    'cottage': {(8, 5): 'o'},                                   # the crate on the floor boards
}


def floor_ids(name, cells):
    """The object ids of the zone's floor, row by row (-1: no floor), or None without one."""
    floor = FLOORS.get(name)
    if floor is None:
        return None
    return [LEGEND[floor[(x, y)]] if (x, y) in floor else -1
            for y in range(len(cells)) for x in range(len(cells[0]))]


def write_floor(name, cells):
    ids = floor_ids(name, cells)
    if ids is None:
        return
    path = os.path.join(ZONES, name + '.floor.map')
    width = len(cells[0])
    with open(path, 'w') as out:
        for y in range(len(cells)):
            out.write(''.join('%d,' % i for i in ids[y * width:(y + 1) * width]) + '\n')
    print('wrote %s' % os.path.normpath(path))


def write(name, zone):
    cells, triggers = zone
    write_floor(name, cells)
    path = os.path.join(ZONES, name + '.map')
    widths = {len(r) for r in cells}
    assert len(widths) == 1, name + ': rows of different widths'
    with open(path, 'w') as out:
        for row in cells:
            out.write(''.join('%d,' % LEGEND[c] for c in row) + '\n')
        for trigger in triggers:
            out.write(trigger + '\n')
    print('wrote %s (%d x %d)' % (os.path.normpath(path), widths.pop(), len(cells)))


write('village', village())
write_tiled('cottage', cottage(), {'hero_x': 4, 'hero_y': 6, 'hero_dir': 3})
write('lighthouse', lighthouse())
