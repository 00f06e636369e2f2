// Recording a visit through the scoring window: the Enter key in the entry
// box, the grids' model following the sheet, and both grids painted again,
// on a sheet of 10 rows (nothing to scroll), 1,000 and 10,000. Runs on the
// offscreen platform.

#include "mainform.h"
#include "programstart.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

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
            if (visit % 64 == 0) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        QCoreApplication::processEvents();
    }
};

// Each measured visit opens a row and is taken back (untimed) afterwards,
// so the sheet keeps its length however many iterations run; the events
// that both leave behind are handled untimed, as the program's loop would
// (objects whose deletion was deferred included: outside a running loop Qt
// would keep them, and every relayout of a main window leaves some).
void RecordOneVisit(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ShownWindow shown(rows);
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClicks(shown.box, QStringLiteral("60"));
        state.ResumeTiming();

        QTest::keyClick(shown.box, Qt::Key_Return);
        shown.grid1->viewport()->repaint();
        shown.grid2->viewport()->repaint();

        state.PauseTiming();
        shown.window->aTorolExecute();
        // What the event loop would do between two visits.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    if (shown.grid1->model()->rowCount() != rows)
        state.SkipWithError("the sheet changed its length");
}

BENCHMARK(RecordOneVisit)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    // Headless unless told otherwise, with a private runtime folder for Qt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // A settings folder that does not exist: defaults, and nothing saved.
    qputenv("XDG_CONFIG_DIRS", "/nonexistent-kelvra-bench-folder");

    // Started as the program starts: its fonts, its window size.
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
