#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

// Times a piece of the game and its reference in the same iteration, one right after the other,
// so drift on a shared machine moves both and their ratio holds. Google Benchmark reports the
// subject's time; the reference and the ratio go out as counters.
class SideBySide
{
public:
    using Clock = std::chrono::steady_clock;

    void StartReference() { referenceStart = Clock::now(); }
    // Ends the reference and starts the subject at the same instant.
    void StartSubject();
    // Ends the subject and hands its time to the benchmark's manual timer.
    void StopSubject(benchmark::State& state);
    // Sets the counters; call once, after the loop.
    void Report(benchmark::State& state) const;

    double SubjectSeconds() const { return subjectSeconds; }
    double ReferenceSeconds() const { return referenceSeconds; }

private:
    Clock::time_point referenceStart;
    Clock::time_point subjectStart;
    double subjectSeconds = 0.0;
    double referenceSeconds = 0.0;
    long long pairs = 0;
};
