# Writes levels/01..08_level.json from the course descriptions below. Main-flow levels (1 to 4
# and 8): obstacles by z along the course, checkpoints by z, rivals by lane and speed, bills by
# z. Pose-flow levels (5 to 7): obstacles and bills by track percent. Run from anywhere:
#   python3 scripts/levels/make.py
import json
import os
from levels import *
from pose import *
from decor import decorate

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
def save(n, d):
    d["objects"] = decorate(d["objects"])
    with open(os.path.join(ROOT, "levels", f"{n:02d}_level.json"), "w") as out:
        out.write(json.dumps(d, indent=2) + "\n")
save(1, level(130, [-13, -50, -84],
    [piston(-20, 8, "Primer", 1.6), pusher(-58, 8, "Segundo"), hammer(-91, 6, "Tercer")],
    [("carril1", 5.1), ("carril1", 4.9)], bills=[-35, -40, -70, -105, -115], rival_checkpoints=[-22, -60, -94]))
save(2, level(150, [-15, -52, -92],
    [piston(-22, 8, "Primer", 1.2), pendulum(-60, 9, "Segundo", True), pendulum(-68, 9, "Segundo", False, 0.5),
     blades(-100, 6, "Tercer", 1), ring(-120, 9, "Tercer")],
    [("carril1", 5.4), ("carril1", 5.1)], camera_points=[-50, -75], bills=[-30, -45, -80, -110, -135],
    rival_checkpoints=[-24, -71, -123]))
save(3, level(170, [-13, -64, -112],
    [piston(-20, 8, "Primer", 1.0), rotor(-45, 21, "Primer", 5.0),
     hammer(-70, 7, "Segundo"), hammer(-80, 7, "Segundo"), hammer(-90, 7, "Segundo"),
     blades(-120, 9, "Tercer", -1), pusher(-140, 6, "Tercer")],
    [("carril1", 5.7), ("carril2", 5.9), ("carril2", 5.5)], hammer_zone=(-62, -98), bills=[-30, -55, -105, -130, -155],
    rival_checkpoints=[-48, -94, -144]))
save(4, level(180, [-12, -72, -128],
    [piston(-20, 8, "Primer", 0.9), piston(-28, 8, "Primer", 1.3), rotor(-50, 15, "Primer", 4.0, side=1),
     pendulum(-80, 9, "Segundo", True), blades(-95, 9, "Segundo", 1), ring(-110, 7, "Segundo"),
     hammer(-135, 6, "Tercer"), pusher(-150, 8, "Segundo"), pendulum(-165, 6, "Tercer", False, 0.3)],
    [("carril1", 5.9), ("carril2", 6.1)], camera_points=[-74, -100], bills=[-40, -65, -120, -145, -172],
    rival_checkpoints=[-30, -113, -168]))

L5 = 150
save(5, pose_level(L5,
    [piston(z_at(0.925, L5), 21, "", 1.2), rotor(z_at(0.83, L5), 15, "", 4.0, side=1),
     puddle(z_at(0.75, L5)), blades(z_at(0.62, L5), 22, "", 1), hammer(z_at(0.58, L5), 22, ""), ball_pendulum(z_at(0.383, L5), 9),
     *cannon(z_at(0.365, L5)), shaker(z_at(0.134, L5), 18), pusher(z_at(0.098, L5), 7, "")],
    rivals=[("carril1", 5.3), ("carril1", 5.1)], bills=[0.96, 0.8, 0.7, 0.5, 0.3, 0.2, 0.07]))

L6 = 170
track6, riders6 = riders(-20, -150)
strollTrack6, stroller6 = strolling_partner(-10, -90)
save(6, pose_level(L6,
    [pusher(z_at(0.921, L6), 8, ""), ring(z_at(0.622, L6), 22, ""), pendulum(z_at(0.60, L6), 22, "", False, 0.4),
     blades(z_at(0.575, L6), 22, "", -1), *cannon(z_at(0.388, L6), delay=2.6),
     *cannon(z_at(0.378, L6), x=4.6, direccion=-1, delay=3.0), rotor(z_at(0.37, L6), 16, "", 5.0, side=1),
     puddle(z_at(0.25, L6), 0.0), piston(z_at(0.134, L6), 18, "", 0.9), hammer(z_at(0.097, L6), 7, "")],
    rivals=[("carril1", 5.235), ("carril1", 5.035), ("carril1", 4.735)], bills=[0.95, 0.88, 0.75, 0.5, 0.45, 0.3, 0.2, 0.06],
    extra=[*crowd(-60), *crowd(-120, x=-14.0), *riders6, stroller6, *fainting_fans(z_at(0.39, L6))],
    extra_tracks=[track6, strollTrack6]))

# The bonus level: a short run straight into the mud. Any contact finishes it, so the couple's
# lane is clear; on the lane beside it a second couple, run by the same finger, meets the
# obstacles and is put back at once; the bills on its lane come before its first obstacle, so
# even a finger that only holds collects them.
L7 = 90
beta_lane = {"id": "carrilBeta", "width": 1.0, "points": [[1.6, 0, -L7], [1.6, 0, 0]]}
beta = {"template": "ParejaPose", "id": "beta", "name": "Companeros", "position": [1.6, 0, 0],
        "components": [{"type": "PathFollower", "track": "carrilBeta", "speed": 8.0}, {"type": "JugadorBETA"}],
        "overrides": {"corriendo": {"components": [{"type": "MeshRenderer", "color": [0.95, 0.55, 0.15]}]}, **ONE_PARTNER}}
def beta_piston(p, layer, delay):
    o = piston(z_at(p, L7), layer, "", delay)
    o["position"][0] = 1.6
    return o
save(7, pose_level(L7,
    [beta_piston(0.92, 8, 0.8), beta_piston(0.72, 6, 1.1), beta_piston(0.61, 9, 0.6), beta_piston(0.09, 7, 1.4),
     *finish_line(z_at(0.012, L7), 1.2, "metaBeta", 1.6)],
    bills=[0.985, 0.965, 0.945], bill_x=1.6,
    bonus=True, extra=[beta, *crowd(-45, x=12.0)], extra_tracks=[beta_lane], finish=0.05))

save(8, level(200, [-12, -85, -150],
    [piston(-20, 8, "Primer", 0.8), blades(-35, 15, "Primer", -1), rotor(-55, 21, "Primer", 3.5),
     puddle(-70), hammer(-95, 7, "Segundo"), hammer(-103, 7, "Segundo"), ball_pendulum(-118, 9, "Segundo"),
     *cannon(-124), shaker(-130, 8, "Segundo"), ring(-160, 9, "Tercer"), blades(-172, 6, "Tercer", 1),
     piston(-185, 6, "Tercer", 1.1), piston(-190, 6, "Tercer", 1.1)],
    [("carril2", 3.8), ("carril2", 4.07), ("carril2", 3.6)], hammer_zone=(-88, -110), bills=[-45, -70, -140, -165, -192],
    bubble=True, rival_checkpoints=[-58, -133, -188]))
