# Finds a scripted finger that wins a level: holds on, and before each knock-down lifts the
# finger a little earlier and waits for the obstacle's next opening. Prints the input file.
# Works for both flows: a main-flow knock-down is its golpeObstaculo event and the win the slide;
# a pose-flow knock-down is the runner's log line of an obstacle layer and the win the mud pit.
#   python3 scripts/levels/search.py LEVEL [SECONDS_BACK] > tests/fixtures/win/levelN.input
# CARRERA_BIN names the headless binary (default build/test/carrera).
import os, re, subprocess, sys, tempfile
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BIN = os.environ.get("CARRERA_BIN", os.path.join(ROOT, "build", "test", "carrera"))
WORK = tempfile.mkdtemp(prefix="carrera-search-")
POSE_HIT = re.compile(r"^\S+ (6|7|8|9|15|16|17|18|19|21|22)$")
def run(level, segs, seconds=60):
    lines = ["0.3 press 540 900", "0.4 release"]
    for p, r in segs:
        lines.append(f"{p:.3f} press 540 900")
        if r is not None: lines.append(f"{r:.3f} release")
    open(os.path.join(WORK, 'try.input'), 'w').write("\n".join(lines) + "\n")
    out = subprocess.run([BIN, '--headless', '--level', str(level), '--seconds', str(seconds), '--input', os.path.join(WORK, 'try.input'), '--data-dir', os.path.join(WORK, 'data')], capture_output=True, text=True).stdout
    hits = [float(l.split()[0]) for l in out.splitlines() if 'golpeObstaculo' in l or POSE_HIT.match(l)]
    slide = [float(l.split()[0]) for l in out.splitlines() if 'seTiraPorElTobogan' in l or 'Bailarines.terminoNivel' in l]
    lost = [float(l.split()[0]) for l in out.splitlines() if 'llegoAlaMeta' in l]
    return hits, slide, lost, lines
def search(level):
    segs = [(1.0, None)]  # after either gate has started the race
    for _ in range(30):
        hits, slide, lost, lines = run(level, segs)
        if slide and (not lost or lost[0] > slide[0]):
            return lines, hits, slide, lost
        if lost and (not slide or lost[0] < slide[0]) and not hits:
            print("lost without hits", lost, file=sys.stderr); return lines, hits, slide, lost
        p, _ = segs[-1]
        later = [h for h in hits if h > p]
        if not later:
            print("no hit but no win", hits, slide, lost, file=sys.stderr); return lines, hits, slide, lost
        h = later[0]
        r = max(p + 0.1, h - (float(sys.argv[2]) if len(sys.argv) > 2 else 0.3))
        found = None
        for i in range(1, 60):
            w = 0.1 * i
            trial = segs[:-1] + [(p, r), (r + w, None)]
            th, ts, tl, _ = run(level, trial)
            if not [x for x in th if x > p and x < r + w + 0.7]:
                found = trial; break
        if not found:
            print("stuck at", h, file=sys.stderr); return lines, hits, slide, lost
        segs = found
    return lines, hits, slide, lost
level = int(sys.argv[1])
lines, hits, slide, lost = search(level)
print("\n".join(lines))
print("hits", hits, "slide", slide, "lost", lost, file=sys.stderr)
