#!/usr/bin/env python3
"""Reads and writes the level blocks of content/mahjong/pack<N>.txt, and settles tiles that rest on
nothing onto the highest tile they overlap, as the level editor places them:

    settle.py content/mahjong/pack*.txt     rewrites the files in place, prints what moved
"""
import re
COLS, ROWS = 31, 19

class Level:
    def __init__(s):
        s.head = []      # lines before the first floor (level, distance, goals, face, comments)
        s.tiles = {}     # (x,y,f) -> char
        s.tail = []
    @property
    def line(s): return next(l for l in s.head if l.startswith('level '))
    @property
    def number(s): return int(s.line.split()[1])
    @property
    def name(s): return s.line.split(None, 2)[2]

def read(path):
    pre, levels, cur, floor, row = [], [], None, None, 0
    gap = pre
    for line in open(path).read().rstrip('\n').split('\n'):
        w = line.split()
        if cur is None:
            if w and w[0] == 'level':
                cur = Level(); cur.head = ([] if gap is pre else gap) + [line]; floor = None
            else:
                gap.append(line)
            continue
        if w and w[0] == 'floor':
            floor = int(w[1]); row = 0; continue
        if w and w[0] == 'end':
            levels.append(cur); cur = None; gap = []; continue
        if floor is None:
            cur.head.append(line); continue
        if re.fullmatch(r'[.oG123456 ]*', line) and line:
            for x, c in enumerate(line):
                if c not in '. ':
                    cur.tiles[(x, row, floor)] = c
            row += 1
        elif line.startswith('#') or not line.strip():
            pass
        else:
            raise SystemExit('bad line ' + line)
    return pre, levels

def write(path, pre, levels):
    out = list(pre)
    for i, L in enumerate(levels):
        out += L.head
        floors = sorted({f for (_, _, f) in L.tiles})
        for f in range(max(floors) + 1):
            out.append(f'floor {f}')
            ys = [y for (x, y, g) in L.tiles if g == f]
            for y in range(max(ys) + 1 if ys else 0):
                out.append(''.join(L.tiles.get((x, y, f), '.') for x in range(COLS)))
        out.append('end')
    text = '\n'.join(out).rstrip('\n') + '\n'
    open(path, 'w').write(text)

def overlaps(a, b):
    return a[2] == b[2] and abs(a[0]-b[0]) < 2 and abs(a[1]-b[1]) < 2

def floating(L):
    res = []
    for (x, y, f) in L.tiles:
        if f == 0: continue
        if not any((x+dx, y+dy, f-1) in L.tiles for dx in (-1,0,1) for dy in (-1,0,1)):
            res.append((x, y, f))
    return sorted(res, key=lambda t:(t[2],t[1],t[0]))

def rests(tiles, x, y, f):
    return f == 0 or any((x+dx, y+dy, f-1) in tiles for dx in (-1,0,1) for dy in (-1,0,1))

def settle(L):
    """Drops every tile that rests on nothing onto the highest tile it overlaps, as the editor
    would have placed it; returns the moves."""
    moves = []
    for (x, y, f) in sorted(L.tiles, key=lambda t: (t[2], t[1], t[0])):
        if rests(L.tiles, x, y, f): continue
        g = f - 1
        while g > 0 and not rests(L.tiles, x, y, g): g -= 1
        c = L.tiles.pop((x, y, f)); L.tiles[(x, y, g)] = c
        moves.append(((x, y, f), (x, y, g)))
    for old, new in moves:
        for i, l in enumerate(L.head):
            w = l.split()
            if w[:1] == ['face'] and tuple(map(int, w[1:4])) == old:
                L.head[i] = f'face {new[0]} {new[1]} {new[2]} {w[4]}'
    return moves


if __name__ == '__main__':
    import sys
    for path in sys.argv[1:]:
        pre, levels = read(path)
        for L in levels:
            moves = settle(L)
            if moves:
                print(f'{path}: level {L.number} {L.name}: {len(moves)} tiles settled')
        write(path, pre, levels)
