// Recording a visit and taking it back must cost the same on a short sheet
// and on a very long one: neither may walk the table.
// SPDX-License-Identifier: MIT

#include "match/match.h"
#include "match/matchview.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A window that shows nothing; only the typed visit matters.
class QuietView final : public kelvra::MatchView {
public:
    std::string typed;
    [[nodiscard]] std::string EditEx1Text() const override { return typed; }
    void SetEditEx1Text(std::string_view text) override { typed.assign(text.begin(), text.end()); }
    void SetEditEx1Color(kelvra::Color) override {}
    void SelectAllEditEx1() override {}
    void SetLabel1Caption(std::string_view) override {}
    void SetLabel2Caption(std::string_view) override {}
    void SetImage1Visible(bool) override {}
    void SetImage2Visible(bool) override {}
    [[nodiscard]] bool CheckBox1Checked() const override { return false; }
    void SetCheckBox1Checked(bool) override {}
    [[nodiscard]] std::string Edit1Text() const override { return {}; }
    void SetEdit1Text(std::string_view) override {}
    [[nodiscard]] bool Panel4Visible() const override { return false; }
    void SetPanel4Visible(bool) override {}
};

const std::string One = "1";
const std::string Sixty = "60";

void Enter(QuietView& view, kelvra::Match& match, const std::string& visit)
{
    view.typed = visit;
    match.EnterVisit();
}

// A sheet of `rows` complete rounds, plus the opener's visit of the next
// round when `completing` is set, so the measured visit completes a row.
void Fill(QuietView& view, kelvra::Match& match, int rows, bool completing)
{
    match.FormCreate();
    for (int r = 0; r < rows; ++r) {
        Enter(view, match, One);
        Enter(view, match, One);
    }
    if (completing)
        Enter(view, match, One);
}

void RecordAndUndo(benchmark::State& state, bool completing)
{
    QuietView view;
    kelvra::Match match(view, "/nonexistent-kelvra-bench-folder");
    const int rows = static_cast<int>(state.range(0));
    Fill(view, match, rows, completing);
    for (auto _ : state) {
        Enter(view, match, Sixty);
        match.aTorolExecute();
    }
    if (match.Table().RecordCount() != rows + (completing ? 1 : 0))
        state.SkipWithError("the sheet did not return to its size");
    // Two operations per iteration: one visit recorded, one taken back.
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["ns_per_op"] = benchmark::Counter(
        2.0 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}

void BM_AppendRowAndUndo(benchmark::State& state) { RecordAndUndo(state, false); }
void BM_CompleteRowAndUndo(benchmark::State& state) { RecordAndUndo(state, true); }

BENCHMARK(BM_AppendRowAndUndo)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_CompleteRowAndUndo)->Arg(10)->Arg(1000)->Arg(100000);

} // namespace
