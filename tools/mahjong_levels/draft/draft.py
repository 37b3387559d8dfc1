#!/usr/bin/env python3
"""Drafts Mahjong level blocks from shape masks drawn in whole tiles.

    draft.py SHAPES.py OUT_DIR     writes OUT_DIR/<pack>.txt blocks, one per level in SHAPES

A shape file calls level(pack, number, name, distance, gold, marks, floors...) where each floor is
F(dx, dy, rows): rows of 'o' (tile) and '.' drawn one character per whole tile, shifted dx, dy
half-tiles, so F(1, 1, ...) straddles the floor below; P() is a pyramid step over the floor below,
H() a row of straddles, M(...) several parts on one floor. The draft makes the tile count even by
taking the most central tile off the highest floor with an odd count, lays the gold tiles evenly
over the floors from the top down, and puts the mark pairs on the ground floor's row ends. The
blocks are then pasted into content/mahjong/pack<N>.txt, which stays the source. A level whose
gold and marks leave the layout builder no path (mahjong_report counts its random deals) gets
another fixed shuffle with salt=N; DRAFT_SALT="4-7:2,5-1:3" tries salts without editing.
"""
import random
import sys
import textwrap

COLUMNS, ROWS = 31, 19
LEVELS = []


def F(dx, dy, rows):
    return (dx, dy, [r for r in textwrap.dedent(rows).strip('\n').split('\n')])


def P(times=1, box=None):
    """The floor above made of every 2 x 2 block of the floor below, one tile on each block's middle;
    box (x0, y0, x1, y1) in half-tiles keeps only the blocks whose top left tile lies inside."""
    return ('P', times, box)


def M(*parts):
    """One floor made of several parts (F, P, H), for a pyramid beside a drawn part."""
    return ('M', parts)


def H():
    """The floor above made of every pair side by side below, one tile over each pair's seam."""
    return ('H', 1, None)


def level(pack, number, name, distance, gold, marks, *floors, salt=0):
    """salt picks another fixed shuffle for the gold and mark tiles (when the first one leaves the
    layout builder no way but a random deal)."""
    LEVELS.append(dict(pack=pack, number=number, name=name, distance=distance, gold=gold, marks=marks,
                       floors=floors, salt=salt))


def part_tiles(entry, below):
    if entry[0] in ('P', 'H'):
        box = entry[2] or (0, 0, COLUMNS, ROWS)
        inside = {(x, y) for x, y in below if box[0] <= x <= box[2] and box[1] <= y <= box[3]}
        if entry[0] == 'P':
            up = [(x + 1, y + 1) for x, y in inside if {(x + 2, y), (x, y + 2), (x + 2, y + 2)} <= below]
        else:
            up = [(x + 1, y) for x, y in inside if (x + 2, y) in below]
        # Straddles of a straddled floor can touch; keep a tile only where it overlaps none kept.
        kept = []
        for x, y in sorted(up, key=lambda p: (p[1], p[0])):
            if all(abs(x - a) >= 2 or abs(y - b) >= 2 for a, b in kept):
                kept.append((x, y))
        return kept
    dx, dy, rows = entry
    return [(2 * c + dx, 2 * r + dy) for r, row in enumerate(rows) for c, ch in enumerate(row) if ch == 'o']


def tiles_of(spec):
    tiles = []  # (floor, x, y)
    floor = 0
    for entry in spec['floors']:
        repeat = entry[1] if entry[0] in ('P', 'H') else 1
        for _ in range(repeat):
            below = {(x, y) for f, x, y in tiles if f == floor - 1}
            parts = entry[1] if entry[0] == 'M' else [entry[:1] + (1,) + entry[2:] if entry[0] in ('P', 'H') else entry]
            placed = []
            for part in parts:
                for p in part_tiles(part, below):
                    if all(abs(p[0] - a) >= 2 or abs(p[1] - b) >= 2 for a, b in placed):
                        placed.append(p)
            tiles += [(floor, x, y) for x, y in placed]
            floor += 1
    return tiles


def draft(spec):
    tiles = tiles_of(spec)
    where = f"{spec['pack']}-{spec['number']} {spec['name']}"
    for f, x, y in tiles:
        if x < 0 or y < 0 or x + 1 >= COLUMNS or y + 1 >= ROWS:
            sys.exit(f'{where}: tile ({x}, {y}) on floor {f} leaves the grid')
    if len(tiles) % 2:
        floors = sorted({t[0] for t in tiles}, reverse=True)
        for f in floors:
            on = [t for t in tiles if t[0] == f]
            if len(on) % 2:
                cx = sum(t[1] for t in on) / len(on)
                cy = sum(t[2] for t in on) / len(on)
                tiles.remove(min(on, key=lambda t: ((t[1] - cx) ** 2 + (t[2] - cy) ** 2, t)))
                break
    if len(tiles) > 144:
        sys.exit(f'{where}: {len(tiles)} tiles, more than a full set')
    rng = random.Random(spec['pack'] * 100 + spec['number'] + 1000 * spec['salt'])
    kind = {t: 'o' for t in tiles}
    # Gold: half from the upper half of the floors, half from the lower, spread by a fixed shuffle.
    top = max(t[0] for t in tiles)
    upper = [t for t in tiles if t[0] > top // 2]
    lower = [t for t in tiles if t[0] <= top // 2]
    rng.shuffle(upper)
    rng.shuffle(lower)
    gold = spec['gold']
    for t in upper[:gold // 2] + lower[:gold - min(gold // 2, len(upper))]:
        kind[t] = 'G'
    ground = sorted([t for t in tiles if t[0] == 0 and kind[t] == 'o'], key=lambda t: (t[2], t[1]))
    ends = []
    for y in sorted({t[2] for t in ground}):
        row = [t for t in ground if t[2] == y]
        ends += [row[0], row[-1]] if len(row) > 1 else row
    rng.shuffle(ends)
    for i in range(spec['marks'] // 2):
        kind[ends[2 * i]] = str(1 + i % 3)
        kind[ends[2 * i + 1]] = str(4 + i % 3)
    out = [f"level {spec['number']} {spec['name']}", f"distance {spec['distance']}"]
    for f in range(top + 1):
        on = [t for t in tiles if t[0] == f]
        if not on:
            continue
        height = max(t[2] for t in on) + 1
        grid = [['.'] * COLUMNS for _ in range(height)]
        for t in on:
            grid[t[2]][t[1]] = kind[t]
        out.append(f'floor {f}')
        out += [''.join(r) for r in grid]
    out.append('end')
    return '\n'.join(out) + '\n', len(tiles), sum(1 for v in kind.values() if v == 'G')


def main():
    import os
    overrides = dict(item.split(':') for item in os.environ.get('DRAFT_SALT', '').split(',') if item)
    exec(open(sys.argv[1]).read(), {'level': level, 'F': F, 'P': P, 'H': H, 'M': M})
    by_pack = {}
    for spec in LEVELS:
        key = f"{spec['pack']}-{spec['number']}"
        if key in overrides:
            spec['salt'] = int(overrides[key])
        text, count, gold = draft(spec)
        by_pack.setdefault(spec['pack'], []).append((spec['number'], text))
        print(f"{spec['pack']}-{spec['number']} {spec['name']}: {count} tiles, {gold} gold, "
              f"{1 + max(t[0] for t in tiles_of(spec))} floors")
    for pack, blocks in by_pack.items():
        with open(f'{sys.argv[2]}/{pack}.txt', 'w') as out:
            for _, text in sorted(blocks):
                out.write(text + '\n')


main()
