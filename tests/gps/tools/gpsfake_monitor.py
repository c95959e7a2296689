#!/usr/bin/env python3
"""Stands in for the daemon that gpsfake starts, so that gpsfake plays its log
into a pseudo-terminal that our own reader reads.

gpsfake runs "MONITOR gpsd ARGS..." and then names the pseudo-terminal it
feeds on the daemon's control socket (-F PATH) with a "+DEVICE" line. We answer
like the daemon, then run `glidexctl gps DEVICE` with its output going to the
file named by GLIDEX_GPSFAKE_OUT, for GLIDEX_GPSFAKE_SECONDS seconds.
"""
import os
import socket
import subprocess
import sys

args = sys.argv[1:]
control = args[args.index("-F") + 1]
glidexctl = os.environ["GLIDEXCTL"]
out_path = os.environ["GLIDEX_GPSFAKE_OUT"]
seconds = os.environ.get("GLIDEX_GPSFAKE_SECONDS", "10")

server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
if os.path.exists(control):
    os.unlink(control)
server.bind(control)
server.listen(4)
reader = None
server.settimeout(0.2)
waited = 0.0
# Answer the control socket until the reader has run its time (or, when
# gpsfake never names a device, for 30 s at most).
while (reader is None and waited < 30) or (reader is not None and reader.poll() is None):
    try:
        conn, _ = server.accept()
    except socket.timeout:
        waited += 0.2
        continue
    data = conn.recv(1024).decode(errors="replace")
    for line in data.splitlines():
        if line.startswith("+") and reader is None:
            device = line[1:].strip()
            out = open(out_path, "wb")
            reader = subprocess.Popen([glidexctl, "gps", device, "--seconds", seconds],
                                      stdout=out, stderr=subprocess.STDOUT)
    conn.sendall(b"OK\n")
    conn.close()
if reader is not None:
    reader.wait()
