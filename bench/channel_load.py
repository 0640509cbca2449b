#!/usr/bin/env python3
"""What the running copy holds when its look-up channel is flooded: its peak memory after one
caller sends a huge message, and its open descriptors while many callers connect and say
nothing. The program runs offscreen (no display needed) in a scratch folder of its own; after
each flood a plain second start must still be answered.

Usage: channel_load.py [--message-mib N] [--connections N] BUILD [OTHER-KARDYL]

BUILD is a build folder (its app/kardyl and resources/ are used). OTHER-KARDYL, another build of
the program (an earlier commit, say), is measured the same way after this build's.
"""
import argparse
import os
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time


def status_kib(pid, key):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def descriptors(pid):
    return len(os.listdir("/proc/%d/fd" % pid))


def find_socket(root):
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if stat.S_ISSOCK(os.lstat(path).st_mode):
                return path
    return None


def wait_for(condition, what, deadline=30.0):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError("timed out waiting for " + what)


class RunningCopy:
    def __init__(self, program, resources):
        self.program = program
        self.work = tempfile.mkdtemp(prefix="kardyl-load-")
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        for name in ("tamrokl.ico", "colors.clr"):
            shutil.copy(os.path.join(resources, name), self.work)
        lines = ["2", "0", "0", "0", os.path.join(resources, "sample.mzl"), "0"]
        with open(os.path.join(self.work, "options.ini"), "wb") as ini:
            ini.write("".join(line + "\r\n" for line in lines).encode("cp1251"))
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime,
                        HOME=self.work, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.process = subprocess.Popen([program], cwd=self.work, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.socket = wait_for(lambda: find_socket(runtime), "the running copy's socket")
        # Listening comes last at start-up: give the window its moment, then measure from here.
        time.sleep(1.0)

    def answers_a_second_start(self):
        second = subprocess.run([self.program], cwd=self.work, env=self.env, timeout=60,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return second.returncode == 0 and self.process.poll() is None

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def huge_message(copy, mib):
    """One caller writes `mib` MiB without ever ending its request; returns the copy's peak
    resident memory in MiB afterwards and how much it took."""
    before = status_kib(copy.process.pid, "VmHWM")
    caller = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    caller.connect(copy.socket)
    chunk = b"x" * (1 << 20)
    sent = 0
    try:
        for _ in range(mib):
            caller.sendall(chunk)
            sent += 1
    except OSError:
        pass  # the copy hung up on it
    caller.close()
    time.sleep(1.0)  # what was written is read by now
    return before / 1024, status_kib(copy.process.pid, "VmHWM") / 1024, sent


def give_up(signum, frame):
    raise TimeoutError()


def idle_connections(copy, count):
    """Opens `count` connections that say nothing; returns the copy's descriptors with them
    open, and how many connections the kernel took."""
    base = descriptors(copy.process.pid)
    signal.signal(signal.SIGALRM, give_up)
    callers = []
    try:
        for _ in range(count):
            caller = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            # A blocking connect waits while the copy's backlog is full; one that waits 10 s
            # is given up (TimeoutError is an OSError).
            signal.alarm(10)
            try:
                caller.connect(copy.socket)
            except OSError:
                caller.close()
                break
            finally:
                signal.alarm(0)
            callers.append(caller)
        # The copy takes them as fast as it can: measure once the count stops changing.
        held, end = -1, time.monotonic() + 60
        while time.monotonic() < end:
            time.sleep(1.0)
            now = descriptors(copy.process.pid)
            if now == held:
                break
            held = now
    finally:
        for caller in callers:
            caller.close()
    return base, held, len(callers)


def measure(name, program, resources, args):
    copy = RunningCopy(program, resources)
    try:
        base, peak, sent = huge_message(copy, args.message_mib)
        print("%s: %d MiB message (%d MiB written): peak memory %.0f MiB (%.0f MiB before); "
              "second start answered: %s" % (name, args.message_mib, sent, peak, base,
                                              copy.answers_a_second_start()))
        base, held, opened = idle_connections(copy, args.connections)
        print("%s: %d idle connections (%d opened): %d descriptors held (%d before); second "
              "start answered: %s" % (name, args.connections, opened, held, base,
                                      copy.answers_a_second_start()))
    finally:
        copy.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("other", nargs="?")
    parser.add_argument("--message-mib", type=int, default=300)
    parser.add_argument("--connections", type=int, default=19900)
    args = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    if hard < args.connections + 64:
        sys.exit("the descriptor limit (%d) is below %d connections" % (hard, args.connections))
    build = os.path.abspath(args.build)
    resources = os.path.join(build, "resources")
    programs = [("this build", os.path.join(build, "app", "kardyl"))]
    if args.other:
        programs.append(("other", os.path.abspath(args.other)))
    for name, program in programs:
        measure(name, program, resources, args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
