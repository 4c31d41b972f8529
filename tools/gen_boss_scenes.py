#!/usr/bin/env python3
"""Writes the ten boss scenes StartMap1_Boss .. StartMap10_Boss, their missile and shot templates and
their placeholder sprite descriptors from the tuning table below. Run it again after changing the table;
its output is checked in.

The arena: a walled floor from x = -9 to 8 on which the ball bounces by itself, the launch pads on the
floor (a pad is ground the ball bounces on), each pad's spawn point high above it, and the boss on the
right inside x <= 15. Missiles fly level from their spawn point, so each one either meets the boss or
leaves the play area past x = 15; their layers (25 to 27) meet only the boss's layer (24)."""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"

BOSS_LAYER = 24
MISSILE_LAYERS = [25, 26, 27]
FLOOR_TOP = -3.5
MISSILE_MASS = 0.5  # launched at 5 / mass = 10 units per second

# The five kinds: the boss classes by stage, the director, the shot class and the missile sets with
# their tags and layers (the sets each boss counts).
KINDS = {
    1: {"director": "Managing1", "shot": "BossAttack1", "sets": [("1_1", "Missaile", 25)],
        "texts": ["BossAttackGage"]},
    2: {"director": "Managing2", "shot": "BossAttack2", "sets": [("2_1", "Missaile1", 25), ("2_3", "Missaile3", 27)],
        "texts": ["BossAttackGage", "BossPowerAttackTime"]},
    3: {"director": "Managing3", "shot": "BossAttack3", "sets": [("3_2", "Missaile2", 26), ("3_3", "Missaile3", 27)],
        "texts": ["BossAttackGage", "BossAttackTime1"]},
    4: {"director": "Managing4", "shot": "BossAttack4", "sets": [("4_1", "Missaile1", 25), ("4_2", "Missaile2", 26)],
        "texts": ["BossAttackGage"]},
    5: {"director": "Managing5", "shot": "BossAttack5", "sets": [("5_1", "Missaile1", 25)],
        "texts": ["BossAttackGage", "BossAttackTime1", "BossAttackTime2"]},
}

# Tuning, stage by stage. It grows harder as the stages go: more hit points, more spawners, shorter spans.
# A shot's speed sets when it meets the ball's bounce, so the speeds were picked by playing: a ball left
# bouncing on its first pad, unsteered, does worse from one stage to the next (boss hit points left after
# a minute, over five seeds: about 3 at stage 1, 6 at stage 6, 9 at stage 10), while a steered ball wins
# each battle in well under a minute and a half (tools/scripts/boss-<s>.json).
# hp: the boss's hit points (each missile hit takes one); speed: a shot's step per frame (negative: to the
# left); zero: the spawn points' countdown end (a reload takes 3 - zero seconds); pads: the x of each set's
# pad and the height its missile flies at; spawners: (class, x, y, span, extra).
STAGES = {
    1: {"boss": "Boss1", "kind": 1, "hp": 8, "speed": -0.06, "zero": 0, "pads": [(-5, 1.5)],
        "spawners": [("BossAttackPosition1_1", 10, -2.0, 3.0, None)]},
    2: {"boss": "Boss1_1", "kind": 1, "hp": 8, "speed": -0.08, "zero": 0, "pads": [(-5, 1.5)],
        "spawners": [("BossAttackPosition1_1", 10, -2.0, 2.6, None)]},
    3: {"boss": "Boss2", "kind": 2, "hp": 10, "speed": -0.07, "zero": 0, "pads": [(-6, 1.0), (-1, 2.0)],
        "spawners": [("BossAttackPosition2_2", 10, 0, 5.5, "rows3"), ("BossAttackPosition2_1", 10, -2, 4.5, None)]},
    4: {"boss": "Boss2_1", "kind": 2, "hp": 10, "speed": -0.075, "zero": 0, "pads": [(-6, 1.0), (-1, 2.0)],
        "spawners": [("BossAttackPosition2_2", 10, 0, 5.0, "rows3"), ("BossAttackPosition2_1", 10, -2, 4.2, None)]},
    5: {"boss": "Boss2_2", "kind": 2, "hp": 10, "speed": -0.08, "zero": 0, "pads": [(-6, 1.0), (-1, 2.0)],
        "spawners": [("BossAttackPosition2_2", 10, 0, 4.6, "rows3"), ("BossAttackPosition2_1", 10, -2, 4.0, None)]},
    6: {"boss": "Boss4", "kind": 4, "hp": 11, "speed": -0.075, "zero": 0, "pads": [(-6, 1.0), (-1, 2.0)],
        "spawners": [("BossAttackPosition4_1", 10, -2, 5.0, None), ("BossAttackPosition4_2", 10, 0, 5.0, "rows4")]},
    7: {"boss": "Boss4_1", "kind": 4, "hp": 11, "speed": -0.08, "zero": 0, "pads": [(-6, 1.0), (-1, 2.0)],
        "spawners": [("BossAttackPosition4_1", 10, -2, 4.5, None), ("BossAttackPosition4_2", 10, 0, 4.5, "rows4")]},
    8: {"boss": "Boss3", "kind": 3, "hp": 11, "speed": -0.075, "zero": 0, "pads": [(-6, 1.0), (-1, 2.0)],
        "spawners": [("BossAttackPosition3_1", 10, -2, 5.0, None), ("BossAttackPosition3_2", 10, 0, 8.0, None)]},
    9: {"boss": "Boss3_1", "kind": 3, "hp": 11, "speed": -0.08, "zero": 0, "pads": [(-6, 1.0), (-1, 2.0)],
        "spawners": [("BossAttackPosition3_1", 10, -2, 4.6, None), ("BossAttackPosition3_2", 10, 0, 7.0, None)]},
    10: {"boss": "Boss5", "kind": 5, "hp": 13, "speed": -0.1, "zero": 1, "pads": [(-4, 1.5)],
         "spawners": [("BossAttackPosition5_1", 10, -2, 5.0, None), ("BossAttackPositionPick", 10, -2.8, 4.0, None),
                      ("BossAttackPosition5_2", 10, 0, 8.0, None), ("BossAttackPosition5_2_1", 10, 0, 8.0, None)]},
}


def sprite(width, height):
    return {"width": width, "height": height, "pixelsPerUnit": 100}


SPRITES = {
    **{f"Sprite/Boss/boss{k}_{look}": sprite(300, 800) for k in KINDS for look in ("idle0", "idle1", "hit", "attack")},
    "Sprite/Boss/missile_wait": sprite(60, 60),
    "Sprite/Boss/missile_hit": sprite(60, 60),
    "Sprite/Boss/shot": sprite(40, 40),
    "Sprite/Boss/pad": sprite(160, 50),
    "Sprite/Boss/heart": sprite(80, 80),
    "Sprite/Boss/gauge": sprite(600, 40),
}


def box(name, tag, x, y, w, h, sprite_path=None, extra=None, trigger=False):
    components = [{"type": "BoxCollider2D", "size": [w, h], **({"isTrigger": True} if trigger else {})}]
    if sprite_path:
        # The tile repeats along the collider, so the floor and walls are seen where they stand.
        components.append({"type": "SpriteRenderer", "sprite": sprite_path, "drawMode": "Tiled", "size": [w, h]})
    components += extra or []
    return {"name": name, "tag": tag, "position": [x, y], "components": components}


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchoredPosition": [x, y], "size": [w, h]}


def button(name, x, calls):
    return {"name": name, "components": [rect(x, -120, 220, 90), {"type": "Image"},
                                         {"type": "UIButton", "onClick": calls}]}


def call(target, component, method):
    return {"target": target, "component": component, "method": method}


def panel(name, buttons):
    return {"name": name, "active": False,
            "components": [rect(0, 0, 800, 500), {"type": "Image", "sprite": "Sprite/Level/panel"}],
            "children": buttons}


def notice(name):
    return {"name": name, "active": False, "components": [rect(0, 200, 300, 80), {"type": "Image"}]}


def text(name, y):
    return {"name": name, "components": [rect(0, y, 900, 60), {"type": "Text", "text": "", "fontSize": 40}]}


def missile_template(label, tag, layer):
    return {"name": f"Missaile{label}", "tag": tag, "layer": layer, "components": [
        {"type": "Rigidbody2D", "mass": MISSILE_MASS, "gravityScale": 0, "constraints": "FreezeRotation"},
        {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": "Sprite/Boss/missile_wait", "sortingOrder": 6},
        {"type": f"MissaileAttack{label}", "sprites": ["Sprite/Boss/missile_wait", "Sprite/Boss/missile_hit"]}]}


def shot_template(stage, cfg):
    return {"name": f"Shot{stage}", "tag": "BossAttack", "components": [
        {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": "Sprite/Boss/shot", "sortingOrder": 7},
        {"type": KINDS[cfg["kind"]]["shot"], "Speed": cfg["speed"]}]}


def spawners(stage, cfg):
    objects = []
    for index, (cls, x, y, span, extra) in enumerate(cfg["spawners"], 1):
        name = f"Spawner{index}"
        component = {"type": cls, "Attack": f"Prefabs/Boss/Shot{stage}", "span": span}
        children = []
        if extra in ("rows3", "rows4"):
            heights = [-3.1, -1.7, 1.3] if extra == "rows3" else [-3.0, -2.0, -1.0, 0.0]
            for row, height in enumerate(heights, 1):
                children.append({"name": f"Attack{row}", "position": [-1, height - y]})
                component[f"Attack{row}"] = f"{name}/Attack{row}"
        objects.append({"name": name, "position": [x, y], "components": [component], "children": children})
    return objects


def scene(stage, cfg):
    kind = KINDS[cfg["kind"]]
    sets = kind["sets"]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [2, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 7}]},
        {"name": "Layers", "components": [
            {"type": "LayerCollisionMatrix", "layers": MISSILE_LAYERS, "meetOnly": [BOSS_LAYER]}]},
        {"name": "StartPoint", "position": [cfg["pads"][0][0], -1],
         "components": [{"type": "BallSkinUpdate", "StartPosition": "StartPoint"}]},
        box("Floor", "Ground", -0.5, FLOOR_TOP - 0.5, 17, 1, "Sprite/Level/ground"),
        box("LeftWall", "Wall", -9.5, 1, 1, 12, "Sprite/Level/ground"),
        box("RightWall", "!Wall", 8.5, 1, 1, 12, "Sprite/Level/ground"),
    ]
    for (label, _tag, _layer), (pad_x, height) in zip(sets, cfg["pads"]):
        objects.append(box(f"Pad{label}", "Ground", pad_x, FLOOR_TOP + 0.25, 1.6, 0.5, "Sprite/Boss/pad",
                           [{"type": f"MissaileCtrl{label}"}]))
        objects.append({"name": f"MissailePosition{label}", "position": [pad_x, height],
                        "components": [{"type": f"MissailePosition{label}",
                                        "Missaile": f"Prefabs/Boss/Missaile{label}", "zero": cfg["zero"]}]})
    k = cfg["kind"]
    objects.append({"name": "Boss", "tag": "Boss", "layer": BOSS_LAYER, "position": [11.5, 0.5], "components": [
        {"type": "BoxCollider2D", "size": [3, 8], "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": f"Sprite/Boss/boss{k}_idle0", "sortingOrder": 4},
        {"type": cfg["boss"], "Bosshp": cfg["hp"], "Panel1": "Canvas/ClearPanel",
         "HeartPlus": "Canvas/HeartPlus", "GoldLeafPlus": "Canvas/GoldLeafPlus", "LeafPlus": "Canvas/LeafPlus",
         "AlreadyLeafPlus": "Canvas/AlreadyLeafPlus",
         "sprites": [f"Sprite/Boss/boss{k}_{look}" for look in ("idle0", "idle1", "hit", "attack")]}]})
    objects += spawners(stage, cfg)
    objects += [
        {"name": "GameDirector", "components": [
            {"type": kind["director"], "Hp1": "Canvas/Hearts/Hp1", "Hp2": "Canvas/Hearts/Hp2",
             "Hp3": "Canvas/Hearts/Hp3"}]},
        {"name": "PauseManager", "components": [{"type": "BossPause", "Panel": "Canvas/PausePanel"}]},
        {"name": "DeadLine", "position": [0, -9], "components": [
            {"type": "BoxCollider2D", "size": [60, 1], "isTrigger": True},
            {"type": "DeadLine", "Panel": "Canvas/DiePanel"}]},
        {"name": "Heat", "components": [
            {"type": "SpriteRenderer", "sprite": "Sprite/Level/heat_rest", "sortingOrder": 11},
            {"type": "HeatManager", "sprites": ["Sprite/Level/heat_rest", "Sprite/Level/heat_hit"]}]},
        {"name": "ClearParticle", "position": [11.5, 0.5], "components": [
            {"type": "ParticleSystem", "duration": 2}, {"type": "ClearParticle", "particle": "ClearParticle"}]},
        {"name": "Buttons", "components": [{"type": "SettingManager"}]},
    ]
    stage_select = button("StageSelect", -260, [call("Buttons", "SettingManager", f"Stage{stage}")])
    hearts = {"name": "Hearts", "components": [rect(-1000, 600, 300, 100)], "children": [
        {"name": f"Hp{i}", "components": [rect(-100 + 100 * (i - 1), 0, 80, 80),
                                          {"type": "Image", "sprite": "Sprite/Boss/heart"}]} for i in (1, 2, 3)]}
    canvas_children = [
        hearts,
        {"name": "BossHP", "components": [rect(700, 600, 600, 40), {"type": "Image", "sprite": "Sprite/Boss/gauge"}]},
        *[text(name, 520 - 60 * i) for i, name in enumerate(kind["texts"])],
        panel("PausePanel", [button("Continue", 260, [call("PauseManager", "BossPause", "BossContinue")]),
                             stage_select]),
        panel("DiePanel", [stage_select]),
        panel("ClearPanel", [stage_select]),
        *[notice(n) for n in ("HeartPlus", "GoldLeafPlus", "LeafPlus", "AlreadyLeafPlus")],
    ]
    objects.append({"name": "Canvas", "tag": "Canvas", "components": [{"type": "Canvas"}],
                    "children": canvas_children})
    return {"comment": f"The boss battle of stage {stage}, written by tools/gen_boss_scenes.py.", "objects": objects}


def write(relative, content):
    path = ROOT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(content, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    for kind in KINDS.values():
        for label, tag, layer in kind["sets"]:
            write(f"Resources/Prefabs/Boss/Missaile{label}.json", missile_template(label, tag, layer))
    for stage, cfg in STAGES.items():
        write(f"Resources/Prefabs/Boss/Shot{stage}.json", shot_template(stage, cfg))
        write(f"scenes/StartMap{stage}_Boss.json", scene(stage, cfg))
    # SPRITES gives the sizes; tools/gen_placeholder_art.py draws the pictures and writes the descriptors.


if __name__ == "__main__":
    main()
