#!/usr/bin/env python3
"""The balance report: plays every level many times with the bot and writes what it found.

For each level and seed: the hole game without help (`--test-level N --autoplay --bot-unaided
--seed S`: no upgrade, boost or revive); for each normal level, its hole game once more from a
profile holding the first step of each upgrade (what a level's reward buys, and what its
TotalPower is set by); for each normal level and seed, the duel (`--test-level N --duel-power P`)
at the power that seed's hole game reached, at the level's TotalPower and at half of it; and the
bot's own whole games (`--levels N`, game.py), several seeds from a fresh profile, for the money
on arrival, the upgrades bought, the hole game's length and power, and the duels each level
takes.

The report goes to build/balance/: balance.md, with this run's figures (balance/LABEL.json,
drawn as balance/LABEL.png) beside the committed labels of docs/balance/. Only --update-docs
writes the committed report, docs/balance.md and its charts, which shows every kept label (the
first one, "before", is the content as it was before its first tuning).
"""
import argparse
import concurrent.futures
import datetime
import json
import glob
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
import game  # noqa: E402
import report  # noqa: E402
import runs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DUEL_SHARES = {"full": 1.0, "half": 0.5}
DOCS = os.path.join(ROOT, "docs")
TRIAL = os.path.join(ROOT, "build", "balance")
# The line under each report's heading of written tables: where it was written, and how.
DOCS_NOTE = ("Written by `scripts/balance --update-docs`; a run without that flag writes "
             "build/balance/balance.md and leaves this report and its charts as they are.")
TRIAL_NOTE = ("A trial run of `scripts/balance`, written to build/balance/ beside the committed figures "
              "of docs/balance/; docs/balance.md and its charts change only with "
              "`scripts/balance --update-docs`.")


FIRST_STEPS = (1, 1, 1)  # the Timer, Size and Power levels a level's reward buys


def hole_runs(pool, heft, common, levels, seeds):
    jobs = {(level["index"], seed): pool.submit(
        runs.play, heft, common + ["--bot-unaided", "--test-level", str(level["index"]), "--seed", str(seed)],
        runs.HOLE_SECONDS) for level in levels for seed in seeds}
    return {key: runs.hole_figures(job.result()) for key, job in jobs.items()}


def first_step_runs(pool, heft, common, levels):
    """Each normal level's hole game with the first steps and no other help, once: the map and
    the physics repeat, and no boost or revive is drawn."""
    jobs = {level["index"]: pool.submit(
        runs.play, heft, common + ["--bot-unaided", "--test-level", str(level["index"])], runs.HOLE_SECONDS,
        upgrades=FIRST_STEPS) for level in levels if level["index"] > 0 and not level["bonus"]}
    return {index: runs.hole_figures(job.result()) for index, job in jobs.items()}


def duel_runs(pool, heft, common, levels, seeds, holes):
    jobs = {}
    for level in levels:
        if level["bonus"]:
            continue
        for seed in seeds:
            powers = {name: level["totalPower"] * share for name, share in DUEL_SHARES.items()}
            reached = holes.get((level["index"], seed))
            if reached:
                powers["reached"] = reached["power"]
            for name, power in powers.items():
                args = common + ["--test-level", str(level["index"]), "--duel-power", "%.6g" % power,
                                 "--seed", str(seed)]
                jobs[(level["index"], seed, name)] = pool.submit(runs.play, heft, args, runs.DUEL_SECONDS)
    return {key: runs.duel_figures(job.result()) for key, job in jobs.items()}


def collect(args):
    levels = content.load(args.content)
    seeds = list(range(1, args.seeds + 1))
    common = ["--content", args.content, "--bot-aim", "human"]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        print(f"balance: {len(levels)} levels x {len(seeds)} seeds of the hole game", flush=True)
        holes = hole_runs(pool, args.heft, common, levels, seeds)
        steps = first_step_runs(pool, args.heft, common, levels)
        print("balance: the duels at the power reached, at TotalPower and at half of it", flush=True)
        duels = duel_runs(pool, args.heft, common, levels, seeds, holes)
        print(f"balance: {args.game_seeds} whole games of {len(levels) + 1} level plays", flush=True)
        whole = game.play(pool, args.heft, common, range(1, args.game_seeds + 1), len(levels) + 1)
    for level in levels:
        i = level["index"]
        level["holes"] = [holes[(i, s)] for s in seeds if holes.get((i, s))]
        level["firstSteps"] = steps.get(i)
        level["duels"] = {name: [duels[(i, s, name)] for s in seeds if (i, s, name) in duels]
                          for name in ("reached", *DUEL_SHARES)}
        level["game"] = whole.get(i, [])
    return levels


def start_trial(label):
    """build/balance/ afresh: the committed figures of the other labels, and a report of its own."""
    folder = os.path.join(TRIAL, "balance")
    shutil.rmtree(TRIAL, ignore_errors=True)
    os.makedirs(folder)
    for path in glob.glob(os.path.join(DOCS, "balance", "*.json")):
        if os.path.basename(path) != label + ".json":
            shutil.copy(path, folder)
    with open(os.path.join(TRIAL, "balance.md"), "w") as f:
        f.write(f"# Balance: a trial run\n\n{report.BEGIN}\n{report.END}\n")


def commit_of(root):
    run = subprocess.run(["git", "-C", root, "rev-parse", "--short", "HEAD"], capture_output=True, text=True)
    return run.stdout.strip() or "unknown"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true", help="4 seeds, for trying")
    parser.add_argument("--seeds", type=int, default=20, help="seeds per level (default 20)")
    parser.add_argument("--game-seeds", type=int, default=8, help="whole games played (default 8)")
    parser.add_argument("--label", default="now", help="name of this run's figures in the report")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 2))
    parser.add_argument("--heft", default=os.path.join(ROOT, "build", "bin", "heft"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--update-docs", action="store_true",
                        help="write docs/balance.md and its charts (without it the report goes to build/balance/)")
    parser.add_argument("--about", default="", help="a note on these figures for the report")
    args = parser.parse_args()
    if args.quick:
        args.seeds = 4
    started = datetime.datetime.now(datetime.timezone.utc)
    levels = collect(args)
    seconds = (datetime.datetime.now(datetime.timezone.utc) - started).total_seconds()
    figures = {"label": args.label, "date": started.strftime("%Y-%m-%d %H:%M UTC"),
               "commit": commit_of(ROOT), "seeds": args.seeds, "gameSeeds": args.game_seeds, "seconds": round(seconds),
               "about": ", " + args.about if args.about else "",
               "prices": content.prices(args.content), "levels": levels}
    out = DOCS if args.update_docs else TRIAL
    if not args.update_docs:
        start_trial(args.label)
    with open(os.path.join(out, "balance", args.label + ".json"), "w") as f:
        json.dump(figures, f, indent=1)
        f.write("\n")
    report.write(out, DOCS_NOTE if args.update_docs else TRIAL_NOTE)
    print(f"balance: {os.path.join(out, 'balance.md')} written in {seconds:.0f} s")


if __name__ == "__main__":
    main()
