/*
 * Reads the Chinese translation catalogs, then serves Qt as a translator that answers a finished
 * entry with its own source text and leaves other texts unanswered, noting both kinds with their
 * context. The constructor fills the catalog tables before it installs the object, and lookups
 * read them without changing them. The answered and missed records grow with each new text,
 * possibly from several threads, so the mutex guards those two.
 */
#include "support/app/recording_translator.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The instance in use, not owned. Qt's start-up routine takes no arguments, so it finds the
// translator here.
RecordingTranslator* installed = nullptr;

// Also in every application made later: a program test's entry function makes its own.
void installInApplication()
{
    if (installed == nullptr) return;
    // Removing first keeps a repeated call from listing the translator twice. Installing then puts
    // it in front, where Qt asks it before those installed earlier.
    QCoreApplication::removeTranslator(installed);
    QCoreApplication::installTranslator(installed);
}
// Set while the guard asks the other translators: this one answers nothing then.
thread_local bool silent = false;

QString key(const QString& context, const QString& source, const QString& comment)
{
    // The separator U+0001 keeps the parts apart: context "ab" with source "c" and context "a"
    // with source "bc" get different keys.
    return context + QChar(1) + source + QChar(1) + comment;
}

// An element's text as lupdate writes it: characters, <byte value="xd"/> for a
// control character, a plural's <numerusform>s (the first stands for all).
QString elementText(QXmlStreamReader& xml)
{
    QString text;
    // The reader stands on the element's start tag, which counts as depth 1. The loop ends once
    // the matching end tag is consumed, so the caller's next read continues after the element.
    int depth = 1;
    bool firstForm = true;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            if (firstForm) text += xml.text();
        } else if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("byte")) {
                const QString value = xml.attributes().value("value").toString();
                // Both notations work: "x1b" is read as hexadecimal and "27" as decimal, and each
                // gives character 27.
                text += QChar(value.startsWith('x') ? value.mid(1).toInt(nullptr, 16) : value.toInt());
            }
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("numerusform")) firstForm = false;
        }
    }
    return text;
}

QStringList holdingPlaceholders(const QStringList& texts)
{
    // Matches "%1", "%L2" and "%n", but not the sign in "100%".
    static const QRegularExpression placeholder("%(L?\\d+|n)");
    QStringList found;
    for (const QString& text : texts)
        if (text.contains(placeholder)) found.append(text);
    return found;
}

} // namespace

RecordingTranslator* recordingTranslator()
{
    return installed;
}

RecordingTranslator::RecordingTranslator(const QString& sourceFolder)
{
    readCatalog(sourceFolder + "/app/translations/pilot_deck_zh.ts");
    QDirIterator plugins(sourceFolder + "/plugins", {"zh.ts"}, QDir::Files, QDirIterator::Subdirectories);
    while (plugins.hasNext()) readCatalog(plugins.next());
    translationTemplates_ = holdingPlaceholders(translations_.keys());
    unfinishedTemplates_ = holdingPlaceholders(unfinished_.keys());
    // Must come before the registration below, since the routine may run at once and does nothing
    // while this is null.
    installed = this;
    // Qt runs the routine in each application made later (and, by version, at once).
    static const bool everyApplication = (qAddPreRoutine(installInApplication), true);
    // Covers an application that already exists. If Qt has just run the routine itself, the second
    // run only reinstalls the translator.
    if (everyApplication && QCoreApplication::instance()) installInApplication();
}

RecordingTranslator::~RecordingTranslator()
{
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(this);
    // The routine stays registered with Qt, and this null makes it do nothing in later
    // applications.
    installed = nullptr;
}

void RecordingTranslator::readCatalog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("translation guard: cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QString context, source, comment, translation;
    bool finished = false, unfinished = false, probed = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("message")) {
                source.clear();
                comment.clear();
                translation.clear();
                finished = unfinished = false;
            } else if (name == QLatin1String("name")) {
                context = elementText(xml);
            } else if (name == QLatin1String("source")) {
                source = elementText(xml);
            } else if (name == QLatin1String("comment")) {
                comment = elementText(xml);
            } else if (name == QLatin1String("translation")) {
                const QString type = xml.attributes().value("type").toString();
                // No type attribute means finished. Any type other than "unfinished", such as
                // "vanished", sets neither flag, and the message is dropped at its end tag.
                finished = type.isEmpty();
                unfinished = type == QLatin1String("unfinished");
                translation = elementText(xml);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // An entry without a translation enters no table, so a lookup of its source counts as
            // missed unless another entry matches.
            if (translation.isEmpty()) continue;
            if (unfinished) unfinished_.insert(translation, context);
            if (!finished) continue;
            entries_.insert(key(context, source, comment), translation);
            sourceContexts_.insert(source, context);
            if (translation != source) sourceTranslations_.insert(source, translation);
            translations_.insert(translation, true);
            // One probe per catalog is enough. Its translation must differ from its source,
            // because translatorAbove() recognises an answer by that difference.
            if (!probed && translation != source) {
                probes_.append({context, source});
                probed = true;
            }
        }
    }
    if (xml.hasError()) qFatal("translation guard: %s: %s", qPrintable(path), qPrintable(xml.errorString()));
}

QString RecordingTranslator::translate(const char* context, const char* source, const char* disambiguation,
                                       int) const
{
    // A null string tells Qt to go on to the next translator.
    if (silent || source == nullptr) return {};
    // Workers translate too. The locals share their text with the records, so
    // they end under the lock, and a record, once made, is never replaced: no
    // thread frees a text another one still holds.
    const std::lock_guard<std::mutex> lock(mutex_);
    const QString text = QString::fromUtf8(source);
    const QString contextName = QString::fromUtf8(context ? context : "");
    const QString comment = QString::fromUtf8(disambiguation ? disambiguation : "");
    // An entry without a comment also serves a request that has one, but an entry with a different
    // comment does not.
    const bool found =
        entries_.contains(key(contextName, text, comment)) || entries_.contains(key(contextName, text, {}));
    QHash<QString, QString>& records = found ? answered_ : missed_;
    // The first context to ask for a text is the one kept.
    if (!records.contains(text)) records.insert(text, contextName);
    return found ? text : QString();
}

std::optional<QString> RecordingTranslator::answeredContext(const QString& text) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = answered_.constFind(text);
    if (it == answered_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QString> RecordingTranslator::missedContext(const QString& text) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = missed_.constFind(text);
    if (it == missed_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QString> RecordingTranslator::unfinishedContext(const QString& text) const
{
    // No lock is needed here, as translate() does not touch this table.
    const auto it = unfinished_.constFind(text);
    if (it == unfinished_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QString> RecordingTranslator::catalogContext(const QString& text) const
{
    const auto it = sourceContexts_.constFind(text);
    if (it == sourceContexts_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QString> RecordingTranslator::catalogTranslation(const QString& text) const
{
    const auto it = sourceTranslations_.constFind(text);
    if (it == sourceTranslations_.constEnd()) return std::nullopt;
    return *it;
}

bool RecordingTranslator::translatorAbove() const
{
    // With this translator silent, Qt returns the source itself when no other translator knows a
    // probe, so a different result proves that another one answered. The flag is per thread, so
    // lookups on other threads are still recorded meanwhile.
    silent = true;
    bool answered = false;
    for (const auto& [context, source] : probes_) {
        const QByteArray contextName = context.toUtf8(), sourceText = source.toUtf8();
        if (QCoreApplication::translate(contextName.constData(), sourceText.constData()) != source) {
            answered = true;
            break;
        }
    }
    silent = false;
    return answered;
}

QStringList RecordingTranslator::templates(bool chinese) const
{
    // The Chinese list is fixed at construction. The other is built on each call from the texts
    // answered so far, so it can grow between calls.
    if (chinese) return translationTemplates_;
    const std::lock_guard<std::mutex> lock(mutex_);
    return holdingPlaceholders(answered_.keys());
}

QStringList RecordingTranslator::missedTemplates() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return holdingPlaceholders(missed_.keys());
}

} // namespace vemo::kairon::pilot_deck::test
