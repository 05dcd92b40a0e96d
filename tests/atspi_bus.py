"""The accessibility bus of a running Tilvarn, as a screen reader reaches it:
shared by the probes that tests/atspi_tree.sh runs."""
import sys
import time

import dbus

ACC = 'org.a11y.atspi.Accessible'
ACTION = 'org.a11y.atspi.Action'
TEXT = 'org.a11y.atspi.Text'
TABLE = 'org.a11y.atspi.Table'
ROOT = '/org/a11y/atspi/accessible/root'


def fail(why):
    print('FAIL:', why)
    sys.exit(1)


def connect():
    """The accessibility bus, whose address the session bus gives."""
    session = dbus.SessionBus()
    address = session.get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(
        dbus_interface='org.a11y.Bus')
    return dbus.bus.BusConnection(address)


class Node:
    def __init__(self, bus, ref):
        self.bus = bus
        self.owner, self.path = str(ref[0]), str(ref[1])
        self.obj = bus.get_object(self.owner, self.path, introspect=False)

    def prop(self, name):
        return str(self.obj.Get(ACC, name, dbus_interface=dbus.PROPERTIES_IFACE))

    def name(self):
        return self.prop('Name')

    def description(self):
        return self.prop('Description')

    def states(self):
        """The numbers of the states that are set, as AtspiStateType counts them."""
        words = self.obj.GetState(dbus_interface=ACC)
        return {32 * w + bit for w, word in enumerate(words) for bit in range(32)
                if int(word) >> bit & 1}

    def key_binding(self):
        return str(self.obj.GetKeyBinding(0, dbus_interface=ACTION))

    def role(self):
        return str(self.obj.GetRoleName(dbus_interface=ACC))

    def role_number(self):
        return int(self.obj.GetRole(dbus_interface=ACC))

    def children(self):
        return [Node(self.bus, c) for c in self.obj.GetChildren(dbus_interface=ACC)]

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

    def index_in_parent(self):
        return int(self.obj.GetIndexInParent(dbus_interface=ACC))

    def table(self, name):
        return int(self.obj.Get(TABLE, name, dbus_interface=dbus.PROPERTIES_IFACE))

    def cell_at(self, row, column):
        return Node(self.bus, self.obj.GetAccessibleAt(row, column, dbus_interface=TABLE))

    def row_column_at(self, index):
        return (int(self.obj.GetRowAtIndex(index, dbus_interface=TABLE)),
                int(self.obj.GetColumnAtIndex(index, dbus_interface=TABLE)))

    def line_as_read(self):
        """The line a screen reader speaks on focus: the line at the caret,
        cut to the end of the text's attribute runs joined, as readers split
        a line by language."""
        count = int(self.obj.Get(TEXT, 'CharacterCount', dbus_interface=dbus.PROPERTIES_IFACE))
        caret = int(self.obj.Get(TEXT, 'CaretOffset', dbus_interface=dbus.PROPERTIES_IFACE))
        at = max(0, min(caret, count - 1))
        line, start, end = self.obj.GetTextAtOffset(at, dbus.UInt32(5), dbus_interface=TEXT)
        offset, runs_end = int(start), int(start)
        while offset < int(end):
            _, run_start, run_end = self.obj.GetAttributeRun(offset, False, dbus_interface=TEXT)
            runs_end = int(run_end)
            offset = max(int(run_end), offset + 1)
        return str(line)[:runs_end - int(start)]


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


def application(bus, seconds=20):
    """The program's root once its bridge shows its window, a moment after
    the window itself."""
    registry = Node(bus, ('org.a11y.atspi.Registry', ROOT))
    deadline = time.monotonic() + seconds
    while True:
        for candidate in registry.children():
            if candidate.name() == 'tilvarn' and candidate.children():
                return candidate
        if time.monotonic() > deadline:
            fail('the program never showed up on the accessibility bus')
        time.sleep(0.1)
