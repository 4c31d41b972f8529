#!/usr/bin/env python3
"""Writes the generated part of assets/: the scene build order and the two character catalogues. The
placeholder sprites and clips the scenes refer to are made by tools/gen_placeholder_art.py.
Run it again after changing a list below; its output is checked in."""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"

# Build order. Positions 0-15 are menu scenes (no level pause); every scene with a level pause stands at
# 16 or later; stage s's twenty levels come just before its boss at 37 + 21(s-1), which the item
# marker's music rule and the app-pause rule rely on. Position 16 is kept free so those indices hold.
MENUS = ["Start", "Main", "Setting", "Store", "Pause"] + [f"Stage{s}" for s in range(1, 11)] + ["CharSelect"]
SPARE = None


def stage_scenes(stage):
    return [f"StartMap{stage}_{level}" for level in range(1, 21)] + [f"StartMap{stage}_Boss"]


def build_order():
    order = MENUS + [SPARE]
    for stage in range(1, 11):
        order += stage_scenes(stage)
    order += ["Chartest", "LeafStore", "EngineCheck"]
    for stage in range(11, 21):
        order += stage_scenes(stage)
    # The select screens of stages 11 to 20 come last: every index before them is taken.
    order += [f"Stage{s}" for s in range(11, 21)]
    assert len(MENUS) == 16 and order.index("StartMap1_1") == 17
    assert all(order.index(f"StartMap{j + 1}_Boss") == 37 + 21 * j for j in range(10))
    return order


# The roster's skin ids, characters 0 to 17.
SKINS = ["FreeSkin", "OneSkin", "TwoSkin", "ThreeSkin", "FourSkin", "FiveSkin", "SixSkin", "SevenSkin",
         "EightSkin", "NineSkin", "TenSkin", "ElevenSkin", "TwelveSkin", "13Skin", "14Skin", "15Skin", "16Skin",
         "17Skin"]
NAMES = ["Pebble", "Acorn", "Dewdrop", "Pinecone", "Berry", "Snail", "Ladybird", "Moth", "Beetle", "Firefly",
         "Clover", "Dandelion", "Mushroom", "Chestnut", "Walnut", "Hazel", "Thistle", "Bramble"]
# The shop's prices (leaf, gold leaf); 0 where a character has no leaf price. The shop reads its own
# constants; these are for people reading the catalogue.
PRICES = {1: (40, 10), 2: (60, 10), 3: (60, 10), 4: (110, 20), 5: (110, 20), 6: (110, 20), 7: (150, 25),
          8: (150, 25), 9: (180, 25), 10: (200, 25), 11: (0, 30), 12: (0, 30), 13: (110, 20), 14: (180, 25),
          15: (180, 25), 16: (0, 40), 17: (150, 25)}

def write(relative, content):
    path = ROOT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content if isinstance(content, bytes) else content.encode("utf-8"))


def main():
    write("scenes/build-order.json", json.dumps(build_order(), indent=0) + "\n")
    shop = [{"Type": SKINS[n], "Name": NAMES[n], "LeafCost": PRICES[n][0], "GoldLeafCost": PRICES[n][1]}
            for n in range(1, 18)]
    write("Resources/MetaData/LeafItem.json", json.dumps({"LeafItemList": shop}, ensure_ascii=False, indent=1) + "\n")
    select = [{"Type": SKINS[n], "Name": NAMES[n]} for n in range(18)]
    write("Resources/MetaData/CharacterSelect.json",
          json.dumps({"CharacterSelectList": select}, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
