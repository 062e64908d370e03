"""Runs of the game for the balance report, and what each run's dumps say.

Every run is `heft --headless --autoplay` with a script that dumps the game every STEP seconds
of game time; a run's figures are read from those dumps (`game.*` and `profile`), never from
the game's code.
"""
import json
import os
import subprocess
import tempfile

STEP = 0.25  # seconds of game time between two dumps
HOLE_SECONDS = 400  # a hole game run ends a second after its level; this only stops a stuck one
DUEL_SECONDS = 150  # a duel run quits after its end screen pays; a build whose bot does not play
# the duel never gets there, and its runs stop here with no result


def dump_script(folder, seconds, step):
    path = os.path.join(folder, "dumps.jsonl")
    with open(path, "w") as f:
        for _ in range(int(seconds / step)):
            f.write('{"cmd":"wait","seconds":%g}\n{"cmd":"dump"}\n' % step)
    return path


def compact(dump):
    """The part of one dump the report reads."""
    game = dump.get("game", {})
    return {
        "t": dump.get("gameTime", 0.0),
        "state": game.get("state"),
        "screens": game.get("screens", {}),
        "hole": game.get("hole"),
        "run": game.get("run"),
        "duel": game.get("duel"),
        "endGame": game.get("endGame"),
        "profile": dump.get("profile", {}),
        "adsShown": dump.get("ads", {}).get("shown", 0),
    }


def profile_file(folder, upgrades, money):
    """A stored profile holding MONEY and the upgrade levels UPGRADES (Timer, Size, Power), past
    the tutorial (whose presses would buy more)."""
    timer, size, power = upgrades
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump({"format": 1, "float": {},
                   "int": {"CountPlayGame": 1, "TutorialStep": 3, "LevelTimer": timer, "LevelSize": size,
                           "LevelPower": power},
                   "string": {"Money": "%.0f" % money, "Gem": "0"}}, f)


def play(heft, args, seconds, step=STEP, upgrades=None, money=0.0):
    """Runs heft with ARGS and a dump every STEP seconds, from a fresh profile or one holding
    UPGRADES and MONEY; returns the compacted dumps."""
    with tempfile.TemporaryDirectory(prefix="heft-balance-") as data:
        if upgrades:
            profile_file(data, upgrades, money)
        script = dump_script(data, seconds, step)
        command = [heft, "--headless", "--autoplay", "--data-dir", data, "--script", script,
                   "--seconds", str(seconds)] + args
        with open(os.path.join(data, "stderr.txt"), "w+") as errors:
            with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, text=True) as run:
                dumps = [compact(json.loads(line)) for line in run.stdout if line.startswith("{")]
            errors.seek(0)
            if run.returncode != 0:
                raise RuntimeError(f"{' '.join(command)} exited with {run.returncode}: {errors.read()[-400:]}")
    return dumps


def hole_figures(dumps):
    """The hole game of a `--test-level` run: its length (seconds the clock ran, the first level
    has no clock: seconds from the first tap to the cleared map), the experience taken, the power
    reached, whether the map was cleared."""
    holes = [d for d in dumps if d["state"] == "SceneAttackHole" and d["hole"]]
    if not holes:
        return None
    first, last = holes[0]["hole"], holes[-1]["hole"]
    running = [d for d in holes if d["hole"]["isStartGame"] and d["hole"]["time"] > 0
               and not d["hole"]["outOfTime"]]
    return {
        "length": len(running) * STEP,
        "exp": last["ExpCurrent"] - first["ExpCurrent"],
        "power": (holes[-1]["run"] or {}).get("totalPowerCurrent", last["ExpCurrent"]),
        "weights": first["weightsLeft"],
        "weightsLeft": last["weightsLeft"],
        "sizeLevel": last["sizeLevel"],
    }


def duel_figures(dumps):
    """The duel of a `--duel-power` run: whether the player won, and its length from the end of
    its loading (the loading screen gone) to its result; None when no result came."""
    duels = [d for d in dumps if d["state"] == "SceneSlap" and d["duel"]]
    shown = [d for d in duels if not d["screens"].get("UILoading", False)]
    result = next((d for d in shown if d["duel"]["statusSlap"] == "Result"), None)
    if result is None:
        return None
    ends = [d["endGame"] for d in dumps if d.get("endGame") and d["endGame"].get("shown")]
    return {
        "won": result["duel"]["enemy"]["health"] <= 0,
        "length": result["t"] - shown[0]["t"],
        "reward": ends[-1].get("reward") if ends else None,
        "paid": ends[-1].get("paidAmount") if ends and ends[-1].get("paid") else None,
    }
