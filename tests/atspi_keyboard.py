"""Painting with the keyboard as a screen reader hears it over the AT-SPI bus.

Listens for the events a screen reader takes, types F9, arrows, Space, 2,
Space, R, Ctrl+Z and Escape into the real window, then undoes and copies,
and checks what each key told: the focus moving from cell to cell and back
to the data line, the painted cell's new name, the grey told once where
painting starts and again when it changes, a row read as one utterance, an
edge, the cell re-read after Ctrl+Z, the data line's text on focus as a
reader cuts it, and the notification that carries each result. Then types
ten keys 100 ms apart and checks that every result arrived once, in order,
still reading its own words for a reader that asks late. Exits non-zero on
the first thing that is wrong.
"""
import subprocess
import time

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

from atspi_bus import Node, application, connect, fail, find, walk

DBusGMainLoop(set_as_default=True)
bus = connect()
app = application(bus)
heard = []  # (kind, name, description) in the order they came
shown = []  # the notifications themselves, to be read late


def on_event(*args, **where):
    signal, path, sender = where['member'], where['path'], where['sender']
    detail, value = str(args[0]), int(args[1])
    if signal == 'StateChanged' and value == 1 and detail in ('focused', 'showing'):
        kind = 'focus' if detail == 'focused' else 'shown'
    elif signal == 'PropertyChange' and detail in ('accessible-name', 'accessible-description'):
        kind = detail[len('accessible-'):]
    else:
        return
    node = Node(bus, (sender, path))
    if kind == 'shown' and node.role() != 'notification':
        return
    if kind == 'shown':
        shown.append(node)
    heard.append((kind, node.name(), node.description()))


bus.add_signal_receiver(on_event, dbus_interface='org.a11y.atspi.Event.Object',
                        member_keyword='member', path_keyword='path', sender_keyword='sender')
# The bridge sends events only while someone has asked for them.
registry = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/registry')
for kind in ('Object:', 'Focus:'):
    registry.RegisterEvent(kind, dbus.Array([], signature='s'), '',
                           dbus_interface='org.a11y.atspi.Registry')


def wait_until(condition, what, seconds=10):
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while not condition():
        if time.monotonic() > deadline:
            fail(f'{what}; heard {heard}')
        context.iteration(False) or time.sleep(0.02)


# The program hears of the listener a moment later: choose Light Gray and
# White in turn until the preview's change of name arrives, ending on White.
tree = walk(app)
light, white = find(tree, 'Light Gray'), find(tree, 'White')
deadline = time.monotonic() + 10
while not heard:
    if time.monotonic() > deadline:
        fail('the program sends no events to a listener')
    light.press()
    white.press()
    pause = time.monotonic() + 0.2
    wait_until(lambda: heard or time.monotonic() > pause, '')
wait_until(lambda: heard[-1][1] == 'Current Color: White', 'the preview stayed grey')

window = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', '^Tilvarn$'],
                        check=True, capture_output=True, text=True, timeout=10).stdout.split()[0]
subprocess.run(['xdotool', 'windowfocus', '--sync', window], check=True, timeout=10)
# Active, the window gives the focus to the light data line.
wait_until(lambda: ('focus', 'Data for the Light Plane', '') in heard, 'the window took no focus')


def key(name, *expected):
    """Types one key and waits for what it must tell, in that order; events
    of other kinds, such as the status bar's name, are not checked."""
    kinds = {e[0] for e in expected}
    told = []

    def arrived():
        told[:] = [h for h in heard if h[0] in kinds]
        return len(told) >= len(expected)

    del heard[:]
    subprocess.run(['xdotool', 'key', '--window', window, name], check=True, timeout=10)
    wait_until(arrived, f'{name} told too little')
    if [h[:2] for h in told] != [e[:2] for e in expected]:
        fail(f'{name} told {heard}, expected {list(expected)}')
    for got, want in zip(told, expected):
        if len(want) > 2 and got[2] != want[2]:
            fail(f'{name}: "{got[1]}" described as "{got[2]}", expected "{want[2]}"')
    print(f'{name}: ' + '; '.join(f'{kind} "{name}"' for kind, name, _ in told))


key('F9', ('focus', 'Row 1, column 1: White', 'Painting with White'))
key('Right', ('focus', 'Row 1, column 2: White'))
# The grey is told where painting starts and when it changes, not at every move.
key('Down', ('focus', 'Row 2, column 2: White', ''))
key('Up', ('focus', 'Row 1, column 2: White', ''))
key('Up', ('shown', 'Top edge'))
key('Down', ('focus', 'Row 2, column 2: White', ''))
key('space', ('shown', 'Row 2, column 2: White'))
key('2', ('shown', 'Painting with Light Gray'))
key('space', ('name', 'Row 2, column 2: Light Gray'), ('shown', 'Row 2, column 2: Light Gray'))
key('r', ('shown', 'Row 2: 1 White, 1 Light Gray, 6 White'))
key('ctrl+z', ('shown', 'Undone. Row 2, column 2: White'))
key('Escape', ('focus', 'Data for the Light Plane'))

# The line on focus is heard to its last character.
line = find(walk(app), 'Data for the Light Plane')
if line.line_as_read() != line.text():
    fail(f'the line is read as "{line.line_as_read()}", not "{line.text()}"')
print(f'line on focus: "{line.line_as_read()}"')

key('ctrl+z', ('shown', 'Nothing to undo'))
key('ctrl+c', ('shown', 'Copied the Light Plane line'))

# Ten keys 100 ms apart: every result heard once and in order, each still
# reading its own words when asked for them after the last key.
del shown[:]
keys = ['F9', '4', 'space', 'Right', 'space', 'Right', 'space', 'Right', 'space', 'r']
expected = ['Painting with Black'] + [f'Row 2, column {c}: Black' for c in (2, 3, 4, 5)] + \
           ['Row 2: 1 White, 4 Black, 3 White']
subprocess.run(['xdotool', 'key', '--window', window, '--delay', '100'] + keys, check=True,
               timeout=20)
wait_until(lambda: len(shown) >= len(expected), 'results went missing at 100 ms a key')
names = [n.name() for n in shown]
if names != expected:
    fail(f'at 100 ms a key heard {names}, expected {expected}')
print('at 100 ms a key: ' + '; '.join(names))
