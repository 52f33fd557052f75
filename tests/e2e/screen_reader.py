# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a screen reader gets from the running window over the accessibility bus (AT-SPI),
# outside the program: every control's role, name, description and value as the value
# interface hands it on, the Tab order, a bar moved by a key announced with its new value,
# and where the focus goes as the help and the About picture open and close.
#
#   screen_reader.py [--message] WINDOW_FILE TABLE_OUT
# It listens on the bus first and then writes WINDOW_FILE.ready: the program, started
# after that, learns of the listener as it starts (told later, Qt's bridge now and then
# misses it and sends no value changes). Then it waits for WINDOW_FILE to name the X
# window to send keys to (xdotool). TABLE_OUT gets the table read. With --message, the
# window is the not-found message box, whose icon and text are read.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

message_mode = sys.argv[1] == "--message"
window_file, table_out = sys.argv[-2], sys.argv[-1]
failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


# The fixture: Alkaline 2.1 to 2.8 V, NiCad 2.1 to 2.45 V, levels 2.1, 1.9, 1.8 V, the
# symbol at 136, 2. One row a control: role, name, a part of its description, and the
# value interface's current, minimum, maximum and step, in the label's unit.
EXPECTED = [
    ("scroll bar", "Symbol position X", "8-pixel steps", (136, 0, 152, 8)),
    ("scroll bar", "Symbol position Y", "up and down", (2, 0, 147, 1)),
    ("image", "Handheld preview", "X-Pos: 136, Y-Pos: 2", None),
    ("panel", "Alkaline", "", None),
    ("label", "Alkaline symbol calibration", "", None),
    ("scroll bar", "Alkaline symbol calibration, maximum", "top bar, in volts", (2.8, 1.5, 3.5, 0.01)),
    ("scroll bar", "Alkaline symbol calibration, minimum", "bottom bar, in volts", (2.1, 1.4, 3.0, 0.01)),
    ("label", "2.8", "The 8th display bar for alkalines", None),
    ("label", "2.1", "The 1st display bar for alkalines", None),
    ("panel", "Warnlevel 1", "Change first warning level for Alkalines", None),
    ("scroll bar", "Alkaline warning level 1", "for Alkalines, in volts", (2.1, 1.6, 2.5, 0.05)),
    ("label", "2.1 V", "First warning voltage for Alkaline setting", None),
    ("panel", "Warnlevel 2", "Change second warning level for Alkalines", None),
    ("scroll bar", "Alkaline warning level 2", "for Alkalines, in volts", (1.9, 1.55, 2.45, 0.05)),
    ("panel", "Warnlevel 3", "Change third warning level for Alkalines", None),
    ("scroll bar", "Alkaline warning level 3", "for Alkalines, in volts", (1.8, 1.5, 2.4, 0.05)),
    ("check box", "Alkaline: Hide symbol if voltage is above max.", "above the calibration maximum", None),
    ("check box", "Alkaline: Warn me once only per level", "One warning at level 1", None),
    ("panel", "NiCad", "", None),
    ("scroll bar", "NiCad symbol calibration, maximum", "top bar, in volts", (2.45, 1.5, 3.5, 0.01)),
    ("scroll bar", "NiCad symbol calibration, minimum", "bottom bar, in volts", (2.1, 1.4, 3.0, 0.01)),
    ("label", "2.45", "The 8th display bar for NiCads", None),
    ("scroll bar", "NiCad warning level 1", "for NiCads, in volts", (2.1, 1.6, 2.5, 0.05)),
    ("scroll bar", "NiCad warning level 3", "for NiCads, in volts", (1.8, 1.5, 2.4, 0.05)),
    ("check box", "NiCad: Hide symbol if voltage is above max.", "above the calibration maximum", None),
    ("check box", "NiCad: Warn me once only per level", "One warning at level 1", None),
    ("image", "About Cellwarden Patch-Board", "", None),
]

# Tab from the first control round to it again.
TAB_ORDER = [
    "Symbol position X", "Symbol position Y",
    "Alkaline symbol calibration, maximum", "Alkaline symbol calibration, minimum",
    "Alkaline: Hide symbol if voltage is above max.", "Alkaline: Warn me once only per level",
    "Alkaline warning level 1", "Alkaline warning level 2", "Alkaline warning level 3",
    "NiCad symbol calibration, maximum", "NiCad symbol calibration, minimum",
    "NiCad: Hide symbol if voltage is above max.", "NiCad: Warn me once only per level",
    "NiCad warning level 1", "NiCad warning level 2", "NiCad warning level 3",
    "Symbol position X",
]


def pump(seconds):
    """Lets the bus deliver its events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def find_app(role):
    """The running program, by a top-level window of `role` it shows."""
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(300):
        for app in desktop:
            if app is not None and app.name == "wardtune" and any(
                    w is not None and w.getRoleName() == role for w in app):
                return app
        time.sleep(0.1)
    raise SystemExit(f"FAIL: the program never showed a {role} on the accessibility bus")


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def row(node):
    value = value_of(node)
    shown = "" if value is None else ", ".join(f"{v:g}" for v in value)
    # A message's lines, each ended by a line feed, stay on the table's one row.
    name = node.name.rstrip("\n").replace("\n", " / ")
    return f"| {node.getRoleName()} | {name} | {node.description} | {shown} |"


def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return None
    return (value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement)


def same_numbers(read, expected):
    if read is None or expected is None:
        return read is None and expected is None
    return all(abs(a - b) < 1e-6 for a, b in zip(read, expected))


def focused_names(app):
    # A text box's inner viewport, a nameless filler, shares its focus.
    return [n.name for n in nodes(app)
            if n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRoleName() != "filler"]


def wait_focus(app, name, what):
    for _ in range(100):
        if focused_names(app) == [name]:
            return True
        time.sleep(0.05)
    fail(f"{what}: the focus is on {focused_names(app)}, not on {name!r}")
    return False


def keys(*names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


# Every focus gained and every value changed, as a screen reader hears of them.
heard = []


def listen(event):
    if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
        heard.append(("focus", event.source.name))
    elif event.type.startswith("object:property-change:accessible-value"):
        heard.append(("value", event.source.name, value_of(event.source)))


pyatspi.Registry.registerEventListener(listen, "object:state-changed:focused",
                                       "object:property-change:accessible-value")
pump(0.2)
open(window_file + ".ready", "w").close()
window_id = ""
for _ in range(600):
    try:
        with open(window_file) as named:
            window_id = named.read().strip()
    except FileNotFoundError:
        pass
    if window_id:
        break
    time.sleep(0.1)
else:
    raise SystemExit("FAIL: no window was named")

app = find_app("alert" if message_mode else "frame")
all_nodes = list(nodes(app))
table = ["| role | name | description | value (current, min, max, step) |", "|---|---|---|---|"]

if message_mode:
    # The box: its icon named, its text read whole, its lines as written.
    dialogs = [n for n in all_nodes if n.getRoleName() == "alert"]
    if not dialogs:
        raise SystemExit("FAIL: no message box on the bus")
    box = dialogs[0]
    for node in nodes(box):
        if node.getRoleName() not in ("filler",):
            table.append(row(node))
    icons = [n for n in nodes(box) if n.name == "Information"]
    if not icons:
        fail(f"the box's icon has no name: {[(n.getRoleName(), n.name) for n in nodes(box)]}")
    texts = [n.name for n in nodes(box) if "This means" in n.name]
    # Read as written, with plain blanks, whatever keeps the lines whole on the screen.
    if not texts or "nor any previous version in the same directory with Wardtune, or" not in texts[0]:
        fail(f"the box's text reads as {texts}")
    with open(table_out, "w") as out:
        out.write("\n".join(table) + "\n")
    if failures:
        sys.exit(1)
    print("PASS: the message box's view")
    sys.exit(0)
# No window manager gives the window the keyboard: the first key does.
subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)

# 1. The table: every control the window shows, as the bus hands it on.
for node in all_nodes:
    if node.getRoleName() in ("application", "frame", "filler", "menu bar", "menu item", "popup menu",
                              "separator") or not node.getState().contains(pyatspi.STATE_SHOWING):
        continue
    table.append(row(node))
for role, name, description, value in EXPECTED:
    matches = [n for n in all_nodes if n.getRoleName() == role and n.name == name]
    if not matches:
        fail(f"no {role} named {name!r}; the bus has {sorted({(n.getRoleName(), n.name) for n in all_nodes})}")
        continue
    node = matches[0]
    if description not in node.description:
        fail(f"{name!r}: description {node.description!r} lacks {description!r}")
    if not same_numbers(value_of(node), value):
        fail(f"{name!r}: value {value_of(node)} is not {value}")
# No frame takes its battery frame's name.
for node in all_nodes:
    if node.getRoleName() == "panel":
        inner = [c.name for c in node if c is not None and c.getRoleName() == "panel"]
        if node.name in inner:
            fail(f"a frame inside {node.name!r} has the same name")

# 2. Tab order, from the first control.
wait_focus(app, TAB_ORDER[0], "at start")
for name in TAB_ORDER[1:]:
    keys("Tab")
    wait_focus(app, name, "Tab")

# 3. A bar moved by key is announced with its new value: Down lowers level 1 by 0.05 V.
for _ in range(6):
    keys("Tab")
wait_focus(app, "Alkaline warning level 1", "Tab to level 1")
pump(0.3)
heard.clear()
keys("Down")
values = []
for _ in range(30):
    pump(0.1)
    values = [h for h in heard if h[0] == "value" and h[1] == "Alkaline warning level 1"]
    if values:
        break
if not values or not same_numbers(values[-1][2], (2.05, 1.6, 2.5, 0.05)):
    level1 = [n for n in nodes(app) if n.name == "Alkaline warning level 1"][0]
    fail(f"Down on level 1 was announced as {values}, not as 2.05 V; now {value_of(level1)}")

# A value set through the value interface, in volts, moves the bar: its label follows.
nicad1 = [n for n in nodes(app) if n.name == "NiCad warning level 1"][0]
nicad1.queryValue().currentValue = 2.3
for _ in range(50):
    labels = [c.name for c in nicad1.parent if c is not None and c.getRoleName() == "label"]
    if labels == ["2.3 V"] and same_numbers(value_of(nicad1), (2.3, 1.6, 2.5, 0.05)):
        break
    pump(0.1)
else:
    fail(f"set to 2.3 V, NiCad level 1 reads {value_of(nicad1)} and its label {labels}")

# 4. Help: Ctrl+H puts the focus on page 1; on page 2 Escape gives it straight back.
heard.clear()
keys("ctrl+h")
wait_focus(app, "Help page 1 of 6", "help opened")
table += [row(n) for n in nodes(app) if n.getRoleName() == "text"]
# Built as the help first opens: on the bus by now, described as the other controls are.
help_texts = [n for n in nodes(app) if n.getRoleName() == "text" and n.name == "Help page 1 of 6"]
if not help_texts or "OK or Escape closes the help" not in help_texts[0].description:
    fail(f"the help box on the bus: {[(n.name, n.description) for n in help_texts]}")
for button in ("OK", "NEXT"):
    if not [n for n in nodes(app) if n.getRoleName() == "push button" and n.name == button]:
        fail(f"no {button} button on the bus once the help opened")
keys("Tab", "Tab", "space")  # OK, NEXT
wait_focus(app, "NEXT", "NEXT pressed")
help_text = [n for n in nodes(app) if n.getRoleName() == "text"][0]
for _ in range(50):
    if help_text.name == "Help page 2 of 6":
        break
    pump(0.05)
else:
    fail(f"after NEXT the help is named {help_text.name!r}")
pump(0.3)
heard.clear()
keys("Escape")
wait_focus(app, "Alkaline warning level 1", "help closed")
pump(0.5)
passed = [h[1] for h in heard if h[0] == "focus"]
if passed != ["Alkaline warning level 1"]:
    fail(f"closing the help moved the focus through {passed}")

# 5. About: Ctrl+A puts the focus on the picture; Escape gives it straight back.
keys("ctrl+a")
wait_focus(app, "About Cellwarden Patch-Board", "About opened")
about = [n for n in nodes(app) if n.name == "About Cellwarden Patch-Board"][0]
table.append(row(about))
if "Version 3.0" not in about.description:
    fail(f"the About picture is described as {about.description!r}")
pump(0.3)
heard.clear()
keys("Escape")
wait_focus(app, "Alkaline warning level 1", "About closed")
pump(0.5)
passed = [h[1] for h in heard if h[0] == "focus"]
if passed != ["Alkaline warning level 1"]:
    fail(f"closing About moved the focus through {passed}")

with open(table_out, "w") as out:
    out.write("\n".join(table) + "\n")
if failures:
    sys.exit(1)
print("PASS: the screen reader's view")
