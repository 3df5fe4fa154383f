#!/usr/bin/env python3
"""Finds circles of includes between the folders of the production code.

include_cycles.py [--files] [--root DIR]

A header and the source of the same name in the same library (include/<lib>/x.h and src/x.cpp)
are one unit, which belongs to the folder of its source (src/tools/y.cpp: the folder tools of
the library). Unit A uses unit B when a file of A includes a header of B. A circle is a set of
units that use each other round; one that spans more than one folder means those folders depend
on each other, which is listed (each circle with one path round it) and makes the exit status 1.
A circle inside one folder is allowed up to a ceiling of units, held for each top folder of the
tree in IN_FOLDER_CEILING (0 for a top folder not named there): a larger one is listed and makes
the exit status 1 too, so that no such circle grows unnoticed; lower a ceiling when its largest
circle shrinks. With --files every circle is listed, also those inside one folder. --root reads
another tree than the repository's (the script's own test gives it crafted ones).
"""
import argparse
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP_DIRS = {"tests", "bench", "fuzz", "testsupport", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# The most units a circle inside one folder may hold, by top folder: four for app/ (its shell's
# widgets reach the frames through interfaces and the main frame its handlers through hooks; the
# two frames, and the application with its command line, are left), for the others the size of
# their largest circle now (platform/netgeom's graph; thinwall's section and segment). The solver
# and the massive library have none.
IN_FOLDER_CEILING = {"app": 4, "platform": 6, "thinwall": 2}


def files():
    for root, dirs, names in os.walk(TOP):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(root, name), TOP)


def include_roots(all_files):
    roots = set()
    for f in all_files:
        parts = f.split("/")
        if "include" in parts:
            roots.add("/".join(parts[: parts.index("include") + 1]))
        if "src" in parts:
            roots.add("/".join(parts[: parts.index("src") + 1]))
    return sorted(roots)


def library_of(path):
    parts = path.split("/")
    for key in ("include", "src"):
        if key in parts:
            return "/".join(parts[: parts.index(key)])
    return os.path.dirname(path)


def unit_of(path):
    """(library, folder inside the library, stem): the folder of a header is its source's."""
    lib = library_of(path)
    rest = path[len(lib) + 1 :].split("/")
    stem = os.path.splitext(rest[-1])[0]
    if rest[0] == "src":
        folder = "/".join(rest[1:-1])
    else:
        folder = None  # a header: its source decides
    return lib, folder, stem


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--files", action="store_true")
    parser.add_argument("--root", default=None)
    args = parser.parse_args()
    global TOP
    if args.root:
        TOP = os.path.abspath(args.root)
    all_files = list(files())
    present = set(all_files)
    roots = include_roots(all_files)

    # The folder of each unit: that of its source, else the header's own folder.
    source_folder = {}
    for f in all_files:
        lib, folder, stem = unit_of(f)
        if f.endswith(".cpp") and folder is not None:
            source_folder.setdefault((lib, stem), folder)

    def unit(f):
        lib, folder, stem = unit_of(f)
        if (lib, stem) in source_folder:
            folder = source_folder[(lib, stem)]
        elif folder is None:
            folder = "/".join(f[len(lib) + 1 :].split("/")[1:-1])
        return (lib, folder, stem)

    def resolve(f, name):
        here = os.path.normpath(os.path.join(os.path.dirname(f), name))
        if here in present:
            return here
        lib = library_of(f)
        own = [r for r in roots if r.startswith(lib + "/")]
        for r in own + roots:
            p = os.path.normpath(os.path.join(r, name))
            if p in present:
                return p
        return None

    edges = {}
    via = {}
    for f in all_files:
        with open(os.path.join(TOP, f), encoding="latin-1") as fh:
            text = fh.read()
        a = unit(f)
        edges.setdefault(a, set())
        for name in INCLUDE.findall(text):
            target = resolve(f, name)
            if not target:
                continue
            b = unit(target)
            if b != a:
                edges[a].add(b)
                edges.setdefault(b, set())
                via.setdefault((a, b), (f, target))

    # Strongly connected components (Tarjan, iterative).
    index, low, on, stack, comps, counter = {}, {}, set(), [], [], [0]
    for start in edges:
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on.add(start)
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(edges[w]))))
                    advanced = True
                    break
                if w in on:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                if len(comp) > 1:
                    comps.append(sorted(comp))

    def name(u):
        lib, folder, stem = u
        return f"{lib}/{folder + '/' if folder else ''}{stem}"

    across = above = 0
    for comp in comps:
        folders = {(u[0], u[1]) for u in comp}
        top = comp[0][0].split("/")[0]
        ceiling = IN_FOLDER_CEILING.get(top, 0)
        too_large = len(folders) < 2 and len(comp) > ceiling
        if len(folders) < 2 and not too_large and not args.files:
            continue
        if len(folders) >= 2:
            across += 1
            kind = "across folders: "
        elif too_large:
            above += 1
            kind = f"in one folder, {len(comp)} units, above the ceiling of {ceiling} for {top}/: "
        else:
            kind = "in one folder: "
        print(kind + ", ".join(name(u) for u in comp))
        members = set(comp)
        for a in comp:
            for b in sorted(edges[a] & members):
                f, t = via[(a, b)]
                print(f"    {f} includes {t}")
    print(f"{across} circles across folders")
    if above:
        print(f"{above} circles inside one folder above their ceiling")
    return 1 if across or above else 0


if __name__ == "__main__":
    sys.exit(main())
