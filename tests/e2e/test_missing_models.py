"""Each model file missing in turn: the reader's line, the setup function's own line where it has
one, and exit status 255 (-1), before any window content matters."""

import shutil

import harness
from harness import check


def unreadable(name):
    return "data\\%s : DXF Model could not be loaded." % name


# In setup order. The robots read the explosion model first without testing it; the first gun
# reads it again and is the one that gives up.
CASES = [
    ("arena.dxf", [unreadable("arena.dxf"), "InitArena could not find or open : data\\arena.dxf"]),
    ("vulcanbulletexplosion.dxf", [
        unreadable("vulcanbulletexplosion.dxf"),
        unreadable("vulcanbulletexplosion.dxf"),
        "Error in VulcanBullet::LoadModel - VulcanBulletExplosionObjList",
    ]),
    ("rover.dxf", [unreadable("rover.dxf"),
                   "InitRobot could not find or load file : data\\rover.dxf"]),
    ("vulcanbullet.dxf", [unreadable("vulcanbullet.dxf"),
                          "Error in VulcanBullet::LoadModel - VulcanBulletObjList"]),
    ("podtransport.dxf", [unreadable("podtransport.dxf")]),
    ("lrwall.dxf", [unreadable("lrwall.dxf")]),
    ("tbwall.dxf", [unreadable("tbwall.dxf")]),
]


def test(session):
    failures = []
    for missing, expected in CASES:
        workdir = harness.data_copy_without(missing)
        try:
            game = session.start_game(cwd=workdir)
            status = game.wait_exit()
            lines = harness.game_lines(game.stderr())
            if status != 255:
                failures.append("%s missing: exit status %s, not 255" % (missing, status))
            if lines != expected:
                failures.append("%s missing: stderr %r, expected %r" % (missing, lines, expected))
        finally:
            shutil.rmtree(workdir, ignore_errors=True)
    check(not failures, "\n".join(failures))


if __name__ == "__main__":
    harness.run(test)
