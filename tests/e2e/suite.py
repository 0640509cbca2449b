"""Runs the tests of one runner, each on a desktop of its own, as its command line asks:
RUNNER PROGRAM RESOURCES [TEST-NAME...] (every test when none is named)."""
import os
import sys
import traceback

SKIPPED = 77  # the exit status CTest counts as skipped


def tests_in(namespace):
    """The functions named test_... of a runner's module, by name."""
    return [value for name, value in sorted(namespace.items()) if name.startswith("test_")]


def run(tests, open_desktop, lacking=None, skips=()):
    """Runs the tests asked for, opening each one's desktop with open_desktop(program, resources,
    test). `lacking()` names what the machine lacks for these desktops, if anything: then every
    test is skipped. A test that raises one of `skips` is skipped, the others go on. The exit
    status: 1 when a test failed, SKIPPED when one was skipped, otherwise 0."""
    program, resources = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    wanted = set(sys.argv[3:])
    unknown = wanted - {test.__name__ for test in tests}
    if unknown:
        print("no such test:", " ".join(sorted(unknown)))
        return 1
    missing = lacking() if lacking else None
    if missing:
        print("skipped: no", missing)
        return SKIPPED
    failed = 0
    skipped = 0
    for test in tests:
        if wanted and test.__name__ not in wanted:
            continue
        desktop = open_desktop(program, resources, test)
        try:
            test(desktop)
            print("PASS", test.__name__, flush=True)
        except skips as why:
            skipped += 1
            print("SKIP", test.__name__ + ":", why, flush=True)
        except Exception:  # every failure is reported, then the next test runs
            failed += 1
            print("FAIL", test.__name__, flush=True)
            traceback.print_exc()
        finally:
            desktop.close()
    if failed:
        return 1
    return SKIPPED if skipped else 0
