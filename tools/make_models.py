#!/usr/bin/env python3
"""Makes the game's models: low-poly, flat-shaded meshes built from parts, and what puts them together.

    data/meshes/NAME.obj          one rigid part each, in metres, flat normals, one colour (the material's)
    data/templates/Figure*.json   people and beasts: a tree of parts, each a mesh with its colour, that
                                  animations turn by name; a template places one under its body
    data/animations/NAME.json     the clips and states that play the parts by the animator's parameters
    data/scenes/ModelSheet.json   every model from three sides, for `frontline --scene ModelSheet`

Parts are boxes, bevelled boxes, cylinders, cones, spheres, lathes and extrusions. Everything is
worked out from fixed numbers and written with fixed rounding, so two runs make the same bytes.
Only the standard library is used.

    tools/make_models.py [--out DIR]       DIR defaults to the repository's data/
"""
import argparse
import json
import math
import os

# --- numbers and files -------------------------------------------------------------------------


def num(v):
    """A number as the files hold it: four decimals at most, no trailing zeros, no minus zero."""
    s = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (0.0, 1.0, 0.0) if n == 0 else (v[0] / n, v[1] / n, v[2] / n)


class Shape:
    """Flat polygons in the game's frame (x right, y up, z forward); each polygon's corners run so
    that cross(b - a, c - a) points out of the shape, the engine's front."""

    def __init__(self):
        self.polys = []

    def add(self, other):
        self.polys.extend(other.polys)
        return self

    def poly(self, pts):
        self.polys.append([tuple(float(c) for c in p) for p in pts])

    def moved(self, d):
        out = Shape()
        out.polys = [[(p[0] + d[0], p[1] + d[1], p[2] + d[2]) for p in poly] for poly in self.polys]
        return out

    def turned_x(self, degrees):
        """Turned about x: positive tips +z down towards -y, as the engine turns."""
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)
        out = Shape()
        out.polys = [[(p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c) for p in poly] for poly in self.polys]
        return out

    def turned_y(self, degrees):
        """Turned about y: positive takes +z towards +x, as the engine turns."""
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)
        out = Shape()
        out.polys = [[(p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c) for p in poly] for poly in self.polys]
        return out

    def turned_z(self, degrees):
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)
        out = Shape()
        out.polys = [[(p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2]) for p in poly] for poly in self.polys]
        return out

    def obj(self, title):
        """Wavefront text. The files are right-handed, as modelling tools write them: x is mirrored
        and each face's corners reversed, which the engine's reader undoes."""
        lines = [f"# {title}", "# Made by tools/make_models.py; run it again rather than editing."]
        verts, vindex, normals, nindex, faces = [], {}, [], {}, []
        for poly in self.polys:
            n = unit(cross(sub(poly[1], poly[0]), sub(poly[2], poly[0])))
            nk = (num(-n[0]), num(n[1]), num(n[2]))
            if nk not in nindex:
                nindex[nk] = len(normals) + 1
                normals.append(nk)
            corners = []
            for p in reversed(poly):
                k = (num(-p[0]), num(p[1]), num(p[2]))
                if k not in vindex:
                    vindex[k] = len(verts) + 1
                    verts.append(k)
                corners.append(f"{vindex[k]}//{nindex[nk]}")
            faces.append("f " + " ".join(corners))
        lines += ["v " + " ".join(v) for v in verts]
        lines += ["vn " + " ".join(n) for n in normals]
        lines += faces
        return "\n".join(lines) + "\n"


# --- parts -------------------------------------------------------------------------------------


def box(size, centre=(0, 0, 0)):
    return bevel_box(size, 0.0, centre)


def bevel_box(size, bevel, centre=(0, 0, 0)):
    """A box whose edges are cut off by bevel metres (0: a plain box)."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    b = min(bevel, hx * 0.9, hy * 0.9, hz * 0.9)
    s = Shape()
    if b <= 0:
        for axis in range(3):
            u, v = (axis + 1) % 3, (axis + 2) % 3
            for side in (-1, 1):
                quad = []
                for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    sg = [0, 0, 0]
                    sg[axis], sg[u], sg[v] = side, su, sv
                    quad.append((sg[0] * hx, sg[1] * hy, sg[2] * hz))
                _orient(quad, *(side if k == axis else 0 for k in range(3)))
                s.poly(quad)
    else:
        # The convex hull of three boxes, each shrunk by the bevel along two axes: faces, edges, corners.
        def pt(sx, sy, sz, cut):
            return (sx * (hx - (b if cut == 0 else 0)), sy * (hy - (b if cut == 1 else 0)), sz * (hz - (b if cut == 2 else 0)))

        def corner(sx, sy, sz, axis):       # the corner of the face across axis, pulled in along the others
            p = [sx * hx, sy * hy, sz * hz]
            for k in range(3):
                if k != axis:
                    p[k] -= [sx, sy, sz][k] * b
            return tuple(p)

        for axis in range(3):
            for side in (-1, 1):
                u, v = (axis + 1) % 3, (axis + 2) % 3
                quad = []
                for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    sg = [0, 0, 0]
                    sg[axis], sg[u], sg[v] = side, su, sv
                    quad.append(corner(sg[0], sg[1], sg[2], axis))
                if side < 0:
                    quad.reverse()
                s.poly(quad)
        # Edges: between the faces of two axes.
        for a in range(3):
            for c in range(a + 1, 3):
                o = 3 - a - c
                for sa in (-1, 1):
                    for sc in (-1, 1):
                        q = []
                        for so, face in ((-1, a), (-1, c), (1, c), (1, a)):
                            sg = [0, 0, 0]
                            sg[a], sg[c], sg[o] = sa, sc, so
                            q.append(corner(sg[0], sg[1], sg[2], face))
                        _orient(q, (sa if a == 0 else 0) + (sc if c == 0 else 0),
                                (sa if a == 1 else 0) + (sc if c == 1 else 0),
                                (sa if a == 2 else 0) + (sc if c == 2 else 0))
                        s.poly(q)
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    t = [corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2)]
                    _orient(t, sx, sy, sz)
                    s.poly(t)
    return s.moved(centre)


def _orient(pts, ox, oy, oz):
    """Reverses the corners in place if the polygon faces away from (ox, oy, oz)."""
    n = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
    if n[0] * ox + n[1] * oy + n[2] * oz < 0:
        pts.reverse()


def lathe(profile, sides, centre=(0, 0, 0), phase=0.5):
    """A solid turned about y from (radius, height) points listed bottom to top; a zero radius
    closes an end to a point, a non-zero end radius gets a flat cap."""
    s = Shape()
    ring = lambda r, y, i: (r * math.sin(2 * math.pi * (i + phase) / sides), y, r * math.cos(2 * math.pi * (i + phase) / sides))
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        for i in range(sides):
            a, b = ring(r0, y0, i), ring(r0, y0, i + 1)
            c, d = ring(r1, y1, i + 1), ring(r1, y1, i)
            if r0 == 0:
                q = [a, c, d]
            elif r1 == 0:
                q = [a, b, c]
            else:
                q = [a, b, c, d]
            # Outward from the profile, which runs bottom to top with the axis on its left.
            a_mid = 2 * math.pi * (i + 0.5 + phase) / sides
            nr, ny = y1 - y0, r0 - r1
            _orient(q, nr * math.sin(a_mid), ny, nr * math.cos(a_mid))
            s.poly(q)
    r, y = profile[0]
    if r > 0:
        s.poly([ring(r, y, i) for i in range(sides)])
        _orient(s.polys[-1], 0, -1, 0)
    r, y = profile[-1]
    if r > 0:
        s.poly([ring(r, y, i) for i in range(sides)])
        _orient(s.polys[-1], 0, 1, 0)
    return s.moved(centre)


def cylinder(radius, height, sides=8, centre=(0, 0, 0)):
    """Standing on y, centred."""
    return lathe([(radius, -height / 2), (radius, height / 2)], sides, centre)


def cylinder_x(radius, length, sides=8, centre=(0, 0, 0)):
    """Lying along x: wheels and axles."""
    return cylinder(radius, length, sides).turned_z(90).moved(centre)


def cylinder_z(radius, length, sides=8, centre=(0, 0, 0)):
    """Lying along z: barrels."""
    return cylinder(radius, length, sides).turned_x(90).moved(centre)


def cone(radius, height, sides=8, centre=(0, 0, 0)):
    return lathe([(radius, 0), (0, height)], sides, centre)


def sphere(radius, sides=8, rings=4, centre=(0, 0, 0)):
    profile = [(0, -radius)]
    for k in range(1, rings):
        a = math.pi * k / rings
        profile.append((radius * math.sin(a), -radius * math.cos(a)))
    profile.append((0, radius))
    return lathe(profile, sides, centre)


def extrude(outline, depth, centre=(0, 0, 0)):
    """A convex outline in the y-z plane (side view, points running either way), made depth metres
    wide along x."""
    s = Shape()
    hx = depth / 2
    pts = list(outline)
    n = cross(sub((0, pts[1][0], pts[1][1]), (0, pts[0][0], pts[0][1])), sub((0, pts[2][0], pts[2][1]), (0, pts[0][0], pts[0][1])))
    if n[0] < 0:
        pts.reverse()
    right = [(hx, y, z) for y, z in pts]
    left = [(-hx, y, z) for y, z in reversed(pts)]
    s.poly(right)
    s.poly(left)
    cy = sum(p[0] for p in pts) / len(pts)
    cz = sum(p[1] for p in pts) / len(pts)
    for (y0, z0), (y1, z1) in zip(pts, pts[1:] + pts[:1]):
        q = [(-hx, y0, z0), (hx, y0, z0), (hx, y1, z1), (-hx, y1, z1)]
        _orient(q, 0, (y0 + y1) / 2 - cy, (z0 + z1) / 2 - cz)
        s.poly(q)
    return s.moved(centre)


def loft(bottom, y0, top, y1, centre=(0, 0, 0)):
    """A solid between two convex outlines in the x-z plane (as many corners each), the first at
    height y0, the second at y1: hulls, roofs, tapering towers."""
    s = Shape()
    n = len(bottom)
    lo = [(x, y0, z) for x, z in bottom]
    hi = [(x, y1, z) for x, z in top]
    cx = sum(p[0] for p in lo + hi) / (2 * n)
    cy = (y0 + y1) / 2
    cz = sum(p[2] for p in lo + hi) / (2 * n)
    for i in range(n):
        j = (i + 1) % n
        q = [lo[i], lo[j], hi[j], hi[i]]
        if q[2] == q[3]:
            q = q[:3]
        elif q[0] == q[1]:
            q = q[1:]
        mid = tuple(sum(p[k] for p in q) / len(q) for k in range(3))
        _orient(q, mid[0] - cx, mid[1] - cy, mid[2] - cz)
        s.poly(q)
    for ring, up in ((lo, -1), (hi, 1)):
        pts = [p for k, p in enumerate(ring) if p != ring[k - 1]]
        if len(pts) >= 3:
            _orient(pts, 0, up, 0)
            s.poly(pts)
    return s.moved(centre)


def plan(outline, height, centre=(0, 0, 0)):
    """A convex outline seen from above, (x, z) points, stood height metres tall about its middle."""
    return loft(outline, -height / 2, outline, height / 2, centre)


def gable(width, wall, ridge, depth, centre=(0, 0, 0)):
    """A house's body: walls wall metres tall and a roof rising to ridge metres, the ridge along z."""
    w = width / 2
    return extrude_x([(-w, 0), (w, 0), (w, wall), (0, ridge), (-w, wall)], depth).moved(centre)


def extrude_x(outline, depth):
    """A convex outline in the x-y plane (front view), made depth metres long along z."""
    return extrude([(y, x) for x, y in outline], depth).turned_y(90)


def union(*shapes):
    s = Shape()
    for p in shapes:
        s.add(p)
    return s


# --- the meshes --------------------------------------------------------------------------------

MESHES = {}


def mesh(name, title, shape):
    MESHES[name] = (title, shape)


# People: each part hangs from its joint, which is the part's origin.
mesh("person_pelvis", "A person's hips, about the hip joints", bevel_box((0.32, 0.2, 0.2), 0.03, (0, -0.02, 0)))
mesh("person_torso", "A person's chest, from the waist up",
     union(bevel_box((0.3, 0.22, 0.19), 0.03, (0, 0.12, 0)), bevel_box((0.38, 0.28, 0.22), 0.04, (0, 0.34, 0))))
mesh("person_head", "A head on its neck",
     union(cylinder(0.05, 0.08, 6, (0, 0.04, 0)), bevel_box((0.18, 0.22, 0.2), 0.045, (0, 0.17, 0.01)),
           box((0.04, 0.05, 0.04), (0, 0.16, 0.12))))
mesh("person_upper_arm", "An upper arm, shoulder to elbow", bevel_box((0.1, 0.3, 0.1), 0.02, (0, -0.14, 0)))
mesh("person_forearm", "A forearm, elbow to wrist", bevel_box((0.09, 0.27, 0.09), 0.02, (0, -0.13, 0)))
mesh("person_hand", "A hand", bevel_box((0.07, 0.1, 0.05), 0.015, (0, -0.05, 0.01)))
mesh("person_thigh", "A thigh, hip to knee", bevel_box((0.15, 0.46, 0.15), 0.03, (0, -0.22, 0)))
mesh("person_shin", "A shin, knee to ankle", bevel_box((0.12, 0.39, 0.12), 0.025, (0, -0.19, 0)))
mesh("person_boot", "A boot, from the ankle", bevel_box((0.12, 0.08, 0.26), 0.02, (0, -0.035, 0.05)))
# Inside the hips in every pose the figures take (crouching, the chest comes down over it): the part
# a soldier's far sight test looks at, never seen itself.
mesh("person_core", "The middle of a person's body, standing on the origin", box((0.2, 0.12, 0.06), (0, 0.94, 0)))
# Garments and headwear worn over the parts.
mesh("garment_coat", "A greatcoat's skirt, hanging from the waist", lathe([(0.25, -0.36), (0.22, 0.0), (0.19, 0.08)], 8))
mesh("garment_robe", "A robe or dress hanging from the waist to the ankles", lathe([(0.3, -0.86), (0.2, 0.0), (0.18, 0.06)], 8))
mesh("garment_vest", "A jacket or apron over the chest", bevel_box((0.41, 0.42, 0.25), 0.04, (0, 0.26, 0)))
mesh("hat_helmet", "A round steel helmet", lathe([(0.15, 0.0), (0.15, 0.02), (0.13, 0.08), (0.08, 0.13), (0, 0.145)], 10, (0, 0.18, 0.01)))
mesh("hat_cap", "A soft field cap with a peak",
     union(lathe([(0.11, 0.0), (0.115, 0.07), (0.09, 0.09), (0, 0.095)], 8, (0, 0.24, 0.01)), box((0.16, 0.015, 0.07), (0, 0.245, 0.13))))
mesh("hat_fur", "A fur cap with its flaps", union(bevel_box((0.24, 0.12, 0.25), 0.04, (0, 0.27, 0.01)), box((0.23, 0.1, 0.12), (0, 0.19, -0.02))))
mesh("hat_turban", "A wound turban", lathe([(0.12, 0.0), (0.14, 0.04), (0.13, 0.08), (0.06, 0.097), (0, 0.1)], 8, (0, 0.19, 0.0)))
mesh("hat_scarf", "A head scarf falling to the shoulders", lathe([(0.15, -0.02), (0.13, 0.14), (0.1, 0.24), (0, 0.28)], 8, (0, 0.04, -0.01)))
mesh("hat_kepi", "A stiff peaked cap", union(cylinder(0.115, 0.08, 8, (0, 0.28, 0)), box((0.17, 0.012, 0.08), (0, 0.245, 0.13))))
# Carried things.
mesh("rifle", "A bolt rifle along z, held at its grip",
     union(extrude([(-0.09, -0.32), (-0.02, -0.32), (0.02, 0.05), (-0.03, 0.05)], 0.045),
           cylinder_z(0.014, 0.72, 6, (0, 0.0, 0.38)), box((0.03, 0.04, 0.05), (0, 0.02, 0.02))))
mesh("launcher", "A shoulder rocket launcher along z, its warhead forward",
     union(cylinder_z(0.04, 1.0, 8), lathe([(0.045, 0), (0.08, 0.12), (0.07, 0.2), (0, 0.32)], 8).turned_x(90).moved((0, 0, 0.5)),
           box((0.03, 0.12, 0.04), (0, -0.09, -0.05))))
mesh("bayonet", "A bayonet's blade", union(box((0.012, 0.025, 0.32), (0, 0, 0.16)), cone(0.012, 0.04, 4).turned_x(90).moved((0, 0, 0.32))))

# Beasts: a body about its middle, neck and head, legs hanging from their joints.
mesh("beast_body", "A beast's barrel, along z", bevel_box((0.55, 0.6, 1.5), 0.14))
mesh("beast_neck", "A horse's neck rising forward, with the head",
     union(extrude([(0.0, -0.12), (0.0, 0.2), (0.62, 0.38), (0.7, 0.2)], 0.26), bevel_box((0.2, 0.24, 0.55), 0.05, (0, 0.7, 0.5))))
mesh("beast_leg", "A beast's leg, from its joint down to the hoof",
     union(bevel_box((0.13, 0.5, 0.15), 0.03, (0, -0.25, 0)), bevel_box((0.09, 0.45, 0.1), 0.02, (0, -0.72, 0)),
           box((0.12, 0.06, 0.14), (0, -0.97, 0.02))))
mesh("beast_tail", "A tail hanging back", bevel_box((0.08, 0.55, 0.08), 0.02, (0, -0.25, -0.02)))
mesh("antlers", "A reindeer's antlers",
     union(box((0.04, 0.4, 0.04), (0.1, 0.2, 0)).turned_z(-20), box((0.04, 0.4, 0.04), (-0.1, 0.2, 0)).turned_z(20),
           box((0.3, 0.04, 0.04), (0.2, 0.35, 0.05)), box((0.3, 0.04, 0.04), (-0.2, 0.35, 0.05))))
mesh("hump", "A camel's hump", lathe([(0.28, 0.0), (0.22, 0.18), (0.1, 0.3), (0, 0.33)], 8))
mesh("saddle", "A saddle on a beast's back", union(bevel_box((0.5, 0.1, 0.55), 0.04), box((0.3, 0.12, 0.06), (0, 0.08, 0.24))))


# Machines, buildings and trees: each fills the space of the plain shape it stands for in a
# template (a box of 1 m about its middle, a cylinder 1 m across and 2 m tall on y, a sphere 1 m
# across), so a template's scale gives it its real size. Forward is +z.

# Tracked vehicles.
mesh("tank_hull", "A tank's hull on its tracks",
     union(extrude([(-0.5, -0.42), (-0.5, 0.4), (-0.15, 0.5), (0.1, 0.5), (0.1, -0.5), (-0.2, -0.5)], 0.27, (-0.365, 0, 0)),
           extrude([(-0.5, -0.42), (-0.5, 0.4), (-0.15, 0.5), (0.1, 0.5), (0.1, -0.5), (-0.2, -0.5)], 0.27, (0.365, 0, 0)),
           box((1.0, 0.06, 0.96), (0, 0.13, 0)),
           extrude([(0.16, -0.47), (0.16, 0.42), (0.3, 0.3), (0.5, 0.05), (0.5, -0.45)], 0.72)))
mesh("tank_turret", "A tank's turret with its hatch",
     union(lathe([(0.5, -0.5), (0.44, 0.2), (0.36, 0.36)], 8), cylinder(0.16, 0.28, 8, (0.12, 0.36, -0.12)),
           box((0.5, 0.3, 0.3), (0, -0.25, 0.35))))
mesh("track_run", "A run of track on its wheels, along z",
     union(extrude([(-0.5, -0.42), (-0.5, 0.42), (0.0, 0.5), (0.5, 0.45), (0.5, -0.45), (0.0, -0.5)], 1.0)))
mesh("gun_barrel", "A gun's barrel standing on y, muzzle up, with its recoil sleeve and muzzle ring",
     lathe([(0.5, -1.0), (0.5, -0.7), (0.32, -0.62), (0.28, 0.85), (0.42, 0.88), (0.42, 1.0)], 8))
mesh("wheel", "A road wheel on y, its tyre bevelled and hub standing out",
     lathe([(0, -0.95), (0.2, -1.0), (0.35, -1.0), (0.47, -0.9), (0.5, -0.6), (0.5, 0.6), (0.47, 0.9), (0.35, 1.0), (0.2, 1.0),
            (0, 0.95)], 12))
# Wheeled vehicles.
mesh("truck_body", "A lorry: bonnet, cab and a slatted bed on its chassis",
     union(box((0.8, 0.12, 1.0), (0, -0.38, 0)), bevel_box((0.62, 0.32, 0.2), 0.04, (0, -0.16, 0.39)),
           bevel_box((0.9, 0.62, 0.22), 0.05, (0, 0.02, 0.18)), box((1.0, 0.06, 0.62), (0, -0.29, -0.19)),
           box((0.05, 0.24, 0.62), (0.475, -0.14, -0.19)), box((0.05, 0.24, 0.62), (-0.475, -0.14, -0.19)),
           box((1.0, 0.24, 0.04), (0, -0.14, -0.48)), box((1.0, 0.06, 0.16), (0, -0.26, 0.34))))
mesh("pickup_body", "A pickup: bonnet, a low cab and an open bed",
     union(bevel_box((0.9, 0.36, 0.34), 0.05, (0, -0.3, 0.3)), bevel_box((0.88, 0.46, 0.26), 0.07, (0, 0.1, 0.02)),
           box((0.96, 0.36, 0.56), (0, -0.3, -0.2)), box((1.0, 0.08, 0.3), (0, -0.46, 0.33))))
mesh("car_body", "A saloon car: a rounded body and its cabin",
     union(extrude([(-0.5, -0.5), (-0.5, 0.5), (-0.12, 0.5), (0.0, 0.3), (0.0, -0.42), (-0.1, -0.5)], 1.0),
           extrude([(0.0, -0.32), (0.0, 0.22), (0.45, 0.1), (0.45, -0.22)], 0.86)))
mesh("cargo_cover", "A canvas tilt over a lorry's bed", gable(1.0, 0.5, 1.0, 1.0, (0, -0.5, 0)))
mesh("light_bar", "A police car's roof lamps", union(box((1.0, 0.3, 0.3), (0, -0.35, 0)), lathe([(0.3, -0.2), (0, 0.5)], 6, (-0.35, 0, 0)),
                                                   lathe([(0.3, -0.2), (0, 0.5)], 6, (0.35, 0, 0))))
mesh("gun_mount", "A pedestal mount with its shield",
     union(cylinder(0.3, 0.5, 8, (0, -0.25, 0)), box((1.0, 0.6, 0.08), (0, 0.15, 0.46)), box((0.5, 0.3, 0.7), (0, 0.15, 0))))
mesh("rocket_rails", "A launcher's frame of rails, tilted up",
     union(*[box((0.06, 0.08, 1.0), ((k - 3.5) / 7.5, 0.3, 0)) for k in range(8)],
           box((1.0, 0.1, 0.1), (0, 0.0, 0.4)), box((1.0, 0.1, 0.1), (0, 0.0, -0.4)),
           extrude([(-0.5, -0.3), (-0.5, 0.3), (0.2, 0.1), (0.2, -0.1)], 0.1, (-0.45, 0, 0)),
           extrude([(-0.5, -0.3), (-0.5, 0.3), (0.2, 0.1), (0.2, -0.1)], 0.1, (0.45, 0, 0))))
mesh("rocket", "A rocket standing on y, nose up, with its fins",
     union(lathe([(0.4, -1.0), (0.4, 0.6), (0.3, 0.8), (0, 1.0)], 8), box((1.0, 0.3, 0.08), (0, -0.85, 0)),
           box((0.08, 0.3, 1.0), (0, -0.85, 0))))
mesh("sledge_body", "A propeller sledge: a boat-shaped body on skis, its engine behind",
     union(loft([(-0.45, -0.5), (0.45, -0.5), (0.45, 0.3), (0, 0.5), (-0.45, 0.3)], 0.0,
                [(-0.5, -0.5), (0.5, -0.5), (0.5, 0.3), (0, 0.5), (-0.5, 0.3)], 0.3),
           box((0.1, 0.1, 1.0), (-0.4, -0.45, 0)), box((0.1, 0.1, 1.0), (0.4, -0.45, 0)),
           box((0.06, 0.4, 0.06), (-0.4, -0.2, 0.3)), box((0.06, 0.4, 0.06), (0.4, -0.2, 0.3)),
           box((0.06, 0.4, 0.06), (-0.4, -0.2, -0.3)), box((0.06, 0.4, 0.06), (0.4, -0.2, -0.3)),
           bevel_box((0.5, 0.3, 0.3), 0.06, (0, 0.35, 0.0))))
# Railway.
mesh("locomotive", "A steam locomotive along z, its boiler forward of the cab, on its frame and wheels",
     union(box((0.9, 0.12, 1.0), (0, -0.34, 0)), cylinder_z(0.28, 0.62, 10, (0, 0.0, 0.16)),
           box((0.9, 0.56, 0.3), (0, 0.02, -0.33)), box((1.0, 0.06, 0.36), (0, 0.33, -0.33)),
           cylinder(0.08, 0.3, 8, (0, 0.4, 0.36)), *[cylinder_x(0.12, 0.96, 8, (0, -0.4, z)) for z in (-0.3, 0.0, 0.3)]))
mesh("rail_car", "A goods car along z: its box body on a frame with two bogies",
     union(box((0.96, 0.7, 0.96), (0, 0.12, 0)), box((1.0, 0.1, 1.0), (0, -0.28, 0)),
           *[cylinder_x(0.12, 0.96, 8, (0, -0.4, z)) for z in (-0.36, -0.26, 0.26, 0.36)]))
mesh("rail_track", "A length of track along z: two rails on their sleepers",
     union(box((0.06, 0.5, 1.0), (-0.36, 0.25, 0)), box((0.06, 0.5, 1.0), (0.36, 0.25, 0)),
           *[box((1.0, 0.4, 0.04), (0, -0.3, -0.45 + 0.1 * k)) for k in range(10)]))
# Aircraft.
mesh("fuselage", "An aeroplane's body along z, nose forward, with its canopy",
     union(lathe([(0.2, -0.5), (0.26, -0.3), (0.42, 0.1), (0.45, 0.35), (0.38, 0.5)], 8).turned_x(90),
           bevel_box((0.36, 0.2, 0.22), 0.05, (0, 0.38, 0.05))))
mesh("wing", "A wing seen from above: tapered tips, the leading edge forward",
     extrude([(-0.5, -0.3), (-0.5, 0.2), (-0.25, 0.5), (0.25, 0.5), (0.5, 0.2), (0.5, -0.3), (0.25, -0.5), (-0.25, -0.5)], 1.0)
     .turned_z(90))
mesh("fin", "A tail fin, its leading edge swept", extrude([(-0.5, -0.5), (-0.5, 0.5), (0.5, 0.0), (0.5, -0.5)], 1.0))
mesh("propeller", "A propeller of two blades along y about its spinner",
     union(extrude([(0.06, -0.5), (0.5, -0.25), (0.5, 0.25), (0.06, 0.5)], 1.0),
           extrude([(-0.06, -0.5), (-0.5, -0.25), (-0.5, 0.25), (-0.06, 0.5)], 1.0), box((1.0, 0.12, 1.0))))
mesh("helicopter_body", "A helicopter's cabin: the tandem canopies forward, the engines on top",
     union(lathe([(0.05, -0.5), (0.3, -0.42), (0.4, -0.1), (0.4, 0.2), (0.28, 0.42), (0.1, 0.5)], 8).turned_x(90),
           bevel_box((0.3, 0.22, 0.16), 0.05, (0, 0.25, 0.34)), bevel_box((0.34, 0.26, 0.2), 0.05, (0, 0.3, 0.12)),
           bevel_box((0.5, 0.2, 0.45), 0.06, (0, 0.38, -0.18))))
mesh("tail_boom", "A helicopter's tail boom, tapering back to its fin",
     union(lathe([(0.3, -0.5), (0.5, 0.5)], 6).turned_x(90).moved((0, -0.1, 0)),
           extrude([(-0.2, -0.5), (0.5, -0.48), (0.5, -0.35), (0.0, -0.1)], 0.3)))
mesh("rotor", "A rotor's blades along x about the hub",
     union(bevel_box((1.0, 0.5, 0.6), 0.0), cylinder(0.03, 1.0, 6), box((0.06, 0.5, 1.0))))
# Ships.
mesh("ship_hull", "A hull: a pointed bow forward, a rounded stern, narrowing to the keel",
     loft([(-0.3, -0.45), (0.3, -0.45), (0.3, 0.25), (0, 0.5), (-0.3, 0.25)], -0.5,
          [(-0.5, -0.5), (0.5, -0.5), (0.5, 0.2), (0, 0.5), (-0.5, 0.2)], 0.5))
mesh("deck", "A deck shaped to its hull, with its bulwarks and a deckhouse",
     union(plan([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.2), (0, 0.5), (-0.5, 0.2)], 0.5, (0, -0.25, 0)),
           box((0.04, 0.2, 0.7), (0.48, 0.1, -0.15)), box((0.04, 0.2, 0.7), (-0.48, 0.1, -0.15)),
           bevel_box((0.5, 0.3, 0.14), 0.02, (0, 0.15, -0.1))))
mesh("rudder", "A rudder's blade behind its post", extrude([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.3, 0.5)], 1.0))
mesh("screw", "A ship's screw: two broad blades along x about the boss",
     union(extrude_x([(0.08, -0.5), (0.5, -0.3), (0.5, 0.3), (0.08, 0.5)], 1.0),
           extrude_x([(-0.08, -0.5), (-0.5, -0.3), (-0.5, 0.3), (-0.08, 0.5)], 1.0), box((0.2, 1.0, 1.0))))
mesh("funnel", "A steamer's funnel with its rim", lathe([(0.44, -1.0), (0.44, 0.82), (0.5, 0.86), (0.5, 1.0)], 10))
# Guns.
mesh("gun_carriage", "A field gun's carriage: the shield, the cradle and the split trails",
     union(box((0.9, 0.55, 0.04), (0, 0.1, 0.42)), box((0.3, 0.3, 0.5), (0, 0.05, 0.2)), box((0.12, 0.12, 0.6), (0, -0.05, 0.15)),
           box((0.1, 0.12, 0.7), (0, 0, 0)).turned_x(-20).turned_y(-18).moved((0.2, -0.2, -0.15)),
           box((0.1, 0.12, 0.7), (0, 0, 0)).turned_x(-20).turned_y(18).moved((-0.2, -0.2, -0.15)),
           box((1.0, 0.1, 0.1), (0, -0.05, 0.3))))
mesh("mg_mount", "A machine gun's wheeled mount with its shield",
     union(box((1.0, 0.5, 0.04), (0, 0.2, 0.3)), bevel_box((0.3, 0.2, 0.6), 0.04, (0, 0.0, 0)),
           box((0.1, 0.5, 0.1), (0, -0.25, -0.2)), cylinder_x(0.18, 0.08, 8, (0.42, -0.3, 0.1)), cylinder_x(0.18, 0.08, 8, (-0.42, -0.3, 0.1))))
mesh("mortar_plate", "A mortar's base plate", union(bevel_box((1.0, 0.6, 1.0), 0.1, (0, -0.2, 0)), cylinder(0.25, 0.5, 8, (0, 0.25, 0))))
mesh("long_rifle", "An anti-tank rifle along x, its muzzle brake at +x, on its bipod",
     union(cylinder_x(0.12, 0.65, 6, (0.17, 0.2, 0)), box((0.06, 0.5, 0.6), (0.49, 0.2, 0)), box((0.35, 0.45, 0.9), (-0.3, 0.1, 0)),
           box((0.3, 0.3, 0.5), (-0.1, -0.15, 0)), box((0.03, 0.6, 0.1), (0.2, -0.2, 0.3)), box((0.03, 0.6, 0.1), (0.2, -0.2, -0.3))))
# Buildings and the things about them.
mesh("house_gable", "A house: walls, a pitched roof along z, a chimney, a door and windows set in",
     union(gable(1.0, 0.6, 1.0, 1.0, (0, -0.5, 0)), box((0.1, 0.3, 0.1), (0.2, 0.3, -0.2)),
           box((0.18, 0.3, 0.02), (0, -0.35, 0.5)), box((0.16, 0.12, 0.02), (-0.3, -0.1, 0.5)), box((0.16, 0.12, 0.02), (0.3, -0.1, 0.5))))
mesh("house_block", "A block of flats: storeys marked by ledges, a flat roof with its parapet",
     union(box((0.96, 1.0, 0.96)), *[box((1.0, 0.02, 1.0), (0, -0.5 + k / 4, 0)) for k in range(1, 4)],
           box((1.0, 0.05, 1.0), (0, 0.475, 0))))
mesh("barn", "A barn: low walls under a steep roof, its wide door forward",
     union(gable(1.0, 0.4, 1.0, 1.0, (0, -0.5, 0)), box((0.4, 0.35, 0.02), (0, -0.32, 0.5))))
mesh("church", "A wooden church: the nave, a tower at its front with the spire",
     union(gable(0.7, 0.45, 0.65, 0.7, (0, -0.5, -0.15)), box((0.36, 0.55, 0.3), (0, -0.22, 0.35)),
           lathe([(0.22, 0), (0, 0.45)], 4, (0, 0.05, 0.35), 0.0)))
mesh("warehouse", "A long shed: low walls and a shallow roof, its doors at the end",
     union(gable(1.0, 0.7, 1.0, 1.0, (0, -0.5, 0)), box((0.5, 0.5, 0.02), (0, -0.25, 0.5))))
mesh("ruin", "A burnt-out shell: walls broken off at uneven heights, no roof",
     union(box((1.0, 0.8, 0.06), (0, -0.1, 0.47)), box((1.0, 0.5, 0.06), (0, -0.25, -0.47)), box((0.06, 1.0, 1.0), (0.47, 0, 0)),
           box((0.06, 0.6, 1.0), (-0.47, -0.2, 0)), box((0.3, 0.2, 0.06), (0.2, 0.4, 0.47))))
mesh("rubble", "A heap of rubble", union(loft([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)], -0.5,
                                              [(-0.2, -0.15), (0.25, -0.2), (0.15, 0.25), (-0.25, 0.1)], 0.2),
                                         box((0.3, 0.2, 0.3), (0.05, 0.25, 0.0)).turned_y(30)))
mesh("bunker", "A concrete bunker: sloped walls, a thick roof, the firing slit forward",
     union(loft([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)], -0.5, [(-0.4, -0.4), (0.4, -0.4), (0.4, 0.4), (-0.4, 0.4)], 0.3),
           bevel_box((0.9, 0.2, 0.9), 0.06, (0, 0.4, 0))))
mesh("wall_slab", "A wall's slab with its coping", union(box((0.9, 0.92, 1.0), (0, -0.04, 0)), box((1.0, 0.08, 1.0), (0, 0.46, 0))))
mesh("tent", "A ridge tent with its door flap", union(gable(1.0, 0.0, 1.0, 1.0, (0, -0.5, 0)), box((0.2, 0.6, 0.02), (0, -0.2, 0.5))))
mesh("windmill", "A windmill: its tapering tower, cap and sails",
     union(loft([(-0.3, -0.3), (0.3, -0.3), (0.3, 0.3), (-0.3, 0.3)], -0.5, [(-0.2, -0.2), (0.2, -0.2), (0.2, 0.2), (-0.2, 0.2)], 0.15),
           gable(0.45, 0.0, 0.15, 0.5, (0, 0.15, 0)), box((0.06, 0.7, 0.02), (0, 0.15, 0.3)), box((0.7, 0.06, 0.02), (0, 0.15, 0.3))))
mesh("well", "A well: the stone ring, its posts and a little roof",
     union(lathe([(0.35, -0.5), (0.35, -0.2)], 8), box((0.05, 0.6, 0.05), (0.3, 0, 0)), box((0.05, 0.6, 0.05), (-0.3, 0, 0)),
           gable(0.8, 0.0, 0.2, 0.6, (0, 0.3, 0))))
mesh("water_tank", "A water tank on its four legs",
     union(lathe([(0.45, 0.0), (0.45, 0.4), (0.3, 0.5)], 10), *[box((0.05, 0.5, 0.05), (x, -0.25, z)) for x in (-0.3, 0.3) for z in (-0.3, 0.3)]))
mesh("derrick", "An oil derrick: four legs leaning in to the crown, braced, on its floor",
     union(box((1.0, 0.04, 1.0), (0, -0.48, 0)),
           *[loft([(x - 0.03, z - 0.03), (x + 0.03, z - 0.03), (x + 0.03, z + 0.03), (x - 0.03, z + 0.03)], -0.46,
                  [(x / 6 - 0.02, z / 6 - 0.02), (x / 6 + 0.02, z / 6 - 0.02), (x / 6 + 0.02, z / 6 + 0.02), (x / 6 - 0.02, z / 6 + 0.02)], 0.5)
             for x in (-0.45, 0.45) for z in (-0.45, 0.45)],
           *[box((0.8 - 0.5 * h, 0.02, 0.02), (0, -0.46 + h * 0.96, z * (0.45 - 0.3 * h))) for h in (0.3, 0.6) for z in (-1, 1)]))
mesh("pump_beam", "A pump jack's walking beam, its horse's head forward",
     union(box((0.6, 0.6, 0.8), (0, 0, -0.1)), extrude([(-0.5, 0.3), (0.5, 0.3), (0.5, 0.45), (-0.5, 0.5)], 0.8)))
mesh("pump_frame", "A pump jack's A-frame", union(loft([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)], -0.5,
                                                      [(-0.1, -0.1), (0.1, -0.1), (0.1, 0.1), (-0.1, 0.1)], 0.5)))
mesh("oil_tank", "A storage tank standing on y with its shallow roof and ladder",
     union(lathe([(0.5, -1.0), (0.5, 0.8), (0.2, 1.0)], 12), box((0.06, 1.8, 0.04), (0, -0.05, 0.5))))
mesh("tank_wreck", "A burst tank, its walls torn", lathe([(0.5, -1.0), (0.48, -0.4), (0.42, -0.1), (0.5, 0.1), (0.3, 0.3)], 7))
mesh("reservoir", "An open water reservoir with its rim", lathe([(0.5, -1.0), (0.5, 0.9), (0.48, 1.0)], 12))

# The reactor site.
mesh("cooling_tower", "A reactor's cooling tower: a waisted shell, wide at its foot",
     lathe([(0.5, -1.0), (0.42, -0.4), (0.36, 0.3), (0.38, 0.8), (0.41, 1.0)], 14))
mesh("reactor_dome", "A reactor's containment: a drum under its dome",
     lathe([(0.5, -1.0), (0.5, 0.1), (0.43, 0.5), (0.25, 0.85), (0.0, 1.0)], 14))
mesh("water_surface", "The water inside a reservoir: a thin disc that rises with the level",
     lathe([(0.5, -0.02), (0.5, 0.02), (0.0, 0.02)], 12))
mesh("sandbags", "A wall of sandbags laid in courses",
     union(*[bevel_box((0.24, 0.22, 1.0), 0.05, (-0.5 + 0.12 + k * 0.25 + (0.06 if r % 2 else 0) - (0.06 if r % 2 and k == 3 else 0), -0.39 + r * 0.26, 0))
             for r in range(4) for k in range(4)]))
mesh("crate", "A plank crate with its battens",
     union(box((0.94, 0.94, 0.94)), *[box((1.0, 0.08, 1.0), (0, y, 0)) for y in (-0.46, 0.46)], box((0.08, 1.0, 1.0), (0, 0, 0))))
mesh("drum", "A side drum standing on y: the shell between its two hoops",
     union(lathe([(0.5, -0.5), (0.5, 0.5), (0, 0.5)], 12), *[lathe([(0, y - 0.06), (0.53, y - 0.06), (0.53, y + 0.06), (0, y + 0.06)], 12) for y in (-0.44, 0.44)]))
mesh("radio_set", "A field radio: the case, its dial face and two knobs",
     union(bevel_box((1.0, 0.92, 0.9), 0.04, (0, -0.04, -0.05)), box((0.7, 0.5, 0.1), (0, 0.05, 0.45)),
           *[cylinder_z(0.07, 0.1, 8, (x, -0.3, 0.45)) for x in (-0.25, 0.25)]))
mesh("field", "A field: the ground in furrows", union(box((1.0, 0.5, 1.0), (0, -0.25, 0)),
                                                     *[box((1.0, 0.5, 0.1), (0, 0.25, -0.45 + k * 0.18)) for k in range(6)]))
# A ship's floating health bar: a thin strip standing in its x-y plane, grown from its middle.
mesh("health_bar", "A floating health bar's strip", box((1.0, 1.0, 0.1)))
mesh("sign", "A sign board on its post", union(box((1.0, 0.5, 0.2), (0, 0.25, 0)), box((0.1, 0.5, 0.5), (0, -0.25, 0))))
mesh("awning", "A stall's sloping awning with its scalloped edge",
     union(extrude([(0.3, -0.5), (0.5, -0.5), (-0.1, 0.5), (-0.3, 0.5)], 1.0), *[box((0.1, 0.2, 0.05), (-0.45 + 0.15 * k, -0.35, 0.45)) for k in range(7)]))
mesh("logs", "Logs crossed for a fire", union(box((1.0, 0.4, 0.2)).turned_y(45), box((1.0, 0.4, 0.2)).turned_y(-45), box((0.2, 0.4, 1.0), (0, 0.3, 0))))
mesh("stone_ring", "A ring of stones about a fire", union(*[box((0.2, 2.0, 0.2), (0.4 * math.sin(k * math.pi / 4), 0, 0.4 * math.cos(k * math.pi / 4))).turned_y(k * 45) for k in range(8)]))
mesh("field_kitchen", "A field kitchen: the boiler and its chimney on a two-wheeled cart",
     union(cylinder_z(0.35, 0.7, 10, (0, 0.0, 0.1)), cylinder(0.06, 0.4, 6, (0, 0.3, 0.3)),
           cylinder_x(0.25, 0.08, 10, (0.45, -0.25, 0)), cylinder_x(0.25, 0.08, 10, (-0.45, -0.25, 0)), box((0.1, 0.1, 0.5), (0, -0.3, -0.4))))
mesh("flag_cloth", "A flag's cloth, rippling", union(*[box((0.2, 1.0, 1.0), (-0.4 + k * 0.2, 0, 0.0)).turned_y(10 if k % 2 else -10) for k in range(5)]))
mesh("door", "A plank door in its frame", union(box((0.9, 0.95, 1.0), (0, -0.025, 0)), box((1.0, 0.05, 1.0), (0, 0.475, 0))))
mesh("pole", "A flag pole with its knob", lathe([(0.5, -1.0), (0.4, 0.9), (0.5, 0.93), (0.5, 1.0), (0, 1.0)], 6))
mesh("post", "A squared post with a cap", union(box((0.8, 0.95, 0.8), (0, -0.025, 0)), box((1.0, 0.05, 1.0), (0, 0.475, 0))))
mesh("mine", "A land mine standing on y: the flat case and its fuse", lathe([(0.45, -1.0), (0.5, -0.6), (0.5, 0.2), (0.3, 0.6), (0.12, 0.7), (0.12, 1.0), (0, 1.0)], 10))
mesh("grenade", "A grenade: the body, its cap and lever", union(lathe([(0, -0.5), (0.3, -0.4), (0.36, -0.1), (0.3, 0.2), (0.14, 0.32), (0.14, 0.5), (0, 0.5)], 8),
                                                             box((0.06, 0.5, 0.1), (0.3, 0.05, 0))))
mesh("bomb", "A bomb nose forward along z, its tail fins behind",
     union(lathe([(0, -0.5), (0.2, -0.2), (0.3, 0.15), (0.26, 0.35), (0, 0.5)], 8).turned_x(90), box((0.7, 0.04, 0.25), (0, 0, -0.36)),
           box((0.04, 0.7, 0.25), (0, 0, -0.36))))
# Trees: the trunk fills a cylinder's space, the crown a sphere's.
mesh("tree_trunk", "A tree's trunk, tapering up", lathe([(0.5, -1.0), (0.36, 0.0), (0.22, 1.0)], 6))
mesh("pine_crown", "A pine's crown: tiers of cones",
     union(lathe([(0.5, -0.5), (0, 0.05)], 8), lathe([(0.4, -0.2), (0, 0.3)], 8), lathe([(0.28, 0.1), (0, 0.5)], 8)))
mesh("birch_crown", "A birch's crown: a loose, lumpy cloud of leaves",
     lathe([(0, -0.45), (0.35, -0.38), (0.5, -0.1), (0.46, 0.15), (0.32, 0.38), (0, 0.5)], 7))
# The harbours, at their real size (their colliders are plain boxes of the same size): the nation's
# planked pier on its piles, the harbour's stone quay with its bollards, and concrete ramp slabs.
def pier_deck(width, thick, length):
    """Planks laid across the pier with a finger's gap between them, on two edge beams."""
    planks = int(length / 0.5)
    pitch = length / planks
    parts = [box((width - 0.2, thick * 0.6, pitch - 0.04), (0, thick * 0.2, -length / 2 + pitch * (k + 0.5))) for k in range(planks)]
    parts += [box((0.1, thick, length), (side * (width / 2 - 0.05), 0, 0)) for side in (-1, 1)]
    parts.append(box((width - 0.2, thick * 0.4, length), (0, -thick * 0.3, 0)))
    return union(*parts)


def pier_piles(width, height, length):
    """Two rows of round piles every 4 m, capped by a beam across each pair."""
    pairs = int(length / 4)
    pitch = (length - 0.3) / pairs
    parts = []
    for k in range(pairs + 1):
        z = -length / 2 + 0.15 + pitch * k
        parts += [cylinder(0.15, height, 6, (side * (width / 2 - 0.2), 0, z)) for side in (-1, 1)]
        parts.append(box((width, 0.25, 0.3), (0, height / 2 - 0.125, z)))
    return union(*parts)


def quay(width, height, depth):
    """A stone quay: its body, a coping course along the sea edge (+z) and iron bollards on it."""
    parts = [box((width, height - 0.3, depth - 1.0), (0, -0.15, -0.5)), box((width, height, 1.0), (0, 0, depth / 2 - 0.5)),
             box((width, 0.3, depth - 1.0), (0, height / 2 - 0.15, -0.5))]
    for k in range(int(width / 20)):
        x = -width / 2 + 10 + 20 * k
        parts.append(lathe([(0.2, 0), (0.16, 0.45), (0.26, 0.55), (0.26, 0.62), (0, 0.64)], 8, (x, height / 2, depth / 2 - 0.6)))
    return union(*parts)


def slab(courses):
    """A concrete slab filling a 1 m box, in courses across z whose seams show on the top."""
    pitch = 1.0 / courses
    return union(box((1.0, 0.96, 1.0), (0, -0.02, 0)),
                 *[box((1.0, 0.04, pitch - 0.01), (0, 0.48, -0.5 + pitch * (k + 0.5))) for k in range(courses)])


mesh("pier_deck", "The nation's harbour pier: a planked deck 12 m wide and 83 m long", pier_deck(12, 0.3, 83))
mesh("pier_piles", "The harbour pier's piles and their cap beams, 6 m across and 83 m long", pier_piles(6, 1.9, 83))
mesh("quay", "A stone quay 200 m wide, its sea edge coped and set with bollards", quay(200, 4, 110))
mesh("concrete_slab", "A concrete slab in courses, their seams across its top", slab(12))


# Snow lying on a pine's tiers (the crown's three cones, bottom, top and the next tier's bottom): a
# shell just over the upper part of each tier that the tier above leaves in view.
PINE_TIERS = [(0.5, -0.5, 0.05, -0.2), (0.4, -0.2, 0.3, 0.1), (0.28, 0.1, 0.5, 0.5)]


def pine_snow():
    caps = []
    for radius, y0, y1, shown in PINE_TIERS:
        yb = y0 + 0.35 * (shown - y0)
        rb = radius * (y1 - yb) / (y1 - y0)
        caps.append(lathe([(rb + 0.025, yb - 0.01), (rb + 0.02, yb + 0.02), (0, y1 + 0.03)], 8))
    return union(*caps)


mesh("pine_snow", "Snow lying on a pine's tiers, over its crown", pine_snow())
# The desert's trees, at their real size on the origin (their templates are written below).
mesh("palm_trunk", "A date palm's trunk: ringed, leaning a little, its root flared",
     union(lathe([(0.32, 0.0), (0.22, 0.4), (0.2, 2.0), (0.18, 4.0), (0.16, 6.0), (0.15, 7.6)], 7),
           *[lathe([(0.2 - 0.006 * k, 0.0), (0.23 - 0.006 * k, 0.12), (0.2 - 0.006 * k, 0.24)], 7, (0, 0.9 + 0.9 * k, 0)) for k in range(7)]))
mesh("palm_fronds", "A palm's crown of drooping fronds about its top",
     union(sphere(0.35, 6, 3),
           *[union(box((0.5, 0.05, 1.6), (0, 0.1, 0.9)).turned_x(-15), box((0.35, 0.05, 1.3), (0, 0.52, 2.2)).turned_x(12)).turned_y(k * 45 + (20 if k % 2 else 0))
             for k in range(8)]))
mesh("scrub", "A desert shrub: low, wiry clumps on the sand",
     union(lathe([(0, 0.0), (0.45, 0.1), (0.5, 0.35), (0.3, 0.6), (0, 0.7)], 6),
           lathe([(0, 0.0), (0.3, 0.08), (0.34, 0.25), (0.2, 0.45), (0, 0.5)], 5, (0.55, 0, 0.2)),
           lathe([(0, 0.0), (0.28, 0.06), (0.3, 0.22), (0.16, 0.38), (0, 0.42)], 5, (-0.4, 0, -0.45))))


# --- figures: trees of parts -------------------------------------------------------------------

SKIN = [0.86, 0.68, 0.55]
DARK_SKIN = [0.55, 0.38, 0.26]

# Each outfit: tunic, trousers, boots, headwear and its colour, an overgarment and its colour, skin.
OUTFITS = {
    # Finnish infantry: a snow-white smock over grey, a grey helmet.
    "FigureFinnish": dict(tunic=[0.9, 0.91, 0.92], legs=[0.86, 0.87, 0.88], boots=[0.2, 0.17, 0.14],
                          hat="hat_helmet", hat_colour=[0.45, 0.47, 0.44]),
    # Soviet infantry: khaki gymnastyorka, a khaki greatcoat's skirt, the round helmet in green.
    "FigureSoviet": dict(tunic=[0.45, 0.42, 0.26], legs=[0.4, 0.37, 0.24], boots=[0.12, 0.1, 0.08],
                         hat="hat_helmet", hat_colour=[0.3, 0.36, 0.22], over="garment_coat", over_colour=[0.42, 0.39, 0.25]),
    # The regime's soldiers: sand drill and a peaked cap.
    "FigureRegime": dict(tunic=[0.62, 0.56, 0.4], legs=[0.58, 0.52, 0.37], boots=[0.25, 0.18, 0.12],
                         hat="hat_kepi", hat_colour=[0.5, 0.45, 0.3], skin=DARK_SKIN),
    # The rebels: olive shirts, dark trousers, the turban.
    "FigureRebel": dict(tunic=[0.35, 0.38, 0.25], legs=[0.25, 0.24, 0.2], boots=[0.3, 0.22, 0.15],
                        hat="hat_turban", hat_colour=[0.82, 0.8, 0.72], skin=DARK_SKIN),
    # A foreign power's troops: green fatigues and a helmet.
    "FigureForeign": dict(tunic=[0.33, 0.4, 0.28], legs=[0.3, 0.36, 0.25], boots=[0.15, 0.12, 0.1],
                          hat="hat_helmet", hat_colour=[0.3, 0.35, 0.25]),
    # Officers: a dark tunic, riding boots, the peaked cap.
    "FigureOfficer": dict(tunic=[0.3, 0.3, 0.22], legs=[0.35, 0.3, 0.25], boots=[0.08, 0.06, 0.05],
                          hat="hat_kepi", hat_colour=[0.28, 0.28, 0.2]),
    # Police: dark blue with a peaked cap.
    "FigurePolice": dict(tunic=[0.15, 0.18, 0.32], legs=[0.12, 0.14, 0.25], boots=[0.06, 0.05, 0.05],
                         hat="hat_kepi", hat_colour=[0.12, 0.14, 0.26]),
    # Musicians: a red band coat and a kepi.
    "FigureMusician": dict(tunic=[0.62, 0.12, 0.1], legs=[0.2, 0.2, 0.25], boots=[0.08, 0.06, 0.05],
                           hat="hat_kepi", hat_colour=[0.62, 0.12, 0.1]),
    # Labourers: a worn shirt, a cloth cap.
    "FigureLabourer": dict(tunic=[0.75, 0.7, 0.55], legs=[0.4, 0.36, 0.3], boots=[0.3, 0.22, 0.15],
                           hat="hat_cap", hat_colour=[0.4, 0.36, 0.3]),
    # Civilians: a plain shirt and trousers, bare-headed; the templates put their own clothes over.
    "FigureCivilian": dict(tunic=[0.8, 0.75, 0.6], legs=[0.35, 0.32, 0.28], boots=[0.25, 0.18, 0.12]),
    # Aircrew: a leather flying suit and a soft helmet.
    "FigurePilot": dict(tunic=[0.35, 0.25, 0.16], legs=[0.33, 0.24, 0.15], boots=[0.1, 0.08, 0.06],
                        hat="hat_fur", hat_colour=[0.3, 0.2, 0.13]),
}

# The neighbouring powers' soldiers in the nation layer, each in its army's colour.
for army, cloth, hat in (("ALG", [0.3, 0.42, 0.25], "hat_helmet"), ("CHA", [0.35, 0.35, 0.42], "hat_kepi"),
                         ("EGY", [0.62, 0.56, 0.4], "hat_kepi"), ("NIR", [0.6, 0.45, 0.3], "hat_helmet"),
                         ("ROY", [0.45, 0.3, 0.45], "hat_kepi"), ("SUD", [0.5, 0.4, 0.35], "hat_turban"),
                         ("TUN", [0.55, 0.5, 0.3], "hat_kepi"), ("USA", [0.33, 0.4, 0.28], "hat_helmet")):
    OUTFITS["FigureSoldier" + army] = dict(tunic=cloth, legs=[round(c * 0.9, 3) for c in cloth], boots=[0.15, 0.11, 0.08],
                                           hat=hat, hat_colour=[round(c * 0.8, 3) for c in cloth], skin=DARK_SKIN)

# The Nations United's peacekeepers: drab fatigues under a pale blue helmet.
OUTFITS["FigurePeacekeeper"] = dict(tunic=[0.42, 0.44, 0.34], legs=[0.38, 0.4, 0.31], boots=[0.15, 0.11, 0.08],
                                    hat="hat_helmet", hat_colour=[0.35, 0.6, 0.9], skin=DARK_SKIN)

# The joints of a 1.8 m person, standing at rest: (name, parent, position, mesh, colour key).
FIGURE_PARTS = [
    ("Hips", None, (0, 0.95, 0), "person_pelvis", "legs"),
    ("Torso", "Hips", (0, 0.07, 0), "person_torso", "tunic"),
    ("Head", "Torso", (0, 0.49, 0), "person_head", "skin"),
    ("ArmL", "Torso", (-0.235, 0.44, 0), "person_upper_arm", "tunic"),
    ("ForearmL", "ArmL", (0, -0.29, 0), "person_forearm", "tunic"),
    ("HandL", "ForearmL", (0, -0.26, 0), "person_hand", "skin"),
    ("ArmR", "Torso", (0.235, 0.44, 0), "person_upper_arm", "tunic"),
    ("ForearmR", "ArmR", (0, -0.29, 0), "person_forearm", "tunic"),
    ("HandR", "ForearmR", (0, -0.26, 0), "person_hand", "skin"),
    ("LegL", "Hips", (-0.09, -0.05, 0), "person_thigh", "legs"),
    ("ShinL", "LegL", (0, -0.45, 0), "person_shin", "legs"),
    ("FootL", "ShinL", (0, -0.37, 0), "person_boot", "boots"),
    ("LegR", "Hips", (0.09, -0.05, 0), "person_thigh", "legs"),
    ("ShinR", "LegR", (0, -0.45, 0), "person_shin", "legs"),
    ("FootR", "ShinR", (0, -0.37, 0), "person_boot", "boots"),
]


def colour(c):
    return [float(num(x)) if "." in num(x) else int(num(x)) for x in c]


def figure(name, outfit):
    looks = dict(outfit)
    looks.setdefault("skin", SKIN)
    objects = [{"id": "figure", "name": name}]
    for part, parent, pos, m, key in FIGURE_PARTS:
        objects.append({"id": part, "name": part, "parent": parent or "figure", "position": list(pos),
                        "components": {"MeshRenderer": {"Mesh": m, "Material": {"Color": looks[key]}}}})
    if outfit.get("hat"):
        objects.append({"name": "Hat", "parent": "Head", "position": [0, 0, 0],
                        "components": {"MeshRenderer": {"Mesh": outfit["hat"], "Material": {"Color": outfit["hat_colour"]}}}})
    if outfit.get("over"):
        objects.append({"name": "Coat", "parent": "Hips", "position": [0, 0.07, 0],
                        "components": {"MeshRenderer": {"Mesh": outfit["over"], "Material": {"Color": outfit["over_colour"]}}}})
    return objects


# Beasts: the body's middle at the given height; legs at the corners hang to the ground.
BEASTS = {
    "FigureHorse": dict(colour=[0.45, 0.3, 0.18], mane=[0.15, 0.1, 0.07], height=1.5, length=2.0, neck=True, saddle=True),
    "FigureReindeer": dict(colour=[0.5, 0.42, 0.33], mane=[0.85, 0.82, 0.76], height=1.05, length=1.2, antlers=True),
    "FigureReindeerHarnessed": dict(colour=[0.45, 0.38, 0.3], mane=[0.85, 0.82, 0.76], height=1.05, length=1.2, antlers=True,
                                    saddle=True),
    "FigureCamel": dict(colour=[0.72, 0.58, 0.4], mane=[0.6, 0.46, 0.3], height=1.6, length=1.5, hump=True, saddle=True),
}


def beast(name, b):
    h, l = b["height"], b["length"]
    legs = h - 0.3 + 0.04         # the legs' joints sit just under the back's line
    scale = (legs - 0.04) / 1.0    # the leg mesh is 1 m from joint to ground
    body = lambda part: {"MeshRenderer": {"Mesh": part, "Material": {"Color": b["colour"]}}}
    objects = [{"id": "figure", "name": name},
               {"id": "Body", "name": "Body", "parent": "figure", "position": [0, h - 0.3, 0], "scale": [1, 1, num_f(l / 1.5)],
                "components": body("beast_body")}]
    objects.append({"id": "Neck", "name": "Neck", "parent": "figure", "position": [0, h - 0.2, num_f(l / 2 - 0.1)],
                    "components": body("beast_neck")})
    for leg, x, z in (("LegFL", -0.18, l / 2 - 0.2), ("LegFR", 0.18, l / 2 - 0.2), ("LegBL", -0.18, -l / 2 + 0.2), ("LegBR", 0.18, -l / 2 + 0.2)):
        objects.append({"id": leg, "name": leg, "parent": "figure", "position": [x, num_f(legs - 0.04), num_f(z)],
                        "scale": [1, num_f(scale), 1], "components": body("beast_leg")})
    objects.append({"name": "Tail", "parent": "figure", "position": [0, h - 0.15, num_f(-l / 2)],
                    "components": {"MeshRenderer": {"Mesh": "beast_tail", "Material": {"Color": b["mane"]}}}})
    if b.get("antlers"):
        objects.append({"name": "Antlers", "parent": "Neck", "position": [0, 0.82, 0.45],
                        "components": {"MeshRenderer": {"Mesh": "antlers", "Material": {"Color": b["mane"]}}}})
    if b.get("hump"):
        objects.append({"name": "Hump", "parent": "figure", "position": [0, h - 0.02, 0],
                        "components": body("hump")})
    if b.get("saddle"):
        objects.append({"name": "Saddle", "parent": "figure", "position": [0, h + (0.3 if b.get("hump") else 0.02), -0.05],
                        "components": {"MeshRenderer": {"Mesh": "saddle", "Material": {"Color": [0.3, 0.18, 0.1]}}}})
    return objects


def num_f(v):
    return float(num(v))


# The desert's trees: a palm's trunk and crown, and the scrub, each a template of its own.
DESERT_TREES = {
    "Palm": [("Trunk", "palm_trunk", [0, 0, 0], [0.5, 0.4, 0.3]),
             ("Fronds", "palm_fronds", [0, 7.6, 0], [0.3, 0.5, 0.2])],
    "Scrub": [("Bush", "scrub", [0, 0, 0], [0.45, 0.47, 0.3])],
}


# Winter's pines: the green ones' trunk and crown (Pine.json, PineTall.json) with snow on the tiers.
SNOW_PINES = {
    "PineSnow": ([0, 4.5, 0], [0.5, 4.5, 0.5], [0, 5.85, 0], [3, 5.4, 3], [0.2, 0.33, 0.22]),
    "PineTallSnow": ([0, 7.5, 0], [0.6, 7.5, 0.6], [0, 9.75, 0], [3, 9.0, 3], [0.18, 0.3, 0.2]),
}


def snow_pine(name, trunk_at, trunk_scale, crown_at, crown_scale, green):
    part = lambda label, at, scale, shape, colour: {"name": label, "parent": "tree", "position": at, "scale": scale,
                                                     "components": {"MeshRenderer": {"Mesh": shape, "Material": {"Color": colour}}}}
    return [{"id": "tree", "name": name}, part("Trunk", trunk_at, trunk_scale, "tree_trunk", [0.35, 0.25, 0.15]),
            part("Crown", crown_at, crown_scale, "pine_crown", green), part("Snow", crown_at, crown_scale, "pine_snow", [0.92, 0.94, 0.97])]


def desert_tree(name, parts):
    objects = [{"id": "tree", "name": name}]
    for part, shape, position, colour in parts:
        objects.append({"name": part, "parent": "tree", "position": position,
                        "components": {"MeshRenderer": {"Mesh": shape, "Material": {"Color": colour}}}})
    return objects


# --- animations --------------------------------------------------------------------------------


def swing(target, keys):
    """A rotation track about x from (time, degrees) pairs."""
    return {"Target": target, "Rotation": [[num_f(t), num_f(a), 0, 0] for t, a in keys]}


def turn(target, keys):
    """A rotation track from (time, x, y, z) keys."""
    return {"Target": target, "Rotation": [[num_f(t), num_f(x), num_f(y), num_f(z)] for t, x, y, z in keys]}


def still(target, x=0, y=0, z=0):
    return {"Target": target, "Rotation": [[0, num_f(x), num_f(y), num_f(z)]]}


def gait(root, length, thigh, knee, arm, lean):
    """A walking or running loop: legs and arms in opposite swings, knees bending on the way through."""
    p = lambda part: f"{root}/{part}"
    q = length / 4
    tracks = [
        swing(p("Hips/LegL"), [(0, -thigh), (2 * q, thigh), (4 * q, -thigh)]),
        swing(p("Hips/LegR"), [(0, thigh), (2 * q, -thigh), (4 * q, thigh)]),
        swing(p("Hips/LegL/ShinL"), [(0, 5), (q, 5), (2 * q, 10), (3 * q, knee), (4 * q, 5)]),
        swing(p("Hips/LegR/ShinR"), [(0, 10), (q, knee), (2 * q, 5), (3 * q, 5), (4 * q, 10)]),
        swing(p("Hips/Torso/ArmL"), [(0, arm), (2 * q, -arm), (4 * q, arm)]),
        swing(p("Hips/Torso/ArmR"), [(0, -arm), (2 * q, arm), (4 * q, -arm)]),
        swing(p("Hips/Torso/ArmL/ForearmL"), [(0, -20)]),
        swing(p("Hips/Torso/ArmR/ForearmR"), [(0, -20)]),
        swing(p("Hips/Torso"), [(0, lean)]),
    ]
    return {"Length": length, "Loop": True, "Tracks": tracks}


BODY_PARTS = ["Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmL/ForearmL",
              "Hips/Torso/ArmR", "Hips/Torso/ArmR/ForearmR", "Hips/LegL", "Hips/LegL/ShinL", "Hips/LegR", "Hips/LegR/ShinR"]


def pose(root, length, loop=False, **angles):
    """A held pose: every body part at the given x angle (or (x, y, z)), the rest straight. Hips may
    also move, for crouching."""
    tracks = []
    for part in BODY_PARTS:
        key = part.split("/")[-1]
        a = angles.get(key, 0)
        x, y, z = a if isinstance(a, tuple) else (a, 0, 0)
        tracks.append(still(f"{root}/{part}", x, y, z))
    drop = angles.get("drop", 0)
    tracks.append({"Target": f"{root}/Hips", "Position": [[0, 0, num_f(0.95 - drop), 0]]})
    return {"Length": length, "Loop": loop, "Tracks": tracks}


def with_motion(clip, root, part, keys):
    """Replaces a pose's track for one part by moving keys (time, x, y, z)."""
    target = f"{root}/{part}"
    clip["Tracks"] = [t for t in clip["Tracks"] if not (t["Target"] == target and "Rotation" in t)]
    clip["Tracks"].append(turn(target, keys))
    return clip


def human_controller(root):
    """The states a person's body plays, by the parameters its motor and brain set."""
    clips = {
        "rest": pose(root, 2.0, True, ArmL=(0, 0, 4), ArmR=(0, 0, -4), ForearmL=-8, ForearmR=-8),
        # At a stroll of 1.5 m/s the motor sets WalkSpeed 0.75: one stride pair covers 1.5 m.
        "walk": gait(root, 0.75, 24, 40, 20, 3),
        # Running at 4 m/s sets WalkSpeed 2: a pair of strides covers 2.4 m.
        "run": gait(root, 1.2, 40, 85, 45, 12),
        # The rifle at the shoulder, standing: the right hand at the grip, the left under the barrel.
        "aim": pose(root, 1.0, True, ArmR=(-80, -20, 0), ForearmR=(-30, 0, 0), ArmL=(-85, 30, 0), ForearmL=(-10, 0, 0),
                    Head=(5, 0, 0)),
        # Kneeling to aim: the hips drop, one knee down.
        "aim_crouch": pose(root, 1.0, True, drop=0.42, LegL=(-80, 0, 0), ShinL=(80, 0, 0), LegR=(10, 0, 0), ShinR=(80, 0, 0),
                           ArmR=(-80, -20, 0), ForearmR=(-30, 0, 0), ArmL=(-85, 30, 0), ForearmL=(-10, 0, 0), Torso=(10, 0, 0)),
        # Ramming a charge home: the right arm works up and down above the muzzle.
        "reload": with_motion(pose(root, 1.2, True, ArmL=(-40, 10, 0), ForearmL=(-50, 0, 0), Head=(15, 0, 0)), root,
                              "Hips/Torso/ArmR", [(0, -100, 0, 0), (0.6, -160, 0, 0), (1.2, -100, 0, 0)]),
        # The bayonet charge: running, the rifle held low and forward.
        "charge": gait(root, 1.0, 42, 85, 0, 18),
        # Chopping: both arms raise the axe overhead and bring it down.
        "chop": with_motion(with_motion(pose(root, 1.0, True, Torso=(10, 0, 0), LegL=(-10, 0, 0), LegR=(10, 0, 0)), root,
                                        "Hips/Torso/ArmR", [(0, -170, 0, 0), (0.4, -170, 0, 0), (0.6, -40, 0, 0), (1.0, -170, 0, 0)]),
                            root, "Hips/Torso/ArmL", [(0, -165, 0, 0), (0.4, -165, 0, 0), (0.6, -45, 0, 0), (1.0, -165, 0, 0)]),
        # Cheering: arms up, waving.
        "cheer": with_motion(with_motion(pose(root, 0.8, True, Head=(-15, 0, 0)), root, "Hips/Torso/ArmR",
                                         [(0, -170, 0, -10), (0.4, -160, 0, 10), (0.8, -170, 0, -10)]),
                             root, "Hips/Torso/ArmL", [(0, -160, 0, 10), (0.4, -170, 0, -10), (0.8, -160, 0, 10)]),
        # An officer's sabre cut: the right arm swings down from above the shoulder across the body.
        "saber": with_motion(pose(root, 0.5, True, Torso=(0, -15, 0), LegL=(-15, 0, 0), LegR=(10, 0, 0)), root,
                             "Hips/Torso/ArmR", [(0, -160, 0, -20), (0.25, -60, 20, 10), (0.5, -160, 0, -20)]),
        # A blow with the rammer: both arms drive the staff forward and draw it back.
        "ram": with_motion(with_motion(pose(root, 0.6, True, Torso=(15, 0, 0), LegL=(-20, 0, 0), LegR=(15, 0, 0)), root,
                                       "Hips/Torso/ArmR", [(0, -40, 0, 0), (0.3, -90, 0, 0), (0.6, -40, 0, 0)]),
                           root, "Hips/Torso/ArmL", [(0, -50, 20, 0), (0.3, -95, 20, 0), (0.6, -50, 20, 0)]),
    }
    clips["charge"]["Tracks"] = [t for t in clips["charge"]["Tracks"] if "/Arm" not in t["Target"]]
    clips["charge"]["Tracks"] += [still(f"{root}/Hips/Torso/ArmR", -50, -15, 0), still(f"{root}/Hips/Torso/ArmR/ForearmR", -40),
                                  still(f"{root}/Hips/Torso/ArmL", -70, 25, 0), still(f"{root}/Hips/Torso/ArmL/ForearmL", -20)]
    states = [
        {"Name": "Saber", "Clip": "saber", "When": [{"Bool": "Saber", "Is": True}]},
        {"Name": "ArtilleristAttack", "Clip": "ram", "When": [{"Bool": "ArtilleristAttack", "Is": True}]},
        {"Name": "AimCrouching", "Clip": "aim_crouch", "When": [{"Bool": "AimCrouching", "Is": True}]},
        {"Name": "Aim", "Clip": "aim", "When": [{"Bool": "Aim", "Is": True}]},
        {"Name": "BayonetCharge", "Clip": "charge", "Speed": "WalkSpeed", "When": [{"Bool": "BayonetCharge", "Is": True}]},
        {"Name": "AxeSwing", "Clip": "chop", "When": [{"Bool": "AxeSwing", "Is": True}]},
        {"Name": "Cheer", "Clip": "cheer", "When": [{"Bool": "Cheer", "Is": True}]},
        {"Name": "Run", "Clip": "run", "Speed": "WalkSpeed", "When": [{"Float": "WalkSpeed", "Above": 1.25}]},
        {"Name": "Walk", "Clip": "walk", "Speed": "WalkSpeed", "When": [{"Float": "WalkSpeed", "Above": 0.05}]},
        {"Name": "Reload", "Clip": "reload", "When": [{"Bool": "MusketLoaded", "Is": False}]},
        {"Name": "Rest", "Clip": "rest"},
    ]
    params = {"Aim": False, "AimCrouching": False, "AxeSwing": False, "Cheer": False, "BayonetCharge": False,
              "MusketLoaded": True, "Saber": False, "ArtilleristAttack": False, "WalkSpeed": 0.0}
    return {"Parameters": params, "States": states, "Clips": clips}


# A cavalryman in the saddle: seated, legs astride, and what his brain sets: the pistol raised,
# the sabre held out for a charge, the sabre's blow.
def rider_controller(root):
    seat = dict(drop=0.5, LegL=(-80, 0, -12), ShinL=(75, 0, 0), LegR=(-80, 0, 12), ShinR=(75, 0, 0))
    clips = {
        "ride": pose(root, 2.0, True, ArmL=(-30, 0, 4), ArmR=(-30, 0, -4), ForearmL=-30, ForearmR=-30, **seat),
        "aim_pistol": pose(root, 1.0, True, ArmR=(-90, 0, 0), ArmL=(-30, 0, 4), ForearmL=-30, Head=(5, 0, 0), **seat),
        "saber_charge": pose(root, 1.0, True, ArmR=(-120, 0, 0), ForearmR=(-20, 0, 0), ArmL=(-30, 0, 4), ForearmL=-30,
                             Torso=(12, 0, 0), **seat),
        "saber_strike": with_motion(pose(root, 1.0, True, ArmL=(-30, 0, 4), ForearmL=-30, **seat), root, "Hips/Torso/ArmR",
                                    [(0, -170, 0, 0), (0.4, -170, 0, 0), (0.6, -30, 0, 0), (1.0, -170, 0, 0)]),
    }
    states = [
        {"Name": "SaberAttack", "Clip": "saber_strike", "When": [{"Bool": "SaberAttack", "Is": True}]},
        {"Name": "SaberCharge", "Clip": "saber_charge", "When": [{"Bool": "SaberCharge", "Is": True}]},
        {"Name": "Aim", "Clip": "aim_pistol", "When": [{"Bool": "Aim", "Is": True}]},
        {"Name": "Ride", "Clip": "ride"},
    ]
    params = {"Riding": False, "Aim": False, "SaberCharge": False, "SaberAttack": False}
    return {"Parameters": params, "States": states, "Clips": clips}


def beast_controller(root):
    """A beast's gait by its speed: a walk with the legs in turn, a gallop with the pairs together."""
    legs = lambda name, keys: swing(f"{root}/{name}", keys)

    def gait(length, reach, pairs):
        h = length / 2
        fore = [(0, -reach), (h, reach), (length, -reach)]
        back = [(0, reach), (h, -reach), (length, reach)]
        if pairs:                  # a gallop: fore legs together, hind legs together, half a beat apart
            tracks = [legs("LegFL", fore), legs("LegFR", fore), legs("LegBL", back), legs("LegBR", back)]
        else:                      # a walk: diagonal legs together
            tracks = [legs("LegFL", fore), legs("LegBR", fore), legs("LegFR", back), legs("LegBL", back)]
        tracks.append(swing(f"{root}/Neck", [(0, -4), (h, 4), (length, -4)]))
        return {"Length": length, "Loop": True, "Tracks": tracks}

    rest = {"Length": 3.0, "Loop": True, "Tracks": [legs(leg, [(0, 0)]) for leg in ("LegFL", "LegFR", "LegBL", "LegBR")] +
            [swing(f"{root}/Neck", [(0, 0), (1.5, 6), (3.0, 0)])]}
    # The horse's code sets Speed to 0.4 of its pace unridden and 0.06 of it ridden: the clip's rate.
    return {"Parameters": {"Speed": 0.0},
            "States": [{"Name": "Gallop", "Clip": "gallop", "Speed": "Speed", "When": [{"Float": "Speed", "Above": 0.35}]},
                       {"Name": "Walk", "Clip": "walk", "Speed": "Speed", "When": [{"Float": "Speed", "Above": 0.02}]},
                       {"Name": "Rest", "Clip": "rest"}],
            "Clips": {"walk": gait(0.6, 18, False), "gallop": gait(0.3, 35, True), "rest": rest}}


# --- the contact sheet -------------------------------------------------------------------------


def shape_bounds(shape):
    pts = [p for poly in shape.polys for p in poly]
    return ([min(p[k] for p in pts) for k in range(3)], [max(p[k] for p in pts) for k in range(3)])


def figure_bounds(objects):
    """The box about a figure's parts, placed by their parents' positions and scales (figures turn
    none of their parts at rest)."""
    by_id = {o["id"]: o for o in objects if "id" in o}
    lo, hi = [1e9] * 3, [-1e9] * 3

    def place(o):
        pos, scale = [0.0, 0.0, 0.0], [1.0, 1.0, 1.0]
        chain = []
        while o is not None:
            chain.append(o)
            o = by_id.get(o.get("parent"))
        for link in reversed(chain):
            p = link.get("position", [0, 0, 0])
            pos = [pos[k] + scale[k] * p[k] for k in range(3)]
            scale = [scale[k] * link.get("scale", [1, 1, 1])[k] for k in range(3)]
        return pos, scale

    for o in objects:
        renderer = o.get("components", {}).get("MeshRenderer")
        if not renderer:
            continue
        pos, scale = place(o)
        blo, bhi = shape_bounds(MESHES[renderer["Mesh"]][1])
        for k in range(3):
            a, b = pos[k] + scale[k] * blo[k], pos[k] + scale[k] * bhi[k]
            lo[k], hi[k] = min(lo[k], a, b), max(hi[k], a, b)
    return lo, hi


def contact_sheet(figures):
    """Every figure and every part that is not a person's, each from the front, the side and the
    back in a cell of its own, scaled to fit the cell, its name over it."""
    models = [(name, {"template": name}, figure_bounds(objects)) for name, objects in figures]
    for name in sorted(MESHES):
        if name.startswith(("person_", "hat_", "garment_")):
            continue
        models.append((name, {"components": {"MeshRenderer": {"Mesh": name, "Material": {"Color": [0.55, 0.52, 0.45]}}}},
                       shape_bounds(MESHES[name][1])))
    across, cell, view = 8, 5.4, 1.6
    rows = (len(models) + across - 1) // across
    objects = [
        {"name": "Sun", "rotation": [50, -30, 0], "components": {"Light": {"Kind": 0, "Intensity": 1.1}}},
        {"name": "Camera", "tag": "MainCamera", "position": [0, 40, num_f(rows * 1.3 - 34)], "rotation": [50, 0, 0],
         "components": {"Camera": {"Orthographic": True, "OrthographicSize": num_f(rows * 1.05 + 0.6), "NearClip": 0.1,
                                   "FarClip": 200, "ClearMode": 1, "BackgroundColor": [0.75, 0.78, 0.8]}}},
    ]
    for i, (name, what, (lo, hi)) in enumerate(models):
        col, row = i % across, i // across
        x0, z0 = (col - (across - 1) / 2) * cell, (rows - 1 - row) * 2.6
        fit = view / max(hi[k] - lo[k] for k in range(3))
        for side, yaw in enumerate((180, 90, 0)):       # each view stands on the ground
            objects.append(dict({"name": f"{name}{side}", "position": [num_f(x0 + (side - 1) * 1.75), num_f(-lo[1] * fit), num_f(z0)],
                                 "rotation": [0, yaw, 0], "scale": [num_f(fit)] * 3}, **what))
        objects.append({"name": f"{name}Label", "position": [num_f(x0), num_f(view + 0.35), num_f(z0)],
                        "components": {"TextMesh": {"Text": name, "CharacterSize": 0.32, "Color": [0.1, 0.1, 0.1]}}})
    return objects


# --- writing -----------------------------------------------------------------------------------


def dump_objects(objects, comment):
    lines = [f"// {comment}", "// Made by tools/make_models.py; run it again rather than editing.", "{\"objects\": ["]
    lines.append(",\n".join("  " + json.dumps(o, separators=(", ", ": ")) for o in objects))
    lines.append("]}")
    return "\n".join(lines) + "\n"


def build():
    """Every file by its path under data/, as text."""
    files = {}
    for name in sorted(MESHES):
        title, shape = MESHES[name]
        files[f"meshes/{name}.obj"] = shape.obj(title)
    for name in sorted(OUTFITS):
        files[f"templates/{name}.json"] = dump_objects(figure(name, OUTFITS[name]), "A person of rigid parts, 1.8 m, standing on its origin.")
    for name in sorted(BEASTS):
        files[f"templates/{name}.json"] = dump_objects(beast(name, BEASTS[name]), "A beast of rigid parts, standing on its origin.")
    for name in sorted(DESERT_TREES):
        files[f"templates/{name}.json"] = dump_objects(desert_tree(name, DESERT_TREES[name]), "A tree of the desert, standing on its origin.")
    for name in sorted(SNOW_PINES):
        files[f"templates/{name}.json"] = dump_objects(snow_pine(name, *SNOW_PINES[name]), "A winter pine under snow, standing on its origin.")
    controller = human_controller("Figure")
    files["animations/Human.json"] = json.dumps(controller, indent=1, separators=(",", ": ")) + "\n"
    files["animations/Horse.json"] = json.dumps(beast_controller("HorseModel"), indent=1, separators=(",", ": ")) + "\n"
    files["animations/Rider.json"] = json.dumps(rider_controller("Figure"), indent=1, separators=(",", ": ")) + "\n"
    figures = ([(name, figure(name, OUTFITS[name])) for name in sorted(OUTFITS)] + [(name, beast(name, BEASTS[name])) for name in sorted(BEASTS)] +
               [(name, desert_tree(name, DESERT_TREES[name])) for name in sorted(DESERT_TREES)] +
               [(name, snow_pine(name, *SNOW_PINES[name])) for name in sorted(SNOW_PINES)])
    files["scenes/ModelSheet.json"] = dump_objects(contact_sheet(figures),
                                                   "Every model from three sides: frontline --scene ModelSheet.")
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(here, "..", "data"), help="the data folder to write into")
    args = parser.parse_args()
    for path, text in build().items():
        full = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
