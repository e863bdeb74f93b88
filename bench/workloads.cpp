// Whether each workload's timed region holds its counted work and nothing else: the app's own time
// for a row, from full benchmark runs, against Google Benchmark's time for the same operations
// repeated the same number of times. A ratio below 1 means work was elided, above 1 overhead inside
// the region. Each repetition on either side is one whole region's work; repetitions run in random
// interleaving, so the machine's load falls on both sides alike. Medians and fastest samples are compared.
//
// One benchmark iteration is one pass of the row's loop, written as the app writes it, with
// benchmark::DoNotOptimize where the app has its optimisation barriers. A region is expected to
// take its passes times the time per pass, plus the one whole wall-clock stamp that lies inside
// every region, plus, in row 0, the four draws of its operands.
#include "Classes/MainTable.h"

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/AutoreleasePool.h>
#include <Foundation/NSDate.h>
#include <Foundation/RunLoop.h>
#include <UIKit/UIImage.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

constexpr int rowCount = 6;
constexpr int repetitions = 40;

struct Row {
    const char* name;
    void (*operation)(benchmark::State&);
    // Passes of the row's loop inside its timed region.
    int passes;
};

void multiplications(benchmark::State& state)
{
    double a = arc4random(), b = arc4random(), c = arc4random(), d = arc4random();
    double total = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(d);
        total += a * b + b * c + c * d + d * a;
    }
    benchmark::DoNotOptimize(total);
}

void randomNumbers(benchmark::State& state)
{
    for (auto _ : state) {
        for (int call = 0; call < 10; ++call)
            benchmark::DoNotOptimize(arc4random());
    }
}

// At namespace scope, as the app keeps them, so the calls load them the same way.
constexpr CGRect collisionA = CGRectMake(0, 12, 34, 23);
constexpr CGRect collisionB = CGRectMake(0, 120, 4, 23);

void collisionTests(benchmark::State& state)
{
    for (auto _ : state) {
        for (int test = 0; test < 10; ++test)
            benchmark::DoNotOptimize(CGRectIntersectsRect(collisionA, collisionB));
    }
}

// Strings of the workload's kind: random lengths below 5,000, so two of them almost never match in length.
std::string randomString()
{
    return std::string(arc4random() % 5000, static_cast<char>('a' + arc4random() % 26));
}

void stringCompares(benchmark::State& state)
{
    std::string first = randomString();
    std::string second = randomString();
    for (auto _ : state) {
        for (int compare = 0; compare < 10; ++compare) {
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(second);
            benchmark::DoNotOptimize(first == second);
        }
    }
}

void complexMath(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        for (int calculation = 0; calculation < 10; ++calculation) {
            double value = arc4random();
            total += std::sqrt(value) * std::sin(value) / std::log(value + 2.0);
        }
    }
    benchmark::DoNotOptimize(total);
}

void allocations(benchmark::State& state)
{
    for (auto _ : state) {
        Ref<UIImage> image = make<UIImage>();
        benchmark::DoNotOptimize(image.get());
    }
}

// The stamps that bound every region: one whole stamp lies inside it.
void timeStamps(benchmark::State& state)
{
    AutoreleasePool pool;
    for (auto _ : state)
        benchmark::DoNotOptimize(NSDate::date()->timeIntervalSince1970());
}

constexpr std::array<Row, rowCount> rows { {
    { "multiplications", multiplications, 25000 },
    { "random_numbers", randomNumbers, 10000 },
    { "collision_tests", collisionTests, 10000 },
    { "string_compares", stringCompares, 10000 },
    { "complex_math", complexMath, 10000 },
    { "allocations", allocations, 10000 },
} };

std::array<std::vector<double>, rowCount> appSeconds;

// Full runs of the app's chain of workloads on this thread, each row's time as the app took it.
void appRuns(benchmark::State& state)
{
    auto table = make<MainTable>();
    for (auto _ : state) {
        auto run = make<RunResults>();
        {
            AutoreleasePool pool;
            table->doFloatCheck(run);
        }
        // The run handed its results to a main loop that never turns here.
        RunLoop::main().reset();
        double total = 0;
        for (int row = 0; row < rowCount; ++row) {
            appSeconds[row].push_back(run->numbers().at(row));
            total += run->numbers().at(row);
        }
        state.SetIterationTime(total);
    }
}

// The median of the samples and the fastest one: the fastest is what the work costs with the least
// interference from the rest of the machine.
struct Summary {
    double median { NAN };
    double fastest { NAN };
};

Summary summarize(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    size_t middle = samples.size() / 2;
    double median = samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    return { median, samples.front() };
}

// Keeps every repetition's seconds per iteration, by benchmark name, besides printing as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                secondsPerIteration[run.run_name.function_name].push_back(run.real_accumulated_time
                                                                          / static_cast<double>(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> secondsPerIteration;
};

void printRatios(const Collector& collector)
{
    auto measured = [&](const std::string& name) {
        auto found = collector.secondsPerIteration.find(name);
        return found == collector.secondsPerIteration.end() ? Summary {} : summarize(found->second);
    };
    Summary stamp = measured("time_stamp");
    Summary draw = measured(std::string("operation/") + rows[1].name);
    std::printf("\n%-16s %13s %13s %8s %13s %13s %8s\n", "workload", "app median", "expected", "ratio", "app fastest",
                "expected", "ratio");
    for (int row = 0; row < rowCount; ++row) {
        Summary operation = measured(std::string("operation/") + rows[row].name);
        Summary app = summarize(appSeconds[row]);
        auto expected = [&](double operationSeconds, double stampSeconds, double drawSeconds) {
            // Row 0 draws its four operands inside its region.
            return operationSeconds * rows[row].passes + stampSeconds + (row == 0 ? 4 * drawSeconds / 10 : 0);
        };
        double expectedMedian = expected(operation.median, stamp.median, draw.median);
        double expectedFastest = expected(operation.fastest, stamp.fastest, draw.fastest);
        std::printf("%-16s %13.9f %13.9f %8.3f %13.9f %13.9f %8.3f\n", rows[row].name, app.median, expectedMedian,
                    app.median / expectedMedian, app.fastest, expectedFastest, app.fastest / expectedFastest);
    }
}

}

int main(int argc, char** argv)
{
    RunLoop::main().bindToCurrentThread();
    AutoreleasePool pool;

    for (const Row& row : rows)
        benchmark::RegisterBenchmark((std::string("operation/") + row.name).c_str(), row.operation)
            ->Iterations(row.passes)
            ->Repetitions(repetitions);
    benchmark::RegisterBenchmark("time_stamp", timeStamps)->Iterations(10000)->Repetitions(repetitions);
    benchmark::RegisterBenchmark("app/run", appRuns)->Iterations(1)->Repetitions(repetitions)->UseManualTime();

    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printRatios(collector);
    benchmark::Shutdown();
    return 0;
}
