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
# Readers take the role by its number: 56 is a table cell, 55 a table.
if len(cells) != 64 or any(c.role_number() != 56 for c in cells):
    fail(f'{len(cells)} cells, roles {sorted({c.role() for c in cells})}')

# The cells are the table's, row by row: a reader finds each by its row and
# column and learns both from its index, as it does in any table.
tables = [n for _, n in main if n.role_number() == 55]
if len(tables) != 1:
    fail(f'{len(tables)} tables')
grid = tables[0]
rows, columns = grid.table('NRows'), grid.table('NColumns')
if (rows, columns) != (8, 8):
    fail(f'the grid is a table of {rows} x {columns}')
if [c.name() for c in grid.children()] != [c.name() for c in cells]:
    fail('the table does not hold the cells row by row')
for row, column in ((0, 0), (1, 3), (7, 7)):
    cell = grid.cell_at(row, column)
    if not cell.name().startswith(f'Row {row + 1}, column {column + 1}: '):
        fail(f'the cell at {row}, {column} is "{cell.name()}"')
    index = cell.index_in_parent()
    if grid.row_column_at(index) != (row, column):
        fail(f'cell {index} reads as {grid.row_column_at(index)}, not {row}, {column}')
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

# Start-up names the one way into the grid, with the window.
frames = [n for _, n in main if n.role() == 'frame']
if [f.description() for f in frames] != ['F9 paints with the keyboard']:
    fail(f'the window is described as {[f.description() for f in frames]}')

# Menu items say what kind they are: a switch a check box, a layout one of a
# group of radio buttons, each with its state; a command a plain item. A
# switch's access letter is heard as its mnemonic.
CHECKED = 4
for name, role, checked in (('Any Layout', 'radio button', True),
                            ('Planes in Turn (NES)', 'radio button', False),
                            ('8 × 16 Sprite', 'check box', False),
                            ('Leftmost Pixel in Bit 0', 'check box', False),
                            ('Paint with Keyboard', 'check box', False),
                            ('z80', 'menu item', False),
                            ('68k (%Array)', 'menu item', False)):
    item = find(main, name)
    states = item.states()
    if item.role() != role or (CHECKED in states) != checked:
        fail(f'"{name}" is a {item.role()} with states {sorted(states)}')
    # Readers drop an item that its menu does not count among its children.
    if item.index_in_parent() < 0:
        fail(f'"{name}" has no place in its menu')
# Mnemonic, path and shortcut: readers say the mnemonic's last character.
if find(main, '8 × 16 Sprite').key_binding().split(';')[0][-1:] != 'S':
    fail(f'8 × 16 Sprite has the key binding "{find(main, "8 × 16 Sprite").key_binding()}"')
find(main, '8 × 16 Sprite').press()
if CHECKED not in find(walk(app), '8 × 16 Sprite').states():
    fail('8 × 16 Sprite is not checked once pressed')
find(walk(app), '8 × 16 Sprite').press()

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
# Its title and address read in words enough for a reader to say them.
titles = [n for _, n in tree if n.name().startswith('Tilvarn version ')]
if [t.role() for t in titles] != ['label']:
    fail(f'the title reads as {[t.name() for t in titles]}')
for line in ('made by Kervast', 'Web address: kervast.net/tilvarn'):
    if find(tree, line).role() != 'label':
        fail(f'"{line}" is no label')
print('\n'.join(lines(tree)))
