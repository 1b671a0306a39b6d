#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

// The middle of a sample of seconds, 0 for none; what the benchmarks sum a run up by.
double MedianSeconds(std::vector<double> seconds);

// Times a piece of the game and its reference in the same iteration, one right after the other,
// so drift on a shared machine moves both. Each side is summed up by its median over the run:
// a busy neighbour stretches single frames by several times, and a mean would follow those.
// Google Benchmark reports the subject's time; the medians and their ratio go out as counters.
class SideBySide
{
public:
    using Clock = std::chrono::steady_clock;

    void StartReference() { referenceStart = Clock::now(); }
    // Ends the reference and starts the subject.
    void StartSubject();
    // Ends the subject and hands its time to the benchmark's manual timer.
    void StopSubject(benchmark::State& state);
    // Sets the counters; call once, after the loop.
    void Report(benchmark::State& state) const;

    double SubjectMedian() const;
    double ReferenceMedian() const;

private:
    Clock::time_point referenceStart;
    Clock::time_point subjectStart;
    std::vector<double> subjectSeconds;
    std::vector<double> referenceSeconds;
};
