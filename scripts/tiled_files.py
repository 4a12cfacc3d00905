"""Writes maps and tilesets in the Tiled editor's own formats (.tmx, .tsx) and
has Tiled itself save them again, so that the files kept in the tree are the
editor's output. Used by make-mossbrook-maps.py and make-tiled-test-maps.py;
saving needs Debian's tiled package (scripts/setup.sh --tiled)."""
import base64
import gzip
import os
import shutil
import struct
import subprocess
import tempfile
import zlib
from xml.sax.saxutils import quoteattr


def _properties(props, indent):
    if not props:
        return ''
    pad = ' ' * indent
    lines = [pad + '<properties>']
    for name, value in props.items():
        kind = ' type="int"' if isinstance(value, int) else ''
        lines.append('%s <property name=%s%s value=%s/>' % (pad, quoteattr(name), kind, quoteattr(str(value))))
    lines.append(pad + '</properties>')
    return '\n'.join(lines) + '\n'


def tileset_body(name, columns, tilecount, image, image_w, image_h, tile_objects, indent=0):
    """The inside of a tileset element: its image and the tiles' "object" properties."""
    pad = ' ' * indent
    text = '%s <image source=%s width="%d" height="%d"/>\n' % (pad, quoteattr(image), image_w, image_h)
    for local in sorted(tile_objects):
        text += '%s <tile id="%d">\n' % (pad, local)
        text += _properties({'object': tile_objects[local]}, indent + 2)
        text += '%s </tile>\n' % pad
    return text


def tileset_attributes(name, columns, tilecount):
    return 'name=%s tilewidth="16" tileheight="16" tilecount="%d" columns="%d"' % (quoteattr(name), tilecount, columns)


def tsx_text(name, columns, tilecount, image, image_w, image_h, tile_objects):
    """A .tsx file of 16 x 16 tiles cut from `image`."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<tileset version="1.8" %s>\n%s</tileset>\n'
            % (tileset_attributes(name, columns, tilecount),
               tileset_body(name, columns, tilecount, image, image_w, image_h, tile_objects)))


def layer_data(gids, width, encoding, compression):
    """The data element of a tile layer in the given encoding."""
    if encoding == 'csv':
        rows = [','.join(str(g) for g in gids[i:i + width]) for i in range(0, len(gids), width)]
        return '  <data encoding="csv">\n' + ',\n'.join(rows) + '\n</data>\n'
    raw = struct.pack('<%dI' % len(gids), *gids)
    if compression == 'zlib':
        raw = zlib.compress(raw)
    elif compression == 'gzip':
        raw = gzip.compress(raw)
    packed = ' compression="%s"' % compression if compression else ''
    return '  <data encoding="base64"%s>%s</data>\n' % (packed, base64.b64encode(raw).decode())


def tmx_text(width, height, props, tilesets, layers, triggers):
    """A map: `tilesets` are (firstgid, source) or (firstgid, (name, columns, tilecount,
    image, w, h, objects)) for one written inline; `layers` (name, gids, encoding,
    compression); `triggers` dicts of x, y, w, h (or point) and actions."""
    out = ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" '
           'renderorder="right-down" width="%d" height="%d" tilewidth="16" tileheight="16" infinite="0" '
           'nextlayerid="%d" nextobjectid="%d">\n' % (width, height, len(layers) + 2, len(triggers) + 1))
    out += _properties(props, 1)
    for first, source in tilesets:
        if isinstance(source, str):
            out += ' <tileset firstgid="%d" source=%s/>\n' % (first, quoteattr(source))
        else:
            name, columns, count, image, image_w, image_h, objects = source
            out += ' <tileset firstgid="%d" %s>\n' % (first, tileset_attributes(name, columns, count))
            out += tileset_body(name, columns, count, image, image_w, image_h, objects, 1)
            out += ' </tileset>\n'
    for number, (name, gids, encoding, compression) in enumerate(layers, 1):
        out += ' <layer id="%d" name=%s width="%d" height="%d">\n' % (number, quoteattr(name), width, height)
        out += layer_data(gids, width, encoding, compression)
        out += ' </layer>\n'
    if triggers:
        out += ' <objectgroup id="%d" name="triggers">\n' % (len(layers) + 1)
        for number, t in enumerate(triggers, 1):
            size = '' if t.get('point') else ' width="%g" height="%g"' % (t['w'], t['h'])
            out += '  <object id="%d" type="trigger" x="%g" y="%g"%s>\n' % (number, t['x'], t['y'], size)
            out += _properties({'actions': t['actions']}, 3)
            if t.get('point'):
                out += '   <point/>\n'
            out += '  </object>\n'
        out += ' </objectgroup>\n'
    return out + '</map>\n'


def png_bytes(width, height, rgba):
    """A plain RGBA PNG of one colour (a stand-in tileset picture)."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(rgba) * width for _ in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def save_with_tiled(path, text, kind):
    """Writes `text` as a draft beside `path` and has Tiled save it as `path`
    (`kind` "map" or "tileset"); the draft is removed."""
    if not shutil.which('tiled'):
        raise SystemExit('tiled is not installed: run scripts/setup.sh --tiled')
    folder, name = os.path.split(path)
    draft = os.path.join(folder, '.draft-' + name)
    with open(draft, 'w') as out:
        out.write(text)
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    with tempfile.TemporaryDirectory() as runtime:
        env['XDG_RUNTIME_DIR'] = runtime
        try:
            subprocess.run(['tiled', '--export-' + kind, draft, path], check=True, env=env)
        finally:
            os.remove(draft)
    print('saved %s with Tiled' % os.path.normpath(path))
