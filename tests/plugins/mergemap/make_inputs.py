#!/usr/bin/env python3
"""Writes the input maps of the merge-map cases (target.vtm and source.vtm of each folder).

Run it from this folder after changing a case; the expected files are then rewritten by the
plug-in tests with VT_UPDATE_FIXTURES=1 and checked by hand.
"""
import os
import struct


def vtm(name, bounds, platforms=(), spawns=(), items=()):
    """bounds: left, top, right, bottom; platforms: (x, y, x2, y2, bounce);
    spawns: (x, y, kind); items: (type, x, y, name)."""
    raw = name.encode("latin-1")
    out = struct.pack("<i", len(raw)) + raw + struct.pack("<4f", *bounds)
    out += struct.pack("<i", len(platforms))
    for p in platforms:
        out += struct.pack("<4fd", *p)
    out += struct.pack("<i", len(spawns))
    for s in spawns:
        out += struct.pack("<2fi", *s)
    out += struct.pack("<i", len(items))
    for t, x, y, n in items:
        n = n.encode("latin-1")
        out += struct.pack("<I2fi", t, x, y, len(n)) + n
    return out


def write(case, name, data):
    os.makedirs(case, exist_ok=True)
    with open(os.path.join(case, name), "wb") as f:
        f.write(data)


# 5 platforms, no items, 4 spawn points, merged with 3 platforms, 2 items and 1 spawn point.
write("counts_5_0_4_and_3_2_1", "target.vtm", vtm(
    "Open map", (-600, -400, 600, 400),
    platforms=[(-500 + 100 * k, 100, -420 + 100 * k, 116, 0) for k in range(5)],
    spawns=[(-450, 80, 0), (-250, 80, 1), (-50, 80, 2), (150, 80, 0)]))
write("counts_5_0_4_and_3_2_1", "source.vtm", vtm(
    "Pieces", (-100, -100, 100, 100),
    platforms=[(0, 0, 64, 16, -512), (80, -40, 40, -20, 0), (-30.5, 10.25, 30.5, 20.75, 1.5)],
    spawns=[(10, -10, 2)],
    items=[(3, 20, -20, "M4"), (5, 40, 0, "bush")]))

# Merged with the file it was loaded from: every record twice.
write("same_file_twice", "target.vtm", vtm(
    "Twice", (-300, -200, 300, 200),
    platforms=[(-100, 0, 100, 16, 0), (120, -40, 200, -30, -1024)],
    spawns=[(-80, -10, 0), (80, -10, 2)],
    items=[(1, -60, -20, "pwr_health"), (3, 0, -20, "m4"), (6, 90, -50, "ROCK")]))

# An empty map adds nothing, but the description still goes to the log.
write("empty_source", "target.vtm", vtm(
    "Keeps all", (-250, -250, 250, 250),
    platforms=[(-10, -10, 10, 10, 0)], spawns=[(0, -20, 1)], items=[(0, 5, 5, "pwr_ammo")]))
write("empty_source", "source.vtm", vtm("", (-250, -250, 250, 250)))

# A weapon the installation does not have gets sprite index -1; an unknown item type and
# terrain with no sprite are reported.
write("unknown_weapon", "target.vtm", vtm(
    "Arsenal", (-250, -250, 250, 250), items=[(3, 0, 0, "M4")]))
write("unknown_weapon", "source.vtm", vtm(
    "Loot", (-50, -50, 50, 50),
    items=[(3, 10, 10, "Raygun"), (9, 20, 20, "odd"), (5, 30, 30, "tree")]))
