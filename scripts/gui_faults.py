#!/usr/bin/env python3
"""Reads ctest JUnit reports (one or more) and prints the failed tests whose output shows a fault of the
test environment (the virtual display refused a connection, or the leak checker's own tracer
failed at exit after the test had passed its assertions); with --pattern, one ctest -R pattern
that matches exactly those tests. Exit status 0 when every failed test failed that way (they
may be run again), 1 when some test failed for another reason.

With --display-skips REPORT...: lists the tests of the reports that were skipped because they
found no window or no OpenGL (their output says so) and exits 1 when there is one, 0 otherwise.
"""
import re
import sys
import xml.etree.ElementTree as ET

ENVIRONMENT_FAULTS = [
    re.compile(r"could not connect to display"),
    re.compile(r"cannot open display", re.I),
    re.compile(r"qt\.qpa\.xcb: could not connect"),
    re.compile(r"LeakSanitizer has encountered a fatal error"),
    re.compile(r"Tracer caught signal"),
]


# What a test prints when it skips for want of a window or of OpenGL.
DISPLAY_SKIPS = [
    re.compile(r"no OpenGL"),
    re.compile(r"no off-screen OpenGL"),
    re.compile(r"no window can be (?:shown|activated)"),
    re.compile(r"no display with GLX"),
]


def skipped(case):
    if case.get("status") in ("notrun", "disabled", "skipped"):
        return True
    return case.find("skipped") is not None


def display_skips(paths):
    found = []
    for path in paths:
        for case in ET.parse(path).getroot().iter("testcase"):
            if not skipped(case):
                continue
            text = "".join((e.text or "") + " " + (e.get("message") or "") for e in case.iter())
            if any(p.search(text) for p in DISPLAY_SKIPS):
                found.append(case.get("name"))
    for name in found:
        print("skipped without a window or OpenGL: " + name, file=sys.stderr)
    if found:
        print(f"{len(found)} tests skipped for want of a window or of OpenGL: a fault of the display", file=sys.stderr)
    return 1 if found else 0


def main(paths, pattern=False):
    failed, environment = [], []
    cases = [c for path in paths for c in ET.parse(path).getroot().iter("testcase")]
    for case in cases:
        if case.get("status") != "fail" and case.find("failure") is None:
            continue
        name = case.get("name")
        failed.append(name)
        text = "".join(e.text or "" for e in case.iter() if e.tag in ("system-out", "failure"))
        # A fault of the environment, and no failed assertion of the test itself.
        if any(p.search(text) for p in ENVIRONMENT_FAULTS) and "Failure" not in text.replace("LeakSanitizer", ""):
            environment.append(name)
    if pattern:
        print("|".join("^" + re.escape(n) + "$" for n in environment))
    else:
        for name in environment:
            print(name)
    others = [n for n in failed if n not in environment]
    for name in others:
        print("failed, not for the environment: " + name, file=sys.stderr)
    return 0 if failed and not others else 1


if __name__ == "__main__":
    args = sys.argv[1:]
    if args and args[0] == "--display-skips":
        sys.exit(display_skips(args[1:]))
    sys.exit(main([a for a in args if not a.startswith("--")], pattern="--pattern" in args))
