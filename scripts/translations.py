#!/usr/bin/env python3
"""Keeps every shipped translation in step with its component's sources.

  scripts/translations.py check    lupdate each component into a scratch copy
                                   of its translation and report; exit 1 when
                                   any text has no finished translation
  scripts/translations.py update   the same into the translation files, for a
                                   translator to finish the unfinished texts

A component is a translation file and the folders whose texts it carries.
Command buttons name their texts in row tables that lupdate cannot read; their
button texts (translated in "QObject") are handed to lupdate from here. Texts
lupdate does not find but the code still translates by a table (area rows,
panel members) are kept finished, so an update never drops a used translation.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

AREAS = ["elevator", "schedule", "forbidden", "coverage", "dangerous", "maintenance"]
COMPONENTS = (
    [("app/translations/pilot_deck_zh.ts", ["app"])]
    + [("plugins/%s/translations/zh.ts" % name, ["plugins/" + name])
       for name in ["config_tool", "framegrabber", "poi", "vexel_cfg_tool"]]
    + [("plugins/areas/%s_area/translations/zh.ts" % kind, ["plugins/areas/%s_area" % kind, "plugins/areas/common"])
       for kind in AREAS]
    + [("plugins/tools/%s/translations/zh.ts" % name, ["plugins/tools/" + name])
       for name in ["measure", "patrol", "relocation", "sensor_map", "simple_layers", "virtualtrack"]]
    + [("plugins/tools/%s/translations/zh.ts" % name, ["plugins/tools/" + name, "plugins/tools/log_widgets"])
       for name in ["audit_log", "peer_log"]]
)

LITERALS = r'((?:"(?:[^"\\]|\\.)*"\s*)+)'
ROW = re.compile(r'\b(?:menuRow|mapRow)\(\s*[^,()]+,\s*(?:"(?:[^"\\]|\\.)*"|[\w:]+)\s*,\s*' + LITERALS + r',')


def row_texts(folders):
    """The button texts of the command rows below the folders, as C literals."""
    texts = []
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(directory, name), encoding="utf-8") as source:
                        texts += [match.group(1).strip() for match in ROW.finditer(source.read())]
    return texts


def lupdate(ts, folders, scratch):
    rows = os.path.join(scratch, "command_rows.cpp")
    with open(rows, "w", encoding="utf-8") as out:
        out.writelines('QT_TRANSLATE_NOOP("QObject", %s)\n' % text for text in row_texts(folders))
    includes = []
    for folder in folders + ["app", "plugins"]:
        includes += ["-I", os.path.join(ROOT, folder)]
    sources = [os.path.join(ROOT, folder) for folder in folders] + [rows]
    subprocess.run(["lupdate", "-silent", "-locations", "none", "-no-ui-lines", "-target-language", "zh"]
                   + includes + sources + ["-ts", ts], check=True, stderr=subprocess.DEVNULL)


def keep_vanished(ts):
    """Marks what lupdate no longer found as finished again; returns how many."""
    with open(ts, encoding="utf-8") as file:
        text = file.read()
    kept = text.count('type="vanished"') + text.count('type="obsolete"')
    text = re.sub(r'<translation type="(?:vanished|obsolete)">', "<translation>", text)
    with open(ts, "w", encoding="utf-8") as file:
        file.write(text)
    return kept


def unfinished(ts):
    """(source texts, the context and source of each unfinished one)."""
    messages = ElementTree.parse(ts).getroot().iter("context")
    total, missing = 0, []
    for context in messages:
        for message in context.iter("message"):
            total += 1
            translation = message.find("translation")
            if translation.get("type") == "unfinished" or not translation.text:
                missing.append((context.findtext("name"), message.findtext("source")))
    return total, missing


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode not in ("check", "update"):
        sys.exit(__doc__)
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts, folders in COMPONENTS:
            source = os.path.join(ROOT, ts)
            target = source if mode == "update" else os.path.join(scratch, "zh.ts")
            if not os.path.exists(source):
                if mode == "check":
                    print("%-48s missing" % ts)
                    failed = True
                    continue
                os.makedirs(os.path.dirname(source), exist_ok=True)
                with open(source, "w", encoding="utf-8") as file:
                    file.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                               '<TS version="2.1" language="zh">\n</TS>\n')
            if target != source:
                shutil.copyfile(source, target)
            lupdate(target, folders, scratch)
            kept = keep_vanished(target)
            total, missing = unfinished(target)
            print("%-48s %4d texts, %3d unfinished, %3d kept though lupdate no longer finds them"
                  % (ts, total, len(missing), kept))
            for context, text in missing:
                print("    unfinished [%s] %r" % (context, text))
            failed = failed or bool(missing)
    sys.exit(1 if failed and mode == "check" else 0)


if __name__ == "__main__":
    main()
