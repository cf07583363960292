// A translator from a fixed table, installed while it lives: texts of any
// context whose source is in the table come out translated. GUI thread.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <map>
#include <string>

namespace vemo::kairon::pilot_deck::test {

class MapTranslator : public QTranslator {
public:
    explicit MapTranslator(std::map<std::string, QString> table) : table_(std::move(table))
    {
        QCoreApplication::installTranslator(this);
    }
    ~MapTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return table_.empty(); }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        const auto it = table_.find(source);
        return it == table_.end() ? QString() : it->second;
    }

private:
    std::map<std::string, QString> table_;
};

} // namespace vemo::kairon::pilot_deck::test
