# The pieces the main-flow levels are made of: obstacles, the course with its slide, the
# rivals' lanes, and the shared templates placed around them. Used by make.py.
import json, sys

def z_of(p, L): return -L * (1 - p)

def box(name, layer, tag, pos, size, color, comps=(), rot=None):
    o = {"name": name, "layer": layer, "tag": tag, "position": pos,
         "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                        {"type": "BoxCollider", "size": size},
                        {"type": "MeshRenderer", "shape": "box", "color": color, "size": size}] + list(comps)}
    if rot: o["rotation"] = rot
    return o

def piston(z, layer, tag, delay):
    return box("Piston", layer, tag, [0, -0.77, z], [1.6, 1.4, 1.0], [0.95, 0.25, 0.2], [{"type": "Piston", "delay": delay}])

def pusher(z, layer, tag):
    return box("Empujador", layer, tag, [-0.04, 0.6, z], [1.6, 1.2, 1.0], [1.0, 0.55, 0.1], [{"type": "EmpujarCuadrado"}])

def hammer(z, layer, tag):
    return {"name": "Martillo", "position": [-2.6, 0.6, z], "components": [{"type": "Martillo"}],
            "children": [box("Mazo", layer, tag, [2.2, 0, 0], [4.4, 0.5, 0.6], [0.6, 0.3, 0.8])]}

def pendulum(z, layer, tag, variante, delay=0.0):
    comp = {"type": "PenduloVariante"} if variante else {"type": "Pendulo", "_delay": delay}
    return {"name": "Pendulo", "position": [0, 5.2, z], "components": [comp,
            {"type": "MeshRenderer", "shape": "sphere", "color": [0.3, 0.3, 0.35], "size": [0.4, 0.4, 0.4]}],
            "children": [box("Bola", layer, tag, [0, -4.2, 0], [1.2, 1.2, 1.2], [0.2, 0.7, 0.9])]}

def blades(z, layer, tag, direccion):
    return {"name": "Aspas", "position": [0, 3.3, z], "components": [{"type": "RotarAspas", "_direccion": direccion},
            {"type": "MeshRenderer", "shape": "cylinder", "color": [0.3, 0.3, 0.35], "size": [0.5, 0.5, 0.5]}],
            "children": [box("Aspa", layer, tag, [0, 0, 0], [0.4, 4.4, 0.4], [0.2, 0.85, 0.4])]}

def rotor(z, layer, tag, velocidad, side=-1):
    # The bar sweeps the course and the lane on the side of its post (side -1: the left).
    return {"name": "Rotor", "position": [2.6 * side, 0.6, z], "components": [{"type": "RotarObstaculo", "velocidad": velocidad},
            {"type": "MeshRenderer", "shape": "cylinder", "color": [0.3, 0.3, 0.35], "size": [0.6, 1.2, 0.6]}],
            "children": [box("Barra", layer, tag, [-1.7 * side, 0, 0], [3.4, 0.5, 0.5], [0.95, 0.8, 0.2])]}

def ring(z, layer, tag):
    return box("SemiDona", layer, tag, [1.6, 0.5, z], [1.8, 1.0, 0.8], [0.9, 0.2, 0.6], [{"type": "SemiDona"}])

def start_percent(rivals, i):
    # Couples sharing a lane stand one behind the other, not inside each other.
    before = sum(1 for lane, _ in rivals[:i] if lane == rivals[i][0])
    return round(1.0 - 0.006 * before, 4)

SLIDE = [(0, -4.0, -11.0), (0, -8.0, -21.0), (0, -8.6, -24.0)]

def pct(z, length):
    return round(1 + z / length, 4)

def level(L, checkpoints, obstacles, rivals, camera_points=None, hammer_zone=None, bills=(), extra=(), bubble=False):
    S = 24.0 + 1.0  # the slide's length, near enough
    main_len = L + S
    slide = [[x, y, -L + z] for (x, y, z) in SLIDE]
    # The point just before the slide keeps the course flat up to there: without it the spline
    # swells up ahead of the drop and buries the obstacles of the last stretch under the track.
    tracks = [{"id": "main", "width": 4.4, "points": list(reversed(slide)) + [[0, 0, -L], [0, 0, -L + 5.0], [0, 0, -L * 0.5], [0, 0, 0]]},
              {"id": "tobogan", "width": 2.4, "points": list(reversed(slide)) + [[0, 0, -L]]}]
    for t, x in [("carril1", -1.3), ("carril2", 1.3)]:
        tracks.append({"id": t, "width": 1.2, "points": [[x, 0, -L], [x, 0, -L * 0.5], [x, 0, 0]]})
    # Checkpoints are given by their z; each runner gets them in its own track's percents.
    obst_main = [pct(z, main_len) for z in checkpoints]
    obst_lane = [pct(z, L) for z in checkpoints]
    cams = {}
    for cid in ["jugador", "intro", "pendulo", "martillos", "tobogan", "caida", "piscina"]:
        c = {"type": "VirtualCamera", "lookAt": "#player"}
        if cid != "intro": c["follow"] = "#player"
        cams[cid] = {"components": [c]}
    cams["rivales"] = {"components": [{"type": "VirtualCamera", "follow": "#rival0", "lookAt": "#rival0"}]}
    cams["caida"] = {"components": [{"type": "VirtualCamera", "follow": "#piscina", "lookAt": "#player"}]}
    cams["piscina"] = {"components": [{"type": "VirtualCamera", "follow": "#piscina", "lookAt": "#piscina"}]}
    player = {"type": "JugadorPrueba", "obstaculos": obst_main}
    if camera_points:
        player.update({"nivelConCambioCamara": True, "trigerCambioCamara": [pct(z, main_len) for z in camera_points]})
    objs = [
        {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "Explosion": "@Explosion"}]},
        {"id": "flow", "name": "LevelFlow", "components": [{"type": "SiguienteNivel"}]},
        {"id": "suelo", "name": "Pista", "components": [{"type": "TrackSurfaceCollider", "track": "main"}]},
        {"template": "Pareja", "id": "player", "name": "Jugador", "components": [player]},
    ]
    for i, (lane, speed) in enumerate(rivals):
        objs.append({"template": "Rival", "id": f"rival{i}", "name": f"Rival{i}",
                     "components": [{"type": "PathFollower", "track": lane, "speed": speed,
                                     "startPercent": start_percent(rivals, i)},
                                    {"type": "EnemigosPrueba", "obstaculos": obst_lane, "final": 0.005}]})
    if bubble:
        # A rival's taunt pops up a few seconds into the level, in the top left corner across from
        # the money counter. It is not pinned over a rival: by then the runner has set off ahead
        # of them, and the camera behind him has every rival behind it.
        objs.append({"template": "Dialogos", "id": "dialogos"})
    pool_z = -L - 24.0 - 3.0
    objs += [
        {"template": "EsposaTobogan", "id": "esposaTobogan"},
        {"template": "Piscina", "id": "piscina", "position": [0, -9.2, pool_z]},
        {"template": "PopUps", "id": "popups"},
        # The selection buttons belong to the wait before the race: they go with the gate.
        {"template": "InicioCarrera", "id": "inicio", "children": [{"template": "Seleccion", "id": "seleccion"}]},
        {"template": "DineroHUD", "id": "hud"},
        {"template": "Resultados", "id": "resultados"},
        {"template": "Fallo", "id": "fallo"},
        {"template": "CamaraRig", "id": "camaras", "overrides": cams},
        {"name": "Tobogan", "components": [{"type": "TrackTrigger", "follower": "#player", "percent": pct(-L, main_len),
                                             "call": "#player/MovJugadorPrueba.TirarseTobogan"}]},
        {"name": "Llegada", "components": [{"type": "TrackTrigger", "follower": "#player", "percent": 0.0,
                                             "call": "#player/MovJugadorPrueba.Apagar"}]},
        {"id": "banderaJugador", "name": "BanderaJugador", "active": False, "position": [-2.6, 0, -L],
         "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.2, 0.9, 0.3], "size": [0.2, 2.5, 0.2]}]},
        {"id": "banderaRival1", "name": "BanderaRival1", "active": False, "position": [2.6, 0, -L],
         "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.95, 0.2, 0.2], "size": [0.2, 2.5, 0.2]}]},
        {"id": "banderaRival2", "name": "BanderaRival2", "active": False, "position": [3.0, 0, -L],
         "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.95, 0.2, 0.2], "size": [0.2, 2.5, 0.2]}]},
        {"name": "ZonaTobogan", "position": [0, 1, -L + 1.5], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4.4, 2, 0.5]},
            {"type": "CambioDeCamaraTobogan", "camJugador": "#camaras.jugador", "camNPC": "#camaras.rivales",
             "jugador": "#banderaJugador", "NPC1": "#banderaRival1", "NPC2": "#banderaRival2"}]},
    ]
    for z in bills:
        objs.append({"template": "Billete", "position": [0, 0.8, z]})
    if hammer_zone:
        (z1, z2) = hammer_zone
        # The zone that hands the view back reacts to anyone: it spans the player's lane only, so
        # a rival passing it cannot take the view off the hammers (or off a rival's win).
        for name, zz, cls, width in [("ZonaMartillos", z1, "CamaraMartillo", 4.4), ("ZonaJugador", z2, "CamaraJugador", 1.4)]:
            objs.append({"name": name, "position": [0, 1, zz], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [width, 2, 0.5]},
                {"type": cls, "_camaraJugador": "#camaras.jugador", "_camaraMartillos": "#camaras.martillos"}]})
    objs += obstacles
    objs += list(extra)
    return {"tracks": tracks, "objects": objs}
