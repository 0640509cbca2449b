"""Reading the program's windows through the accessibility bus (AT-SPI), where no X tool can see
them: under Wayland. Plain D-Bus calls (python3-dbus), so nothing beyond at-spi2-core is needed.
"""
import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
PROPERTIES = "org.freedesktop.DBus.Properties"

# Bits of the state set (AtspiStateType).
ACTIVE = 1
ENABLED = 8
FOCUSED = 12
SHOWING = 25
VISIBLE = 30


class Node:
    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, name, path
        self.object = bus.get_object(name, path, introspect=False)

    def _property(self, interface, key):
        return self.object.Get(interface, key, dbus_interface=PROPERTIES)

    @property
    def accessible_name(self):
        return str(self._property(ACCESSIBLE, "Name"))

    @property
    def role(self):
        return str(self.object.GetRoleName(dbus_interface=ACCESSIBLE))

    def states(self):
        low, high = self.object.GetState(dbus_interface=ACCESSIBLE)
        bits = int(low) | (int(high) << 32)
        return {bit for bit in range(64) if bits & (1 << bit)}

    def children(self):
        return [Node(self.bus, str(name), str(path))
                for name, path in self.object.GetChildren(dbus_interface=ACCESSIBLE)]

    def text(self):
        return str(self.object.GetText(0, -1, dbus_interface=TEXT))

    def walk(self):
        yield self
        for child in self.children():
            yield from child.walk()


class Accessibility:
    """The desktop's accessibility bus, reached through the session bus at `address`."""

    def __init__(self, session_address):
        session = dbus.bus.BusConnection(session_address)
        address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
            dbus_interface="org.a11y.Bus")
        self.bus = dbus.bus.BusConnection(str(address))

    def applications(self):
        root = Node(self.bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        return root.children()

    def window(self, title):
        """The top-level window named `title` of any application, or None."""
        for application in self.applications():
            try:
                for window in application.children():
                    if window.accessible_name == title:
                        return window
            except dbus.DBusException:  # an application that went away meanwhile
                continue
        return None
