#!/usr/bin/env python3
"""Another local user cannot take over the look-up channel between starts of the program.

Where XDG_RUNTIME_DIR is unset, another user ("nobody" here) gets to the shared temporary
folder first: they make the folders a start might use and listen where its socket would be.
The program, started with `--lookup`, must open its own window (offscreen) rather than hand
the word to them; where no private folder is left it says so on one line of stderr.

Usage: channel_users_test.py KARDYL RESOURCES. Needs root, to act as the other user; exits 77
(skipped) otherwise.
"""
import hashlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

NOBODY = 65534
SKIPPED = 77


def prepare(work, resources):
    for name in ("tamrokl.ico", "colors.clr"):
        shutil.copy(os.path.join(resources, name), work)
    lines = ["2", "0", "0", "0", os.path.join(resources, "sample.mzl"), "0"]
    with open(os.path.join(work, "options.ini"), "wb") as ini:
        ini.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def as_nobody():
    os.setgid(NOBODY)
    os.setuid(NOBODY)


LISTENER = r"""
import fcntl, os, select, socket, sys, time
report, paths = sys.argv[1], sys.argv[2:]
servers, locks = [], []
for path in paths:
    if not os.path.isdir(os.path.dirname(path)):
        os.mkdir(os.path.dirname(path))
        os.chmod(os.path.dirname(path), 0o777)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    os.chmod(path, 0o777)
    server.listen(8)
    servers.append(server)
    # Its lock too, held: the start takes them for a copy of its own that is running.
    lock = open(path + ".lock", "w")
    os.chmod(path + ".lock", 0o666)
    fcntl.flock(lock, fcntl.LOCK_EX)
    locks.append(lock)
print("ready", flush=True)
end = time.monotonic() + 8
while time.monotonic() < end:
    ready, _, _ = select.select(servers, [], [], 0.2)
    for server in ready:
        caller, _ = server.accept()
        caller.settimeout(1)
        try:
            got = caller.recv(4096)
        except OSError:
            got = b""
        with open(report, "ab") as out:
            out.write(b"got " + got + b"\n")
        caller.sendall(b"done\n")
"""


def scenario(program, resources, take_private_folder):
    """Returns a list of what went wrong."""
    problems = []
    work = tempfile.mkdtemp(prefix="kardyl-users-")
    shared = tempfile.mkdtemp(prefix="kardyl-shared-tmp-")
    os.chmod(shared, 0o1777)  # as /tmp is
    os.chmod(work, 0o755)
    prepare(work, resources)
    report = os.path.join(shared, "report")
    key = hashlib.sha256(os.path.realpath(work).encode()).hexdigest()[:16]
    # Where a start without a runtime folder has put its socket: Qt's fallback runtime folder,
    # taken first, and then the temporary folder under a name anybody can work out.
    paths = [os.path.join(shared, "runtime-root", "kardyl-" + key),
             os.path.join(shared, "kardyl-root-" + key)]
    if take_private_folder:
        paths.append(os.path.join(shared, "kardyl-0", "kardyl-" + key))
    listener = subprocess.Popen(["/usr/bin/python3", "-c", LISTENER, report] + paths,
                                preexec_fn=as_nobody, stdout=subprocess.PIPE, text=True)
    program_process = None
    try:
        if listener.stdout.readline().strip() != "ready":
            return ["the other user's listener did not start"]
        env = {k: v for k, v in os.environ.items()
               if k not in ("XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "DISPLAY")}
        env.update({"QT_QPA_PLATFORM": "offscreen", "TMPDIR": shared, "HOME": work,
                    "USER": "root", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        program_process = subprocess.Popen([program, "--lookup", "хата"], cwd=work, env=env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                           text=True)
        try:
            program_process.wait(timeout=3)
            problems.append("the start ended (status %d) instead of opening its window"
                            % program_process.returncode)
        except subprocess.TimeoutExpired:
            pass  # its own window is up
        if os.path.exists(report):
            with open(report, "rb") as got:
                problems.append("the other user received: %r" % got.read())
    finally:
        if program_process and program_process.poll() is None:
            program_process.terminate()
        if program_process:
            stderr = program_process.communicate(timeout=10)[1]
            said = [line for line in stderr.splitlines() if "runs on its own" in line]
            if take_private_folder and len(said) != 1:
                problems.append("expected one line saying the window runs on its own, got: %r"
                                % stderr)
            if not take_private_folder and said:
                problems.append("a private folder was to be had, yet: %r" % said)
        listener.kill()
        listener.wait()
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(shared, ignore_errors=True)
    return problems


def main():
    if os.geteuid() != 0:
        print("skipped: needs root to act as another user")
        return SKIPPED
    program, resources = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failed = 0
    for take in (False, True):
        what = "the other user also made the private folder" if take else \
            "the other user listens where the socket used to be"
        problems = scenario(program, resources, take)
        print(("FAIL " if problems else "PASS ") + what, flush=True)
        for problem in problems:
            print("  " + problem)
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
