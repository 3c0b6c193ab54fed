// bench_main.cpp -- the benchmark runner: the usual table, then every registered ratio; the folders
// the benchmarks read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ratios.h"

namespace bench {
namespace {

// The two names must equal the registered benchmarks' names without any suffix, as baseName leaves
// them.
struct Ratio {
    std::string label, numerator, denominator;
};

std::vector<Ratio>& ratios() {
    // A static inside the function exists from its first use, so other source files can register
    // ratios during their static initialisation, whatever order they are initialised in.
    static std::vector<Ratio> all;
    return all;
}

// The aim is only text printed beside the value; nothing compares the two.
struct Figure {
    double value;
    std::string unit, aim;
};

std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> all;
    return all;
}

// "BM_Name/min_time:2.000" and "BM_Name" are the same benchmark here.
std::string baseName(const std::string& name) { return name.substr(0, name.find('/')); }

// Prints the usual table through its base class and notes each benchmark's time on the way, so
// that Finalize can divide them once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Only plain runs are kept, not aggregates such as a mean. The time is per iteration in
        // the benchmark's own unit, and a repeated run replaces the one before.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times_[baseName(run.benchmark_name())] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (time of the first over the second; below 1 means faster):\n");
        for (const Ratio& r : ratios()) {
            const auto a = times_.find(r.numerator), b = times_.find(r.denominator);
            // A benchmark left out by a filter has no time, so its ratios are passed over. The
            // last test avoids dividing by zero.
            if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
            std::printf("  %-48s %s / %s = %.3f\n", r.label.c_str(), r.numerator.c_str(),
                        r.denominator.c_str(), a->second / b->second);
        }
        if (figures().empty()) return;
        std::printf("\nFigures (measured in this run):\n");
        for (const auto& [label, f] : figures())
            std::printf("  %-48s %.1f %s (%s)\n", label.c_str(), f.value, f.unit.c_str(), f.aim.c_str());
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

std::string DataDir() {
    const char* env = std::getenv("HT_DATA_DIR");
    // A variable that is set but empty counts as unset and gives the built-in folder.
    return env && *env ? env : HT_DATA_DIR;
}

std::string SourceDir() { return HT_SOURCE_DIR; }

void RegisterRatio(const std::string& label, const std::string& numerator, const std::string& denominator) {
    ratios().push_back({label, numerator, denominator});
}

void ReportFigure(const std::string& label, double value, const std::string& unit, const std::string& aim) {
    // Reporting a label again replaces its figure, so a benchmark that runs several times prints
    // one line.
    figures()[label] = Figure{value, unit, aim};
}

}  // namespace bench

int main(int argc, char** argv) {
    // Benchmarks run headless.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 keeps a value that is already set, which lets the memory benchmark's children
    // run under x11.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A child started by a benchmark plays its role and leaves here, before it could run the
    // benchmarks itself. An ordinary run gets -1 and goes on.
    if (const int status = bench::RunChildRole(); status >= 0) return status;
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
