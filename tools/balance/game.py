"""The whole game as the bot plays it: `heft --headless --autoplay --levels N --seed S` from a
fresh profile (it buys the upgrades it can pay for, the cheapest first, takes a boost for an ad
now and then, revives sometimes, plays the duels with the `human` aim and takes the end screen's
ad multiplier now and then), and what its dumps say about each level.

A run's dumps fall into hole games: each stretch of dumps in SceneAttackHole from its entry is
one visit, at the level the profile's LevelCurrent names then. A visit that started play is an
attempt at that level; the run's counters (`game.run`) at the next visit tell how it ended: a
duel won, a duel lost or a bonus paid out. Per level the figures are those of its first
attempt (money on arrival, the upgrades bought before the first tap, the hole game's length,
the power reached, the ads shown before that tap) and the duels played until its first win, with
each of those attempts' money on arrival, upgrades then, power reached and outcome.
"""
import runs

UPGRADES = ("LevelTimer", "LevelSize", "LevelPower")
GAME_SECONDS = 6000  # of game time; only stops a stuck run (--levels ends it)


def level_of(dump):
    return dump["profile"].get("LevelCurrent", 0)


def started(dump):
    return bool(dump["hole"] and dump["hole"]["isStartGame"])


def new_visit(before, dump):
    """Whether DUMP, in SceneAttackHole, begins another visit than BEFORE's: the hole game entered
    from another state, or entered again (a bonus level's payout does it without leaving it)."""
    return before["state"] != "SceneAttackHole" or (started(before) and not started(dump))


def visits(dumps):
    """The dumps of each visit to the hole game, in order."""
    stretches, before = [], None
    for d in dumps:
        if d["state"] == "SceneAttackHole":
            if before is None or new_visit(before, d):
                stretches.append([])
            stretches[-1].append(d)
        before = d
    return stretches


def counters(dump):
    run = dump["run"] or {}
    return run.get("levelsWon", 0), run.get("duelsLost", 0)


def attempt(stretch):
    """The figures of one hole game, or None when play never started (the run's last visit)."""
    playing = [d for d in stretch if started(d)]
    if not playing:
        return None
    first, profile = stretch[0]["profile"], playing[0]["profile"]
    figures = runs.hole_figures(stretch)
    return {
        "level": level_of(stretch[0]),
        "arrival": float(first.get("Money", 0)),
        "before": [first.get(key, 0) for key in UPGRADES],  # the upgrade levels on arrival
        "upgrades": {key: profile.get(key, 0) for key in UPGRADES},
        "adsBeforePlay": playing[0]["adsShown"] - stretch[0]["adsShown"],
        "length": figures["length"],
        "power": figures["power"],
    }


def levels_of(dumps):
    """Per level index: the first attempt's figures, `attempts` (until the first win), `won`
    (whether the run got past it) and `tries`, each attempt's arrival, upgrades on arrival, power
    and whether its duel was lost (None for the run's last, unfinished one)."""
    stretches = visits(dumps)
    played = {}
    for i, stretch in enumerate(stretches):
        figures = attempt(stretch)
        if figures is None:
            continue
        level = played.setdefault(figures["level"], dict(figures, attempts=0, won=False, tries=[]))
        if level["won"]:
            continue  # the last map played again after the game's end
        level["attempts"] += 1
        lost = None
        if i + 1 < len(stretches):
            before, after = counters(stretch[-1]), counters(stretches[i + 1][0])
            level["won"] = after[0] > before[0]
            lost = after[1] > before[1]
        level["tries"].append({key: figures[key] for key in ("arrival", "before", "power")} | {"lost": lost})
    return played


def play(pool, heft, common, seeds, levels):
    """Plays one whole game of LEVELS level plays per seed, in parallel; per level index, the
    list of each seed's figures."""
    jobs = [pool.submit(runs.play, heft, common + ["--levels", str(levels), "--seed", str(s)], GAME_SECONDS)
            for s in seeds]
    per_level = {}
    for job in jobs:
        for index, figures in levels_of(job.result()).items():
            per_level.setdefault(index, []).append(figures)
    return per_level
