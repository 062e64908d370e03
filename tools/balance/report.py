"""balance.md from the kept figures (balance/*.json beside it), with a chart of each."""
import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stakes  # noqa: E402

BEGIN = "<!-- balance: the tables below are written by scripts/balance -->"
END = "<!-- balance: end of the written tables -->"
CHART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "chart.gp")

HOLE_TARGET = (30, 60)
DUEL_TARGET = (10, 30)
FULL_TARGET = (0.6, 0.8)
HALF_MAX = 0.2
UPGRADES = ("LevelTimer", "LevelSize", "LevelPower")


def mean(values):
    return statistics.fmean(values) if values else None


def spread(values, scale=1.0, digits=0):
    """'mean (min–max)' of VALUES times SCALE, or a dash when there are none."""
    if not values:
        return "–"
    form = "%%.%df" % digits
    low, high, middle = (form % (v * scale) for v in (min(values), max(values), mean(values)))
    return middle if low == high else f"{middle} ({low}–{high})"


def win_share(duels):
    done = [d for d in duels if d]
    return sum(d["won"] for d in done) / len(done) if done else None


def percent(share):
    return "–" if share is None else "%.0f %%" % (share * 100)


def summarise(level):
    holes, duels = level["holes"], level["duels"]
    played = [d for runs in duels.values() for d in runs if d]
    row = {
        "level": level["index"] + 1,
        "totalPower": level["totalPower"],
        "bonus": level["bonus"],
        "holeLength": [h["length"] for h in holes],
        "cleared": mean([h["weightsLeft"] == 0 for h in holes]),
        "expShare": [h["exp"] / level["mapExp"] for h in holes],
        "powerShare": [h["power"] / level["totalPower"] for h in holes],
        "firstSteps": level["firstSteps"]["power"] / level["totalPower"] if level.get("firstSteps") else None,
        "winReached": win_share(duels.get("reached", [])),
        "winFull": win_share(duels.get("full", [])),
        "winHalf": win_share(duels.get("half", [])),
        "duelsUnfinished": sum(1 for runs in duels.values() for d in runs if not d),
        "duelLength": [d["length"] for d in played],
        "reward": [d["reward"] for d in duels.get("reached", []) if d and d.get("reward") is not None],
        "game": game_figures(level.get("game") or []),
    }
    return row


def game_figures(played):
    """A level's figures over the whole games that reached it (one entry per seed), or None."""
    if not played:
        return None
    decided = [p for p in played if p["won"] or p["attempts"] >= 2]
    return {
        "seeds": len(played),
        "arrival": [p["arrival"] for p in played],
        "upgrades": {key: statistics.median(p["upgrades"][key] for p in played) for key in UPGRADES},
        "length": [p["length"] for p in played],
        "power": [p["power"] for p in played],
        "duels": [p["attempts"] for p in played if p["won"]],
        "bySecond": mean([p["won"] and p["attempts"] <= 2 for p in decided]),
        "firstLost": mean([p["tries"][0]["lost"] for p in played
                           if p.get("tries") and p["tries"][0]["lost"] is not None]),
    }


def game_cells(played, total_power, bonus):
    if not played:
        return ["–"] * 7
    u = played["upgrades"]
    cells = [spread(played["arrival"]), "T%g S%g P%g" % (u["LevelTimer"], u["LevelSize"], u["LevelPower"]),
             spread(played["length"]), spread(played["power"], 100 / total_power) + " %"]
    if bonus:
        return cells + ["no duel", "", ""]
    return cells + [percent(played["firstLost"]), spread(played["duels"], digits=1),
                    percent(played["bySecond"])]


def table(rows):
    lines = [
        "| level | no help: hole game s | map cleared | experience taken, of the map "
        "| power reached, of TotalPower | with T1 S1 P1 | duel won at the power reached | at TotalPower "
        "| at ½ TotalPower | duel s | reward "
        "| whole games: money on arrival | upgrades bought (median) | hole game s | power, of TotalPower "
        "| 1st duel lost | duels played | cleared by the 2nd duel |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for r in rows:
        name = "%d (bonus)" % r["level"] if r["bonus"] else str(r["level"])
        cells = [name, spread(r["holeLength"]), percent(r["cleared"]), spread(r["expShare"], 100) + " %",
                 spread(r["powerShare"], 100) + " %", percent(r["firstSteps"])]
        if r["bonus"]:
            cells += ["no duel", "", "", "", ""]
        else:
            cells += [percent(r["winReached"]), percent(r["winFull"]), percent(r["winHalf"]),
                      spread(r["duelLength"]), spread(r["reward"])]
        cells += game_cells(r["game"], r["totalPower"], r["bonus"])
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def within(value, low, high):
    return value is not None and low <= value <= high


def targets(rows, figures):
    normal = [r for r in rows if not r["bonus"]]
    timed = rows[1:]  # the first level has no clock
    hole = [r["level"] for r in timed if not within(mean(r["holeLength"]), *HOLE_TARGET)]
    duel = [r["level"] for r in normal if not within(mean(r["duelLength"]), *DUEL_TARGET)]
    full = [r["level"] for r in normal if not within(r["winFull"], *FULL_TARGET)]
    half = [r["level"] for r in normal if not within(r["winHalf"], 0.0, HALF_MAX)]
    lines = []

    def line(text, missed, count):
        where = "every level" if not missed else "missed on levels " + ", ".join(map(str, missed))
        lines.append(f"- {text}: {count - len(missed)} of {count} levels ({where})")

    line("hole game 30–60 s on average, no help (every level but the first, which has no clock)", hole,
         len(timed))
    line("duel 10–30 s on average (from the end of its loading to its result)", duel, len(normal))
    line("duel won 60–80 % at TotalPower", full, len(normal))
    line("duel won at most 20 % at half of TotalPower", half, len(normal))
    stake = stakes.lines(figures)
    if all(r["game"] for r in rows) and not stake:  # figures kept before the stakes were recorded
        late = [r["level"] for r in normal if not within(r["game"]["bySecond"], 0.9, 1.0)]
        line("in the whole game, the level's duel cleared by its first or second attempt (90 % of the games or more)",
             late, len(normal))
    lines += stake
    if all(r["game"] for r in rows):
        short = [r["level"] for r in timed if not within(mean(r["game"]["length"]), *HOLE_TARGET)]
        line("in the whole game, the hole game with the upgrades bought lasts 30–60 s on average", short, len(timed))
    unfinished = sum(r["duelsUnfinished"] for r in normal)
    if unfinished:
        lines.append(f"- {unfinished} duel runs ended with no result (this build's bot does not play the duel)")
    return lines


def chart(figures, rows, png):
    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as data:
        for r in rows:
            played = r["game"] or {}
            values = [r["level"], mean(r["holeLength"]), mean(r["duelLength"]), mean(played.get("length")),
                      mean(r["powerShare"]), r["winFull"], r["winHalf"], r["winReached"],
                      mean(played["power"]) / r["totalPower"] if played else None, r["firstSteps"]]
            data.write(" ".join("NaN" if v is None else "%g" % (v * 100 if i >= 4 else v)
                                for i, v in enumerate(values)) + "\n")
    title = (f"{figures['label']}: {figures['seeds']} seeds per level, {figures.get('gameSeeds', 0)} whole games, "
             f"commit {figures['commit']}")
    try:
        subprocess.run(["gnuplot", "-c", CHART, data.name, png, title], check=True)
    finally:
        os.unlink(data.name)


def section(figures, docs):
    rows = [summarise(level) for level in figures["levels"]]
    png = os.path.join(docs, "balance", figures["label"] + ".png")
    chart(figures, rows, png)
    return [
        f"## {figures['label']}",
        "",
        f"{figures['date']}, commit {figures['commit']}, {figures['seeds']} seeds per level, "
        f"{figures.get('gameSeeds', 0)} whole games, the bot's `human` aim, {figures['seconds']} s of runs"
        f"{figures.get('about', '')}.",
        "",
        *targets(rows, figures),
        "",
        f"![{figures['label']}](balance/{figures['label']}.png)",
        "",
        *table(rows),
        "",
    ]


def ordered(paths):
    """'before' first, then the others by their run's date."""
    kept = [json.load(open(p)) for p in paths]
    return sorted(kept, key=lambda f: (f["label"] != "before", f["date"]))


def write(docs, note):
    """DOCS/balance.md's written tables, from every kept label, under NOTE (where it was written
    and how); the text around them stays as it is."""
    path = os.path.join(docs, "balance.md")
    text = open(path).read() if os.path.exists(path) else f"# Balance\n\n{BEGIN}\n{END}\n"
    head, rest = text.split(BEGIN, 1) if BEGIN in text else (text + "\n", END)
    tail = rest.split(END, 1)[1] if END in rest else ""
    lines = [BEGIN, "", note, ""]
    for figures in ordered(glob.glob(os.path.join(docs, "balance", "*.json"))):
        lines += section(figures, docs)
    lines.append(END)
    with open(path, "w") as f:
        f.write(head + "\n".join(lines) + tail)
