"""What a screen reader sees of the running program over the AT-SPI bus.

Waits for the program on the accessibility bus, then checks that every
control is named, paints one cell and chooses a grey through press actions
alone, opens the About window through its menu item, and prints the tree of
both windows. Exits non-zero on the first thing that is wrong.
"""
import time

from atspi_bus import application, connect, fail, find, walk


def lines(nodes):
    result = []
    for depth, n in nodes:
        actions = n.actions()
        result.append('  ' * depth + f'{n.role()} "{n.name()}"' +
                      (' actions=' + ','.join(actions) if actions else ''))
    return result


app = application(connect())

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
