// Recording a visit through the scoring window: the Enter key in the entry
// box, the grids' model following the sheet, and both grids painted again,
// on a sheet of 10 rows (nothing to scroll), 1,000 and 10,000; against two
// bare table views over plain models doing the same (a row appended or
// filled, scrolled to, both views painted again). Runs on the offscreen
// platform.
// SPDX-License-Identifier: MIT
//
// The measured work of one visit is in VisitThroughWindow and
// VisitThroughBareTables, so that instructions can be counted for it alone:
//   valgrind --tool=callgrind --toggle-collect='*VisitThroughWindow*'
//     window_bench --benchmark_filter=RecordOneVisit/1000
// and the same with VisitThroughBareTables and BareTablesOneVisit; the
// instructions collected divided by the number of calls printed at the end
// (every trial run of a benchmark counts) give one visit.

#include "mainform.h"
#include "programstart.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// What the event loop would do between two visits, objects whose deletion
// was deferred included: outside a running loop Qt would keep them, and
// every relayout of a main window leaves some.
void HandlePendingEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window made and shown as the program does, with `rows` complete rounds
// of visits of 0, so that nobody's score ever runs out.
struct ShownWindow {
    std::unique_ptr<kelvra::Tfrm_Main> window = kelvra::MakeMainWindow();
    QLineEdit* box = window->findChild<QLineEdit*>(QStringLiteral("EditEx1"));
    QAbstractItemView* grid1 = window->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
    QAbstractItemView* grid2 = window->findChild<QAbstractItemView*>(QStringLiteral("DBGrid2"));

    explicit ShownWindow(int rows)
    {
        window->show();
        QCoreApplication::processEvents();
        for (int visit = 0; visit < 2 * rows; ++visit) {
            box->setText(QStringLiteral("0"));
            window->EditEx1KeyPress('\r');
            if (visit % 64 == 0)
                HandlePendingEvents();
        }
        HandlePendingEvents();
    }
};

// Two table views side by side over plain two-column models, in a window of
// the scoring window's size, with rows as high as the grids' rows, columns
// sharing the width and no headers, as the grids show them. The first model holds a player's visit
// and what is left, the second the other player's.
struct BareTables {
    QWidget window;
    QStandardItemModel models[2] = {QStandardItemModel(0, 2), QStandardItemModel(0, 2)};
    QTableView* views[2] = {new QTableView(&window), new QTableView(&window)};

    explicit BareTables(int rows)
    {
        auto* layout = new QHBoxLayout(&window);
        for (int i = 0; i < 2; ++i) {
            views[i]->setModel(&models[i]);
            views[i]->horizontalHeader()->hide();
            views[i]->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            views[i]->verticalHeader()->hide();
            views[i]->verticalHeader()->setDefaultSectionSize(QFontMetrics(views[i]->font()).height() + 4);
            views[i]->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            views[i]->setSelectionMode(QAbstractItemView::NoSelection);
            layout->addWidget(views[i]);
            for (int row = 0; row < rows; ++row)
                AppendRow(models[i], QStringLiteral("0"), QStringLiteral("501"));
        }
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window.show();
        HandlePendingEvents();
    }

    static void AppendRow(QStandardItemModel& model, const QString& visit, const QString& left)
    {
        model.appendRow({new QStandardItem(visit), new QStandardItem(left)});
    }
};

// How often each measured part ran, in all the trial runs together.
long WindowVisits = 0;
long BareVisits = 0;

// The measured part of a visit through the window: Enter in the entry box,
// then both grids painted.
[[gnu::noinline]] void VisitThroughWindow(ShownWindow& shown)
{
    ++WindowVisits;
    QTest::keyClick(shown.box, Qt::Key_Return);
    shown.grid1->viewport()->repaint();
    shown.grid2->viewport()->repaint();
}

// The same through the bare tables: the visit's row opened in one model and
// the other's, both scrolled to it, both painted.
[[gnu::noinline]] void VisitThroughBareTables(BareTables& bare)
{
    ++BareVisits;
    BareTables::AppendRow(bare.models[0], QStringLiteral("60"), QStringLiteral("441"));
    BareTables::AppendRow(bare.models[1], QString(), QString());
    for (QTableView* view : bare.views) {
        view->scrollToBottom();
        view->viewport()->repaint();
    }
}

// Each measured visit opens a row and is taken back (untimed) afterwards,
// so the sheet keeps its length however many iterations run; the events
// that both leave behind are handled untimed, as the program's loop would.
void RecordOneVisit(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ShownWindow shown(rows);
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClicks(shown.box, QStringLiteral("60"));
        state.ResumeTiming();

        VisitThroughWindow(shown);

        state.PauseTiming();
        shown.window->aTorolExecute();
        HandlePendingEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    if (shown.grid1->model()->rowCount() != rows)
        state.SkipWithError("the sheet changed its length");
}

void BareTablesOneVisit(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    BareTables bare(rows);
    for (auto _ : state) {
        VisitThroughBareTables(bare);

        state.PauseTiming();
        for (QStandardItemModel& model : bare.models)
            model.removeRow(model.rowCount() - 1);
        HandlePendingEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    if (bare.models[0].rowCount() != rows)
        state.SkipWithError("the tables changed their length");
}

BENCHMARK(RecordOneVisit)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareTablesOneVisit)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    // Headless unless told otherwise, with a private runtime folder for Qt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // A settings folder of its own, which the folder rule takes before any of
    // the machine's: the defaults are loaded, and nothing of the machine's is
    // read or written.
    QTemporaryDir config;
    if (!config.isValid() || !QDir(config.path()).mkdir(QStringLiteral("Kelvra")))
        return 1;
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(config.path()));

    // Started as the program starts: its fonts, its window size.
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "calls: VisitThroughWindow %ld, VisitThroughBareTables %ld\n", WindowVisits,
                 BareVisits);
    return 0;
}
