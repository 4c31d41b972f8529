#!/usr/bin/env python3
"""Writes the level scenes assets/scenes/StartMap<s>_<l>.json from the layouts in tools/levels/stage<s>.txt.

A layout file holds the levels of one stage, each a short list of pieces in world units (x to the right,
y up; the ball jumps about 3.3 above what it bounces on and is steered at 3 per second):

    level 3                 starts level 3 of the file's stage; a title may follow
    start X Y               where the ball appears
    ground X1 X2 Y          a run of solid ground from X1 to X2, one unit thick, its middle at height Y
    double X1 X2 Y          a double-jump platform: bounces the ball twice as high
    mash X1 X2 Y            a crumbling block: one bounce, then it breaks
    bomb X Y                a bomb: touching it ends the ball
    wall X Y1 Y2            a wall from Y1 up to Y2 that throws the ball to the right (wall< to the left)
    portal N X1 Y1 X2 Y2    teleporter pair N (1 to 8): staying a moment in the entrance at (X1, Y1) puts
                            the ball at the exit (X2, Y2); three seconds in the exit send it back
    slide X1 X2 Y W SPEED   a moving platform W wide, its middle sliding between X1 and X2 at height Y
    lift X Y1 Y2 W SPEED    a moving platform W wide at X, its middle going up and down between Y1 and Y2
    leaf X Y                a leaf; the replay search picks them up in the order written
    flag X Y                the goal flag
    camera L R LOW HIGH     the camera's bounds (default: from the pieces)

Further kinds (rails, cannons, items, ...) live in tools/level_pieces/, one module each; see its __init__.py.

Everything else a level scene needs (the camera and its marks, the kill zone and death panel, the pause,
the item and heat markers, the clear effect, the characters' bonus marks ("Particle"), the canvas with one clear panel per possible leaf count, the
stage's manager for the panels' buttons) is the same in every level and written here.

    gen_levels.py            rewrite the scenes
    gen_levels.py --check    exit 1, naming them, when checked-in scenes differ from their source
"""

import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))

import level_pieces  # noqa: E402  the piece kinds beyond the basic ones
from level_pieces.shape import LayoutError, mark, numbers, plain, tiled  # noqa: E402

SOURCES = ROOT / "tools" / "levels"
SCENES = ROOT / "assets" / "scenes"
PREFABS = ROOT / "assets" / "Resources" / "Prefabs"

# What each piece kind is in the scene: its tag and its look.
PIECES = {
    "ground": ("Ground", "Sprite/Level/ground"),
    "double": ("Double", "Sprite/Level/double"),
    "mash": ("Mash", "Sprite/Level/mash"),
}
NAMES = {"ground": "Platform", "double": "Double", "mash": "Mash"}
WALLS = {"wall": "Wall", "wall<": "!Wall"}


def parse(path, stage):
    levels = {}
    level = None
    for n, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{path.name}:{n}"
        word, *rest = line.split()
        if word == "level":
            if not rest or not rest[0].isdigit() or not 1 <= int(rest[0]) <= 20:
                raise LayoutError(f"{where}: 'level' expects a number 1 to 20")
            number = int(rest[0])
            if number in levels:
                raise LayoutError(f"{where}: level {number} is written twice")
            level = {"stage": stage, "level": number, "pieces": [], "leaves": [], "bombs": [], "walls": [], "portals": [], "movers": [], "extra": {}, "start": None, "flag": None,
                     "camera": None, "where": where}
            levels[number] = level
            continue
        if level is None:
            raise LayoutError(f"{where}: '{word}' before the first 'level'")
        if word in PIECES:
            x1, x2, y = numbers(rest, 3, where)
            if x2 <= x1:
                raise LayoutError(f"{where}: the piece ends before it starts")
            level["pieces"].append((word, x1, x2, y))
        elif word == "bomb":
            level["bombs"].append(numbers(rest, 2, where))
        elif word in WALLS:
            x, y1, y2 = numbers(rest, 3, where)
            if y2 <= y1:
                raise LayoutError(f"{where}: the wall ends below its foot")
            level["walls"].append((word, x, y1, y2))
        elif word == "portal":
            n, x1, y1, x2, y2 = numbers(rest, 5, where)
            if not n.is_integer() or not 1 <= n <= 8 or any(p[0] == n for p in level["portals"]):
                raise LayoutError(f"{where}: a teleporter pair is numbered 1 to 8, once")
            level["portals"].append((int(n), x1, y1, x2, y2))
        elif word in ("slide", "lift"):
            a, b, c, width, speed = numbers(rest, 5, where)
            if width <= 0 or speed <= 0:
                raise LayoutError(f"{where}: a moving platform needs a width and a speed")
            level["movers"].append((word, a, b, c, width, speed))
        elif word == "leaf":
            level["leaves"].append(numbers(rest, 2, where))
        elif word in ("start", "flag"):
            level[word] = numbers(rest, 2, where)
        elif word == "camera":
            level["camera"] = numbers(rest, 4, where)
        elif word in level_pieces.WORDS:
            module = level_pieces.WORDS[word]
            level["extra"].setdefault(module.__name__, []).append((word, module.WORDS[word](rest, where)))
        else:
            raise LayoutError(f"{where}: unknown piece '{word}'")
    for level in levels.values():
        for needed in ("start", "flag"):
            if level[needed] is None:
                raise LayoutError(f"{level['where']}: level {level['level']} has no {needed}")
        if not level["pieces"]:
            raise LayoutError(f"{level['where']}: level {level['level']} has nothing to bounce on")
    return levels


def rect(size, at=None):
    c = {"type": "RectTransform"}
    if at:
        c["anchoredPosition"] = at
    c["size"] = size
    return c


def call(target, component, method):
    return {"target": target, "component": component, "method": method}


def label(text, size, name="Text", at=None, box=None, colour=None):
    t = {"type": "Text", "text": text, "fontSize": size}
    if colour:
        t["color"] = colour
    return {"name": name, "components": ([rect(box, at)] if box else []) + [t]}


def button(name, at, calls, caption, size=(220, 90)):
    return {"name": name,
            "components": [rect(list(size), at), {"type": "Image", "sprite": "Sprite/Button"},
                           {"type": "UIButton", "onClick": calls}],
            "children": [label(caption, 40)]}


def panel(name, children):
    return {"name": name, "active": False,
            "components": [rect([800, 500]), {"type": "Image", "sprite": "Sprite/Level/panel"}],
            "children": children}


def title(text, y, size=80, height=120):
    return label(text, size, "Title", [0, y], [700, height])


LAST_BOSS_STAGE = 10  # tools/gen_boss_scenes.py writes the boss battles of stages 1 to 10


def panel_buttons(stage, level, manager, with_next):
    sound = call("SoundManager", "SoundManager", "ButtonSound")
    next_scene = f"StartMap{stage}_{level + 1}" if level < 20 else f"StartMap{stage}_Boss"
    buttons = []
    if with_next and (level < 20 or stage <= LAST_BOSS_STAGE):  # after the last level of a stage with no boss: no way on
        buttons.append(button("Next", [260, -120], [sound, call("ClearButtons", manager, next_scene)], "Next"))
    buttons.append(button("Retry", [0, -120], [sound, call("ClearButtons", manager, f"StartMap{stage}_{level}")],
                          "Retry"))
    if stage <= 10:
        buttons.append(button("StageSelect", [-260, -120], [call("ClearButtons", "SettingManager", f"Stage{stage}")],
                              "Stages"))
    else:  # no handler opens the select screens of stages 11 on: the way out is the main screen
        buttons.append(button("Lobby", [-260, -120], [call("ClearButtons", "SettingManager", "BackLobby")], "Main"))
    return buttons


def scene(level):
    stage, number = level["stage"], level["level"]
    manager = f"Stage{stage}StartManager"
    pieces, leaves = level["pieces"], level["leaves"]
    extra = [(module, level["extra"][module.__name__]) for module in level_pieces.KINDS
             if module.__name__ in level["extra"]]
    points = [p for module, items in extra if hasattr(module, "points") for p in module.points(items)]
    xs = [x for _, x1, x2, _ in pieces for x in (x1, x2)] + [x for x, _ in points]
    ys = [y for *_, y in pieces] + [y for _, y in points]
    fx, fy = level["flag"]
    sx, sy = level["start"]
    left, right, low, high = level["camera"] or (min(xs) + 8, max(min(xs) + 8, max(xs) - 8), 0, max(4, max(ys) + 4))

    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5},
                        {"type": "CameraCtrl", "farLeft": "FarLeft", "farRight": "FarRight", "farHigh": "FarHigh",
                         "farLow": "FarLow"}]},
        mark("FarLeft", left, 0), mark("FarRight", right, 0), mark("FarHigh", 0, high), mark("FarLow", 0, low),
        {"name": "StartPoint", "position": [plain(sx), plain(sy)],
         "components": [{"type": "BallSkinUpdate", "StartPosition": "StartPoint"}]},
    ]
    counts = {}
    for kind, x1, x2, y in pieces:
        counts[kind] = counts.get(kind, 0) + 1
        if kind == "ground" and counts[kind] == 1:
            name = "Ground"
        else:
            name = f"{NAMES[kind]}{counts[kind] - (1 if kind == 'ground' else 0)}"
        tag, sprite = PIECES[kind]
        objects.append({"name": name, "tag": tag, "position": [plain((x1 + x2) / 2), plain(y)],
                        "components": [{"type": "BoxCollider2D", "size": [plain(x2 - x1), 1]},
                                       tiled(sprite, (x2 - x1, 1))]})
    for i, (x, y) in enumerate(level["bombs"], 1):
        objects.append({"name": f"Bomb{i}", "tag": "Bomb", "position": [plain(x), plain(y)],
                        "components": [{"type": "CircleCollider2D", "radius": 0.3},
                                       {"type": "SpriteRenderer", "sprite": "Sprite/Level/bomb", "sortingOrder": 4}]})
    for i, (kind, x, y1, y2) in enumerate(level["walls"], 1):
        objects.append({"name": f"Wall{i}", "tag": WALLS[kind], "position": [plain(x), plain((y1 + y2) / 2)],
                        "components": [{"type": "BoxCollider2D", "size": [0.4, plain(y2 - y1)]},
                                       tiled("Sprite/Level/wall", (0.4, y2 - y1))]})
    for n, x1, y1, x2, y2 in level["portals"]:
        for name, partner, x, y in ((f"Potal{n}", f"Potal{n}_1", x1, y1), (f"Potal{n}_1", f"Potal{n}", x2, y2)):
            objects.append({"name": name, "tag": "Potal", "position": [plain(x), plain(y)],
                            "components": [{"type": "BoxCollider2D", "size": [1, 1.5], "isTrigger": True},
                                           {"type": "SpriteRenderer", "sprite": "Sprite/Level/portal", "sortingOrder": 3},
                                           {"type": name, partner: partner}]})
    for i, (kind, a, b, c, width, speed) in enumerate(level["movers"], 1):
        name = f"Mover{i}"
        if kind == "slide":
            marks = [mark(f"{name}Left", a, c), mark(f"{name}Right", b, c)]
            at, behaviour = [plain(a), plain(c)], {"type": "MoveBlockCtrl", "Left": f"{name}Left",
                                                   "Right": f"{name}Right", "moveSpeed": plain(speed)}
        else:
            marks = [mark(f"{name}Down", a, b), mark(f"{name}Up", a, c)]
            at, behaviour = [plain(a), plain(b)], {"type": "UpDownBlockCtrl", "Up": f"{name}Up",
                                                   "Down": f"{name}Down", "moveSpeed": plain(speed)}
        objects += marks
        objects.append({"name": name, "tag": "Ground", "position": at,
                        "components": [{"type": "BoxCollider2D", "size": [plain(width), 0.5]},
                                       tiled("Sprite/Level/mover", (width, 0.5)),
                                       behaviour]})
    for module, items in extra:
        objects += module.objects(items, level)
    for i, (x, y) in enumerate(leaves, 1):
        objects.append({"name": f"Leaf{i}", "tag": "Leaf", "position": [plain(x), plain(y)],
                        "components": [{"type": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
                                       {"type": "SpriteRenderer", "sprite": "Sprite/Level/leaf", "sortingOrder": 5},
                                       {"type": "GetTheLeaf"}]})
    span = max(xs) - min(xs)
    objects += [
        {"name": "DeadLine", "position": [plain((min(xs) + max(xs)) / 2), plain(min(ys) - 5)],
         "components": [{"type": "BoxCollider2D", "size": [plain(max(100, span + 40)), 1], "isTrigger": True},
                        {"type": "DeadLine", "Panel": "Canvas/DiePanel"}]},
        {"name": "Pause", "components": [{"type": "Pause", "Panel": "Canvas/PausePanel"}]},
        {"name": "LeafData",
         "components": [{"type": "SpriteRenderer", "sprite": "Sprite/Level/item_none", "sortingOrder": 11},
                        {"type": "LeafData", "sprites": ["Sprite/Level/item_none", "Sprite/Level/item_held"]}]},
        {"name": "Heat",
         "components": [{"type": "SpriteRenderer", "sprite": "Sprite/Level/heat_rest", "sortingOrder": 11},
                        {"type": "HeatManager", "sprites": ["Sprite/Level/heat_rest", "Sprite/Level/heat_hit"]}]},
        {"name": "ClearParticle", "position": [plain(fx - 1), plain(fy + 1.5)],
         "components": [{"type": "ParticleSystem", "duration": 2},
                        {"type": "ClearParticle", "particle": "ClearParticle"}]},
        {"name": "Particle", "children": [
            {"name": name, "active": False, "position": [0, 1.5],
             "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 20}]}
            for name, sprite in (("LeafPlus1", "Sprite/Leaf"), ("GoldLeafPlus", "Sprite/GoldLeaf"),
                                 ("LeafPlus2", "Sprite/Leaf"))]},
        {"name": "Goal", "tag": "Flag", "position": [plain(fx), plain(fy)],
         "components": [{"type": "BoxCollider2D", "size": [1, 2], "isTrigger": True},
                        {"type": "SpriteRenderer", "sprite": "Sprite/Level/flag", "sortingOrder": 4},
                        {"type": f"FlagScript{20 * (stage - 1) + number}"}]},
        {"name": "ClearButtons", "components": [{"type": "SettingManager"}, {"type": manager}]},
    ]
    pause = {"name": "PausePanel", "active": False,
             "components": [rect([800, 500]), {"type": "Image", "sprite": "Sprite/Level/panel"}],
             "children": [title("Paused", 100),
                          button("Continue", [0, -120], [call("Pause", "Pause", "Continue")], "Continue", (240, 100))]}
    canvas = [pause, panel("DiePanel", [title("The ball fell!", 60)] + panel_buttons(stage, number, manager, False))]
    canvas += [panel(f"ClearPanel{k}",
                     [title("Clear!", 140, 96, 130),
                      label(f"{k - 1} / {len(leaves)} leaves", 48, "Leaves", [0, 30], [700, 80], "#F5D27A")]
                     + panel_buttons(stage, number, manager, True))
               for k in range(1, len(leaves) + 2)]
    for name, text in (("LeafPlus", "+1 Leaf: character bonus"), ("AlreadyLeafPlus", "Character bonus already taken")):
        canvas.append({"name": name, "active": False,
                       "components": [rect([640, 80], [0, 200]), {"type": "Image", "color": "#1C7048"}],
                       "children": [label(text, 36)]})
    pause_button = button("PauseButton", [-150, -200], [call("Pause", "Pause", "Stop")], "Pause", (200, 100))
    pause_button["components"][0]["anchor"] = [1, 1]
    canvas.append(pause_button)
    objects.append({"name": "Canvas", "tag": "Canvas", "components": [{"type": "Canvas"}], "children": canvas})
    return {"objects": objects}


def scenes():
    out = {}
    for path in sorted(SOURCES.glob("stage*.txt")):
        stage = int(path.stem[len("stage"):])
        for number, level in parse(path, stage).items():
            out[SCENES / f"StartMap{stage}_{number}.json"] = json.dumps(scene(level), indent=1) + "\n"
    for module in level_pieces.KINDS:
        for name, template in getattr(module, "TEMPLATES", {}).items():
            out[PREFABS / f"{name}.json"] = json.dumps(template, indent=1) + "\n"
    return out


def main():
    try:
        written = scenes()
    except LayoutError as e:
        print(f"gen_levels: {e}", file=sys.stderr)
        return 2
    if sys.argv[1:] == ["--check"]:
        stale = [path for path, text in written.items()
                 if not path.exists() or path.read_text(encoding="utf-8") != text]
        stale += [p for p in sorted(SCENES.glob("StartMap*_*.json"))
                  if re.fullmatch(r"StartMap\d+_\d+\.json", p.name) and p not in written]
        for path in stale:
            print(f"gen_levels: {path.relative_to(ROOT)} is not what tools/levels writes; run tools/gen_levels.py")
        return 1 if stale else 0
    for path, text in written.items():
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
