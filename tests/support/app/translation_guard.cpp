#include "support/app/translation_guard.h"

#include "host_api/widgets/failure_label.h"
#include "support/app/recording_translator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

namespace vemo::kairon::pilot_deck::test {
namespace {

std::function<void(const std::string&)> reporter;

// A run of English words: what a message reads that no translation gave.
const QRegularExpression englishWords("[A-Za-z][A-Za-z']+[ \\t]+[A-Za-z][A-Za-z']+");
// A sentence of three words or more ("End of file", "Syntax error: value
// expected") is a message, not data: a name, however many words it has, is
// cut by its dots, digits or brackets ("Fixture fixture.good", "Robot <A>").
const QRegularExpression sentence("[A-Za-z][A-Za-z']+(?:[ \\t]*[:,;]?[ \\t]+[A-Za-z][A-Za-z']+){2,}");
const QRegularExpression placeholder("%(L?\\d+|n)");
// A file's name, however many words it has: "cut in its header.nvcm".
const QRegularExpression fileName("^[^:\\n]*\\.[A-Za-z0-9]{1,8}$");

struct Verdict {
    bool passes = true;
    QString why;
};

Verdict passing()
{
    return {};
}

Verdict failing(QString why)
{
    return {false, std::move(why)};
}

QString quoted(const QString& text)
{
    return QChar(0x00AB) + text + QChar(0x00BB);
}

bool hasLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// The template as an anchored pattern, each placeholder a capture: lazy and greedy.
const std::pair<QRegularExpression, QRegularExpression>& patterns(const QString& shape)
{
    thread_local QHash<QString, std::pair<QRegularExpression, QRegularExpression>> cache;
    auto it = cache.find(shape);
    if (it != cache.end()) return *it;
    QString lazy = "^", greedy = "^";
    int at = 0;
    auto match = placeholder.globalMatch(shape);
    while (match.hasNext()) {
        const auto found = match.next();
        const QString literal = QRegularExpression::escape(shape.mid(at, found.capturedStart() - at));
        lazy += literal + "(.*?)";
        greedy += literal + "(.*)";
        at = found.capturedEnd();
    }
    const QString tail = QRegularExpression::escape(shape.mid(at)) + "$";
    const auto options = QRegularExpression::DotMatchesEverythingOption;
    return *cache.insert(shape, {QRegularExpression(lazy + tail, options), QRegularExpression(greedy + tail, options)});
}

// A template's own words, placeholders taken out.
QString literalOf(const QString& shape)
{
    return QString(shape).remove(placeholder).trimmed();
}

class Reading {
public:
    explicit Reading(const RecordingTranslator& translator)
        : translator_(translator), chinese_(translator.translatorAbove()), templates_(translator.templates(chinese_))
    {
    }

    Verdict text(const QString& shown, int depth = 0) const
    {
        // Each piece is read once: the splits of a long text meet the same pieces again.
        const auto known = memo_.constFind(shown);
        if (known != memo_.constEnd()) return *known;
        const Verdict verdict = read(shown, depth);
        memo_.insert(shown, verdict);
        return verdict;
    }

private:
    Verdict read(const QString& shown, int depth) const
    {
        const QString text = shown.trimmed();
        if (!hasLetter(text) || passedTranslation(shown) || passedTranslation(text)) return passing();
        std::optional<Verdict> found;
        for (const QString& shape : templates_) {
            if (!hasLetter(literalOf(shape))) continue;
            const auto& [lazy, greedy] = patterns(shape);
            for (const auto* pattern : {&lazy, &greedy}) {
                for (const QString* candidate : {&shown, &text}) {
                    const auto match = pattern->match(*candidate);
                    if (!match.hasMatch()) continue;
                    const Verdict arguments = argumentsOf(match, shape, depth);
                    if (arguments.passes) return passing();
                    if (!found) found = arguments;
                }
            }
        }
        if (!splits(text).empty()) {
            const Verdict joined = sentences(text, depth);
            // A template's failing argument names the fault better than the split.
            if (joined.passes || !found) return joined;
        }
        return found ? *found : whyNot(text);
    }

    // Where a text may join two: after a line break or a sentence's end.
    static std::vector<int> splits(const QString& text)
    {
        static const QString ends = QString::fromUtf8(".!?:;\n。！？：；");
        std::vector<int> found;
        for (int at = 1; at < text.size(); ++at)
            if (ends.contains(text[at - 1])) found.push_back(at);
        return found;
    }

    // Translated sentences or lines one after the other ("Could not read the
    // map file a.nvcm. Unknown file type."): the text passes when it splits
    // into a translated head and a passing rest.
    Verdict sentences(const QString& text, int depth) const
    {
        int longest = 0;
        for (const int at : splits(text)) {
            if (!this->text(text.left(at), depth + 1).passes) continue;
            longest = at;
            if (this->text(text.mid(at), depth + 1).passes) return passing();
        }
        if (longest == 0) return whyNot(text.trimmed());
        // The first piece after the longest translated head.
        const std::vector<int> after = splits(text.mid(longest));
        const QString piece = text.mid(longest, after.empty() ? -1 : after.front()).trimmed();
        const Verdict verdict = this->text(piece, depth + 1);
        return failing("its part " + quoted(piece) + " " + (verdict.passes ? "starts no translated text" : verdict.why));
    }

    bool passedTranslation(const QString& text) const
    {
        if (chinese_) return translator_.isTranslation(text);
        return translator_.answeredContext(text).has_value();
    }

    Verdict argumentsOf(const QRegularExpressionMatch& match, const QString& shape, int depth) const
    {
        for (int index = 1; index <= match.lastCapturedIndex(); ++index) {
            const QString argument = match.captured(index);
            const Verdict word = untranslatedWord(argument, shape);
            if (!word.passes) return word;
            if (!argument.contains(sentence) || argument.contains(fileName)) continue;
            const Verdict verdict = text(argument, depth + 1);
            if (!verdict.passes)
                return failing("its argument " + quoted(argument) + " of the translated " + quoted(shape) + " " +
                               verdict.why);
        }
        return passing();
    }

    // Under Chinese, a robot's own word the program shows translated elsewhere
    // ("medium", listed as 中) reads translated in a sentence too. Only a
    // lower-case word standing alone: no name, id, address or file's part.
    Verdict untranslatedWord(const QString& argument, const QString& shape) const
    {
        static const QRegularExpression word("(?<![\\w./:@\\\\-])[a-z]+(?![\\w./:@\\\\-])");
        if (!chinese_) return passing();
        auto found = word.globalMatch(argument);
        while (found.hasNext()) {
            const QString robotWord = found.next().captured();
            const auto translation = translator_.catalogTranslation(robotWord);
            if (!translation) continue;
            return failing("its argument " + quoted(argument) + " of the translated " + quoted(shape) +
                           " holds " + quoted(robotWord) + ", a word the catalogs translate (as " +
                           quoted(*translation) + "), as the robot sent it: show it translated, as the program "
                           "does elsewhere");
        }
        return passing();
    }

    // The text itself, or the template it fills in, and the context it was
    // asked in, when it passed through translation answered (or missed).
    std::optional<std::pair<QString, QString>> asked(const QString& text, bool answered) const
    {
        const auto context = [&](const QString& asked) {
            return answered ? translator_.answeredContext(asked) : translator_.missedContext(asked);
        };
        if (const auto found = context(text)) return std::make_pair(QString(), *found);
        for (const QString& shape : answered ? translator_.templates(false) : translator_.missedTemplates()) {
            if (hasLetter(literalOf(shape)) && patterns(shape).first.match(text).hasMatch())
                return std::make_pair("its template " + quoted(shape) + " ", context(shape).value_or(QString()));
        }
        return std::nullopt;
    }

    // The text, or the template it fills in, as an unfinished translation, and its context.
    std::optional<std::pair<QString, QString>> shippedUnfinished(const QString& text) const
    {
        if (const auto context = translator_.unfinishedContext(text)) return std::make_pair(QString(), *context);
        for (const QString& shape : translator_.unfinishedTemplates()) {
            if (hasLetter(literalOf(shape)) && patterns(shape).first.match(text).hasMatch())
                return std::make_pair("its template " + quoted(shape) + " ",
                                      translator_.unfinishedContext(shape).value_or(QString()));
        }
        return std::nullopt;
    }

    Verdict whyNot(const QString& text) const
    {
        if (const auto missed = asked(text, false))
            return failing(missed->first + "passed through translation in context " + quoted(missed->second) +
                           ", which has no finished Chinese entry for it (add it to that component's zh.ts, or "
                           "translate it in the context whose catalog holds it)");
        if (chinese_) {
            if (const auto unfinished = shippedUnfinished(text))
                return failing(unfinished->first + "is the translation of an entry its catalog still marks unfinished "
                               "(context " + quoted(unfinished->second) + "): finish it in that zh.ts");
            if (const auto answered = asked(text, true))
                return failing(answered->first + "passed through translation in context " +
                               quoted(answered->second) +
                               " but reads English under the Chinese translator (no Chinese catalog loaded holds it "
                               "there, or the text was made before the translator was loaded)");
        }
        if (const auto context = translator_.catalogContext(text))
            return failing("never passed through translation, though the catalogs hold it (context " +
                           quoted(*context) +
                           "): the code shows it without tr()/translate() (QString::fromLatin1, a literal, a variable)");
        if (text.contains(englishWords))
            return failing("is raw text: no translation gave it and no catalog holds it (an exception's what(), a "
                           "reader's, parser's or system's message, or a literal never given to tr()); raw text "
                           "belongs in the details or the tool tip, the sentence is translated");
        return failing("never passed through translation and no catalog holds it (a literal or a variable shown "
                       "without tr())");
    }

    const RecordingTranslator& translator_;
    const bool chinese_;
    const QStringList templates_;
    mutable QHash<QString, Verdict> memo_;
};

void report(const QString& problem)
{
    if (!problem.isEmpty() && reporter) reporter(problem.toStdString());
}

// Red, from a pure red to a light one (#FF6B6B): how this program colours a failure.
bool failureColoured(const QColor& colour)
{
    const int hue = colour.hsvHue();
    return hue >= 0 && (hue <= 20 || hue >= 340) && colour.hsvSaturation() >= 100 && colour.value() >= 128;
}

QObject* labelWatch = nullptr;

// Also in every application made later: a program test's entry function makes its own.
void watchApplication()
{
    if (labelWatch == nullptr || QCoreApplication::instance() == nullptr) return;
    QCoreApplication::instance()->removeEventFilter(labelWatch);
    QCoreApplication::instance()->installEventFilter(labelWatch);
}

} // namespace

// Each label painted in a failure's colour must show what showFailureLabel
// gave it: a failure set with setText passes no guard. Said once per text.
class FailureLabelWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The receiver before the event: only labels' events are read here. An
        // event posted from a worker thread reaches this thread through Qt's
        // own locks, which ThreadSanitizer does not see.
        auto* label = watched->isWidgetType() ? qobject_cast<QLabel*>(watched) : nullptr;
        if (label != nullptr && event->type() == QEvent::Paint) check(label);
        return false;
    }

private:
    void check(QLabel* label)
    {
        if (label == nullptr || label->text().isEmpty() || label->text() == shownFailure(*label)) return;
        if (!failureColoured(label->palette().color(label->foregroundRole()))) return;
        if (reported_ == label && reportedText_ == label->text()) return;
        reported_ = label;
        reportedText_ = label->text();
        const QString name = label->objectName().isEmpty() ? QString() : " (" + label->objectName() + ")";
        report("failure label " + quoted(label->text()) + name +
               " is painted in a failure's colour but was not set through showFailureLabel, so its words pass no "
               "guard: show it with showFailureLabel");
    }

    QPointer<QLabel> reported_;
    QString reportedText_;
};

QString untranslatedText(const QString& part, const QString& text)
{
    const RecordingTranslator* translator = recordingTranslator();
    if (translator == nullptr) return {};
    const Verdict verdict = Reading(*translator).text(text);
    if (verdict.passes) return {};
    return "untranslated " + part + " " + quoted(text) + ": " + verdict.why;
}

// The one box the program shows before it can read its language setting at
// all, the program folder it cannot enter: English.
bool beforeLanguage(const QString& title, const QString& text)
{
    return title == "Error" && text == "failed to set working directory to:\n" + QCoreApplication::applicationDirPath();
}

void checkProgressFailure(const QString& text)
{
    report(untranslatedText("progress failure", text));
}

void checkShownBox(const QString& title, const QString& text)
{
    if (beforeLanguage(title, text)) return;
    report(untranslatedText("box title", title));
    report(untranslatedText("box text", text));
}

TranslationGuard::TranslationGuard(const QString& sourceFolder, std::function<void(const std::string&)> report)
    : translator_(std::make_unique<RecordingTranslator>(sourceFolder))
{
    reporter = std::move(report);
    watchFailureLabels([](const QString& sentence) {
        vemo::kairon::pilot_deck::test::report(untranslatedText("failure label", sentence));
    });
    labelWatch_ = std::make_unique<FailureLabelWatch>();
    labelWatch = labelWatch_.get();
    static const bool everyApplication = (qAddPreRoutine(watchApplication), true);
    if (everyApplication) watchApplication();
}

TranslationGuard::~TranslationGuard()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(labelWatch_.get());
    labelWatch = nullptr;
    watchFailureLabels({});
    reporter = {};
}

} // namespace vemo::kairon::pilot_deck::test
