#include "SideBySide.h"

void SideBySide::StartSubject()
{
    subjectStart = Clock::now();
    referenceSeconds += std::chrono::duration<double>(subjectStart - referenceStart).count();
}

void SideBySide::StopSubject(benchmark::State& state)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - subjectStart).count();
    subjectSeconds += seconds;
    pairs++;
    state.SetIterationTime(seconds);
}

void SideBySide::Report(benchmark::State& state) const
{
    if (pairs == 0 || referenceSeconds <= 0.0)
    {
        return;
    }
    state.counters["subject_us"] = subjectSeconds / pairs * 1e6;
    state.counters["reference_us"] = referenceSeconds / pairs * 1e6;
    state.counters["ratio"] = subjectSeconds / referenceSeconds;
}
