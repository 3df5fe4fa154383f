#!/usr/bin/env python3
"""Lists the functions of the production code that are longer than a limit.

long_functions.py [--limit N] [--all] [DIR...]

A function counts from the line its definition starts on to its closing brace. The program's
code is read below DIR (default: the repository's top folder), leaving out tests, benchmarks,
fuzz targets and build folders. A function that is kept whole on purpose says why in a comment
line right above its definition that starts with "Kept whole:"; it is listed apart (with --all)
and does not count. Exits 1 when a function over the limit gives no reason.

The reading is a brace count over the text without comments, strings and preprocessor lines,
which is enough for clang-formatted code: a brace at namespace or class level that follows a
parameter list (with its qualifiers or a constructor's initialisers) opens a function.
"""
import argparse
import os
import re
import sys

SKIP_DIRS = {"tests", "bench", "fuzz", "testsupport", ".git"}
SOURCES = (".cpp", ".h", ".cc", ".hpp")
REASON = re.compile(r"^\s*//\s*Kept whole:")
CONTROL = re.compile(r"^\s*(?:if|for|while|switch|catch|do|else|try)\b")


def blank_out(text):
    """The text with comments, string and character literals and preprocessor lines replaced
    by blanks (line breaks kept, so that line numbers stay)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                # A preprocessor line continues after a backslash.
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                close = ")" + m.group(1) + '"'
                end = text.find(close, i + m.end())
                end = n if end < 0 else end + len(close)
                out.append(re.sub(r"[^\n]", " ", text[i:end]))
                i = end
                continue
        if c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n - 1) - i - 1) + c)
            i = j + 1
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def is_function_head(head):
    head = " ".join(head.split())
    if not head or CONTROL.match(head) or "=" in re.sub(r"operator\s*[^\s(]*", "", head).split("(")[0]:
        return False
    if re.match(r"^(?:namespace|class|struct|union|enum|extern)\b", head):
        return False
    # A parameter list, then qualifiers, a trailing return type or a constructor's initialisers.
    return re.search(r"\)\s*(?:const|noexcept(?:\([^)]*\))?|override|final|mutable|&|&&|->[^{;]*|\s)*$", head) or \
        re.search(r"\)\s*(?:noexcept\s*)?:\s*[\w:<>]+\s*[({]", head)


def scan(path, text):
    """(start line, end line, name, has reason) of each top-level function."""
    code = blank_out(text)
    lines = text.split("\n")
    found = []
    stack = []  # "scope" (namespace, class) or "body"/"other" with start data
    head_start = 0
    i = 0
    for i, c in enumerate(code):
        if c == "{":
            head = code[head_start:i]
            if stack and stack[-1][0] != "scope":
                stack.append(("inner", None))
                continue
            h = " ".join(head.split())
            if re.match(r"^(?:.*\s)?(?:namespace|class|struct|union|enum)\b[^()=]*$", h) or h.startswith("extern"):
                stack.append(("scope", None))
            elif re.search(r"\)\s*(?:noexcept\s*)?:", h) and re.search(r"[\w>]\s*$", head):
                # A brace initialiser in a constructor's initialiser list.
                stack.append(("init", head_start))
                continue
            elif is_function_head(h):
                first = head_start + (len(head) - len(head.lstrip()))
                stack.append(("body", first))
            else:
                stack.append(("other", None))
            head_start = i + 1
        elif c == "}":
            if not stack:
                head_start = i + 1
                continue
            kind, first = stack.pop()
            if kind == "init":
                head_start = first
                continue
            if kind == "body":
                start = code.count("\n", 0, first) + 1
                end = code.count("\n", 0, i) + 1
                name_line = " ".join(code[first:code.find("(", first)].split()[-1:]) or "?"
                above = lines[start - 2] if start >= 2 else ""
                found.append((start, end, name_line, bool(REASON.match(above))))
            if not stack or stack[-1][0] == "scope":
                head_start = i + 1
        elif c == ";" and (not stack or stack[-1][0] == "scope"):
            head_start = i + 1
    return found


def production_files(tops):
    for top in tops:
        for root, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.join(root, name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, default=120)
    parser.add_argument("--all", action="store_true", help="also list the functions kept whole")
    parser.add_argument("dirs", nargs="*")
    args = parser.parse_args()
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tops = args.dirs or [top]
    unexplained = 0
    for path in production_files(tops):
        with open(path, encoding="latin-1") as f:
            text = f.read()
        for start, end, name, reason in scan(path, text):
            length = end - start + 1
            if length <= args.limit:
                continue
            shown = os.path.relpath(path, top)
            if reason:
                if args.all:
                    print(f"{shown}:{start}: {name} {length} lines (kept whole)")
                continue
            unexplained += 1
            print(f"{shown}:{start}: {name} {length} lines")
    print(f"{unexplained} functions over {args.limit} lines without a reason")
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
