"""The tile picker as a screen reader hears it over the AT-SPI bus.

Pastes three tiles (lines of one plane each, planes in turn) into the real
window, then checks that the picker is a table whose items are named "Tile N
of 3" and described by their pixels row by row, that Right and Left move the
focus from item to item, and that Escape leaves. Exits
non-zero on the first thing that is wrong.
"""
import subprocess
import time

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

from atspi_bus import Node, application, connect, fail, walk

DBusGMainLoop(set_as_default=True)
bus = connect()
app = application(bus)
focused = []  # (name, description) of each object that took the focus


def on_event(*args, **where):
    if where['member'] == 'StateChanged' and str(args[0]) == 'focused' and int(args[1]) == 1:
        node = Node(bus, (where['sender'], where['path']))
        focused.append((node.name(), node.description(), node.role()))


bus.add_signal_receiver(on_event, dbus_interface='org.a11y.atspi.Event.Object',
                        member_keyword='member', path_keyword='path', sender_keyword='sender')
registry = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/registry')
registry.RegisterEvent('Object:', dbus.Array([], signature='s'), '',
                       dbus_interface='org.a11y.atspi.Registry')


def wait_until(condition, what, seconds=20):
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while not condition():
        if time.monotonic() > deadline:
            fail(f'{what}; focus went to {focused}')
        context.iteration(False) or time.sleep(0.02)


def xdotool(*args):
    return subprocess.run(['xdotool', *args], check=True, capture_output=True, text=True,
                          timeout=20).stdout.split()


def picker_shown():
    return subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^Choose a Tile$'],
                          capture_output=True, timeout=10).returncode == 0


window = xdotool('search', '--sync', '--onlyvisible', '--name', '^Tilvarn$')[0]
xdotool('windowfocus', '--sync', window)
wait_until(lambda: any(f[0] == 'Data for the Light Plane' for f in focused),
           'the window took no focus')

# Blank, a light bar over the top row, blank: two lines of 8 bytes a tile.
tiles = ['db 0,0,0,0,0,0,0,0', 'db 0,0,0,0,0,0,0,0',
         'db 240,0,0,0,0,0,0,0', 'db 0,0,0,0,0,0,0,0',
         'db 0,0,0,0,0,0,0,0', 'db 0,0,0,0,0,0,0,0']
subprocess.run(['xclip', '-selection', 'clipboard', '-i'], input='\n'.join(tiles) + '\n',
               text=True, check=True, timeout=10)
del focused[:]
xdotool('key', '--window', window, 'ctrl+v')
wait_until(lambda: any(f[0] == 'Tile 0 of 3' for f in focused), 'the picker took no focus')
blank = '. '.join(f'Row {r}: 8 White' for r in range(1, 9))
bar = 'Row 1: 4 Light Gray, 4 White. ' + '. '.join(f'Row {r}: 8 White' for r in range(2, 9))
first = [f for f in focused if f[0] == 'Tile 0 of 3'][0]
if first[1:] != (blank, 'cell'):
    fail(f'the first item reads {first}')
tables = [n for _, n in walk(app) if n.role() == 'table' and n.name() == 'Tiles']
if len(tables) != 1 or (tables[0].table('NRows'), tables[0].table('NColumns')) != (1, 3):
    fail('the picker is no table of 1 row and 3 columns')

picker = xdotool('search', '--sync', '--onlyvisible', '--name', '^Choose a Tile$')[0]
for key, name, description in (('Right', 'Tile 1 of 3', bar), ('Right', 'Tile 2 of 3', blank),
                               ('Left', 'Tile 1 of 3', bar)):
    del focused[:]
    xdotool('key', '--window', picker, key)
    wait_until(lambda: any(f[2] == 'cell' for f in focused), f'{key} moved no focus')
    items = [f for f in focused if f[2] == 'cell']
    if items != [(name, description, 'cell')]:
        fail(f'{key} focused {items}, expected {name}')
    print(f'{key}: focus "{name}", described "{description[:40]}..."')
# The picker goes as the key goes down: the key's release finds no window.
subprocess.run(['xdotool', 'key', '--window', picker, 'Escape'], capture_output=True, timeout=10)
wait_until(lambda: not picker_shown(), 'Escape left the picker open')
