"""The content's numbers the report compares the runs against: each level's TotalPower, whether
it is a bonus level, and how much experience its map holds; the upgrades' prices."""
import json
import os


def load(content_dir):
    data = os.path.join(content_dir, "data")
    with open(os.path.join(data, "levels.json")) as f:
        levels = json.load(f)["listLevel"]
    with open(os.path.join(data, "game_data.json")) as f:
        table = json.load(f)
    with open(os.path.join(data, "weights.json")) as f:
        exp = [w["exp"] for w in json.load(f)["DataWeight"]]
    result = []
    for index, (level, row) in enumerate(zip(levels, table["DataLevel"])):
        with open(os.path.join(data, level["objLevel"])) as f:
            weights = json.load(f)["weights"]
        result.append({
            "index": index,
            "bonus": level["isBonus"],
            "totalPower": row["TotalPower"],
            "reward": row["Reward"],
            "mapExp": sum(exp[w["kind"]] for w in weights),
        })
    return result


def prices(content_dir):
    """The Price of each upgrade step, by the upgrade's level."""
    with open(os.path.join(content_dir, "data", "game_data.json")) as f:
        return [row["Price"] for row in json.load(f)["DataUpgrade"]]
