// Reading a model file against the floor for it: tokenising the same file's numbers with
// std::from_chars. Both read the file from disk (the page cache, after the first pass).

#include "SideBySide.h"

#include "assets/DxfReader.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{

// Coordinates in the range a model of the arena's size uses, in the notation a drawing program
// writes, from a fixed sequence so every run reads the same file.
class CoordinateSource
{
public:
    double Next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24) * 120.0 - 60.0;
    }

private:
    unsigned long long state = 12345;
};

std::string GenerateModelText(int faceCount)
{
    static const char* const cornerCodes[4][3] = {
        {" 10", " 20", " 30"}, {" 11", " 21", " 31"}, {" 12", " 22", " 32"}, {" 13", " 23", " 33"}};
    CoordinateSource coordinates;
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    char value[32];
    for (int face = 0; face < faceCount; face++)
    {
        text += "  0\n3DFACE\n  8\n0\n";
        for (const auto& codes : cornerCodes)
        {
            for (const char* code : codes)
            {
                std::snprintf(value, sizeof(value), "%s\n%.6f\n", code, coordinates.Next());
                text += value;
            }
        }
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    return text;
}

// A generated model written once per size for the whole run and removed at exit.
class ModelFile
{
public:
    explicit ModelFile(int faceCount)
    {
        path = "/tmp/zarnok-bench-" + std::to_string(getpid()) + "-" + std::to_string(faceCount) +
               ".dxf";
        const std::string text = GenerateModelText(faceCount);
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file)
        {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }
    ~ModelFile() { std::remove(path.c_str()); }

    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    const char* Path() const { return path.c_str(); }

private:
    std::string path;
};

const ModelFile& ModelFileWithFaces(int faceCount)
{
    static const ModelFile small(10000);
    static const ModelFile large(100000);
    return faceCount == 10000 ? small : large;
}

std::string ReadWholeFile(const char* path)
{
    std::string text;
    FILE* file = std::fopen(path, "rb");
    if (!file)
    {
        return text;
    }
    std::fseek(file, 0, SEEK_END);
    text.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    const size_t read = std::fread(text.data(), 1, text.size(), file);
    text.resize(read);
    std::fclose(file);
    return text;
}

// Every number in the file, lines that hold none (entity names) skipped: what any reader of this
// format must at least do.
double SumOfNumbers(const std::string& text, long long& count)
{
    const char* cursor = text.data();
    const char* const end = cursor + text.size();
    double sum = 0.0;
    while (cursor < end)
    {
        while (cursor < end && (*cursor == ' ' || *cursor == '\n' || *cursor == '\r'))
        {
            cursor++;
        }
        double value = 0.0;
        const std::from_chars_result result = std::from_chars(cursor, end, value);
        if (result.ec == std::errc())
        {
            sum += value;
            count++;
            cursor = result.ptr;
        }
        else
        {
            while (cursor < end && *cursor != '\n')
            {
                cursor++;
            }
        }
    }
    return sum;
}

void ReadModelAgainstTokeniser(benchmark::State& state)
{
    const int faceCount = static_cast<int>(state.range(0));
    const ModelFile& file = ModelFileWithFaces(faceCount);
    SideBySide pair;
    size_t facesRead = 0;
    for (auto _ : state)
    {
        pair.StartReference();
        long long count = 0;
        benchmark::DoNotOptimize(SumOfNumbers(ReadWholeFile(file.Path()), count));
        benchmark::DoNotOptimize(count);

        pair.StartSubject();
        DxfModelData model;
        ReadDxfModel(file.Path(), model);
        benchmark::DoNotOptimize(model.FaceCorners.data());
        pair.StopSubject(state);
        facesRead = model.FaceCorners.size() / 12;
    }
    if (facesRead != static_cast<size_t>(faceCount))
    {
        state.SkipWithError(
            ("the reader returned " + std::to_string(facesRead) + " faces").c_str());
        return;
    }
    pair.Report(state);
    state.counters["subject_ns_per_face"] = pair.SubjectMedian() * 1e9 / faceCount;
}

} // namespace

BENCHMARK(ReadModelAgainstTokeniser)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
