# Writes levels/01..05_level.json from the course descriptions below (obstacles by z along the
# course, checkpoints by z, rivals by lane and speed, bills by z). Run from anywhere:
#   python3 scripts/levels/make.py
import json
import os
from levels import *

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
def save(n, d):
    with open(os.path.join(ROOT, "levels", f"0{n}_level.json"), "w") as out:
        out.write(json.dumps(d, indent=2) + "\n")
save(1, level(130, [-13, -50, -84],
    [piston(-20, 8, "Primer", 1.6), pusher(-58, 8, "Segundo"), hammer(-91, 6, "Tercer")],
    [("carril1", 4.6), ("carril2", 4.4)], bills=[-35, -40, -70, -105, -115]))
save(2, level(150, [-15, -52, -92],
    [piston(-22, 8, "Primer", 1.2), pendulum(-60, 9, "Segundo", True), pendulum(-68, 9, "Segundo", False, 0.5),
     blades(-100, 6, "Tercer", 1), ring(-120, 9, "Tercer")],
    [("carril1", 5.0), ("carril2", 4.8)], camera_points=[-50, -75], bills=[-30, -45, -80, -110, -135]))
save(3, level(170, [-13, -64, -112],
    [piston(-20, 8, "Primer", 1.0), rotor(-45, 21, "Primer", 5.0),
     hammer(-70, 7, "Segundo"), hammer(-80, 7, "Segundo"), hammer(-90, 7, "Segundo"),
     blades(-120, 9, "Tercer", -1), pusher(-140, 6, "Tercer")],
    [("carril1", 4.8), ("carril2", 5.0), ("carril2", 4.7)], hammer_zone=(-62, -98), bills=[-30, -55, -105, -130, -155]))
save(4, level(180, [-12, -72, -128],
    [piston(-20, 8, "Primer", 0.9), piston(-28, 8, "Primer", 1.3), rotor(-50, 15, "Primer", 4.0),
     pendulum(-80, 9, "Segundo", True), blades(-95, 9, "Segundo", 1), ring(-110, 7, "Segundo"),
     hammer(-135, 6, "Tercer"), pusher(-150, 8, "Segundo"), pendulum(-165, 6, "Tercer", False, 0.3)],
    [("carril2", 5.9), ("carril2", 6.1)], camera_points=[-74, -100], bills=[-40, -65, -120, -145, -172]))
save(5, level(200, [-12, -85, -150],
    [piston(-20, 8, "Primer", 0.8), blades(-35, 15, "Primer", -1), rotor(-55, 21, "Primer", 3.5),
     hammer(-95, 7, "Segundo"), hammer(-103, 7, "Segundo"), pendulum(-118, 9, "Segundo", True),
     pusher(-130, 8, "Segundo"), ring(-160, 9, "Tercer"), blades(-172, 6, "Tercer", 1), piston(-185, 6, "Tercer", 1.1)],
    [("carril2", 6.0), ("carril2", 6.2), ("carril2", 5.8)], hammer_zone=(-88, -110), bills=[-45, -70, -140, -165, -192]))
