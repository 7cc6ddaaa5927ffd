// One keystroke in the plant list's search: a filtering pass over the whole
// regional list, with the records' search keys folded once at load, against
// the same pass folding every record's texts anew.
#include "app/harness/AppHarness.h"
#include "screens/plants/MyTableViewController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quillow::plants::MyTableViewController;

struct ListOnDisplay {
    std::unique_ptr<quillow::app::AppHarness> app;
    MyTableViewController* list = nullptr;

    ListOnDisplay() : app(std::make_unique<quillow::app::AppHarness>()) {
        app->defaultsStore->setBool("welcomeKey", true);
        app->launch();
        app->idle();
        app->gestures().selectTab(1);
        app->idle();
        list = dynamic_cast<MyTableViewController*>(app->screenNamed("MyTableViewController"));
    }
};

void filterPass(benchmark::State& state, const char* query, MyTableViewController::KeyUse keys) {
    ListOnDisplay shown;
    if (!shown.list) {
        state.SkipWithError("the plant list is not on display");
        return;
    }
    shown.list->searchController.searchBar().setText(query);
    for (auto _ : state) {
        shown.list->filterSections(query, 0, keys);
        benchmark::DoNotOptimize(shown.list->filter_section_row.data());
        shown.app->log.takeLines();
    }
}

}  // namespace

BENCHMARK_CAPTURE(filterPass, one_letter_cached, "a", MyTableViewController::KeyUse::Cached);
BENCHMARK_CAPTURE(filterPass, three_letters_cached, "fic", MyTableViewController::KeyUse::Cached);
BENCHMARK_CAPTURE(filterPass, no_match_cached, "xyzzy", MyTableViewController::KeyUse::Cached);
BENCHMARK_CAPTURE(filterPass, one_letter_folding_anew, "a", MyTableViewController::KeyUse::FoldAnew);
BENCHMARK_CAPTURE(filterPass, three_letters_folding_anew, "fic", MyTableViewController::KeyUse::FoldAnew);
BENCHMARK_CAPTURE(filterPass, no_match_folding_anew, "xyzzy", MyTableViewController::KeyUse::FoldAnew);

BENCHMARK_MAIN();
