// The tests' translator: holds every component's Chinese catalog (the .ts
// files of the source tree) and answers Qt's translate() for a finished entry
// of the asked context with the source itself, so tests read English as
// without a translator, while a real translator installed after it still
// answers first. It records what passed through translation: each text it
// answered, each text asked in a context with no finished entry, and every
// finished translation of the catalogs, for the guard that checks the words
// of boxes and failure labels. Any thread.
#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

#include <mutex>
#include <optional>

namespace vemo::kairon::pilot_deck::test {

class RecordingTranslator : public QTranslator {
public:
    // Reads every catalog under sourceFolder and installs itself while it lives,
    // in the application there is and in each one made later.
    explicit RecordingTranslator(const QString& sourceFolder);
    ~RecordingTranslator() override;
    RecordingTranslator(const RecordingTranslator&) = delete;
    RecordingTranslator& operator=(const RecordingTranslator&) = delete;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override;

    // The context a finished entry was answered in, for a text this translator answered.
    std::optional<QString> answeredContext(const QString& text) const;
    // The context asked, for a text asked where no finished entry is.
    std::optional<QString> missedContext(const QString& text) const;
    // The context of a finished entry whose source is text, whether asked or not.
    std::optional<QString> catalogContext(const QString& text) const;
    // The context of an entry its catalog still marks unfinished, for a text that is its translation.
    std::optional<QString> unfinishedContext(const QString& text) const;
    // Unfinished translations that hold a %1 (or %n) to fill in.
    const QStringList& unfinishedTemplates() const { return unfinishedTemplates_; }
    // A finished translation, other than the text itself, of a catalog entry whose source is text.
    std::optional<QString> catalogTranslation(const QString& text) const;
    // Whether text is the finished translation of a catalog entry.
    bool isTranslation(const QString& text) const { return translations_.contains(text); }
    // Whether a translator installed after this one answers the catalogs' texts.
    bool translatorAbove() const;
    // The texts that hold a %1 (or %n) to fill in: those answered in English,
    // the finished translations in Chinese.
    QStringList templates(bool chinese) const;
    // Those asked where no finished entry is.
    QStringList missedTemplates() const;

private:
    void readCatalog(const QString& path);

    // "context\x1source\x1comment" => translation, finished entries only.
    QHash<QString, QString> entries_;
    QHash<QString, QString> sourceContexts_;
    // Source => translation, where the two differ.
    QHash<QString, QString> sourceTranslations_;
    QHash<QString, bool> translations_;
    QList<QPair<QString, QString>> probes_;
    QStringList translationTemplates_;
    // Translation => context, of entries lrelease ships though they are unfinished.
    QHash<QString, QString> unfinished_;
    QStringList unfinishedTemplates_;
    mutable std::mutex mutex_;
    mutable QHash<QString, QString> answered_;
    mutable QHash<QString, QString> missed_;
};

// The installed one, or null.
RecordingTranslator* recordingTranslator();

} // namespace vemo::kairon::pilot_deck::test
