// Wall-clock scripts for LaunchedQuorvane's runs, and times that grade as wanted on a phone on
// system 5.0 (multiplier 2000).
#pragma once

#include "Classes/MainTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

using RowSeconds = std::array<double, 6>;

// Run k's row r takes runs[k][r] seconds; later runs take a millisecond a row. Every run takes
// twelve stamps, a start and an end per row.
inline std::function<double(uint64_t)> elapsedPerRun(std::vector<RowSeconds> runs)
{
    return [runs = std::move(runs)](uint64_t stamp) {
        uint64_t run = stamp / 12, row = stamp % 12 / 2;
        double start = 1000.0 + 100.0 * static_cast<double>(run) + 10.0 * static_cast<double>(row);
        bool end = stamp % 2 == 1;
        if (!end)
            return start;
        return start + (run < runs.size() ? runs[run][row] : 0.001);
    };
}

// The bounds for multiplier 2000, by row: green below, yellow below, orange below (red from there).
inline constexpr double boundsAt2000[6][3] = {
    { 0.006, 0.026, 0.04 },
    { 0.032, 0.048, 0.062 },
    { 0.038, 0.058, 0.078 },
    { 0.1, 0.126, 0.144 },
    { 0.2, 0.228, 0.246 },
    { 0.038, 0.06, 0.082 },
};

// A time well inside the grade's band for the row.
inline double secondsGrading(int row, Grade grade)
{
    const double* bounds = boundsAt2000[row];
    switch (grade) {
    case 1:
        return bounds[0] / 2;
    case 2:
        return (bounds[0] + bounds[1]) / 2;
    case 3:
        return (bounds[1] + bounds[2]) / 2;
    default:
        return 1.0;
    }
}

inline RowSeconds secondsGrading(const std::array<Grade, 6>& grades)
{
    RowSeconds seconds {};
    for (int row = 0; row < 6; ++row)
        seconds[row] = secondsGrading(row, grades[row]);
    return seconds;
}

inline const std::vector<std::string> phoneOnFive { "--device", "phone", "--system-version", "5.0" };
