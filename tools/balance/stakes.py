"""What is at stake in the bot's whole games, against the targets: the duels lost at the first
attempt from level 5 on, beside the first-attempt wins of a round without help; the attempts a
level needs; the power of every attempt; the money on arrival against the prices of the next two
steps of every upgrade; the ads before the tutorial's first tap. Read from the kept figures of a
run (balance.py); figures kept before these were recorded give no lines."""

FIRST_LOST_TARGET = (0.10, 0.35)
FROM_LEVEL = 5  # counted from 1: the first duels are the tutorial's
MAX_ATTEMPTS = 3
POWER_TARGET = (0.8, 2.5)  # of TotalPower
TUTORIAL_LEVEL = 2  # counted from 1


def next_two_steps(prices, levels):
    """What the next two steps of every upgrade cost from the upgrade LEVELS."""
    top = len(prices) - 1
    return sum(prices[min(level, top)] + prices[min(level + 1, top)] for level in levels)


def normal_from(levels, first):
    return [lv for lv in levels if not lv["bonus"] and lv["index"] + 1 >= first]


def first_duels(levels):
    """(lost, played) of the whole games' first attempts at the levels LEVELS."""
    outcomes = [p["tries"][0]["lost"] for lv in levels for p in lv.get("game") or []
                if p["tries"] and p["tries"][0]["lost"] is not None]
    return sum(outcomes), len(outcomes)


def unaided_wins(levels):
    """(won, played) of the duels at the power the hole game without help reached."""
    duels = [d for lv in levels for d in lv["duels"].get("reached", []) if d]
    return sum(d["won"] for d in duels), len(duels)


def share(part, whole):
    return "%.0f %%" % (100 * part / whole) if whole else "–"


def lines(figures):
    levels, prices = figures["levels"], figures.get("prices")
    games = [p for lv in levels for p in lv.get("game") or []]
    if not prices or not games or any("tries" not in p for p in games):
        return []
    late = normal_from(levels, FROM_LEVEL)
    lost, played = first_duels(late)
    won_alone, alone = unaided_wins(late)
    attempts = max(p["attempts"] for p in games)
    powers = [t["power"] / lv["totalPower"]
              for lv in levels for p in lv.get("game") or [] for t in p["tries"]]
    outside = sum(not POWER_TARGET[0] <= q <= POWER_TARGET[1] for q in powers)
    money = [t["arrival"] / next_two_steps(prices, t["before"]) for lv in normal_from(levels, 2)
             for p in lv["game"] for t in p["tries"]]
    tutorial = next((lv.get("game") or [] for lv in levels if lv["index"] + 1 == TUTORIAL_LEVEL), [])
    tutorial_ads = sum(p["adsBeforePlay"] for p in tutorial)
    return [
        f"- in the whole games, duels lost at the first attempt from level {FROM_LEVEL} on: "
        f"{lost} of {played} ({share(lost, played)}; target 10–35 %)",
        f"- first-attempt duels won from level {FROM_LEVEL} on: {share(played - lost, played)} with help "
        f"(the whole games: upgrades bought, boosts, revives), {share(won_alone, alone)} without "
        "(the hole game unaided, its duel at the power it reached)",
        f"- attempts a level needed in the whole games: at most {attempts} (target at most {MAX_ATTEMPTS})",
        f"- power reached in the whole games' attempts, of TotalPower: {100 * min(powers):.0f}–"
        f"{100 * max(powers):.0f} %, {outside} of {len(powers)} attempts outside 80–250 %",
        f"- money on arrival in the whole games, of what the next two steps of every upgrade cost: "
        f"at most {100 * max(money):.0f} % (target at most 100 %)",
        f"- the tutorial (level {TUTORIAL_LEVEL}): {tutorial_ads} ads shown before its first tap "
        f"in {len(tutorial)} whole games",
    ]
