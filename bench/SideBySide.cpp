/*
 * Turns the clock readings of each iteration into one reference and one subject sample, and sums
 * up each side by its median. StartReference, StartSubject and StopSubject must run in that order.
 */
#include "SideBySide.h"

#include <algorithm>

double MedianSeconds(std::vector<double> seconds)
{
    if (seconds.empty())
    {
        return 0.0;
    }
    const size_t middle = seconds.size() / 2;
    // Only the middle element is put in place; an even count gives the upper of the two, so 1, 2,
    // 3, 4 gives 3.
    std::nth_element(seconds.begin(), seconds.begin() + middle, seconds.end());
    return seconds[middle];
}

void SideBySide::StartSubject()
{
    subjectStart = Clock::now();
    referenceSeconds.push_back(
        std::chrono::duration<double>(subjectStart - referenceStart).count());
}

void SideBySide::StopSubject(benchmark::State& state)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - subjectStart).count();
    subjectSeconds.push_back(seconds);
    state.SetIterationTime(seconds);
}

double SideBySide::SubjectMedian() const
{
    return MedianSeconds(subjectSeconds);
}

double SideBySide::ReferenceMedian() const
{
    return MedianSeconds(referenceSeconds);
}

void SideBySide::Report(benchmark::State& state) const
{
    const double reference = ReferenceMedian();
    // Without samples the median is 0 and cannot divide, so no counter is set.
    if (reference <= 0.0)
    {
        return;
    }
    const double subject = SubjectMedian();
    state.counters["subject_us"] = subject * 1e6;
    state.counters["reference_us"] = reference * 1e6;
    state.counters["ratio"] = subject / reference;
}
