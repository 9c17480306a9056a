#!/usr/bin/env python3
"""Plays a script with no network but loopback, and fails if the game reached beyond it.

    offline.py BUILD_FOLDER SCRIPT

The script runs in a network namespace of its own, where only loopback is up, under strace, which
records every address the game connects or sends to. Loopback, local sockets and the kernel's own
(netlink) are allowed; anything else is a connection beyond this machine.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# Exit code that tells ctest the machine cannot make the namespace, as opposed to a failure.
SKIP = 77
# An address as strace writes it inside a call's arguments.
ADDRESS = re.compile(r"\{sa_family=(AF_\w+)(.*?)\}")
LOOPBACK = re.compile(r'inet_addr\("127\.|inet_pton\(AF_INET6, "(::1|::ffff:127\.)')
LOCAL_FAMILIES = {"AF_UNIX", "AF_NETLINK", "AF_UNSPEC"}


def far_addresses(trace):
    """The lines of the trace that name an address off this machine."""
    for line in trace.splitlines():
        if not re.search(r"\b(connect|sendto|sendmsg|sendmmsg)\(", line):
            continue
        for family, rest in ADDRESS.findall(line):
            if family not in LOCAL_FAMILIES and not LOOPBACK.search(rest):
                yield line


def check_the_reading():
    """The reading of strace's lines, on lines as it writes them."""
    near = ['connect(4, {sa_family=AF_INET, sin_port=htons(80), sin_addr=inet_addr("127.0.0.1")}, 16)',
            'connect(5, {sa_family=AF_INET6, sin6_port=htons(80), sin6_flowinfo=htonl(0), '
            'inet_pton(AF_INET6, "::1", &sin6_addr), sin6_scope_id=0}, 28)',
            'connect(6, {sa_family=AF_UNIX, sun_path="/tmp/.X11-unix/X0"}, 110)',
            'sendto(7, "GET /", 5, MSG_NOSIGNAL, NULL, 0) = 5']
    far = ['connect(4, {sa_family=AF_INET, sin_port=htons(443), sin_addr=inet_addr("10.1.2.3")}, 16)',
           'sendto(4, "x", 1, 0, {sa_family=AF_INET6, sin6_port=htons(53), sin6_flowinfo=htonl(0), '
           'inet_pton(AF_INET6, "2001:db8::1", &sin6_addr), sin6_scope_id=0}, 28) = 1']
    assert not list(far_addresses("\n".join(near))), "loopback taken for far"
    assert len(list(far_addresses("\n".join(far)))) == len(far), "a far address missed"


def main():
    check_the_reading()
    build, script = Path(sys.argv[1]), sys.argv[2]
    for tool in ("unshare", "strace", "ip"):
        if not shutil.which(tool):
            sys.exit(f"offline: {tool} is missing; tools/setup test installs it")
    if subprocess.run(["unshare", "--user", "--map-root-user", "--net", "true"]).returncode:
        print("offline: this machine does not let a user make a network namespace")
        return SKIP

    with tempfile.TemporaryDirectory() as folder:
        trace = Path(folder, "network.trace")
        # The leak checker cannot run under a tracer; every other script runs with it.
        env = os.environ | {"ASAN_OPTIONS": "detect_leaks=0"}
        play = ["strace", "-f", "-qq", "--seccomp-bpf", "-e", "trace=%network", "-e",
                "signal=none", "-o", str(trace), str(build / "pondero-play"), script]
        command = ["unshare", "--user", "--map-root-user", "--net", "sh", "-c",
                   'ip link set lo up && exec "$@"', "offline", *play]
        played = subprocess.run(command, env=env)
        far = list(far_addresses(trace.read_text() if trace.exists() else ""))
    for line in far:
        print(f"offline: reached beyond loopback: {line}")
    return 1 if played.returncode or far else 0


if __name__ == "__main__":
    sys.exit(main())
