/*
 * Tests the text form of recorded key events in both directions. Events go through RecordingWriter
 * to a file in a temporary folder and come back through ReadRecording, while the cases about odd,
 * damaged or cut text hand a buffer straight to ParseRecording and look at the events, the line
 * and the fault it reports. Further tests make the file fill up or the path unusable and check
 * what the writer leaves on disk. The last one covers the number format of scene digests.
 */
#include "match/Recording.h"
#include "match/SceneDigest.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace
{

// The reader's robustness is the same for both versions; the first's lines are the shorter.
std::string Header()
{
    // The constant has no line end of its own, so the cases with Windows line ends add theirs to
    // it directly.
    return std::string(firstVersionRecordingHeader) + "\n";
}

// Reads the bytes as they are, line ends included, so that a comparison sees exactly what is on
// disk. A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Recording, ReadsWhatTheWriterWrites)
{
    // Every kind at its edges, several keys in one frame, and a frame that skips ahead.
    const KeyEvent written[] = {
        {0, OrdinaryKey, 0, KeyPress},    {0, OrdinaryKey, 255, KeyRelease},
        {0, SpecialKey, 1, KeyPress},     {7, SpecialKey, 12, KeyPress},
        {7, SpecialKey, 100, KeyPress},   {7, SpecialKey, 119, KeyPress},
        {900, OrdinaryKey, 27, KeyPress}, {maxRecordedFrame, OrdinaryKey, 59, KeyRelease}};
    TempFolder folder;
    const std::string path = folder.Path("match.rec");
    {
        // The writer has a block of its own, so it is gone before the final read. The reads inside
        // the loop happen while it still has the file open.
        RecordingWriter writer;
        RecordingError error = {};
        ASSERT_TRUE(writer.Open(path.c_str(), error)) << error.fault;
        for (const KeyEvent& event : written)
        {
            ASSERT_TRUE(writer.Write(event));
            // Flushed at once: a game killed now keeps the event.
            Recording sofar;
            ASSERT_TRUE(ReadRecording(path.c_str(), sofar, error)) << error.fault;
            EXPECT_EQ(event.frame, sofar.events.back().frame);
        }
    }
    Recording read;
    RecordingError error = {};
    ASSERT_TRUE(ReadRecording(path.c_str(), read, error)) << error.fault;
    // The loop below indexes both lists by the size of one, so a wrong count has to end the test
    // here.
    ASSERT_EQ(std::size(written), read.events.size());
    for (size_t i = 0; i < read.events.size(); i++)
    {
        EXPECT_EQ(written[i].frame, read.events[i].frame);
        EXPECT_EQ(written[i].kind, read.events[i].kind);
        EXPECT_EQ(written[i].code, read.events[i].code);
        EXPECT_EQ(written[i].action, read.events[i].action);
    }
}

TEST(Recording, ReadsTextThatOtherToolsMayHaveTouched)
{
    struct GoodCase
    {
        const char* name;
        std::string text;
        size_t events;
    };
    // A line starting with # is skipped whole, so the unknown code in "#0 key 999" does no harm.
    // Leading zeros do not mean octal: 0101 is special code 101, whereas octal would make it 65,
    // between the refused codes 13 and 99.
    const GoodCase cases[] = {
        {"no events", Header(), 0},
        {"no line end after a comment", Header() + "3 key 119\n# the end", 1},
        {"windows line ends",
         std::string(firstVersionRecordingHeader) + "\r\n0 key 119\r\n1 key 27\r\n", 2},
        {"comments, blank lines, tabs and spaces",
         Header() + "# aim\n\n  \t\n 0\tkey  100 \n#0 key 999\n", 1},
        {"leading zeros", Header() + "007 special 0101\n", 1},
    };
    for (const GoodCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recording recording;
        RecordingError error = {};
        EXPECT_TRUE(ParseRecording(c.text.data(), c.text.size(), recording, error)) << error.fault;
        EXPECT_EQ(c.events, recording.events.size());
    }
}

TEST(Recording, RefusesDamageWithTheLineAndTheFault)
{
    struct BadCase
    {
        std::string text;
        int line;
        const char* fault;
    };
    const std::string overlong(100000, '9');
    // Lines count from 1 with the header as the first, and 0 stands for a text without any line.
    // The frame 2147483648 is one more than a signed 32-bit number holds. The text with a zero
    // byte is given its length of 11, since a plain literal would end at that byte. Special codes
    // 0, 13, 99 and 120 lie just outside the ranges 1 to 12 and 100 to 119, whose ends the round
    // trip above writes.
    const BadCase cases[] = {
        {"", 0, "not a recording"},
        {"\n0 key 119\n", 1, "not a recording"},
        {"zarnok-recording\n", 1, "not a recording"},
        {std::string("\xef\xbb\xbf") + Header(), 1, "not a recording"},
        {"zarnok-recording 4\n", 1, "unsupported recording version \"4\""},
        // Nothing of the file reaches the terminal as it is.
        {"zarnok-recording \x1b]0;title\x07\n", 1,
         "unsupported recording version \"\\x1b]0;title\\x07\""},
        {Header() + "0 key\n", 2, "cannot read"},
        {Header() + "key 119\n", 2, "cannot read"},
        {Header() + "0 key 119 extra\n", 2, "cannot read"},
        {Header() + "-1 key 119\n", 2, "cannot read"},
        {Header() + "0 key -5\n", 2, "cannot read"},
        {Header() + "0 KEY 119\n", 2, "cannot read"},
        {Header() + "0 button 1\n", 2, "cannot read"},
        {Header() + "0x10 key 119\n", 2, "cannot read"},
        {Header() + "0 key 1e2\n", 2, "cannot read"},
        {Header() + std::string("0 key 11\0"
                                "9\n",
                                11),
         2, "cannot read"},
        {Header() + "2147483648 key 119\n", 2, "cannot read"},
        {Header() + overlong + " key 119\n", 2, "cannot read"},
        {Header() + "# fine\n\n5 key 119\n4 key 119\n", 5,
         "frames go backwards: frame 4 after frame 5"},
        {Header() + "0 key 256\n", 2, "unknown key code 256"},
        {Header() + "0 key " + overlong + "\n", 2, "cannot read"},
        {Header() + "0 key 99999999999\n", 2, "unknown key code 99999999999"},
        {Header() + "0 special 0\n", 2, "unknown special code 0"},
        {Header() + "0 special 13\n", 2, "unknown special code 13"},
        {Header() + "0 special 99\n", 2, "unknown special code 99"},
        {Header() + "0 special 120\n", 2, "unknown special code 120"},
    };
    for (const BadCase& c : cases)
    {
        // One of the texts holds 100000 digits, so the trace shows its start alone.
        SCOPED_TRACE(c.text.substr(0, 60));
        Recording recording;
        RecordingError error = {};
        EXPECT_FALSE(ParseRecording(c.text.data(), c.text.size(), recording, error));
        EXPECT_EQ(c.line, error.line);
        EXPECT_NE(std::string::npos, error.fault.find(c.fault)) << error.fault;
    }
}

// What a full disk or a killed game leaves: a last line without its end. Its events are those of
// the whole lines, and the cut one is never taken for the event it might read as.
TEST(Recording, LeavesOutACutLastLine)
{
    const std::string second = std::string(recordingHeader) + "\n";
    const struct
    {
        const char* name;
        std::string text;
        std::size_t events;
        // The number of the line left out, counted from 1 with the header, or 0 when the text ends
        // in a whole line.
        int cutLine;
    } cases[] = {
        {"a key code cut short", second + "0 press key 105\n7 release key 1", 1, 3},
        {"a word cut short", second + "0 press key 105\n7 rel", 1, 3},
        {"a first-version tap", Header() + "3 key 119", 0, 2},
        {"windows line ends", second + "0 press key 105\r\n7 release key 105\r", 1, 3},
        {"whole lines", second + "0 press key 105\n7 release key 105\n", 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recording recording;
        RecordingError error = {};
        EXPECT_TRUE(ParseRecording(c.text.data(), c.text.size(), recording, error)) << error.fault;
        EXPECT_EQ(c.events, recording.events.size());
        EXPECT_EQ(c.cutLine, recording.cutLine);
        for (const KeyEvent& event : recording.events)
        {
            // The whole lines of these cases all carry code 105. The cut "7 release key 1" would
            // read as a valid line for key 1, so another code here means that a cut line was taken
            // for an event.
            EXPECT_EQ(105, event.code);
        }
    }
}

// A file that can grow no further takes part of a line and refuses the rest, as a full disk does;
// the writer cuts it back, and every event it said it wrote replays.
TEST(Recording, AFileThatFillsStillReplaysUpToItsLastWholeLine)
{
    TempFolder folder;
    const std::string path = folder.Path("full.rec");
    RecordingWriter writer;
    RecordingError error = {};
    ASSERT_TRUE(writer.Open(path.c_str(), error)) << error.fault;

    // The limit falls inside the fourth event's line.
    static const rlim_t room = 70;
    struct rlimit before = {};
    // The old limits are kept to be put back later. Lowering rlim_cur alone leaves the hard limit
    // as it was, and a process may raise its soft limit again up to that one.
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &before));
    struct rlimit limited = before;
    limited.rlim_cur = room;
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored
    // the write fails with EFBIG instead, which is what the writer has to cope with.
    void (*const oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    long long written = 0;
    int writeErrno = 0;
    for (long long frame = 0; frame < 100; frame++)
    {
        if (!writer.Write(KeyEvent{frame, OrdinaryKey, 105, KeyPress}))
        {
            // Saved at once, because the calls that follow may change errno.
            writeErrno = errno;
            break;
        }
        written++;
    }
    // The limit holds for every file the process writes, so it is lifted before the checks, which
    // may print to a file themselves.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(EFBIG, writeErrno) << std::strerror(writeErrno);
    // A failed write closes the writer for good: the next event is refused although the limit is
    // gone by then.
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write(KeyEvent{100, OrdinaryKey, 105, KeyPress}));
    const std::string text = FileText(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ('\n', text.back());
    // A file still holding the part of the fourth line that fitted would be as long as the limit.
    EXPECT_LT(text.size(), room);
    Recording read;
    ASSERT_TRUE(ReadRecording(path.c_str(), read, error)) << error.fault;
    EXPECT_EQ(0, read.cutLine);
    ASSERT_EQ(static_cast<std::size_t>(written), read.events.size());
    // A header line such as "zarnok-recording 2" takes 19 bytes and a line such as "0 press key
    // 105" takes 16, both with their ends. Three events make 67 bytes and a fourth would make 83,
    // past the limit of 70.
    EXPECT_GT(written, 2);
    // Frames count up from 0 with one event each, so the last event kept has the frame written -
    // 1.
    EXPECT_EQ(written - 1, read.events.back().frame);
}

TEST(Recording, NeverOverwritesAFile)
{
    TempFolder folder;
    const std::string path = folder.Write("kept.rec", "someone's match\n");
    RecordingWriter writer;
    RecordingError error = {};
    EXPECT_FALSE(writer.Open(path.c_str(), error));
    EXPECT_NE(std::string::npos, error.fault.find("exists")) << error.fault;
    // After a failed Open there is no file to write to, so the event is refused and the old text
    // stays as it was.
    EXPECT_FALSE(writer.Write(KeyEvent{0, OrdinaryKey, 119}));
    EXPECT_EQ("someone's match\n", FileText(path));

    const std::string inMissingFolder = folder.Path("no-such-folder/match.rec");
    EXPECT_FALSE(writer.Open(inMissingFolder.c_str(), error));
    EXPECT_NE(std::string::npos, error.fault.find("cannot create")) << error.fault;

    const std::string aFolder = folder.MakeFolder("matches");
    // The whole message is compared, with and without the closing slash, so a folder is not
    // reported as a file that already exists.
    for (const std::string& path : {aFolder, aFolder + "/"})
    {
        EXPECT_FALSE(writer.Open(path.c_str(), error));
        EXPECT_EQ("is a folder; a recording is written to a file of its own", error.fault) << path;
    }
}

// Digests are compared as text, so equal values must print alike. With six decimals -4.9e-7 rounds
// to zero and loses its sign, while -5.1e-7 rounds to -0.000001 and keeps it.
TEST(SceneDigest, NumbersReadTheSameForTheSameValue)
{
    struct NumberCase
    {
        double value;
        const char* text;
    };
    // Values that round to zero from below must not print a sign that depends on the noise.
    const NumberCase cases[] = {{0.0, "0.000000"},          {-0.0, "0.000000"},
                                {-1e-12, "0.000000"},       {-4.9e-7, "0.000000"},
                                {-5.1e-7, "-0.000001"},     {1.5, "1.500000"},
                                {-41.356392, "-41.356392"}, {1234567.25, "1234567.250000"}};
    for (const NumberCase& c : cases)
    {
        EXPECT_EQ(c.text, DigestNumber(c.value)) << c.value;
    }
}

} // namespace
