#!/usr/bin/env python3
"""Prints every pair of two-level folders (app/scene, plugins/poi, ...) whose
files include each other both ways, with the number of includes each way.

A quoted include is resolved as the compiler would: beside the including file
first, then under sdk/, app/, plugins/ and the repository root. Includes that
resolve to no file of ours are not counted.

With --max-app N and --max-plugins-app M it exits 1 when more than N pairs lie
inside app/, or more than M pairs join plugins/ and app/ outside app/host_api.
"""
import argparse
import collections
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE_ROOTS = ("sdk", "app", "plugins", ".")
TOP_FOLDERS = ("sdk", "app", "plugins")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def folder_of(path):
    parts = path.split("/")
    if len(parts) < 3 or parts[0] not in TOP_FOLDERS:
        return None
    return parts[0] + "/" + parts[1]


def resolve(root, including, name):
    candidates = [os.path.join(os.path.dirname(including), name)]
    candidates += [os.path.join(r, name) for r in INCLUDE_ROOTS]
    for candidate in candidates:
        relative = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, relative)):
            return relative
    return None


def census(root):
    counts = collections.Counter()
    for top in TOP_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file_name in files:
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                including = os.path.relpath(os.path.join(folder, file_name), root)
                source = folder_of(including)
                with open(os.path.join(root, including), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for name in INCLUDE.findall(text):
                    included = resolve(root, including, name)
                    target = folder_of(included) if included else None
                    if target and target != source:
                        counts[(source, target)] += 1
    return counts


def both_ways(counts):
    pairs = []
    for (a, b), forward in counts.items():
        back = counts.get((b, a), 0)
        if back and a < b:
            pairs.append((a, b, forward, back))
    return sorted(pairs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--max-app", type=int)
    parser.add_argument("--max-plugins-app", type=int)
    args = parser.parse_args()

    pairs = both_ways(census(os.path.abspath(args.root)))
    inside_app = [p for p in pairs if p[0].startswith("app/") and p[1].startswith("app/")]
    plugins_app = [p for p in pairs
                   if {p[0].split("/")[0], p[1].split("/")[0]} == {"app", "plugins"}
                   and "app/host_api" not in (p[0], p[1])]
    for a, b, forward, back in pairs:
        print(f"{a} <-> {b}: {forward} / {back}")
    print(f"{len(pairs)} pairs both ways: {len(inside_app)} inside app/, "
          f"{len(plugins_app)} between plugins/ and app/ outside app/host_api")

    failed = False
    if args.max_app is not None and len(inside_app) > args.max_app:
        print(f"more than {args.max_app} pairs inside app/", file=sys.stderr)
        failed = True
    if args.max_plugins_app is not None and len(plugins_app) > args.max_plugins_app:
        print(f"more than {args.max_plugins_app} pairs between plugins/ and app/", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
