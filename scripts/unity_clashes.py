#!/usr/bin/env python3
"""Fails when two C++ files of one unity target declare the same file-local name.

A unity build compiles a target's files as one translation unit, so what each
file meant to keep to itself meets the other files: two anonymous-namespace
helpers named alike, two `static` functions, two namespace-scope constants (a
`const` variable is file-local too), two classes defined in source files, or
two aliases of one name for different types, no longer compile together, or
one quietly overloads the other. A name clashes when two files declare it in
the same named namespace; the same alias or using-declaration of the same
thing may repeat.

File-scope `using namespace` directives are listed as warnings: they reach
every file after theirs in a unit, and whether that makes a name ambiguous
depends on the headers, which the check does not read.

The input is the list the configure writes, one "target<TAB>file" per line
(cmake/PilotdeckTarget.cmake); a relative file is taken from the list's folder.
"""
import argparse
import collections
import os
import re
import sys

CPP_SUFFIXES = (".cpp", ".cc", ".cxx")

# Comments, literals and preprocessor lines, each blanked to its newlines (so
# line numbers hold); a string stays as "" for extern "C".
NOISE = re.compile(r"""
    (?P<string>(?<!\w)(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)" | "(?:\\.|[^"\\\n])*")
  | (?P<number>(?<!\w)\d(?:[eEpP][+-]|[\w.'])*)
  | //[^\n]* | /\*.*?\*/ | '(?:\\.|[^'\\\n])*' | \#(?:\\\n|[^\n])*
""", re.S | re.X)
TOKEN = re.compile(r'[A-Za-z_]\w*|::|""|\n|\S')
INCLUDED_SOURCE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+\.(?:cpp|cc|cxx))"', re.M)
MACRO = re.compile(r"[A-Z][A-Z0-9_]+$")
OPENERS = {"(": ")", "[": "]", "{": "}"}
CLASS_KEYS = ("class", "struct", "union", "enum")
NOT_A_NAME = {"decltype", "alignas", "__attribute__", "noexcept", "sizeof", "alignof", "throw"}
ALIAS_KINDS = ("alias", "using-declaration", "namespace alias")

Declaration = collections.namedtuple("Declaration", "scope name kind detail line")


def blank(match):
    lines = "\n" * match.group(0).count("\n")
    if match.group("string"):
        return '""' + lines
    return "0" if match.group("number") else lines


class Reader:
    """Walks one file's tokens at namespace scope, skipping bodies."""

    def __init__(self, text):
        self.tokens = TOKEN.findall(NOISE.sub(blank, text))
        self.at = 0
        self.line = 1

    def peek(self, ahead=0):
        at = self.at
        while at < len(self.tokens):
            if self.tokens[at] != "\n":
                if ahead == 0:
                    return self.tokens[at]
                ahead -= 1
            at += 1
        return None

    def next(self):
        while self.at < len(self.tokens):
            token = self.tokens[self.at]
            self.at += 1
            if token != "\n":
                return token
            self.line += 1
        return None

    def balanced(self, opener):
        """The tokens up to the one that closes opener, which was just read."""
        depth, inside = 1, []
        while depth:
            token = self.next()
            if token is None:
                break
            if token == opener:
                depth += 1
            elif token == OPENERS[opener]:
                depth -= 1
            inside.append(token)
        return inside[:-1]

    def skip_template_parameters(self):
        """Up to the '>' that closes a '<' just read; parentheses may hold a '>'."""
        depth = 1
        while depth:
            token = self.next()
            if token is None:
                return
            if token in OPENERS:
                self.balanced(token)
            depth += {"<": 1, ">": -1}.get(token, 0)

    def up_to_semicolon(self):
        words = []
        while self.peek() not in (";", None):
            words.append(self.next())
        return words

    def skip_to_semicolon(self):
        while True:
            token = self.next()
            if token in (None, ";"):
                return
            if token in OPENERS:
                self.balanced(token)


def split_declarator(head):
    """(specifiers, name, is_function) of a declaration's head, the tokens up to
    its '{', '=' or ';'. The name is None when the head defines what a header
    declared (a qualified name), an operator or a specialisation."""
    angle = 0
    for at, token in enumerate(head):
        angle += {"<": 1, ">": -1}.get(token, 0)
        if token in ("(", "[") and angle <= 0 and not (at and head[at - 1] in NOT_A_NAME):
            if token == "(" and head[at + 1:at + 2] in (["*"], ["&"]):
                return head[:at], head[at + 2] if at + 2 < len(head) else None, False
            return declarator(head[:at], token == "(")
    return declarator(head, False)


def declarator(before, is_function):
    if not before or "operator" in before or not re.match(r"[A-Za-z_]", before[-1]):
        return before, None, is_function
    if before[-2:-1] == ["::"]:
        return before, None, is_function
    return before[:-1], before[-1], is_function


def is_const_object(specifiers):
    """Whether a namespace-scope variable is itself const, so file-local."""
    if "extern" in specifiers or "inline" in specifiers:
        return False
    if "constexpr" in specifiers or specifiers[-1:] == ["const"]:
        return True
    # A pointer or reference to const is not: "const char* name".
    outer, angle = [], 0
    for token in specifiers:
        angle += {"<": 1, ">": -1}.get(token, 0)
        if angle == 0:
            outer.append(token)
    return "const" in outer and not any(t in ("*", "&") for t in outer[outer.index("const"):])


def read_declarations(text):
    """The file-scope names of one C++ file, and its file-scope using-directives."""
    reader = Reader(text)
    scopes = []  # per open namespace: its name, "" if anonymous, None for extern "C"
    found, directives = [], []

    def add(name, kind, detail=""):
        scope = "::".join(s for s in scopes if s)
        found.append(Declaration(scope, name, kind, detail, start))

    while True:
        token = reader.next()
        start = reader.line
        if token is None:
            return found, directives
        if token == "}":
            if scopes:
                scopes.pop()
        elif token == ";":
            pass
        elif token == "namespace" or (token == "inline" and reader.peek() == "namespace"):
            read_namespace(reader, scopes, add)
        elif token == "extern" and reader.peek() == '""' and reader.peek(1) == "{":
            reader.next(), reader.next()
            scopes.append(None)
        elif token == "using":
            words = reader.up_to_semicolon()
            if words[:1] == ["namespace"]:
                scope = "::".join(s for s in scopes if s)
                directives.append((scope, "".join(words[1:]), start))
            elif words[1:2] == ["="]:
                add(words[0], "alias", "".join(words[2:]))
            elif "::" in words:
                add(words[-1], "using-declaration", "".join(words).lstrip(":"))
        elif token == "static_assert" or (token == "template" and reader.peek() != "<"):
            reader.skip_to_semicolon()  # explicit instantiations declare nothing new
        elif MACRO.match(token) and reader.peek() == "(":
            read_macro_call(reader)
        else:
            read_declaration(reader, token, "" in scopes, add)


def read_namespace(reader, scopes, add):
    name = []
    while reader.peek() not in ("{", "=", None):
        name.append(reader.next())
    name = "".join(t for t in name if t not in ("inline", "namespace"))
    if reader.next() == "=":
        add(name, "namespace alias", "".join(reader.up_to_semicolon()))
    else:
        scopes.append(name)


def read_macro_call(reader):
    """A macro at namespace scope (TEST(...) { ... }, BENCHMARK(f)->Arg(1); ...)."""
    reader.next()
    reader.balanced("(")
    if reader.peek() == "{":
        reader.next()
        reader.balanced("{")
    elif reader.peek() in (";", "-", "."):
        reader.skip_to_semicolon()


def read_head(reader, first):
    """The tokens of a declaration up to its '{', '=' or ';', that stop token,
    and the body of a class it defines (which stands in the head as "{}").
    Attributes are left out and a template's parameters dropped."""
    head, token = [], first
    initialisers = False
    class_body = None
    while token is not None:
        if token == "template" and reader.peek() == "<":
            reader.next()
            reader.skip_template_parameters()
        elif token == "[" and reader.peek() == "[":
            reader.balanced("[")
        elif token in ("(", "["):
            head += [token] + reader.balanced(token) + [OPENERS[token]]
        elif token == "operator":
            head.append(token)
            while reader.peek() not in ("(", None) or head[-1] == "operator":
                head.append(reader.next())
        elif token == "{" and initialisers and head[-1] not in (")", "}"):
            head += ["{"] + reader.balanced("{") + ["}"]  # a member initialiser
        elif token == "{" and class_body is None and any(t in CLASS_KEYS for t in head):
            class_body = reader.balanced("{")
            head.append("{}")
        elif token in (";", "{", "="):
            return head, token, class_body
        else:
            initialisers = initialisers or (token == ":" and head[-1:] == [")"])
            head.append(token)
        token = reader.next()
    return head, None, None


def read_declaration(reader, first, anonymous, add):
    """Reads one declaration at namespace scope and adds what it makes file-local."""
    head, stop, class_body = read_head(reader, first)
    if stop == "{":
        reader.balanced("{")
    elif stop == "=":
        reader.skip_to_semicolon()
    if stop is None:
        return
    if head[:1] == ["typedef"]:
        _, name, _ = split_declarator(head[1:])
        if name:
            add(name, "alias", "".join(t for t in head[1:] if t != name))
        return
    if class_body is not None:
        read_class(head, class_body, anonymous, add)
        # What follows the body declares variables of the class: "} table[] = ..."
        head = head[:head.index(class_key(head))] + head[head.index("{}") + 1:]
    elif head[:1] and head[0] in CLASS_KEYS and len(head) == 2 and stop == ";":
        if anonymous:
            add(head[1], head[0])  # a class the file defines further on
        return
    specifiers, name, is_function = split_declarator(head)
    if not name:
        return
    if anonymous or "static" in specifiers:
        add(name, "function" if is_function else "variable")
    elif (not is_function or stop == ";") and is_const_object(specifiers):
        add(name, "constant")


def class_key(head):
    return next(t for t in head if t in CLASS_KEYS)


def read_class(head, body, anonymous, add):
    """The names a class definition in head brings: its own unless it defines
    a class a header declared ("struct Outer::Impl") or specialises one, and an
    unscoped enum's enumerators."""
    key = class_key(head)
    after = [t for t in head[head.index(key) + 1:] if t not in ("class", "struct", "final")]
    if key == "enum" and head[head.index(key) + 1] not in ("class", "struct"):
        for enumerator in enumerators(body):
            add(enumerator, "enumerator")
    if after[0] != "{}" and after[1] in ("{}", ":"):
        add(after[0], key)


def enumerators(body):
    expect, depth = True, 0
    for token in body:
        if token in OPENERS:
            depth += 1
        elif token in (")", "]", "}"):
            depth -= 1
        elif depth == 0 and token == ",":
            expect = True
        elif expect and depth == 0:
            expect = False
            yield token


def read_target_lists(paths):
    targets = collections.defaultdict(list)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if "\t" not in line:
                    continue
                target, source = line.rstrip("\n").split("\t", 1)
                source = os.path.join(os.path.dirname(os.path.abspath(path)), source)
                if source.endswith(CPP_SUFFIXES) and os.path.isfile(source):
                    targets[target] += included_sources(os.path.normpath(source))
    return targets


def included_sources(path):
    """A source that includes other sources (a batch of them) stands for them."""
    with open(path, encoding="utf-8", errors="replace") as f:
        names = INCLUDED_SOURCE.findall(f.read())
    return [os.path.normpath(os.path.join(os.path.dirname(path), n)) for n in names] or [path]


def clashes(declarations_by_file):
    """(scope, name, [(file, declaration)...]) for each name two files declare."""
    by_key = collections.defaultdict(list)
    for path, declarations in declarations_by_file:
        # One declaration a file and name: its own definition where it has
        # one, even after a using-declaration of the name (a file may add
        # overloads beside a shared helper's).
        own = {}
        for d in declarations:
            key = (d.scope, d.name)
            if key not in own or (own[key].kind in ALIAS_KINDS and d.kind not in ALIAS_KINDS):
                own[key] = d
        for key, d in own.items():
            by_key[key].append((path, d))
    for (scope, name), places in sorted(by_key.items()):
        first = places[0][1]
        if len(places) > 1 and not all(same_alias(first, d, scope) for _, d in places[1:]):
            yield scope, name, places


def same_alias(a, b, scope):
    """Whether two aliases or using-declarations name the same thing, spelt
    from the namespace they stand in or from an outer one: in a::b,
    "using c::Pose" and "using a::c::Pose" agree."""
    if a.kind != b.kind or a.kind not in ALIAS_KINDS:
        return False
    short, long = sorted((a.detail, b.detail), key=len)
    if short == long:
        return True
    outer = long[:-len(short)]
    return long.endswith("::" + short) and (scope + "::").startswith(outer)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("lists", nargs="+", help="target lists: one \"target<TAB>file\" a line")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="files are named relative to this folder")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    def shown(path):
        relative = os.path.relpath(path, root)
        return path if relative.startswith("..") else relative

    targets = read_target_lists(args.lists)
    parsed = {}
    found = 0
    for target, files in sorted(targets.items()):
        for path in files:
            if path not in parsed:
                with open(path, encoding="utf-8", errors="replace") as f:
                    parsed[path] = read_declarations(f.read())
        for scope, name, places in clashes((p, parsed[p][0]) for p in files):
            found += 1
            where = ", ".join(f"{shown(p)}:{d.line} ({d.kind})" for p, d in places)
            print(f"clash in {target}: {scope + '::' if scope else ''}{name} in {where}")
    directives = 0
    for path in sorted(parsed):
        for scope, namespace, line in parsed[path][1]:
            directives += 1
            print(f"warning: {shown(path)}:{line}: using namespace {namespace} "
                  f"at {'namespace ' + scope if scope else 'global scope'} reaches the files after it")
    print(f"{len(targets)} targets, {len(parsed)} files: {found} clashes, {directives} using-directives")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
