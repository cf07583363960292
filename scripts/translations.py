#!/usr/bin/env python3
"""Keeps every shipped translation in step with its component's sources.

  scripts/translations.py check    lupdate each component into a scratch copy
                                   of its translation and report; exit 1 when
                                   any text has no finished translation
  scripts/translations.py update   the same into the translation files, for a
                                   translator to finish the unfinished texts

A component is a translation file and the folders whose texts it carries.
lupdate reads tr() and translate() with literal texts only. The texts the code
hands to its own translating helpers (mapEditorText("..."), a form's page(...,
"Operation"), namedButton<NrvnAuditLogForm>("Get Log") in the named form's
context, a member that hands its parameter to its class's tr(): error("..."),
map_.warn("...") in its class's) and the button texts and tabs of the command
rows are handed to lupdate from here, in the helper's context. Texts lupdate
still does not find but the code translates from a table (an area kind's name,
a panel member) are kept finished, so an update never drops a translation in
use; "kept" counts them, and each names the code that still shows it: one no
code shows, or shown only as QString::fromLatin1("...") and the like, fails.
A translation equal to its source counts as unfinished unless the text reads the
same in every language (scripts/same_in_every_language.txt). Data the program
never shows (a .ui file's style sheets and dynamic properties) is not marked for
translation at all: notr="true".
check also fails on a text thrown in app/ or plugins/ that a box could show
untranslated, and on a TranslatedError made of one anywhere else (a subclass's
base, a variable) (scripts/untranslated_throws.txt lists the reviewed exceptions),
and on a robot SDK exception class that failureText has no sentence for.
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

LITERAL = re.compile(r'^(?:"(?:[^"\\]|\\.)*"\s*)+$')
ROW = re.compile(r'\b(menuRow|mapRow)\(|\b(CommandRow|AreaCommandRow)\s+\w+\s*=?\s*\{')
# The translated fields of each kind of row: menuRow(id, name, text, icon, category, order),
# mapRow(id, name, text, icon, group, order), CommandRow{id, name, text, icon, category, ...},
# AreaCommandRow{id, name, text, tooltip, ...}.
ROW_FIELDS = {"menuRow": (2, 4), "mapRow": (2,), "CommandRow": (2, 4), "AreaCommandRow": (2, 3)}


def arguments(text, start):
    """The arguments of the call whose "(" ends just before start, as written."""
    found, depth, begin, at = [], 0, start, start
    while at < len(text):
        char = text[at]
        if char == '"':
            at += 1
            while text[at] != '"':
                at += 2 if text[at] == "\\" else 1
        elif char in "([{":
            depth += 1
        elif char in ")]}" and depth > 0:
            depth -= 1
        elif char in ",)}" and depth == 0:
            found.append(text[begin:at].strip())
            if char != ",":
                return found
            begin = at + 1
        at += 1
    return found


def sources(folders, suffixes=(".cpp", ".h")):
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if name.endswith(suffixes):
                    with open(os.path.join(directory, name), encoding="utf-8") as source:
                        yield source.read()


def body(code, brace):
    """The text between the brace at brace and its match."""
    depth = 0
    for at in range(brace, len(code)):
        depth += {"{": 1, "}": -1}.get(code[at], 0)
        if depth == 0:
            return code[brace + 1:at]
    return ""


DEFINITION = re.compile(r'\b[\w:<>]+[\s*&]+((?:\w+::)*)(\w+)\(([^()]*)\)\s*(?:const\s*)?\{')
KEYWORDS = {"if", "for", "while", "switch", "catch", "return"}
TRANSLATE = re.compile(r'QCoreApplication::translate\(\s*"([^"]*)"\s*,\s*(\w+)(?:\.c_str\(\))?\s*\)')
# A template helper translates in the context of the class its call names: namedButton<Form>("Get Log").
TEMPLATE_TR = re.compile(r'\b[A-Z]\w*::tr\(\s*(\w+)\s*\)')
# A member hands its parameter to its class's own tr(): NrvnAuditLogForm::error(text) { ... tr(text.c_str()) }.
MEMBER_TR = re.compile(r'(?<![\w.>:])tr\(\s*(\w+)(?:\.c_str\(\))?\s*\)')
NAMESPACE = re.compile(r'^namespace ([\w:]+) \{', re.M)


def definitions(code):
    """(name, parameter names, body, context of its class's tr() or None) of each function the code defines."""
    found = []
    namespace = NAMESPACE.search(code)
    for match in DEFINITION.finditer(code):
        if match.group(2) in KEYWORDS:
            continue
        parameters = [re.sub(r".*[\s*&]", "", p.strip()) for p in match.group(3).split(",")]
        owner = match.group(1).rstrip(":").split("::")[-1] if match.group(1) else ""
        context = None
        if owner and owner != match.group(2):
            context = (namespace.group(1) + "::" + owner) if namespace else owner
        found.append((match.group(2), parameters, body(code, match.end() - 1), context))
    return found


def helpers(defined, known=None):
    """{name: (argument index, context)} of the functions that translate a text
    argument in a fixed context, directly or by handing it on to another one;
    known holds those found before, among other definitions."""
    found = dict(known or {})
    for name, parameters, text, owner in defined:
        for translate in TRANSLATE.finditer(text):
            if translate.group(2) in parameters:
                found[name] = (parameters.index(translate.group(2)), translate.group(1))
        for translate in TEMPLATE_TR.finditer(text):
            if translate.group(1) in parameters:
                found[name] = (parameters.index(translate.group(1)), None)
        for translate in MEMBER_TR.finditer(text):
            if owner and translate.group(1) in parameters:
                found[name] = (parameters.index(translate.group(1)), owner)
    changed = True
    while changed:
        changed = False
        for name, parameters, text, _ in defined:
            if name in found:
                continue
            for helper, (index, context) in list(found.items()):
                for call in re.finditer(r"(?<![\w>:])(?:\w+\.)?%s\(" % helper, text):
                    passed = arguments(text, call.end())
                    if len(passed) > index and passed[index] in parameters:
                        found[name] = (parameters.index(passed[index]), context)
                        changed = True
    return found


def constant(code, name):
    """The literal the file gives the constant name, or None."""
    match = re.search(r"\b%s\s*=\s*" % name + r'((?:"(?:[^"\\]|\\.)*"\s*)+);', code)
    return match.group(1).strip() if match else None


def member_call(code, at):
    """Whether the call starting at at is a plain one or a member helper's on an
    object of its class ("map_.warn(...)"); a logger's own warn() and error() are none."""
    before = code[:at]
    receiver = re.search(r"(\w+)\s*(?:\.|->)$", before)
    if receiver:
        return "log" not in receiver.group(1).lower()
    return not re.search(r"(?:[\w:)\]]|\.|->)$", before)


def helper_texts(folders, shared):
    """(context, C literal) of each text handed to a translating helper or a command row."""
    # The headers' helpers serve every file, a source file's own that file only;
    # a class's members that translate serve every file of the component.
    shared_helpers = helpers([found for code in sources(folders + shared, (".h",)) for found in definitions(code)])
    codes = list(sources(folders))
    members = {}
    for code in codes:
        defined = [found for found in definitions(code) if found[3]]
        members.update({name: value for name, value in helpers(defined, shared_helpers).items()
                        if name not in shared_helpers})
    texts = []
    for code in codes:
        known = helpers(definitions(code), dict(shared_helpers, **members))
        namespace = NAMESPACE.search(code)
        for helper, (index, context) in known.items():
            member = helper in members
            for call in re.finditer(r"(?<![\w.>:])%s(?:<(\w+)>)?\(" % helper if not member
                                    else r"(?<![\w:])%s(?:<(\w+)>)?\(" % helper, code):
                if member and not member_call(code, call.start()):
                    continue
                passed = arguments(code, call.end())
                named = context or (call.group(1) and namespace and namespace.group(1) + "::" + call.group(1))
                if named and len(passed) > index and LITERAL.match(passed[index]) and passed[index] != '""':
                    texts.append((named, passed[index]))
        for match in ROW.finditer(code):
            row = arguments(code, match.end())
            translated = [row[field] for field in ROW_FIELDS[match.group(1) or match.group(2)] if field < len(row)]
            # A tab shared by a family's rows is a constant of the same file.
            translated = [constant(code, text) if re.match(r"^\w+$", text) else text for text in translated]
            texts += [("QObject", text) for text in translated if text and LITERAL.match(text) and text != '""']
    return texts


def lupdate(ts, folders, scratch):
    handed = os.path.join(scratch, "helper_texts.cpp")
    with open(handed, "w", encoding="utf-8") as out:
        out.writelines('QT_TRANSLATE_NOOP("%s", %s)\n' % text for text in helper_texts(folders, ["app/host_api"]))
    # The include folders let lupdate name a class by its namespace, as Qt's meta-object does.
    includes = []
    for folder in folders + ["app", "plugins"]:
        includes += ["-I", os.path.join(ROOT, folder)]
    inputs = [os.path.join(ROOT, folder) for folder in folders] + [handed]
    subprocess.run([os.environ.get("LUPDATE", "lupdate"), "-silent", "-locations", "none", "-no-ui-lines",
                    "-target-language", "zh"] + includes + inputs + ["-ts", ts], check=True, stderr=subprocess.DEVNULL)


def vanished(ts):
    """(context, source) of each text lupdate no longer found."""
    found = []
    for context in ElementTree.parse(ts).getroot().iter("context"):
        for message in context.iter("message"):
            if message.find("translation").get("type") in ("vanished", "obsolete"):
                found.append((context.findtext("name"), message.findtext("source")))
    return found


# A string literal, adjacent ones joined, or a character literal to step over.
LITERALS = re.compile(r"'(?:[^'\\\n]|\\.)'|\"(?:[^\"\\\n]|\\.)*\"(?:\s*\"(?:[^\"\\\n]|\\.)*\")*")
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "'": "'", "\\": "\\"}
# A literal made a text without translation.
UNTRANSLATED = re.compile(r"(?:fromLatin1|fromUtf8|fromStdString|fromLocal8Bit|QStringLiteral|QLatin1String|QString|"
                          r"std::string)\s*\(\s*$")


def literal_value(literal):
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', literal)
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), "".join(parts))


def literal_sites(folders, text):
    """(path:line, shown untranslated) of each literal of the folders that reads text."""
    sites = []
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as source:
                    code = source.read()
                if text.split("\n")[0][:40].replace("\\", "") not in code.replace("\\", ""):
                    continue
                for match in LITERALS.finditer(code):
                    line_start = code.rfind("\n", 0, match.start()) + 1
                    if "//" in code[line_start:match.start()]:
                        continue
                    if match.group(0).startswith('"') and literal_value(match.group(0)) == text:
                        sites.append(("%s:%d" % (os.path.relpath(path, ROOT), code.count("\n", 0, match.start()) + 1),
                                      bool(UNTRANSLATED.search(code[max(0, match.start() - 40):match.start()]))))
    return sites


def kept_problems(folders, kept):
    """A line for each text kept though lupdate no longer finds it: the code that
    still shows it, or why none does; and whether that fails the check."""
    lines, failed = [], False
    for context, text in kept:
        sites = literal_sites(folders + [folder for folder in ["app/host_api"] if folder not in folders and
                                         not any(folder.startswith(own + "/") for own in folders)], text)
        shown = [site for site, untranslated in sites if not untranslated]
        if shown:
            lines.append("    kept [%s] %r: shown by %s" % (context, text, ", ".join(shown)))
            continue
        failed = True
        if sites:
            lines.append("    kept [%s] %r: shown untranslated at %s" % (context, text, ", ".join(s for s, _ in sites)))
        else:
            lines.append("    kept [%s] %r: no code shows it any more (remove it from the translation)"
                         % (context, text))
    return lines, failed


def keep_vanished(ts):
    """Marks what lupdate no longer found as finished again; returns how many."""
    with open(ts, encoding="utf-8") as file:
        text = file.read()
    kept = text.count('type="vanished"') + text.count('type="obsolete"')
    text = re.sub(r'<translation type="(?:vanished|obsolete)">', "<translation>", text)
    with open(ts, "w", encoding="utf-8") as file:
        file.write(text)
    return kept


def same_in_every_language():
    """The expression of what reads the same in every language."""
    with open(os.path.join(ROOT, "scripts", "same_in_every_language.txt"), encoding="utf-8") as file:
        lines = [line.strip() for line in file if line.strip() and not line.startswith("#")]
    return re.compile("|".join(lines))


SAME = same_in_every_language()
WORD = re.compile(r"[A-Za-z]{2,}")


def untranslated(source, translation):
    """Whether the translation is missing or repeats an English source."""
    if not translation:
        return True
    return translation == source and bool(WORD.search(SAME.sub("", source)))


def unfinished(ts):
    """(how many texts, the context and source text of each unfinished one)."""
    messages = ElementTree.parse(ts).getroot().iter("context")
    total, missing = 0, []
    for context in messages:
        for message in context.iter("message"):
            total += 1
            translation = message.find("translation")
            if translation.get("type") == "unfinished" or untranslated(message.findtext("source"), translation.text):
                missing.append((context.findtext("name"), message.findtext("source")))
    return total, missing


# A text thrown in app/ or plugins/ reaches a box through failureText, which
# shows a TranslatedError's own sentence and names the robot SDK's exception
# classes itself. Any other text thrown there is either translated where it is
# thrown or listed in scripts/untranslated_throws.txt with the reason it never
# reaches a box's main text.
THROW = re.compile(r"\bthrow\s+([\w:]+)\s*[({]")
# A TranslatedError made anywhere else: a subclass's base, a variable, an argument.
OWN_ERROR = re.compile(r"(?<!throw )(?<!::)(?<!explicit )\bTranslatedError\s*[({]")
STRING = re.compile(r'"(?:[^"\\]|\\.)*"')
TRANSLATING = {"tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP"}
# A definition, a class's member included: "void RobotManager::refuse(const std::string& message) {".
MEMBER_DEFINITION = re.compile(r"\b[\w:<>]+[\s*&]+(?:\w+::)*(\w+)\(([^()]*)\)\s*(?:const\s*)?\{")


def call_end(text, start):
    """The index just past the ")" that closes the call whose "(" ends just before start."""
    depth, at = 1, start
    while at < len(text) and depth:
        char = text[at]
        if char == '"':
            at += 1
            while text[at] != '"':
                at += 2 if text[at] == "\\" else 1
        depth += {"(": 1, ")": -1}.get(char, 0)
        at += 1
    return at


def without_translated(text, names):
    """The text with every call of a translating function taken out."""
    call = re.compile(r"(?<![\w.])(%s)\s*\(" % "|".join(sorted(names)))
    match = call.search(text)
    while match:
        text = text[:match.start()] + text[call_end(text, match.end()):]
        match = call.search(text)
    return text


def sdk_exception_classes():
    with open(os.path.join(ROOT, "sdk", "robot_platforms", "sdk_exceptions.h"), encoding="utf-8") as file:
        return set(re.findall(r"^VEMO_SDK_EXCEPTION\((\w+)\)", file.read(), re.M))


def allowed_throws():
    with open(os.path.join(ROOT, "scripts", "untranslated_throws.txt"), encoding="utf-8") as file:
        return {line.strip() for line in file if line.strip() and not line.startswith("#")}


def untranslated_throws():
    """"thrown text path:line: text" of each text thrown untranslated and not
    allowed, "TranslatedError text ..." of each TranslatedError made elsewhere of one."""
    folders = ["app", "plugins"]
    files = []
    for folder in folders:
        for directory, _, names in os.walk(os.path.join(ROOT, folder)):
            files += [os.path.join(directory, name) for name in sorted(names) if name.endswith((".cpp", ".h"))]
    codes = {}
    for path in files:
        with open(path, encoding="utf-8") as source:
            codes[os.path.relpath(path, ROOT)] = source.read()
    shared = helpers([found for path, code in codes.items() if path.endswith(".h") for found in definitions(code)])
    sdk, allowed, found = sdk_exception_classes(), allowed_throws(), []
    for path, code in sorted(codes.items()):
        defined = definitions(code)
        translating = TRANSLATING | set(helpers(defined, shared))
        thrown = []
        for match in THROW.finditer(code):
            if match.group(1).split("::")[-1] not in sdk:
                thrown.append((match.start(), code[match.end():call_end(code, match.end())]))
        made = [(match.start(), code[match.end():call_end(code, match.end())]) for match in OWN_ERROR.finditer(code)]
        # A function of the file that throws a text it is given: its callers throw that text.
        for match in MEMBER_DEFINITION.finditer(code):
            name, text = match.group(1), body(code, match.end() - 1)
            parameters = [re.sub(r".*[\s*&]", "", p.strip()) for p in match.group(2).split(",")]
            for thrower in THROW.finditer(text):
                passed = arguments(text, thrower.end())
                if thrower.group(1).split("::")[-1] in sdk or not passed or passed[0] not in parameters:
                    continue
                index = parameters.index(passed[0])
                for call in re.finditer(r"(?<![\w.>:])%s\(" % name, code):
                    given = arguments(code, call.end())
                    if len(given) > index:
                        thrown.append((call.start(), given[index]))
        for kind, expressions in (("thrown text", thrown), ("TranslatedError text", made)):
            for at, expression in expressions:
                texts = [text for text in STRING.findall(without_translated(expression, translating)) if text != '""']
                if texts and "%s: %s" % (path, texts[0]) not in allowed:
                    found.append("%s %s:%d: %s" % (kind, path, code.count("\n", 0, at) + 1, texts[0]))
    return found


def classes_without_sentence():
    """The robot SDK's exception classes that failureText has no sentence for."""
    with open(os.path.join(ROOT, "app", "host_api", "commands", "failure_text.cpp"), encoding="utf-8") as file:
        named = set(re.findall(r'\{"(\w+)", QT_TRANSLATE_NOOP\(', file.read()))
    return sorted(sdk_exception_classes() - named)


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
            gone = vanished(target)
            kept = keep_vanished(target)
            total, missing = unfinished(target)
            print("%-48s %4d texts, %3d unfinished, %3d kept though lupdate no longer finds them"
                  % (ts, total, len(missing), kept))
            for context, text in missing:
                print("    unfinished [%s] %r" % (context, text))
            lines, unshown = kept_problems(folders, gone)
            for line in lines:
                print(line)
            failed = failed or bool(missing) or unshown
    for name in classes_without_sentence():
        print("no failure sentence for the robot SDK's %s" % name)
        failed = True
    for thrown in untranslated_throws():
        print("untranslated %s" % thrown)
        failed = True
    sys.exit(1 if failed and mode == "check" else 0)


if __name__ == "__main__":
    main()
