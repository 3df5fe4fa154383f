#!/usr/bin/env python3
"""Checks the exported surface of a shared library of the project.

check_surface.py --nm NM --lib LIB --headers DIR... [--required NAME...] [--forbidden NAME...] [--max N]

Every dynamic symbol the library defines (`NM -D --defined-only -C`) must belong to a name that
the project's public headers (the folders given) declare: a member, the vtable or the type
information of a class or struct declared there, or a free function or variable named there.
Instantiations of the standard library's templates and Qt's inline members are left out
(those libraries export them themselves). Every --required name must be exported and no --forbidden name may be: a
required name that goes missing says that the export macro no longer exports, a forbidden one
that a private helper of the library's src/ folder is public again. With --max, at most N of the
exported symbols may be the project's own (those of the foreign libraries and the compiler's
left out): the ceiling that keeps the surface from growing unnoticed. Exits 1 with the list of
what is wrong.
"""
import argparse
import os
import re
import subprocess
import sys

FOREIGN = ("std", "__gnu_cxx", "__cxxabiv1", "CGAL", "boost", "Eigen", "testing")
SPECIAL = re.compile(r"^(?:typeinfo name for|typeinfo for|vtable for|VTT for|construction vtable for|"
                     r"guard variable for|non-virtual thunk to|virtual thunk to|covariant return thunk to|"
                     r"transaction clone for|TLS init function for|TLS wrapper function for) (.*)$")


def strip_templates(text):
    """The text without template argument lists (angle brackets of operators kept)."""
    out, depth, i = [], 0, 0
    while i < len(text):
        if text.startswith("operator<<", i) or text.startswith("operator>>", i):
            out.append(text[i:i + 10])
            i += 10
            continue
        if text.startswith("operator<", i) or text.startswith("operator>", i):
            out.append(text[i:i + 9])
            i += 9
            continue
        c = text[i]
        if c == "<":
            depth += 1
        elif c == ">" and depth > 0:
            depth -= 1
        elif depth == 0:
            out.append(c)
        i += 1
    return "".join(out)


def qualified_name(symbol):
    """The components of the symbol's qualified name, or None for a symbol of no name."""
    m = SPECIAL.match(symbol)
    if m:
        symbol = m.group(1)
    text = strip_templates(re.sub(r"\[abi:\w+\]", "", symbol))
    # Cut the parameter list: the first '(' that follows the name (not "(anonymous namespace)").
    text = text.replace("(anonymous namespace)", "@anon")
    cut = text.find("(")
    if cut >= 0:
        text = text[:cut]
    text = text.strip()
    # A template function's demangled name begins with its return type.
    if " " in text and not text.split(" ")[-1].startswith("operator") and "operator" not in text:
        text = text.split(" ")[-1]
    elif "operator" in text:
        head = text[:text.find("operator")]
        tail = text[text.find("operator"):]
        text = head.split(" ")[-1] + tail
    text = text.lstrip("*&")
    return [c for c in text.split("::") if c]


def header_names(folders):
    classes, identifiers, text = set(), set(), []
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(".h"):
                    continue
                with open(os.path.join(root, name), encoding="latin-1") as f:
                    body = f.read()
                text.append(body)
                for m in re.finditer(r"\b(?:class|struct)\s+(?:[A-Z_]+_API\s+)?([A-Za-z_]\w*)", body):
                    classes.add(m.group(1))
                identifiers.update(re.findall(r"[A-Za-z_]\w*", body))
    return classes, identifiers, re.sub(r"\s+", "", "\n".join(text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--lib", required=True)
    parser.add_argument("--headers", nargs="+", required=True)
    parser.add_argument("--required", nargs="*", default=[])
    parser.add_argument("--forbidden", nargs="*", default=[])
    parser.add_argument("--max", type=int, default=None)
    args = parser.parse_args()

    listing = subprocess.run([args.nm, "-D", "--defined-only", "-C", args.lib], check=True,
                             capture_output=True, text=True).stdout
    symbols = []
    for line in listing.splitlines():
        m = re.match(r"^[0-9a-fA-F]*\s+([A-Za-z])\s+(.+)$", line)
        if m and m.group(1) not in "aA":
            symbols.append(m.group(2).strip())
    classes, identifiers, squeezed = header_names(args.headers)

    problems = []
    own = 0
    for symbol in symbols:
        parts = qualified_name(symbol)
        if not parts or parts[0].startswith("_") or parts[0] in FOREIGN:
            continue
        # Qt's exported classes (QString, QColor, ...): their inline members may be emitted here
        # with the class's visibility where nothing inlines them (a build without optimisation).
        if re.match(r"^Q[A-Z]", parts[0]):
            continue
        own += 1
        if "@anon" in parts:
            problems.append(f"exported from an anonymous namespace: {symbol}")
            continue
        if any(p in classes for p in parts):
            continue
        last = parts[-1]
        if last.startswith("operator"):
            if re.sub(r"\s+", "", last) in squeezed:
                continue
        elif last in identifiers:
            continue
        problems.append(f"exported but declared in no public header: {symbol}")
    for name in args.required:
        if not any(s == name or s.startswith(name + "(") for s in symbols):
            problems.append(f"not exported: {name}")
    for name in args.forbidden:
        hits = [s for s in symbols if s == name or s.startswith(name + "(") or s.startswith(name + "::")
                or s.endswith(" for " + name)]
        for s in hits:
            problems.append(f"exported, but private to the library: {s}")
    if args.max is not None and own > args.max:
        problems.append(f"{own} of the project's own symbols exported, more than the ceiling of {args.max}")
    print(f"{os.path.basename(args.lib)}: {len(symbols)} symbols exported, {own} of them the project's own")
    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
