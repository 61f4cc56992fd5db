// Cost of the runtime itself: Update dispatch over many objects, and an empty frame.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace sp;

namespace {

class Ticker : public Component {
public:
    int n = 0;
    void Update() override { ++n; }
};

RuntimeOptions quiet() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    return o;
}

// One frame over N objects with one updating component each; reported per Update call.
void BM_UpdateDispatch(benchmark::State& state) {
    Runtime rt(quiet());
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Ticker>();
    rt.Tick(0.0f);                       // run the Starts
    for (auto _ : state) rt.Tick(0.0f);  // no fixed step: Update, LateUpdate and bookkeeping only
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_update"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

void BM_EmptyFrame(benchmark::State& state) {
    Runtime rt(quiet());
    for (auto _ : state) rt.Tick(1.0f / 45.0f);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
