"""What a screen reader sees of the running program over the AT-SPI bus.

Waits for the program on the accessibility bus, then checks that every
control is named, paints one cell and chooses a grey through press actions
alone, opens the About window through its menu item, and prints the tree of
both windows. Exits non-zero on the first thing that is wrong.
"""
import sys
import time

import dbus

ACC = 'org.a11y.atspi.Accessible'
ACTION = 'org.a11y.atspi.Action'
TEXT = 'org.a11y.atspi.Text'
ROOT = '/org/a11y/atspi/accessible/root'


def fail(why):
    print('FAIL:', why)
    sys.exit(1)


session = dbus.SessionBus()
address = session.get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(
    dbus_interface='org.a11y.Bus')
bus = dbus.bus.BusConnection(address)


class Node:
    def __init__(self, ref):
        self.owner, self.path = str(ref[0]), str(ref[1])
        self.obj = bus.get_object(self.owner, self.path, introspect=False)

    def name(self):
        return str(self.obj.Get(ACC, 'Name', dbus_interface=dbus.PROPERTIES_IFACE))

    def role(self):
        return str(self.obj.GetRoleName(dbus_interface=ACC))

    def children(self):
        return [Node(c) for c in self.obj.GetChildren(dbus_interface=ACC)]

    def actions(self):
        if ACTION not in self.obj.GetInterfaces(dbus_interface=ACC):
            return []
        return [str(a[0]) for a in self.obj.GetActions(dbus_interface=ACTION)]

    def press(self):
        actions = self.actions()
        if 'Press' not in actions:
            fail(f'{self.role()} "{self.name()}" offers no Press action: {actions}')
        self.obj.DoAction(actions.index('Press'), dbus_interface=ACTION)

    def text(self):
        return str(self.obj.GetText(0, -1, dbus_interface=TEXT))


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, node))
    for child in node.children():
        walk(child, depth + 1, out)
    return out


def find(nodes, name):
    found = [n for _, n in nodes if n.name() == name]
    if len(found) != 1:
        fail(f'{len(found)} nodes named "{name}"')
    return found[0]


def lines(nodes):
    result = []
    for depth, n in nodes:
        actions = n.actions()
        result.append('  ' * depth + f'{n.role()} "{n.name()}"' +
                      (' actions=' + ','.join(actions) if actions else ''))
    return result


# The program's bridge announces itself a moment after its window shows.
registry = Node(('org.a11y.atspi.Registry', ROOT))
deadline = time.monotonic() + 20
app = None
while app is None:
    for candidate in registry.children():
        if candidate.name() == 'tilvarn' and candidate.children():
            app = candidate
    if app is None:
        if time.monotonic() > deadline:
            fail('the program never showed up on the accessibility bus')
        time.sleep(0.1)

main = walk(app)
for depth, n in main:
    role, name = n.role(), n.name()
    if role in ('push button', 'text', 'label', 'menu item') and not name:
        fail(f'an unnamed {role}')
cells = [n for _, n in main if n.name().startswith('Row ')]
if len(cells) != 64 or any(c.role() != 'push button' for c in cells):
    fail(f'{len(cells)} cells, roles {sorted({c.role() for c in cells})}')
for name in ('White', 'Light Gray', 'Dark Gray', 'Black'):
    if find(main, name).role() != 'push button':
        fail(f'swatch {name} is no button')
light = find(main, 'Data for the Light Plane')
dark = find(main, 'Data for the Dark Plane')
find(main, 'Current Color: White')

# Painting through actions alone: choose Black, paint row 2, column 4.
find(main, 'Black').press()
find(main, 'Row 2, column 4: White').press()
main = walk(app)
find(main, 'Row 2, column 4: Black')
find(main, 'Current Color: Black')
for field in (light, dark):
    if field.text() != '0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00':
        fail(f'"{field.name()}" reads "{field.text()}"')

find(main, 'About').press()
deadline = time.monotonic() + 10
while not any(n.name() == 'Tilvarn - About' for n in app.children()):
    if time.monotonic() > deadline:
        fail('the About window never showed up')
    time.sleep(0.1)
tree = walk(app)
about = find(tree, 'Tilvarn - About')
if about.role() != 'dialog':
    fail(f'the About window is a {about.role()}')
if find(tree, 'Back').role() != 'push button':
    fail('Back is no button')
print('\n'.join(lines(tree)))
