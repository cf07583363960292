"""What the unity clash check takes for a file's own names, and which of them clash."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import unity_clashes  # noqa: E402

# label, source, the names it keeps to itself as "scope::name kind"
OWN_NAMES = [
    ("anonymous-namespace members of every kind", """
namespace a::b {
namespace {
constexpr int table[] = {1, 2}; // "{ not a name ("
struct Row { int value = 0; };
template <typename T, typename = std::enable_if_t<(sizeof(T) > 2)>>
T twice(T value) { return value + value; }
enum class Kind : int { first };
[[noreturn]] void refuse() { throw 1; }
const Logger& logger() { static const Logger instance("a.b"); return instance; }
auto square = [](int x) { return x * x; };
} // namespace
} // namespace a::b
""", ["a::b::table variable", "a::b::Row struct", "a::b::twice function", "a::b::Kind enum",
      "a::b::refuse function", "a::b::logger function", "a::b::square variable"]),
    ("an unscoped enum's enumerators belong to its namespace", """
namespace { enum Mode { idle, busy = 1 << 2, done }; }
""", ["idle enumerator", "busy enumerator", "done enumerator", "Mode enum"]),
    ("static functions and variables, const objects", """
namespace a {
static int counter = 0;
static void helper(int) {}
const char* const kConstPointer = "y";
const std::map<int, const char*> kTable{{1, "a"}};
const QString kName("a");
constexpr auto kLimit = 3;
}
""", ["a::counter variable", "a::helper function", "a::kConstPointer constant", "a::kTable constant",
      "a::kName constant", "a::kLimit constant"]),
    ("what a header declared, or other files may share, is not the file's own", """
namespace a {
int Row::value() const { return 1; }
Row::Row() : first_{1}, second_(2), third_{3} { }
Row& Row::operator=(const Row& other) { first_ = other.first_; return *this; }
bool operator==(const Row& x, const Row& y) { return x.first_ == y.first_; }
const char* kPointer = "x";
extern const int kExtern = 3;
inline const int kShared = 4;
constexpr int plain(int x) { return x; }
int declared(int);
class Declared;
template class Box<int>;
template <> struct hash<Row> { };
TEST(Suite, Name) { static int inTest = 1; }
BENCHMARK(BM_copy)->Arg(1)->Arg(2);
}
""", []),
    ("classes defined in a source file, and aliases", """
namespace a {
class Defined final : public Base { void f() { } };
struct Outer::Impl { int value; };
const struct {
    int kind;
} drivers[] = {{1}, {2}};
typedef struct { int x; } Point;
using Texts = std::vector<std::string>;
using b::Pose;
namespace fs = std::filesystem;
typedef void (*Handler)(int);
extern "C" { static int fromC() { return 1; } }
}
""", ["a::Defined class", "a::drivers constant", "a::Point alias", "a::Texts alias", "a::Pose using-declaration", "a::fs namespace alias",
      "a::Handler alias", "a::fromC function"]),
    ("literals, comments and macros hide nothing", """
#define TWICE(x) \\
    static int x
namespace {
auto raw = R"(a { " b)";
int digits = 1'000'000;
char brace = '{';
/* static int commented; */
}
""", ["raw variable", "digits variable", "brace variable"]),
]


def own_names(source):
    found, _ = unity_clashes.read_declarations(source)
    return [f"{d.scope + '::' if d.scope else ''}{d.name} {d.kind}" for d in found]


def clash_names(*sources):
    files = [(f"f{i}.cpp", unity_clashes.read_declarations(s)[0]) for i, s in enumerate(sources)]
    return [name for _, name, _ in unity_clashes.clashes(files)]


class OwnNames(unittest.TestCase):
    def test_each_case(self):
        for label, source, expected in OWN_NAMES:
            with self.subTest(label):
                self.assertEqual(own_names(source), expected)

    def test_using_directives_are_listed_with_their_scope(self):
        _, directives = unity_clashes.read_declarations(
            "namespace a {\nusing namespace std::chrono_literals;\n}\nusing namespace b;\n")
        self.assertEqual(directives, [("a", "std::chrono_literals", 2), ("", "b", 4)])


class Clashes(unittest.TestCase):
    def test_same_name_in_one_namespace_clashes(self):
        self.assertEqual(clash_names("namespace { int helper(int); }", "static double helper(double);"),
                         ["helper"])

    def test_names_in_other_namespaces_do_not(self):
        self.assertEqual(clash_names("namespace a { namespace { int helper(); } }",
                                     "namespace b { static int helper(); }"), [])

    def test_the_same_alias_may_repeat_but_not_another(self):
        same = "using Texts = std::vector< std::string >;"
        self.assertEqual(clash_names(same, "using Texts = std::vector<std::string>;"), [])
        self.assertEqual(clash_names(same, "using Texts = std::list<std::string>;"), ["Texts"])
        self.assertEqual(clash_names("using a::Pose;", "using a::Pose;", "using b::Pose;"), ["Pose"])
        # The same class, named from the namespace the declarations stand in.
        self.assertEqual(clash_names("namespace a::b { using a::c::Pose; }", "namespace a::b { using c::Pose; }"), [])

    def test_a_using_declaration_clashes_with_a_helper_of_its_name(self):
        self.assertEqual(clash_names("using test::text;", "namespace { std::string text(); }"), ["text"])
        # Overloads beside the same shared helper are each file's own.
        self.assertEqual(clash_names("using test::text;\nnamespace { std::string text(int); }",
                                     "using test::text;\nnamespace { std::string text(int); }"), ["text"])


if __name__ == "__main__":
    unittest.main()
