#!/usr/bin/env python3
"""Writes the shop's generated assets: the scenes "Store", "CharSelect" and "Chartest", the panel
templates, the preview ball templates Test1..Test17, the bonus behaviours on the level ball templates of
characters 10, 12 and 17 (the levels' "Particle" object comes from tools/gen_levels.py). The characters'
pictures, description cards, balls and the shop's buttons are drawn by tools/gen_placeholder_art.py (it
takes PICTURE and DESCRIPTION from here).
Run it again after changing a table below; its output is checked in."""

import colorsys
import json

from gen_menu_assets import NAMES, PRICES, ROOT, SKINS, write

# Which character each picture and description belongs to: characters 6, 8, 9 and 10 break the
# "n + 1" / "n" numbering of the art (the game's roster says the same).
PICTURE = {n: n + 1 for n in range(18)} | {6: 9, 8: 7, 9: 11, 10: 10}
DESCRIPTION = {n: n for n in range(18)} | {6: 8, 8: 6}

# The shop's sale table: character -> (leaf handler, leaf panel); gold handlers and panels follow the
# character's number. None: sold for gold leaves only.
LEAF_SALE = {n: (n, n) for n in range(1, 11)} | {11: None, 12: None, 13: (12, 11), 14: (13, 12), 15: (14, 13),
                                                 16: None, 17: (16, 15)}
BONUS = {11: "Character10", 13: "Character12", 18: "Character17"}  # level ball template -> behaviour
def colour(n, value=1.0):
    r, g, b = colorsys.hsv_to_rgb(n / 18.0, 0.75, 0.95 * value)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


# --- scene data helpers -------------------------------------------------------------------------------

def rect(position=(0, 0), size=(240, 120)):
    return {"type": "RectTransform", "anchoredPosition": list(position), "size": list(size)}


def label(text, size=40, position=None):
    components = [{"type": "Text", "text": text, "fontSize": size}]
    if position is not None:
        components.insert(0, rect(position, (900, 80)))
    return {"name": "Text", "components": components}


def call(target, component, method):
    return {"target": target, "component": component, "method": method}


def button(name, position, text, *calls, tag=None, extra=()):
    node = {"name": name}
    if tag:
        node["tag"] = tag
    node["components"] = [rect(position), {"type": "Image", "sprite": "Sprite/Button"}, *extra,
                          {"type": "UIButton", "onClick": list(calls)}]
    node["children"] = [label(text)]
    return node


def panel(name, text, *buttons, size=(900, 600)):
    return {"name": name, "active": False,
            "components": [rect((0, 0), size), {"type": "Image", "sprite": "Sprite/Panel"}],
            "children": [label(text, 44, (0, 120)), *buttons]}


def image(name, tag, position, size, sprite=None):
    return {"name": name, "tag": tag,
            "components": [rect(position, size), {"type": "Image", "sprite": sprite}]}


# --- templates ----------------------------------------------------------------------------------------

def char_panel():
    me = "CharPanel"
    return {"name": me, "components": [rect((0, -500), (600, 900)), {"type": "Image", "sprite": "Sprite/Panel"},
                                        {"type": "BuyButton"}],
            "children": [
                image("Picture", "Image", (0, 220), (400, 400)),
                image("Description", "Description", (0, -60), (520, 140)),
                button("LeafBuy", (-140, -250), "Leaf", call(me, "BuyButton", "OnBuyButton"), tag="BuyImage"),
                button("GoldBuy", (140, -250), "Gold leaf", call(me, "BuyButton", "OnGoldBuyButton"), tag="BuyImage"),
                button("Owned", (-140, -380), "Owned?", call(me, "BuyButton", "AlreadyBuyButton")),
                button("Preview", (140, -380), "Try", call(me, "BuyButton", "CharaterPreview")),
            ]}


def select_panel():
    me = "SelectCharacter"
    return {"name": me, "components": [rect((0, -415), (700, 900)), {"type": "Image", "sprite": "Sprite/Panel"},
                                        {"type": "CharacterSelect"},
                                        {"type": "UIButton", "onClick": [call(me, "CharacterSelect", "OnSelectButton")]}],
            "children": [
                image("Picture", "EndLine", (0, 220), (400, 400)),
                image("Description", "Description", (0, -60), (600, 140)),
                image("State", "Image", (0, -300), (300, 120), "Sprite/Lock"),
            ]}


def preview_ball(n):
    look = [f"Sprite/Ball/ball{n + 1}_rest", f"Sprite/Ball/ball{n + 1}_bounce"]
    return {"name": f"Test{n}", "tag": "Player", "components": [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 1, "gravityScale": 2, "constraints": "FreezeRotation"},
        {"type": "CircleCollider2D", "radius": 0.25},
        {"type": "SpriteRenderer", "sprite": look[0], "sortingOrder": 10},
        {"type": "CharaterPreview", "bounce": 11.5, "sprites": look}]}


# --- scenes -------------------------------------------------------------------------------------------

def store_scene():
    shop = "StoreData"
    confirm = []
    fields = {"store": "Canvas/Scroll/store", "SuccessBuy": "Canvas/SuccessBuy", "AlreadyBuy": "Canvas/AlreadyBuy",
              "Leafless": "Canvas/Leafless", "GoldLeafless": "Canvas/GoldLeafless"}
    leaf_panels = {sale[1]: (n, sale[0]) for n, sale in LEAF_SALE.items() if sale}
    for p in range(1, 16):
        no = button("No", (150, -180), "No", call(shop, shop, "NoBuy"))
        if p in leaf_panels:
            n, handler = leaf_panels[p]
            yes = button("Yes", (-150, -180), "Yes", call(shop, shop, f"Bye{handler}"))
            confirm.append(panel(f"DefenceBuy{p}", f"Buy {NAMES[n]} for {PRICES[n][0]} leaves?", yes, no))
        else:
            confirm.append(panel(f"DefenceBuy{p}", "Not for sale.", no))  # the shop never shows it
        fields[f"DefenceBuy{p}"] = f"Canvas/DefenceBuy{p}"
    for n in range(1, 18):
        yes = button("Yes", (-150, -180), "Yes", call(shop, shop, f"GoldBye{n}"))
        no = button("No", (150, -180), "No", call(shop, shop, "NoBuy1"))
        confirm.append(panel(f"GoldDefenceBuy{n}", f"Buy {NAMES[n]} for {PRICES[n][1]} gold leaves?", yes, no))
        fields[f"GoldDefenceBuy{n}"] = f"Canvas/GoldDefenceBuy{n}"
    fields |= {"RewardSkip": "Canvas/RewardSkip", "RewardError": "Canvas/RewardError",
               "RewardList": "Canvas/RewardList", "GoldPanel": "Canvas/GoldPanel"}

    close_gold = button("Close", (0, -180), "OK", call("Canvas/GoldLeafless/Close", "Visibility", "Hide"),
                        extra=[{"type": "Visibility", "target": "Canvas/GoldLeafless"}])
    notices = [
        panel("SuccessBuy", "Thank you!", button("OK", (0, -180), "OK", call(shop, shop, "OK"))),
        panel("AlreadyBuy", "You own this character already.",
              button("OK", (0, -180), "OK", call(shop, shop, "Alreadybuyfalse"))),
        panel("Leafless", "Not enough leaves.", button("OK", (0, -180), "OK", call(shop, shop, "LeafLess"))),
        panel("GoldLeafless", "Not enough gold leaves.", close_gold),
        panel("GoldPanel", "This character is sold for gold leaves only.",
              button("OK", (0, -180), "OK", call(shop, shop, "GoldPanelOK"))),
        panel("RewardList", "Rewards: 2 leaves, 4 leaves or 1 gold leaf per video.",
              button("Close", (0, -180), "Close", call(shop, shop, "RewardlistDown"))),
        panel("RewardSkip", "The video was skipped: no reward.",
              button("OK", (0, -180), "OK", call(shop, shop, "RewardNo"))),
        panel("RewardError", "No video is ready. Try again later.",
              button("OK", (0, -180), "OK", call(shop, shop, "RewardNo"))),
    ]
    canvas = {"name": "Canvas", "tag": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Scroll", "components": [rect((0, 0), (2560, 1100))],
         "children": [{"name": "store", "components": [rect((0, 0), (11000, 1100))]}]},
        button("Back", (-1100, 620), "Back", call("SettingManager", "SettingManager", "BackLobby")),
        button("Select", (1100, 620), "Characters", call("CharSelect", "CharSelect", "GoSelect")),
        button("LeafStore", (800, 620), "Free leaves", call("CharSelect", "CharSelect", "GoLeafStore")),
        button("Rewards", (500, 620), "Rewards", call(shop, shop, "Rewardlist")),
        button("TryOut", (200, 620), "Play field", call(shop, shop, "Test1")),
        *notices, *confirm]}
    return {"comment": "The shop: one panel per catalogue entry under Canvas/Scroll/store, the confirm panels "
                       "and notices of the purchases, and the ways to the selection and reward screens.",
            "objects": [{"name": "SettingManager", "components": [{"type": "SettingManager"}]},
                        {"name": "BackButton", "components": [{"type": "BackButton"}]},
                        {"name": "CharSelect", "components": [{"type": "CharSelect"}]},
                        {"name": shop, "components": [{"type": shop, **fields}]},
                        canvas]}


def select_scene():
    data = "CharacterData"
    canvas = {"name": "Canvas", "tag": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Scroll", "components": [rect((0, 0), (2560, 1100))],
         "children": [{"name": "Characters", "components": [rect((0, 0), (13500, 1100))]}]},
        button("Back", (-1100, 620), "Back", call("SettingManager", "SettingManager", "BackLobby")),
        button("Store", (1100, 620), "Shop", call(data, data, "Gostore")),
        panel("SelectCharacter", "Character selected!", button("OK", (0, -180), "OK", call(data, data, "OK"))),
        panel("Selectfailed", "Buy this character in the shop first.",
              button("OK", (0, -180), "OK", call(data, data, "OK")))]}
    return {"comment": "The character selection: one panel per catalogue entry under Canvas/Scroll/Characters.",
            "objects": [{"name": "SettingManager", "components": [{"type": "SettingManager"}]},
                        {"name": "BackButton", "components": [{"type": "BackButton"}]},
                        {"name": data, "components": [{"type": data, "Characters": "Canvas/Scroll/Characters",
                                                       "Selectfailed": "Canvas/Selectfailed",
                                                       "SelectCharacter": "Canvas/SelectCharacter"}]},
                        canvas]}


def platform(name, tag, position, size, sprite="Sprite/Level/ground"):
    return {"name": name, "tag": tag, "position": list(position),
            "components": [{"type": "BoxCollider2D", "size": list(size)},
                           {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 0}]}


def preview_scene():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "SettingManager", "components": [{"type": "SettingManager"}]},
        {"name": "StartPosition", "position": [0, 1]},
        {"name": "Spawner", "components": [{"type": "BallTestSkinUpdate", "StartPosition": "StartPosition"}]},
        platform("Ground", "Ground", (0, -3.5), (6, 1)),
        platform("Double", "Double", (-5.5, -3.5), (3, 1)),
        platform("Mash", "Mash", (5.5, -3.5), (3, 1)),
        platform("Straight", "Straight", (-5, 2.5), (3, 0.3)),
        platform("!Straight", "!Straight", (5, 2.5), (3, 0.3)),
        platform("Wall", "Wall", (-8.5, 0), (1, 12)),
        platform("!Wall", "!Wall", (8.5, 0), (1, 12)),
        platform("Bomb", "Bomb", (0, -7), (20, 1)),
        {"name": "Canvas", "tag": "Canvas", "components": [{"type": "Canvas"}], "children": [
            button("Back", (-1100, 620), "Shop", call("SettingManager", "SettingManager", "TestStore"))]},
    ]
    return {"comment": "The preview field: the previewed character's ball bounces on a platform of every kind "
                       "it knows; below it all lies a bomb.", "objects": objects}


# --- output -------------------------------------------------------------------------------------------

def dump(data, indent=1):
    return json.dumps(data, ensure_ascii=False, indent=indent) + "\n"


def add_bonuses():
    for number, behaviour in BONUS.items():
        path = ROOT / f"Resources/Prefabs/ball{number}.json"
        ball = json.loads(path.read_text())
        ball["components"] = [c for c in ball["components"] if c["type"] not in BONUS.values()]
        ball["components"].append({"type": behaviour})
        path.write_text(dump(ball))


def main():
    assert len(SKINS) == 18 and len(PICTURE) == 18 and sorted(PICTURE.values()) == list(range(1, 19))
    write("scenes/Store.json", dump(store_scene()))
    write("scenes/CharSelect.json", dump(select_scene()))
    write("scenes/Chartest.json", dump(preview_scene()))
    write("Resources/Prefabs/CharPanel.json", dump(char_panel()))
    write("Resources/Prefabs/SelectCharacter.json", dump(select_panel()))
    for n in range(1, 18):
        write(f"Resources/Prefabs/Test{n}.json", dump(preview_ball(n)))
    add_bonuses()


if __name__ == "__main__":
    main()
