#pragma once
// The console output of a benchmark program, then each benchmark against the baseline it was
// measured beside, and each size series per item, so a run reads as ratios rather than as times
// of one machine.
//
// Time per item: a benchmark's time per iteration divided by its counter "n" (items per
// iteration, 1 when absent); a benchmark that times its items itself reports "ns_per_item".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Ratio {
    std::string name, baseline;
    std::string goal;  // shown in brackets, e.g. "<= 2"
};
struct Series {
    std::string name;  // runs are name/size
    std::vector<int> sizes;
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter(std::vector<Ratio> ratios, std::vector<Series> series)
        : ratios_(std::move(ratios)), series_(std::move(series)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
            const double perIter = r.real_accumulated_time / static_cast<double>(r.iterations);
            auto n = r.counters.find("n");
            const double items = n == r.counters.end() ? 1.0 : n->second.value;
            auto own = r.counters.find("ns_per_item");
            perItemNs_[plainName(r.benchmark_name())] =
                own != r.counters.end() ? own->second.value : perIter / items * 1e9;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        if (!ratios_.empty()) out << "\nAgainst the baseline (time per item; goal in brackets):\n";
        for (const Ratio& r : ratios_) ratio(out, r);
        if (!series_.empty()) out << "\nSeries, time per item (flat when the cost is linear):\n";
        for (const Series& s : series_) series(out, s);
    }

  private:
    // The name without the run options the library appends ("/iterations:5", "/manual_time"), each
    // so that the name with its arguments alone names the benchmark.
    static std::string plainName(std::string name) {
        for (const char* option : {"/iterations:", "/manual_time", "/real_time", "/repeats:", "/threads:"})
            if (auto at = name.find(option); at != std::string::npos) {
                auto end = name.find('/', at + 1);
                name.erase(at, end == std::string::npos ? std::string::npos : end - at);
            }
        return name;
    }
    void ratio(std::ostream& out, const Ratio& r) {
        auto x = perItemNs_.find(r.name), y = perItemNs_.find(r.baseline);
        if (x == perItemNs_.end() || y == perItemNs_.end() || y->second <= 0) return;
        out << "  " << r.name << " / " << r.baseline << " = " << fmt(x->second / y->second) << "x";
        if (!r.goal.empty()) out << "  (" << r.goal << ")";
        out << "\n";
    }
    void series(std::ostream& out, const Series& s) {
        std::vector<double> per;
        for (int size : s.sizes)
            if (auto it = perItemNs_.find(s.name + "/" + std::to_string(size)); it != perItemNs_.end())
                per.push_back(it->second);
        if (per.size() != s.sizes.size() || per.empty() || per.front() <= 0) return;
        out << "  " << s.name << ":";
        for (size_t i = 0; i < per.size(); ++i) out << "  " << s.sizes[i] << ": " << fmt(per[i]) << " ns";
        out << "  (largest / smallest size: " << fmt(per.back() / per.front()) << "x)\n";
    }
    static std::string fmt(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, v < 10 ? "%.3g" : "%.0f", v);
        return buf;
    }

    std::vector<Ratio> ratios_;
    std::vector<Series> series_;
    std::map<std::string, double> perItemNs_;
};

// The body of a benchmark program's main.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios, std::vector<Series> series = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios), std::move(series));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
