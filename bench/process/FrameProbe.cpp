// Preloaded into a GLUT program to time its frames without changing it. A frame starts at the
// first glClear after a buffer swap and ends when glXSwapBuffers returns; for each frame the probe
// keeps the wall clock and the process CPU clock at both ends, so the CPU spent between frames
// can be told from the CPU the frames themselves take.
//
// ZARNOK_PROBE_LOG     file the frames are written to; without it the probe only passes calls on
// ZARNOK_PROBE_SECONDS how long to record after the first frame; 0 stops at the first frame
//
// When the time is up the probe writes the log and ends the process with status 0.

#include <GL/gl.h>
#include <GL/glx.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace
{

struct FrameRecord
{
    long long startWall;
    long long startCpu;
    long long endWall;
    long long endCpu;
};

const int maxFrames = 20000;

FrameRecord frames[maxFrames];
int frameCount = 0;
bool frameOpen = false;
long long firstSwapWall = -1;

long long ReadClock(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const char* LogPath()
{
    static const char* const path = std::getenv("ZARNOK_PROBE_LOG");
    return path;
}

long long RecordNanoseconds()
{
    static long long nanoseconds = -1;
    if (nanoseconds < 0)
    {
        const char* seconds = std::getenv("ZARNOK_PROBE_SECONDS");
        nanoseconds = static_cast<long long>((seconds ? std::atof(seconds) : 0.0) * 1e9);
    }
    return nanoseconds;
}

void WriteLogAndExit()
{
    FILE* log = std::fopen(LogPath(), "w");
    if (log)
    {
        std::fprintf(log, "# start_wall_ns start_cpu_ns end_wall_ns end_cpu_ns (CLOCK_MONOTONIC, "
                          "CLOCK_PROCESS_CPUTIME_ID)\n");
        for (int i = 0; i < frameCount; i++)
        {
            const FrameRecord& frame = frames[i];
            std::fprintf(log, "%lld %lld %lld %lld\n", frame.startWall, frame.startCpu,
                         frame.endWall, frame.endCpu);
        }
        std::fclose(log);
    }
    // The program under test never returns from its main loop; stopping here keeps its exit
    // handlers from running into a half-torn-down GL context.
    _exit(log ? 0 : 3);
}

} // namespace

extern "C" void glClear(GLbitfield mask)
{
    using ClearFunction = void (*)(GLbitfield);
    static const ClearFunction realClear =
        reinterpret_cast<ClearFunction>(dlsym(RTLD_NEXT, "glClear"));
    if (LogPath() && !frameOpen && frameCount < maxFrames)
    {
        frameOpen = true;
        frames[frameCount].startWall = ReadClock(CLOCK_MONOTONIC);
        frames[frameCount].startCpu = ReadClock(CLOCK_PROCESS_CPUTIME_ID);
    }
    realClear(mask);
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    using SwapFunction = void (*)(Display*, GLXDrawable);
    static const SwapFunction realSwap =
        reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    realSwap(display, drawable);
    if (!LogPath() || !frameOpen)
    {
        return;
    }
    FrameRecord& frame = frames[frameCount];
    frame.endWall = ReadClock(CLOCK_MONOTONIC);
    frame.endCpu = ReadClock(CLOCK_PROCESS_CPUTIME_ID);
    frameOpen = false;
    frameCount++;
    if (firstSwapWall < 0)
    {
        firstSwapWall = frame.endWall;
    }
    if (frame.endWall - firstSwapWall >= RecordNanoseconds() || frameCount == maxFrames)
    {
        WriteLogAndExit();
    }
}
