#!/usr/bin/env python3
"""Reads a ctest JUnit report and prints the failed tests whose output shows a fault of the
test environment (the virtual display refused a connection, or the leak checker's own tracer
failed at exit after the test had passed its assertions); with --pattern, one ctest -R pattern
that matches exactly those tests. Exit status 0 when every failed test failed that way (they
may be run again), 1 when some test failed for another reason."""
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


def main(path, pattern=False):
    failed, environment = [], []
    for case in ET.parse(path).getroot().iter("testcase"):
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
    sys.exit(main(args[-1], pattern="--pattern" in args))
