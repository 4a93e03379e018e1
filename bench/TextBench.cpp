// Laying out hostile text: a privacy page that is one letter under thousands of combining marks.
// Pango's layout time grows with the square of the marks on one letter, so the text field keeps
// the first sixteen of a run; this measures the layout of such a page, as the privacy window
// would lay it out in one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/display/TextField.h"

namespace {

void BM_TextStackedMarksPage(benchmark::State& state) {
    std::string page = "a";
    for (int64_t i = 0; i < state.range(0); ++i)
        page += "\u0301";
    for (auto _ : state) {
        rt::TextField field;
        field.setBoxSize(600, 400);
        field.setMultiline(true);
        field.setWordWrap(true);
        field.setHtmlText(page);
        benchmark::DoNotOptimize(field.textHeight());
    }
}

}  // namespace

BENCHMARK(BM_TextStackedMarksPage)->Arg(8'000)->Arg(32'000)->Unit(benchmark::kMillisecond);
