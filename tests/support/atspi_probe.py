#!/usr/bin/python3
"""What a screen reader sees of a running program, over AT-SPI (pyatspi).

    atspi_probe.py tree APP           every object of the program's windows
    atspi_probe.py keys KEY...        types keys through the X server
    atspi_probe.py press APP ROLE NAME  the object's first action (a button's press)

tree prints one line per object, fields separated by tabs:
    depth, role, name, description, states (comma-separated), the names of
    the labels it is labelled by (comma-separated), its actions.
The cells of tables are left out (a grid has thousands of them).

Keys are keysym names as X knows them ("Tab", "Menu", "F10", "comma",
"space", "Return", "Right") or one character ("3"), with "shift+", "ctrl+"
or "alt+" before them;
they go through the AT-SPI registry to the X server as a user's keys do.
"""

import sys
import time

import pyatspi

WAIT_SECONDS = 15
KEY_PAUSE = 0.15
STATES = ("showing", "visible", "focusable", "focused", "checkable", "checked", "pressed", "sensitive",
          "selected", "editable")
MODIFIERS = {"shift": 1, "ctrl": 4, "alt": 8}
KEYSYMS = {
    "Tab": 0xFF09, "ISO_Left_Tab": 0xFE20, "Menu": 0xFF67, "F10": 0xFFC7, "comma": 0x2C, "space": 0x20,
    "Return": 0xFF0D, "Escape": 0xFF1B, "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54,
    "Home": 0xFF50, "Page_Down": 0xFF56, "Page_Up": 0xFF55,
}


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.time() + WAIT_SECONDS
    while time.time() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    sys.exit("no application named %r on the AT-SPI bus" % name)


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def line(node, depth):
    states = node.getState()
    names = [s for s in STATES if states.contains(getattr(pyatspi, "STATE_" + s.upper()))]
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                labels.append(clean(relation.getTarget(i).name))
    actions = []
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return "\t".join([str(depth), node.getRoleName(), clean(node.name), clean(node.description), ",".join(names),
                      ",".join(labels), ",".join(actions)])


def walk(node, depth, out):
    out.append(line(node, depth))
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def tree(app_name):
    out = []
    walk(find_app(app_name), 0, out)
    print("\n".join(out))


def keys(combos):
    for combo in combos:
        parts = combo.split("+")
        mask = 0
        for modifier in parts[:-1]:
            mask |= MODIFIERS[modifier]
        key = parts[-1]
        keysym = KEYSYMS[key] if key in KEYSYMS else ord(key) if len(key) == 1 else None
        if keysym is None:
            sys.exit("no key named %r" % key)
        if mask:
            pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_LOCKMODIFIERS)
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        if mask:
            pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_UNLOCKMODIFIERS)
        time.sleep(KEY_PAUSE)


def press(app_name, role, name):
    found = []

    def search(node):
        if found:
            return
        if node.getRoleName() == role and node.name == name:
            found.append(node)
            return
        if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
            return
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                search(child)

    search(find_app(app_name))
    if not found:
        sys.exit("no %s named %r" % (role, name))
    found[0].queryAction().doAction(0)


def main(argv):
    if len(argv) >= 3 and argv[1] == "tree":
        tree(argv[2])
    elif len(argv) >= 2 and argv[1] == "keys":
        keys(argv[2:])
    elif len(argv) == 5 and argv[1] == "press":
        press(argv[2], argv[3], argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
