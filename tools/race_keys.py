#!/usr/bin/env python3
"""Races a level in the game's window on the keyboard, the way a player does it.

The game runs in its window on an X display (Xvfb for a test run). The script goes
through the menus with the mouse (main menu -> Races -> Career -> the level -> Race),
then drives with W, A, D and Space through xdotool: every 0.05 s it reads where the car
is (the race trace the game writes with SKIDPATROL_RACE_TRACE=DIR: DIR/road.txt, the
middle of the road, and DIR/car.txt, the car's line of this frame), looks at a point on
the road ahead (further ahead the faster it goes) and presses or lets go of the keys:
a player's look at the road, at a player's pace. It takes screenshots of the start grid,
of the race half-way round the first lap and of the result board, then closes the game.

    Xvfb :93 -screen 0 1280x720x24 &
    python3 tools/race_keys.py --display :93 --game build/bin/skidpatrol --shots docs/race-keys

Screen positions of the menu buttons are for a 1280x720 window (the game's default).
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Where the menu buttons are in a 1280x720 window.
MENU_RACES = (382, 459)      # main menu: Races
RACE_CAREER = (640, 121)     # race menu: the Career page
CAREER_LEVEL0 = (370, 330)   # the first level of the first chapter
CAREER_RACE = (955, 503)     # Race


def log(*a):
    print("race_keys:", *a, flush=True)


class Keys:
    """The keys held down, pressed and let go through one xdotool call a look."""

    def __init__(self, env):
        self.env = env
        self.held = set()

    def want(self, keys):
        down = [k for k in keys if k not in self.held]
        up = [k for k in self.held if k not in keys]
        cmd = []
        for k in up:
            cmd += ["keyup", k]
        for k in down:
            cmd += ["keydown", k]
        if cmd:
            subprocess.run(["xdotool"] + cmd, env=self.env, check=False)
        self.held = set(keys)

    def release(self):
        self.want(set())


def xdo(env, *args):
    subprocess.run(["xdotool"] + [str(a) for a in args], env=env, check=False)


def click(env, xy):
    xdo(env, "mousemove", xy[0], xy[1])
    time.sleep(0.2)
    xdo(env, "click", 1)


def shot(env, path):
    subprocess.run(["import", "-window", "root", path], env=env, check=False)
    log("screenshot", path)


def read_car(trace):
    try:
        with open(os.path.join(trace, "car.txt")) as f:
            line = f.read().strip()
    except OSError:
        return None
    car = {}
    for field in line.split():
        if "=" in field:
            k, v = field.split("=", 1)
            car[k] = v
    return car if "x" in car else None


def read_road(trace):
    pts = []
    with open(os.path.join(trace, "road.txt")) as f:
        for line in f:
            x, z = line.split()
            pts.append((float(x), float(z)))
    return pts


def decide(car, road, near):
    """The keys for this look at the road, and the nearest road point."""
    x, z = float(car["x"]), float(car["z"])
    speed = float(car["speed"])
    heading = math.radians(float(car["heading"]))
    n = len(road)
    # The nearest point of the road, searched around the last one.
    best, best_d = near, 1e30
    span = range(n) if near < 0 else [(near - 10 + k) % n for k in range(60)]
    for i in span:
        d = (road[i][0] - x) ** 2 + (road[i][1] - z) ** 2
        if d < best_d:
            best, best_d = i, d
    if best_d > 30 * 30:  # lost (put back on the road): look everywhere
        for i in range(n):
            d = (road[i][0] - x) ** 2 + (road[i][1] - z) ** 2
            if d < best_d:
                best, best_d = i, d
    ahead = road[(best + int((10 + 0.6 * speed) / 2)) % n]
    # Bearing of that point from the car's nose, degrees, positive to the right (the
    # heading is measured from +z towards +x).
    want = math.atan2(ahead[0] - x, ahead[1] - z)
    bearing = math.degrees((want - heading + math.pi) % (2 * math.pi) - math.pi)
    keys = set()
    if abs(bearing) < 45:
        keys.add("w")
    if bearing > 3:
        keys.add("d")
    elif bearing < -3:
        keys.add("a")
    if abs(bearing) > 20 and speed > 40:
        keys.add("space")
    return keys, best, bearing


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--display", default=os.environ.get("DISPLAY", ":93"))
    ap.add_argument("--game", default="build/bin/skidpatrol")
    ap.add_argument("--shots", default="docs/race-keys", help="screenshot name prefix")
    ap.add_argument("--look", type=float, default=0.05, help="seconds between looks at the road")
    ap.add_argument("--timeout", type=float, default=600)
    a = ap.parse_args()

    env = dict(os.environ, DISPLAY=a.display)
    trace = tempfile.mkdtemp(prefix="race-trace-")
    data = tempfile.mkdtemp(prefix="race-data-")  # a fresh save: the first chapter open
    genv = dict(env, SKIDPATROL_RACE_TRACE=trace)
    genv.setdefault("SDL_AUDIODRIVER", "dummy")
    game = subprocess.Popen([a.game, "--data-dir", data], env=genv)
    keys = Keys(env)
    result = 1
    try:
        time.sleep(8)  # the window, the splash and the main menu
        xdo(env, "mousemove", 640, 360)
        click(env, MENU_RACES)
        time.sleep(4)
        click(env, RACE_CAREER)
        time.sleep(2)
        click(env, CAREER_LEVEL0)
        time.sleep(1)
        click(env, CAREER_RACE)
        log("level chosen, waiting for the grid")
        t0 = time.time()
        car = None
        while time.time() - t0 < 90:
            car = read_car(trace)
            if car and os.path.exists(os.path.join(trace, "road.txt")):
                break
            time.sleep(0.2)
        if not car:
            log("no race started")
            shot(env, a.shots + "-failed.png")
            return 1
        road = read_road(trace)
        log("on the grid,", len(road), "road points")
        time.sleep(9)
        shot(env, a.shots + "-grid.png")
        near, mid_shot, looks, t_start = -1, False, 0, time.time()
        while time.time() - t_start < a.timeout:
            car = read_car(trace) or car
            state = car.get("state")
            if state == "result":
                break
            if state == "racing":
                k, near, bearing = decide(car, road, near)
                keys.want(k)
                looks += 1
                lap, laps = int(car["lap"]), int(car["laps"])
                if looks % 40 == 0:
                    log("lap %d/%d position %s speed %.0f bearing %.0f" % (lap, laps, car.get("position"),
                                                                          float(car["speed"]), bearing))
                if not mid_shot and lap == 0 and near > len(road) // 2:
                    shot(env, a.shots + "-mid.png")
                    mid_shot = True
            time.sleep(a.look)
        keys.release()
        if car.get("state") != "result":
            log("the race did not end")
            shot(env, a.shots + "-failed.png")
            return 1
        log("finished: position", car.get("position"), "of the race, laps", car.get("lap"))
        time.sleep(3)
        shot(env, a.shots + "-results.png")
        result = 0
    finally:
        keys.release()
        game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
        shutil.rmtree(trace, ignore_errors=True)
        shutil.rmtree(data, ignore_errors=True)
    return result


if __name__ == "__main__":
    sys.exit(main())
