// What the generated art costs: painting one button, the scope overlay and the whole catalogue
// with the mission targets and weapon cards the scenes name, against copying a picture of the
// scope overlay's size (the least a picture that size can cost).
#include <benchmark/benchmark.h>

#include <string>

#include "content/Weapons.h"
#include "media/art/Sprites.h"

namespace {

using eng::render::Image;

void BM_ArtBaselineCopy(benchmark::State& st) {
    Image src(960, 540, {10, 20, 30, 255});
    for (auto _ : st) {
        Image copy = src;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_ArtBaselineCopy)->Unit(benchmark::kMillisecond);

void paint(benchmark::State& st, const char* name) {
    for (auto _ : st) {
        auto img = game::art::paintSprite(name);
        benchmark::DoNotOptimize(img->data());
    }
}
void BM_ArtButton(benchmark::State& st) {
    paint(st, "button");
}
BENCHMARK(BM_ArtButton)->Unit(benchmark::kMillisecond);
void BM_ArtScopeOverlay(benchmark::State& st) {
    paint(st, "scope_overlay");
}
BENCHMARK(BM_ArtScopeOverlay)->Unit(benchmark::kMillisecond);

void BM_ArtEverything(benchmark::State& st) {
    std::vector<std::string> names = game::art::spriteNames();
    for (int mode = 1; mode <= 3; ++mode)
        for (int l = 1; l <= (mode == 1 ? 30 : mode == 2 ? 40 : 20); ++l)
            names.push_back("targets/mode" + std::to_string(mode) + "_level" + (l < 10 ? "0" : "") +
                            std::to_string(l));
    for (int i = 0; i < int(game::content::kWeapons.size()); ++i)
        names.push_back(game::content::propertiesSprite(i));
    for (auto _ : st)
        for (const auto& n : names) {
            auto img = game::art::paintSprite(n);
            benchmark::DoNotOptimize(img->data());
        }
    st.counters["pictures"] = double(names.size());
}
BENCHMARK(BM_ArtEverything)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
