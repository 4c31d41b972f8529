#!/usr/bin/env python3
"""Writes the stage select scenes assets/scenes/Stage1.json .. Stage20.json from the table below: the
stage's manager with its back key, a grid of twenty level buttons with their leaf badges under each, the
boss button with its badge, a back button to "Main", and the first-visit information panel of the stage's
kind. Run it again after changing the table or the layout; its output is checked in."""

import json
import pathlib

SCENES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes"

# The information panel each stage shows on its first visit (stages 11 and 12 count the visit without
# one; the others have none). The kinds differ in their objects and their buttons' handlers.
PANELS = {1: "stage1", 3: "stage3", 6: "stage6", 8: "single", 10: "single"}
PANELS.update({s: "single" for s in range(13, 21)})

INFO = {
    1: "Welcome! The ball bounces by itself: touch the left or right of the screen to steer it to the flag. "
       "Every leaf you pick up on the way is kept for the shop.",
    3: "Stage 3 is open. Cannons fire the ball when it lands in them.",
    6: ("Stage 6 is open. Some levels here hold four or even five leaves.",
        "Clear a level to open the next one, and clear all twenty to meet the boss."),
}

LOCKED, OPEN = "Sprite/MapLocked", "Sprite/MapButton"
UNEARNED_LEAF, UNEARNED_BOSS = "Sprite/LeafEmpty", "Sprite/BossLocked"

# Layout in canvas pixels from the screen's centre (2560 x 1440): five columns of four rows, the boss
# button to the right, the back button at the top left.
COLUMNS, COLUMN_X, COLUMN_STEP = 5, -920, 330
ROW_Y = [380, 110, -160, -430]
BUTTON = [200, 130]
BADGE, BADGE_STEP, BADGE_Y = 34, 40, -95


def badge_counts(stage):
    """Badges of levels 1 to 20: three each; on the second record (stage 6 on) four on levels 11 and 19
    and five on level 14."""
    if stage <= 5:
        return [3] * 20
    return [5 if level == 14 else 4 if level in (11, 19) else 3 for level in range(1, 21)]


def badge_names(stage):
    """The badge fields per level, in declaration order: badge j is GetLeaf<j>, the stage's own number
    takes _1, badge 6 takes _1 on the second record, and the extra badges are the third's name with _1, _2."""
    def plain(badge):
        renamed = (stage >= 2 and badge == stage) or (stage >= 6 and badge == 6)
        return f"GetLeaf{badge}" + ("_1" if renamed else "")
    rows = []
    for level, count in enumerate(badge_counts(stage), start=1):
        third = 3 * level
        rows.append([plain(b) for b in range(third - 2, third + 1)] +
                    [f"GetLeaf{third}_{extra}" for extra in range(1, count - 2)])
    return rows


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchoredPosition": [x, y], "size": [w, h]}


def image(sprite):
    return {"type": "Image", "sprite": sprite}


def call(component, method, target="StageManager"):
    return {"target": target, "component": component, "method": method}


def button(name, x, y, size, sprite, calls, label, font=40, children=(), active=True):
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["components"] = [rect(x, y, *size), image(sprite), {"type": "UIButton", "onClick": calls}]
    obj["children"] = [text("Text", label, font)] + list(children)
    return obj


def text(name, words, font=40, x=None, y=None, size=None, active=True):
    obj = {"name": name}
    if not active:
        obj["active"] = False
    components = [rect(x, y, *size)] if size else []
    obj["components"] = components + [{"type": "Text", "text": words, "fontSize": font}]
    return obj


def badge(name, x, y, size, sprite):
    return {"name": name, "components": [rect(x, y, size, size), image(sprite)]}


def level_button(stage, level, names, manager):
    column, row = (level - 1) % COLUMNS, (level - 1) // COLUMNS
    badges = [badge(name, round((i - (len(names) - 1) / 2) * BADGE_STEP), BADGE_Y, BADGE, UNEARNED_LEAF)
              for i, name in enumerate(names)]
    look = OPEN if stage == 1 and level == 1 else LOCKED
    return button(f"Map{level}", COLUMN_X + COLUMN_STEP * column, ROW_Y[row], BUTTON, look,
                  [call(manager, f"StartMap{stage}_{level}")], str(level), 48, badges)


def panel(stage, kind, manager):
    """The panel objects (hidden as the scene starts) and the manager's panel fields."""
    box = {"name": "InformPanel", "active": False, "components": [rect(0, 0, 1800, 1000), image("Sprite/Panel")]}
    close = lambda name, method, active: button(name, 0, -380, [300, 120], "Sprite/Button", [call(manager, method)],
                                                 "Close", active=active)
    where = "Canvas/InformPanel"
    if kind == "stage1":
        box["children"] = [text("InformUp1", INFO[1], 44, 0, 80, [1500, 500], active=False),
                           close("InformDown", "Informdown", False)]
        fields = {"InformPanel": where, "InformDown": f"{where}/InformDown", "InformUp1": f"{where}/InformUp1"}
    elif kind == "stage3":
        box["children"] = [text("Inform1", INFO[3], 44, 0, 80, [1500, 500], active=False),
                           close("InformDown", "Informdown", False)]
        fields = {"InformPanel": where, "Inform1": f"{where}/Inform1", "InformDown": f"{where}/InformDown"}
    elif kind == "stage6":
        box["children"] = [text("InformUp1", INFO[6][0], 44, 0, 80, [1500, 500], active=False),
                           text("InformUp2", INFO[6][1], 44, 0, 80, [1500, 500], active=False),
                           button("Informnext", 0, -380, [300, 120], "Sprite/Button", [call(manager, "InformNext")],
                                  "Next", active=False),
                           close("InformDown", "Informdown", False)]
        fields = {"InformPanel": where, "InformDown": f"{where}/InformDown", "Informnext": f"{where}/Informnext",
                  "InformUp1": f"{where}/InformUp1", "InformUp2": f"{where}/InformUp2"}
    else:
        box["children"] = [text("Inform", f"Stage {stage} is open.", 44, 0, 80, [1500, 500]),
                           close("Close", "InformDown", True)]
        fields = {"InformPanel": where}
    return box, fields


def scene(stage):
    manager = f"Stage{stage}StartManager"
    leaves = "GetLeaf" if stage == 1 else f"GetLeaf{stage}"
    rows = badge_names(stage)
    kind = PANELS.get(stage)
    widgets = [text("Title", f"Stage {stage}", 64, 0, 620, [800, 120]),
               button("Back", -1130, 620, [220, 110], "Sprite/Button", [call("SettingManager", "BackLobby")], "Back")]
    widgets += [level_button(stage, level, rows[level - 1], manager) for level in range(1, 21)]
    widgets.append(button("Boss", 900, 0, [320, 220], "Sprite/Button", [call(manager, f"StartMap{stage}_Boss")], "Boss",
                          56, [badge("BossClear", 0, -160, 70, UNEARNED_BOSS)]))
    manager_component = {"type": manager}
    if kind:
        box, fields = panel(stage, kind, manager)
        widgets.append(box)
        manager_component.update(fields)
    badge_fields = {name: f"Canvas/Map{level}/{name}" for level, names in enumerate(rows, start=1) for name in names}
    badge_fields["BossClear"] = "Canvas/Boss/BossClear"
    return {
        "comment": f"Stage {stage}'s select screen, written by tools/gen_select_scenes.py: the level buttons "
                   "(open look marked by the manager), their leaf badges, the boss button, the back button"
                   + (" and the first-visit panel." if kind else "."),
        "objects": [
            {"name": "StageManager", "components": [manager_component, {"type": "SettingManager"},
                                                    {"type": "StageBackButton"}]},
            {"name": "LeafBadges", "components": [dict({"type": leaves}, **badge_fields)]},
            {"name": "Canvas", "tag": "Canvas", "components": [{"type": "Canvas"}], "children": widgets},
        ],
    }


def main():
    for stage in range(1, 21):
        path = SCENES / f"Stage{stage}.json"
        path.write_text(json.dumps(scene(stage), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
