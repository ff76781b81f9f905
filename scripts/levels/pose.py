# The pieces of the pose-flow levels: a straight course that ends at a finish line and a mud pit,
# rivals on two lanes, and the hazards and background characters placed around it. The pose-flow
# runner puts itself back at a fixed percent for each obstacle layer, so obstacles are placed by
# percent, just after the restart point of their layer. Used by make.py.
from levels import box, piston, pusher, hammer, pendulum, blades, rotor, ring, start_percent

# Where the pose-flow runner is put back, by obstacle layer.
RESTART = {6: 0.877, 7: 0.113, 8: 0.935, 9: 0.4, 15: 0.85, 16: 0.4, 17: 0.85, 18: 0.15, 19: 0.85,
           21: 0.943, 22: 0.64}
# The same for the early runner variant.
RESTART_BETA = {6: 0.739, 7: 0.113, 8: 0.935, 9: 0.631}

ONE_PARTNER = {"cargada1": {"active": False}, "cargada2": {"active": False}}

def z_at(p, L):
    return round(-L * (1 - p), 3)

def ball_pendulum(z, layer, tag=""):
    # A pendulum whose ball blinks out for a moment when the runner touches it.
    p = pendulum(z, layer, tag, True)
    p["children"][0]["components"].append({"type": "BolaPendulo"})
    return p

def shaker(z, layer, tag=""):
    # A pushing block that jolts when the runner runs into it.
    b = pusher(z, layer, tag)
    b["name"] = "BloqueTembloroso"
    b["components"].append({"type": "ObstaculoShake"})
    b["components"][2]["color"] = [0.95, 0.45, 0.75]
    return b

def cannon(z, x=-4.6, direccion=1, delay=2.5):
    # A cannon beside the course firing across it, and the volume that catches its balls on the
    # far side.
    return [{"name": "Canon", "position": [x, 0.9, z], "components": [
                {"type": "MeshRenderer", "shape": "cylinder", "color": [0.25, 0.25, 0.3], "size": [0.9, 0.9, 0.9]},
                {"type": "LanzarBala", "spawnBala": f"#boca{z}", "balaTemplate": "@Bala",
                 "direccion": direccion, "delay": delay}],
             "children": [{"id": f"boca{z}", "name": "Boca", "position": [0.8 if direccion == 1 else -0.8, 0, 0]}]},
            {"name": "RecogeBalas", "position": [-x * 1.25, 1, z], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [1, 3, 3]}, {"type": "DESTROYER"}]}]

def puddle(z, x=0.0):
    # A mud puddle on the course: it splashes when the runner steps in and muddies its feet.
    return {"name": "Charco", "tag": "Mud", "position": [x, 0.05, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 0.6, 1.6]},
        {"type": "MeshRenderer", "shape": "box", "color": [1, 1, 1], "size": [2.4, 0.06, 1.6]},
        {"type": "SalpicaduraDeLodo", "Salpicadura": f"#salpicadura{z}"}],
        "children": [{"id": f"salpicadura{z}", "name": "Salpicadura", "position": [0, 0.3, 0],
                      "components": [{"type": "ParticleSystem", "preset": "mud", "duration": 0.8, "playOnAwake": True}]}]}

def crowd(z, x=13.0):
    # People crossing a square beside the course, walking away from it, and the volume where
    # they leave the square.
    side = 1 if x > 0 else -1
    return [{"name": "Spawner", "position": [x, 0, z], "rotation": [0, -90 * side, 0], "components": [
                {"type": "SPAWNER", "deviation": 15,
                 "characters": ["@Mujer"] * 4 + ["@Hombre"] * 4}]},
            {"name": "SalidaGente", "position": [x + 12 * side, 1, z], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [1, 3, 8]}, {"type": "DESTROYER"}]}]

def riders(z0, z1, x=-9.0, count=3):
    # A little train of seated spectators beside the course: a bump makes them roll, and at the
    # end of their ride they get off.
    track = {"id": "paseo", "width": 1.0, "points": [[x, 0, z1], [x, 0, z0]]}
    objs = []
    for i in range(count):
        objs.append({"name": f"Pasajero{i}", "components": [
            {"type": "PathFollower", "track": "paseo", "direction": "towardZero", "startPercent": round(1 - 0.04 * i, 3), "speed": 2.0},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.3, "height": 1.4, "center": [0, 0.7, 0]},
            {"type": "Animator"},
            {"type": "MeshRenderer", "shape": "capsule", "color": [[0.9, 0.5, 0.2], [0.3, 0.7, 0.5], [0.6, 0.4, 0.9]][i % 3], "size": [0.5, 1.4, 0.5]},
            {"type": "NPC"}]})
    mid = (z0 + z1) / 2
    objs += [{"name": "Bache", "layer": 14, "position": [x, 0.5, mid], "components": [
                 {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1, 0.4]},
                 {"type": "MeshRenderer", "shape": "box", "color": [0.5, 0.4, 0.3], "size": [1.2, 0.2, 0.4]}]},
             {"name": "Tropiezo", "layer": 10, "position": [x, 0.5, mid - 20], "components": [
                 {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1, 0.4]}]},
             {"name": "FinDelPaseo", "layer": 11, "position": [x, 0.5, z1 + 1.5], "components": [
                 {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1, 0.4]}]}]
    return track, objs

def strolling_partner(z0, z1, x=8.0):
    # A partner out for a walk beside the course, on a path of her own.
    track = {"id": "paseoNovia", "width": 1.0, "points": [[x, 0, z1], [x, 0, z0]]}
    return track, {"name": "NoviaPaseando", "components": [
        {"type": "PathFollower", "track": "paseoNovia", "direction": "towardZero", "startPercent": 1.0, "speed": 1.2},
        {"type": "Animator", "bools": {"Correr": True}},
        {"type": "MeshRenderer", "shape": "capsule", "color": [0.98, 0.85, 0.35], "size": [0.45, 1.6, 0.45]},
        {"type": "NPCEsposa"}]}

def fainting_fans(z, x=-6.0):
    # Fans beside the cannons who faint from excitement a moment after the level starts.
    return [{"name": f"Fan{i}", "position": [x, 0, z + 1.2 * i], "rotation": [0, 90, 0], "components": [
        {"type": "Animator", "bools": {"Bailar": True}},
        {"type": "MeshRenderer", "shape": "capsule", "color": [[0.95, 0.6, 0.7], [0.5, 0.8, 0.95], [0.95, 0.9, 0.4]][i], "size": [0.5, 1.6, 0.5]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "RagDoll"}]} for i in range(3)]

def couple_into_mud(finish_z, pit_z):
    # Shown on a win: the couple runs from the finish line and dives into the mud.
    return {"id": "alBarro", "name": "ParejaAlBarro", "layer": 12, "active": False, "components": [
        {"type": "PathFollower", "track": "salto", "direction": "towardZero", "startPercent": 1.0, "speed": 5.0, "follow": True},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Animator", "bools": {"Correr": True}},
        {"type": "MeshRenderer", "shape": "capsule", "color": [0.2, 0.45, 0.95], "size": [0.7, 1.8, 0.7]}],
        "children": [{"name": "Cargada", "position": [0, 1.25, 0.3], "components": [
            {"type": "Animator", "bools": {"Cargada": True}},
            {"type": "MeshRenderer", "shape": "capsule", "color": [0.55, 0.3, 0.15], "size": [0.45, 1.1, 0.45]}]}]}

def finish_line(z, width, layer_id="meta", x=0.0):
    return [{"id": layer_id, "name": "Meta", "layer": 3, "position": [x, 1, z], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [width, 2.5, 0.4]}]},
            {"name": "Arco", "position": [x, 0, z], "children": [
                {"name": "PosteIzquierdo", "position": [-width / 2, 1.6, 0], "components": [
                    {"type": "MeshRenderer", "shape": "box", "color": [0.95, 0.95, 0.98], "size": [0.3, 3.2, 0.3]}]},
                {"name": "PosteDerecho", "position": [width / 2, 1.6, 0], "components": [
                    {"type": "MeshRenderer", "shape": "box", "color": [0.95, 0.95, 0.98], "size": [0.3, 3.2, 0.3]}]},
                {"name": "Pancarta", "position": [0, 3.1, 0], "components": [
                    {"type": "MeshRenderer", "shape": "box", "color": [0.95, 0.2, 0.35], "size": [width, 0.5, 0.2]}]}]}]

def pose_level(L, obstacles, rivals=(), bills=(), bonus=False, extra=(), extra_tracks=(), finish=0.03, bill_x=0.0):
    finish_z = z_at(finish, L)
    pit_z = -L - 5.0
    tracks = [{"id": "main", "width": 4.4, "points": [[0, 0, -L], [0, 0, -L * 0.5], [0, 0, 0]]},
              {"id": "salto", "width": 1.0, "points": [[0, -2.2, pit_z], [0, 0, pit_z + 3.2], [0, 0, finish_z - 1.5]]}]
    for t, x in [("carril1", -1.3), ("carril2", 1.3)]:
        tracks.append({"id": t, "width": 1.2, "points": [[x, 0, -L], [x, 0, -L * 0.5], [x, 0, 0]]})
    tracks += list(extra_tracks)
    modelos = ["#player.corriendo", "#alBarro", "#bandera"]
    runner = ({"type": "finalbonus", "_modelos": modelos} if bonus
              else {"type": "Jugador", "_modelos": modelos, "esposa": ["#player.cargada0", "#player.cargada1", "#player.cargada2"]})
    cams = {"intro": {"components": [{"type": "VirtualCamera", "lookAt": "#player"}]},
            "jugador": {"components": [{"type": "VirtualCamera", "follow": "#player", "lookAt": "#player"}]},
            "final": {"components": [{"type": "VirtualCamera", "follow": "#barro", "lookAt": "#barro"}]},
            "pivote": {"position": [0, 1, 0]}}
    objs = [
        {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "Explosion": "@Explosion"}]},
        {"id": "flow", "name": "LevelFlow", "components": [{"type": "SiguienteNivel"}]},
        {"template": "ParejaPose", "id": "player", "name": "Jugador", "components": [runner],
         # Without the pose-flow runner nothing picks the carried model: the first one rides.
         **({"overrides": ONE_PARTNER} if bonus else {})},
        {"id": "bandera", "name": "BanderaGanador", "active": False, "position": [-2.6, 0, finish_z],
         "components": [{"type": "MeshRenderer", "shape": "box", "color": [0.2, 0.9, 0.3], "size": [0.2, 2.5, 0.2]}]},
        couple_into_mud(finish_z, pit_z),
        {"template": "Barro", "id": "barro", "position": [0, 0, pit_z]},
        # The bonus runner carries no chosen partner, so it has no carry-type button.
        {"template": "InicioPose", "id": "inicio", **({"overrides": {"menu": {"active": False}}} if bonus else {})},
        {"template": "CamaraRigPose", "id": "camaras", "overrides": cams},
        {"template": "DineroHUD", "id": "hud"},
        {"template": "PoseUI", "id": "poseUI"},
        {"template": "Fallo", "id": "fallo"},
    ]
    # The ground catches a partner who falls off; the bonus run has nothing to fall off for, and
    # its runner would take the ground for the finish.
    if not bonus:
        objs.append({"id": "suelo", "name": "Pista", "components": [{"type": "TrackSurfaceCollider", "track": "main"}]})
    objs += finish_line(finish_z, 2.6 if bonus else 5.2)
    for i, (lane, speed) in enumerate(rivals):
        objs.append({"template": "RivalPose", "id": f"rival{i}", "name": f"Rival{i}",
                     "components": [{"type": "PathFollower", "track": lane, "speed": speed,
                                     "startPercent": start_percent(rivals, i)}]})
    if rivals:
        objs.append({"template": "Dialogos", "id": "dialogos"})  # as in the main flow
    for p in bills:
        objs.append({"template": "Billete", "position": [bill_x, 0.8, z_at(p, L)]})
    objs += obstacles
    objs += list(extra)
    return {"tracks": tracks, "objects": objs}
