// The peer-log viewer's three heavy paths against the plain work they do:
// batches of 100 and 1000 records into a full local table against the same
// batches into a full standard item model shown by a table view of the same
// look, both off screen and both on screen at the same size; re-applying a
// filter of 10-entry lists to 100 000 rows against the same prefix test in a
// loop; loading a 100 MB file against getline and the same line parse.
#include "support/app/scripted_prompt_runner.h"
#include "support/ratio_report.h"
#include "support/temp_folder.h"
#include "tools/log_widgets/log_table_look.h"
#include "tools/log_widgets/nrvn_tab_widget.h"
#include "tools/peer_log/nrvn_peer_log_form.h"
#include "tools/peer_log/peer_log_filter.h"
#include "tools/peer_log/peer_log_levels.h"
#include "tools/peer_log/peer_log_line.h"
#include "tools/peer_log/peer_log_plugin.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm;
using vemo::kairon::pilot_deck::log_view::PeerLogPlugin;
using Record = PeerLogPlugin::Record;

// Both tables are filled with this many records before timing starts, and the reference trims
// itself back to it on each append.
constexpr int capacity = 2048;

// Sources cycle through forty names and levels through 0 to 4, while the number in the message
// makes each record of a list distinct.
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

namespace log_view = vemo::kairon::pilot_deck::log_view;

// The viewer's window, and the reference view at its table's size; shown ones
// are laid out and painted after every batch.
constexpr QSize windowSize(1280, 720);

// Handling the pending events here brings layout and painting into the caller's timing. A widget
// that is not to be shown returns at once, leaving only the work on its data.
void settle(QWidget& widget, bool shown)
{
    if (!shown) return;
    widget.show();
    QApplication::processEvents();
}

// The reference: the newest 2048 records, one standard item per cell with the
// viewer's text, colour and level role, in a table view with the viewer's look
// that follows the newest row.
class StandardTable {
public:
    StandardTable()
    {
        model_.setHorizontalHeaderLabels({"Source", "Level", "Message"});
        view_.setModel(&model_);
        log_view::applyLogViewLook(view_);
    }

    QTableView& view() { return view_; }

    // Makes room first, then appends: with 2048 rows and a batch of 100, the oldest 100 rows go. A
    // batch must not exceed the capacity, since the overflow would then be more than the rows
    // there are to remove.
    void append(const std::vector<Record>& batch)
    {
        const int overflow = std::max(0, model_.rowCount() + static_cast<int>(batch.size()) - capacity);
        if (overflow > 0) model_.removeRows(0, overflow);
        for (const Record& record : batch) model_.appendRow(row(record));
        view_.scrollToBottom();
    }

private:
    // The items are allocated without a parent; the model takes ownership of them when append()
    // hands the row to appendRow().
    static QList<QStandardItem*> row(const Record& record)
    {
        const QBrush& colour = log_view::peerLogLevelBrush(record.logLevel);
        auto* source = new QStandardItem(QString::fromStdString(record.logSource));
        auto* level = new QStandardItem(log_view::peerLogLevelText(record.logLevel));
        auto* message = new QStandardItem(QString::fromStdString(record.logMessage));
        level->setTextAlignment(Qt::AlignCenter);
        level->setData(record.logLevel, Qt::UserRole);
        for (QStandardItem* item : {source, level, message}) item->setForeground(colour);
        return {source, level, message};
    }

    // Declared before the view so that it is destroyed after it; the view refers to the model
    // without owning it.
    QStandardItemModel model_{0, 3};
    QTableView view_;
};

// range(0): records per batch; range(1): 1 when on screen.
void BM_BatchIntoFullTable(benchmark::State& state)
{
    const bool shown = state.range(1) != 0;
    const auto plugin = boost::make_shared<PeerLogPlugin>();
    NrvnPeerLogForm form(plugin);
    form.resize(windowSize);
    // Filling the table before the loop makes the first timed batch meet a full table, as all
    // later ones do.
    form.appendRecords(records(capacity));
    settle(form, shown);
    const auto batch = records(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        form.appendRecords(batch);
        settle(form, shown);
    }
}

void BM_StandardModelView(benchmark::State& state)
{
    const bool shown = state.range(1) != 0;
    // Off screen the view simply takes the window size, because nothing is laid out or painted
    // then.
    QSize tableSize = windowSize;
    if (shown) {
        // The size the viewer's layout gives its table.
        NrvnPeerLogForm form(boost::make_shared<PeerLogPlugin>());
        // This form exists only to be measured. It is shown once so that its layout runs, and it
        // is gone at the end of the block, before the reference is built and timed.
        form.resize(windowSize);
        settle(form, true);
        tableSize = form.localTable()->size();
    }
    StandardTable table;
    table.view().resize(tableSize);
    table.append(records(capacity));
    settle(table.view(), shown);
    const auto batch = records(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        table.append(batch);
        settle(table.view(), shown);
    }
}

// Read as prefixes, the include entry ending in s3 also covers s30 to s39, so the ten entries let
// through twenty of the forty sources. No generated source ends in .x, so the exclude entries
// match none and add only the cost of testing them.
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
    // Adding the table as a tab hands it to the tab widget, which deletes it together with the
    // form.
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
        // The chosen set of values is a temporary that lives until the loop ends. Building it is
        // part of the timed pass, and all its values are set before the filter is reapplied.
        for (const auto& [key, value] : filtered ? tenEntryFilter() : vemo::kairon::pilot_deck::log_view::defaultFilterValues())
            form.setFilterValue(key, value);
        form.reapplyFilter();
    }
}

void BM_PrefixLoop(benchmark::State& state)
{
    // Strings are converted ahead of the loop, so that the timed part holds only the filter's
    // construction and its tests.
    std::vector<QString> sources;
    std::vector<int> levels;
    for (const Record& record : records(100000)) {
        sources.push_back(QString::fromStdString(record.logSource));
        levels.push_back(record.logLevel);
    }
    // One char per row instead of vector<bool>, which packs its bits and offers no data() pointer
    // to hand to the benchmark library.
    std::vector<char> hidden(sources.size());
    for (auto _ : state) {
        // Built anew on every pass, so turning the lists into a filter is counted along with the
        // 100 000 tests.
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
        // Ten thousand records are formatted once into a chunk, with the viewer's own line writer,
        // so the loader and the reference parser both get lines in its format.
        for (const Record& record : records(10000))
            vemo::kairon::pilot_deck::log_view::appendPeerLogLine(chunk, record.logSource, record.logLevel,
                                                                  record.logMessage);
        // Only whole chunks are written, so the file ends on a complete record and passes 100 MiB
        // by less than one chunk.
        for (std::size_t written = 0; written < 100u * 1024 * 1024; written += chunk.size()) out << chunk;
    }
    // Must stay ahead of the path, which is initialised from it; both are ready before the
    // constructor's body opens the file.
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("big.log");
};

void BM_PeerLogLoad(benchmark::State& state)
{
    // Written on first use and outside the timed loop; later runs of this function find it in
    // place.
    static const LogFile file;
    vemo::kairon::pilot_deck::test::ScriptedPromptRunner::Scope prompts;
    const auto plugin = boost::make_shared<PeerLogPlugin>();
    for (auto _ : state) {
        NrvnPeerLogForm form(plugin);
        // The answer is scripted before the click, since the load handler asks for a file. A new
        // form per pass means that no load adds to the tabs of an earlier one.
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
            // A line that does not parse is skipped; the others are kept as records, so the
            // reference also pays for storing its rows.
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

// Gives four runs, each batch size both off and on screen. The argument names become part of the
// reported names, such as /batch:100/shown:0, which main() rebuilds to pair the runs.
void batchArguments(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"batch", "shown"})->ArgsProduct({{100, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BatchIntoFullTable)->Name("peer_log_batch_into_full_table")->Apply(batchArguments);
BENCHMARK(BM_StandardModelView)->Name("standard_model_table_view")->Apply(batchArguments);
BENCHMARK(BM_FilterReapply)->Name("filter_reapply")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixLoop)->Name("prefix_loop")->Unit(benchmark::kMillisecond);
// A fixed iteration count adds /iterations:1 to the reported name, so the ratio in main() has to
// carry the same suffix.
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
    std::vector<pilotdeck::bench::Ratio> ratios;
    // Pairs each of the four viewer runs with the reference run of the same arguments. The names
    // must equal the registered ones, including the order of batch and shown.
    for (const char* batch : {"100", "1000"}) {
        for (const char* shown : {"0", "1"}) {
            const std::string arguments = std::string("/batch:") + batch + "/shown:" + shown;
            ratios.push_back({"peer_log_batch_into_full_table" + arguments, "standard_model_table_view" + arguments,
                              std::string("batch of ") + batch + " into a full table" +
                                  (*shown == '1' ? ", on screen" : ", off screen") + " vs standard model and view"});
        }
    }
    ratios.insert(ratios.end(), {{"filter_reapply", "prefix_loop"},
                                 {"peer_log_load/iterations:1", "getline_parse/iterations:1", "peer_log_load vs getline_parse"}});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
