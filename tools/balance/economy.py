"""A whole game played level after level through the test entrances, for the money a player has
on arrival, the upgrades it buys and the duels each level takes.

Each level starts from the money left and the upgrades at level 0 (a won duel and a bonus
payout reset them). The money buys upgrades the cheapest first, Timer before Size before Power
at equal prices, up to `maxLevelUpgrade`, as the whole game's bot does; the hole game is then
played by the bot from a profile holding those upgrades (`--test-level`), and the duel at the
power it reached over the seeds (`--duel-power`). A duel pays what its end screen paid (the
bot takes the ad's multiplier now and then), won or lost; the more likely result decides
whether the level is played again with the money gained. A bonus level pays its power's share
of `TotalPower` times `Reward` (the bonus screen's rule: the test entrance ends before its
button).
"""
import json
import os
import statistics

import runs

UPGRADES = ("LevelTimer", "LevelSize", "LevelPower")
MAX_DUELS = 4


def upgrade_table(content_dir):
    data = os.path.join(content_dir, "data")
    with open(os.path.join(data, "game_data.json")) as f:
        prices = [row["Price"] for row in json.load(f)["DataUpgrade"]]
    with open(os.path.join(data, "tuning.json")) as f:
        top = json.load(f)["UIMiniGameAttackHole"]["maxLevelUpgrade"]
    return prices, top


def buy(money, levels, prices, top):
    """Spends MONEY on the cheapest upgrade it pays for until none; returns what is left."""
    while True:
        offers = [(prices[levels[i]], i) for i in range(3) if levels[i] < top]
        if not offers or min(offers)[0] > money:
            return money
        price, i = min(offers)
        money -= price
        levels[i] += 1


def play_level(pool, heft, common, level, seeds, money, prices, top):
    upgrades, duels, paid, chances = [0, 0, 0], 0, 0.0, []
    arrival = money
    while True:
        money = buy(money, upgrades, prices, top)
        args = common + ["--test-level", str(level["index"]), "--seed", "1"]
        hole = runs.hole_figures(runs.play(heft, args, runs.HOLE_SECONDS, upgrades=tuple(upgrades), money=money))
        if level["bonus"]:
            gained = hole["power"] / level["totalPower"] * 100 * level["reward"]
            won = True
        else:
            duels += 1
            args = common + ["--test-level", str(level["index"]), "--duel-power", "%.6g" % hole["power"]]
            jobs = [pool.submit(runs.play, heft, args + ["--seed", str(s)], runs.DUEL_SECONDS,
                                upgrades=tuple(upgrades), money=0) for s in seeds]
            results = [runs.duel_figures(job.result()) for job in jobs]
            done = [r for r in results if r]
            if not done:
                return None  # this build's bot does not play the duel
            share = sum(r["won"] for r in done) / len(done)
            chances.append(share)
            gained = statistics.median(r["paid"] or 0 for r in done)
            won = share >= 0.5
        money += gained
        paid += gained
        if won or duels >= MAX_DUELS:
            break
    # a level won at once would be played again with at least these upgrades
    second = chances[1] if len(chances) > 1 else chances[0] if chances else None
    byFirst = chances[0] if chances else None
    bySecond = None if second is None else 1 - (1 - chances[0]) * (1 - second)
    return {"arrival": arrival, "upgrades": dict(zip(UPGRADES, upgrades)), "duels": duels,
            "paid": paid, "byFirst": byFirst, "bySecond": bySecond, "power": hole["power"],
            "length": hole["length"]}, money


def play_game(pool, heft, common, levels, seeds, content_dir):
    prices, top = upgrade_table(content_dir)
    money, result = 0.0, {}
    for level in levels:
        played = play_level(pool, heft, common, level, seeds, money, prices, top)
        if played is None:
            return None
        result[level["index"]], money = played
        print(f"balance: level {level['index'] + 1} played, money {money:.0f}", flush=True)
    return result
