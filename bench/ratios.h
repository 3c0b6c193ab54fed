// ratios.h -- benchmarks name pairs of runs whose time ratio is printed after the table; the folders
// they read.
#pragma once

#include <string>

namespace bench {

// After the run, prints "label: <numerator> / <denominator> = ratio" for the two benchmark
// names (their names as printed in the table, without the min_time suffix).
void RegisterRatio(const std::string& label, const std::string& numerator, const std::string& denominator);

// The data set the benchmarks read (HT_DATA_DIR in the environment, else the build's), and the
// source tree.
std::string DataDir();
std::string SourceDir();

// When this process is a child a benchmark started (bench_first_picture.cpp), runs its part and
// returns its exit status; otherwise -1. The role is named in this variable: "game" or "bare".
constexpr const char* kChildRoleVariable = "HT_BENCH_FIRST_PICTURE";
int RunChildRole();

// After the ratios, prints "label: value unit (aim)" for a figure a benchmark measured that is
// no time (the last value given for a label is printed).
void ReportFigure(const std::string& label, double value, const std::string& unit, const std::string& aim);

}  // namespace bench

#define BENCH_RATIO(label, numerator, denominator)                                    \
    [[maybe_unused]] static const bool bench_ratio_##numerator##_##denominator = [] { \
        ::bench::RegisterRatio(label, #numerator, #denominator);                      \
        return true;                                                                  \
    }()
