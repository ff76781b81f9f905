# What a player reads an obstacle by before it moves: the piston's housing and the striped plate
# it rises through, the blades' hub, post and red tips, the pendulum's axle and rope, the
# hammer's hub and head. Only shapes are added: no collider, no component, so every contact and
# every timing of a level stays as it was. Parts that move with the obstacle are its children;
# the rest stand beside it in the scene, in world coordinates. Used by make.py.
import copy

STEEL = [0.34, 0.36, 0.42]
DARK = [0.16, 0.16, 0.19]
YELLOW = [1.0, 0.78, 0.08]
RED = [0.95, 0.18, 0.16]
ROPE = [0.45, 0.33, 0.2]

def shape(name, kind, pos, size, color, rot=None):
    o = {"name": name, "position": pos,
         "components": [{"type": "MeshRenderer", "shape": kind, "color": color, "size": size}]}
    if rot: o["rotation"] = rot
    return o

def stand(name, pos, parts):
    return {"name": name, "position": pos, "children": parts}

def stripes(z, width, depth, y=0.015, count=4):
    # Yellow and black across the course, the warning a player knows from any road works.
    parts = [shape("Aviso", "box", [0, y, z], [width, 0.03, depth], YELLOW)]
    step = width / count
    for i in range(count):
        x = -width / 2 + step * (i + 0.5)
        parts.append(shape("Raya", "box", [round(x, 3), y + 0.006, z], [round(step * 0.4, 3), 0.03, depth], DARK))
    return parts

def piston_housing(o):
    x, _, z = o["position"]
    w, _, d = o["components"][1]["size"]
    rails = [shape("Marco", "box", [0, 0.05, s * (d / 2 + 0.1)], [w + 0.4, 0.1, 0.2], STEEL) for s in (-1, 1)]
    rails += [shape("Marco", "box", [s * (w / 2 + 0.1), 0.05, 0], [0.2, 0.1, d], STEEL) for s in (-1, 1)]
    # The plate it rises through, and a band in front of it that the runner meets first.
    return [stand("CarcasaPiston", [x, 0, z], rails + stripes(0, w, d) + stripes(d / 2 + 0.9, w, 0.35))]

def blades_parts(o):
    x, y, z = o["position"]
    # The hub faces the runner; the plain cylinder of old stood on end and tumbled as it turned.
    o["components"] = [c for c in o["components"] if c["type"] != "MeshRenderer"]
    bar = o["children"][0]
    bx, by, bz = bar["components"][1]["size"]
    bar.setdefault("children", []).extend(
        shape("Punta", "box", [0, s * (by / 2 - 0.35), 0], [bx + 0.02, 0.7, bz + 0.02], RED) for s in (-1, 1))
    o.setdefault("children", []).append(shape("Buje", "cylinder", [0, 0, 0.05], [1.0, bz + 0.3, 1.0], DARK, [90, 0, 0]))
    # A post beside the course holds the axle, behind the plane the blades sweep.
    post_x = 3.4 if x <= 0 else -3.4
    back = -(bz / 2 + 0.35)
    return [stand("SoporteAspas", [x, 0, z], [
        shape("Poste", "box", [post_x, y / 2, back], [0.35, y, 0.35], STEEL),
        shape("Eje", "box", [post_x / 2, y, back], [abs(post_x), 0.25, 0.25], STEEL)])]

def pendulum_parts(o):
    x, y, z = o["position"]
    ball = o["children"][0]
    reach = -ball["position"][1] - ball["components"][1]["size"][1] / 2
    o["children"].append(shape("Cuerda", "cylinder", [0, -reach / 2, 0], [0.12, reach, 0.12], ROPE))
    # The axle it swings on, across the course: a frame round it would stand in the cameras' way.
    o["children"].append(shape("Eje", "cylinder", [0, 0, 0], [0.25, 1.4, 0.25], DARK, [90, 0, 0]))
    return []

def hammer_parts(o):
    x, y, z = o["position"]
    mazo = o["children"][0]
    mx, my, mz = mazo["components"][1]["size"]
    mazo.setdefault("children", []).append(
        shape("Cabeza", "box", [mx / 2 - 0.45, 0, 0], [0.9, my + 0.06, mz + 0.06], [0.32, 0.16, 0.45]))
    o.setdefault("children", []).append(shape("Buje", "cylinder", [0, 0, 0], [0.7, mz + 0.2, 0.7], DARK, [90, 0, 0]))
    return [shape("SoporteMartillo", "box", [x, (y - 0.3) / 2, z], [0.5, y - 0.3, mz + 0.3], STEEL)]

PARTS = {"Piston": piston_housing, "Aspas": blades_parts, "Pendulo": pendulum_parts, "Martillo": hammer_parts}

def decorate(objects):
    out = []
    for o in objects:
        make = PARTS.get(o.get("name"))
        if make is None:
            out.append(o)
            continue
        o = copy.deepcopy(o)
        beside = make(o)
        out.append(o)
        out.extend(beside)
    return out
