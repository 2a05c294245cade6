#!/usr/bin/env python3
"""Asks a TigerVNC X server, as a VNC client would, for a layout of monitors.

    screen_layout.py SOCKET WIDTHxHEIGHT+X+Y [WIDTHxHEIGHT+X+Y ...]

The server (Xtigervnc with -rfbunixpath SOCKET) then has one RandR output for
each monitor given, the first the primary, and keeps them after this client
leaves. Exit status 0 when the server took the layout, 1 otherwise.
"""
import re
import socket
import struct
import sys

EXTENDED_DESKTOP_SIZE = -308
SET_ENCODINGS = 2
FRAMEBUFFER_UPDATE_REQUEST = 3
SET_DESKTOP_SIZE = 251


def receive(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            sys.exit("screen_layout: the server closed the connection")
        data += chunk
    return data


def handshake(connection):
    """RFB 3.8, security type None, a shared session; gives bytes per pixel."""
    receive(connection, 12)
    connection.sendall(b"RFB 003.008\n")
    types = receive(connection, receive(connection, 1)[0])
    if 1 not in types:
        sys.exit("screen_layout: the server wants a password: start it with -SecurityTypes None")
    connection.sendall(bytes([1]))
    if struct.unpack(">I", receive(connection, 4))[0] != 0:
        sys.exit("screen_layout: the server refused the connection")
    connection.sendall(bytes([1]))
    init = receive(connection, 24)
    receive(connection, struct.unpack(">I", init[20:24])[0])
    return init[4] // 8


def layout_answer(connection, bytes_per_pixel):
    """Reads updates until the server answers the layout; its status, 0 when taken."""
    while True:
        kind = receive(connection, 1)[0]
        if kind == 0:  # a framebuffer update
            count = struct.unpack(">xH", receive(connection, 3))[0]
            for _ in range(count):
                _, status, width, height, encoding = struct.unpack(">HHHHi", receive(connection, 12))
                if encoding == EXTENDED_DESKTOP_SIZE:
                    screens = receive(connection, 4)[0]
                    receive(connection, 16 * screens)
                    return status
                receive(connection, width * height * bytes_per_pixel)  # raw pixels
        elif kind == 1:  # colour map entries
            count = struct.unpack(">xHH", receive(connection, 5))[1]
            receive(connection, 6 * count)
        elif kind == 3:  # cut text
            receive(connection, struct.unpack(">3xI", receive(connection, 7))[0])
        elif kind != 2:  # anything but a bell
            sys.exit(f"screen_layout: unexpected message {kind}")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    monitors = []
    for text in sys.argv[2:]:
        match = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", text)
        if not match:
            sys.exit(f"screen_layout: {text} is not WIDTHxHEIGHT+X+Y")
        width, height, x, y = map(int, match.groups())
        monitors.append((x, y, width, height))
    whole_width = max(x + width for x, _, width, _ in monitors)
    whole_height = max(y + height for _, y, _, height in monitors)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.settimeout(20)
        connection.connect(sys.argv[1])
        bytes_per_pixel = handshake(connection)
        connection.sendall(struct.pack(">BxHi", SET_ENCODINGS, 1, EXTENDED_DESKTOP_SIZE))
        request = struct.pack(">BxHHBx", SET_DESKTOP_SIZE, whole_width, whole_height, len(monitors))
        for number, (x, y, width, height) in enumerate(monitors, 1):
            request += struct.pack(">IHHHHI", number, x, y, width, height, 0)
        connection.sendall(request)
        connection.sendall(struct.pack(">BBHHHH", FRAMEBUFFER_UPDATE_REQUEST, 1, 0, 0, 1, 1))
        status = layout_answer(connection, bytes_per_pixel)
    if status != 0:
        sys.exit(f"screen_layout: the server refused the layout (status {status})")


if __name__ == "__main__":
    main()
