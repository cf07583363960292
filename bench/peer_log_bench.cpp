// The peer-log viewer's three heavy paths against the plain work they do:
// a batch of 1000 records into a full local table against a table model over
// a ring buffer; re-applying a filter of 10-entry lists to 100 000 rows
// against the same prefix test in a loop; loading a 100 MB file against
// getline and the same line parse.
#include "support/app/scripted_prompt_runner.h"
#include "support/ratio_report.h"
#include "support/temp_folder.h"
#include "tools/log_widgets/nrvn_tab_widget.h"
#include "tools/peer_log/nrvn_peer_log_form.h"
#include "tools/peer_log/peer_log_filter.h"
#include "tools/peer_log/peer_log_line.h"
#include "tools/peer_log/peer_log_plugin.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm;
using vemo::kairon::pilot_deck::log_view::PeerLogPlugin;
using Record = PeerLogPlugin::Record;

constexpr int capacity = 2048;

std::vector<Record> records(int count)
{
    std::vector<Record> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[static_cast<std::size_t>(i)].logSource = "onlineslam.mapping.s" + std::to_string(i % 40);
        out[static_cast<std::size_t>(i)].logLevel = i % 5;
        out[static_cast<std::size_t>(i)].logMessage = "loop closure accepted, score 0." + std::to_string(i);
    }
    return out;
}

// The reference: the newest 2048 records in a ring, shown by a model.
class RingModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(size_); }
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        const Record& record = ring_[(start_ + static_cast<std::size_t>(index.row())) % capacity];
        return index.column() == 0 ? QString::fromStdString(record.logSource)
                                   : QString::fromStdString(record.logMessage);
    }
    void append(const std::vector<Record>& batch)
    {
        const std::size_t overflow = size_ + batch.size() > capacity ? size_ + batch.size() - capacity : 0;
        if (overflow > 0) {
            beginRemoveRows({}, 0, static_cast<int>(overflow) - 1);
            start_ = (start_ + overflow) % capacity;
            size_ -= overflow;
            endRemoveRows();
        }
        beginInsertRows({}, static_cast<int>(size_), static_cast<int>(size_ + batch.size()) - 1);
        for (const Record& record : batch) ring_[(start_ + size_++) % capacity] = record;
        endInsertRows();
    }

private:
    std::vector<Record> ring_ = std::vector<Record>(capacity);
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

void BM_BatchIntoFullTable(benchmark::State& state)
{
    const auto plugin = boost::make_shared<PeerLogPlugin>();
    NrvnPeerLogForm form(plugin);
    form.appendRecords(records(capacity));
    const auto batch = records(1000);
    for (auto _ : state) form.appendRecords(batch);
}

void BM_RingBufferModel(benchmark::State& state)
{
    RingModel model;
    model.append(records(capacity));
    const auto batch = records(1000);
    for (auto _ : state) model.append(batch);
}

vemo::kairon::pilot_deck::log_view::FilterValues tenEntryFilter()
{
    QStringList include, exclude;
    for (int i = 0; i < 10; ++i) {
        include << QString("onlineslam.mapping.s%1").arg(i * 3);
        exclude << QString("onlineslam.mapping.s%1.x").arg(i);
    }
    return {{vemo::kairon::pilot_deck::log_view::levelKey, "DEBUG;INFO;WARN;ERROR;FATAL"},
            {vemo::kairon::pilot_deck::log_view::includeKey, include.join(';')},
            {vemo::kairon::pilot_deck::log_view::excludeKey, exclude.join(';')}};
}

void BM_FilterReapply(benchmark::State& state)
{
    const auto plugin = boost::make_shared<PeerLogPlugin>();
    NrvnPeerLogForm form(plugin);
    auto* table = new QTableWidget;
    table->setColumnCount(3);
    form.tabWidget()->addTab(table, "file");
    for (const Record& record : records(100000))
        form.addRecord(*table, record.logLevel, QString::fromStdString(record.logSource),
                       QString::fromStdString(record.logMessage));
    // Every pass changes what is hidden: the filter and the defaults in turn.
    bool filtered = false;
    for (auto _ : state) {
        filtered = !filtered;
        for (const auto& [key, value] : filtered ? tenEntryFilter() : vemo::kairon::pilot_deck::log_view::defaultFilterValues())
            form.setFilterValue(key, value);
        form.reapplyFilter();
    }
}

void BM_PrefixLoop(benchmark::State& state)
{
    std::vector<QString> sources;
    std::vector<int> levels;
    for (const Record& record : records(100000)) {
        sources.push_back(QString::fromStdString(record.logSource));
        levels.push_back(record.logLevel);
    }
    std::vector<char> hidden(sources.size());
    for (auto _ : state) {
        const vemo::kairon::pilot_deck::log_view::PeerLogFilter filter(tenEntryFilter());
        for (std::size_t i = 0; i < sources.size(); ++i) hidden[i] = !filter.shows(levels[i], sources[i]);
        benchmark::DoNotOptimize(hidden.data());
    }
}

struct LogFile {
    LogFile()
    {
        std::ofstream out(path, std::ios::binary);
        std::string chunk;
        for (const Record& record : records(10000))
            vemo::kairon::pilot_deck::log_view::appendPeerLogLine(chunk, record.logSource, record.logLevel,
                                                                  record.logMessage);
        for (std::size_t written = 0; written < 100u * 1024 * 1024; written += chunk.size()) out << chunk;
    }
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("big.log");
};

void BM_PeerLogLoad(benchmark::State& state)
{
    static const LogFile file;
    vemo::kairon::pilot_deck::test::ScriptedPromptRunner::Scope prompts;
    const auto plugin = boost::make_shared<PeerLogPlugin>();
    for (auto _ : state) {
        NrvnPeerLogForm form(plugin);
        prompts->chooseFile({QString::fromStdString(file.path), {}});
        form.onBtnLoadLogClicked();
        benchmark::DoNotOptimize(form.tabWidget()->count());
    }
}

void BM_GetlineParse(benchmark::State& state)
{
    static const LogFile file;
    for (auto _ : state) {
        std::ifstream in(file.path, std::ios::binary);
        std::vector<Record> rows;
        std::string line;
        while (std::getline(in, line)) {
            if (const auto parsed = vemo::kairon::pilot_deck::log_view::parsePeerLogLine(line)) {
                Record record;
                record.logSource = parsed->source;
                record.logLevel = parsed->level;
                record.logMessage = parsed->message;
                rows.push_back(std::move(record));
            }
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(BM_BatchIntoFullTable)->Name("peer_log_batch_into_full_table")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RingBufferModel)->Name("ring_buffer_model")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterReapply)->Name("filter_reapply")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixLoop)->Name("prefix_loop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerLogLoad)->Name("peer_log_load")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GetlineParse)->Name("getline_parse")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Qt's offscreen platform plug-in never frees its screen objects.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"peer_log_batch_into_full_table", "ring_buffer_model"},
                                            {"filter_reapply", "prefix_loop"},
                                            {"peer_log_load/iterations:1", "getline_parse/iterations:1", "peer_log_load vs getline_parse"}});
}
