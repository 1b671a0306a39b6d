#include "match/Recording.h"

#include "assets/PrintableText.h"
#include "assets/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const recordingHeader = "zarnok-recording 2";
const char* const firstVersionRecordingHeader = "zarnok-recording 1";
const char* const rulesRecordingHeader = "zarnok-recording 3";
const long long maxRecordedFrame = 2147483647LL;

static const char* const headerName = "zarnok-recording";
static const char* const rulesWord = "rules ";
static const char* const kindNames[] = {"key", "special"};
static const char* const actionNames[] = {"", "press", "release"};

// GLUT's special-key codes: the function keys, then the arrows and the keys around them, then
// freeglut's own (num lock, begin, delete, shift, control, alt and super).
static const int firstFunctionKey = 1;
static const int lastFunctionKey = 12;
static const int firstEditingKey = 100;
static const int lastEditingKey = 119;
static const int ordinaryKeyCodes = 256;
// A whole file is read before the window opens. Hours of play at thirty keys a second come to a
// few tens of megabytes; past the limit a file is refused before any of it is read.
static const long long maxRecordingBytes = 256LL * 1024 * 1024;

bool IsRecordableKey(KeyKind kind, int code)
{
    if (kind == OrdinaryKey)
    {
        return code >= 0 && code < ordinaryKeyCodes;
    }
    return (code >= firstFunctionKey && code <= lastFunctionKey) ||
           (code >= firstEditingKey && code <= lastEditingKey);
}

std::string FormatKeyEvent(const KeyEvent& event)
{
    char line[64];
    if (event.action == KeyTap)
    {
        std::snprintf(line, sizeof(line), "%lld %s %d\n", event.frame, kindNames[event.kind],
                      event.code);
    }
    else
    {
        std::snprintf(line, sizeof(line), "%lld %s %s %d\n", event.frame, actionNames[event.action],
                      kindNames[event.kind], event.code);
    }
    return line;
}

// One line of the file, without its line end, with where it stands.
struct TextLine
{
    const char* start;
    std::size_t length;
    int number;
};

static bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

static bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the next line; a "\r\n" ending counts as "\n" so a file that passed through another
// system still reads.
static bool NextLine(const char* text, std::size_t size, std::size_t& position, TextLine& line)
{
    if (position >= size)
    {
        return false;
    }
    const char* start = text + position;
    const void* newline = std::memchr(start, '\n', size - position);
    std::size_t length =
        newline != nullptr ? static_cast<const char*>(newline) - start : size - position;
    position += length + (newline != nullptr ? 1 : 0);
    if (length > 0 && start[length - 1] == '\r')
    {
        length--;
    }
    line.start = start;
    line.length = length;
    line.number++;
    return true;
}

// A cursor over one line's fields.
struct LineCursor
{
    const char* at;
    const char* end;

    void SkipBlanks()
    {
        while (at < end && IsBlank(*at))
        {
            at++;
        }
    }

    bool AtEnd() const { return at == end; }

    // Decimal digits only, no sign; false past the limit or when there is no digit.
    bool Number(long long limit, long long& value)
    {
        if (at == end || !IsDigit(*at))
        {
            return false;
        }
        value = 0;
        while (at < end && IsDigit(*at))
        {
            value = value * 10 + (*at - '0');
            if (value > limit)
            {
                return false;
            }
            at++;
        }
        return at == end || IsBlank(*at);
    }

    std::string Word()
    {
        const char* start = at;
        while (at < end && !IsBlank(*at))
        {
            at++;
        }
        return std::string(start, at);
    }
};

static bool Fail(RecordingError& error, int line, const std::string& fault)
{
    error.line = line;
    error.fault = fault;
    return false;
}

static bool ReadHeader(const TextLine& line, bool& firstVersion, bool& namesRules,
                       RecordingError& error)
{
    const std::string text(line.start, line.length);
    firstVersion = text == firstVersionRecordingHeader;
    namesRules = text == rulesRecordingHeader;
    if (text == recordingHeader || firstVersion || namesRules)
    {
        return true;
    }
    const std::string named = std::string(headerName) + " ";
    if (text.compare(0, named.size(), named) == 0)
    {
        return Fail(error, line.number,
                    "unsupported recording version \"" + PrintableText(text.substr(named.size())) +
                        "\"");
    }
    return Fail(error, line.number,
                std::string("not a recording: the first line is not \"") + recordingHeader + "\"");
}

static bool ReadEvent(const TextLine& line, bool firstVersion, KeyEvent& event,
                      RecordingError& error)
{
    static const char* const expectedFirst = "cannot read the line as FRAME key|special CODE";
    static const char* const expectedSecond =
        "cannot read the line as TICK press|release key|special CODE";
    const char* const expected = firstVersion ? expectedFirst : expectedSecond;

    LineCursor cursor = {line.start, line.start + line.length};
    cursor.SkipBlanks();
    long long frame = 0;
    if (!cursor.Number(maxRecordedFrame, frame))
    {
        return Fail(error, line.number, expected);
    }
    cursor.SkipBlanks();
    KeyAction action = KeyTap;
    if (!firstVersion)
    {
        const std::string actionName = cursor.Word();
        if (actionName == actionNames[KeyPress])
        {
            action = KeyPress;
        }
        else if (actionName == actionNames[KeyRelease])
        {
            action = KeyRelease;
        }
        else
        {
            return Fail(error, line.number, expected);
        }
        cursor.SkipBlanks();
    }
    const std::string kindName = cursor.Word();
    KeyKind kind = OrdinaryKey;
    if (kindName == kindNames[SpecialKey])
    {
        kind = SpecialKey;
    }
    else if (kindName != kindNames[OrdinaryKey])
    {
        return Fail(error, line.number, expected);
    }
    cursor.SkipBlanks();
    long long code = 0;
    // Large codes still read, so they are reported as unknown keys, not as unreadable lines.
    static const long long codeLimit = 1LL << 40;
    if (!cursor.Number(codeLimit, code))
    {
        return Fail(error, line.number, expected);
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd())
    {
        return Fail(error, line.number, expected);
    }
    if (code > ordinaryKeyCodes || !IsRecordableKey(kind, static_cast<int>(code)))
    {
        return Fail(error, line.number, "unknown " + kindName + " code " + std::to_string(code));
    }
    event = KeyEvent{frame, kind, static_cast<int>(code), action};
    return true;
}

static bool IsIgnored(const TextLine& line)
{
    LineCursor cursor = {line.start, line.start + line.length};
    cursor.SkipBlanks();
    return cursor.AtEnd() || *cursor.at == '#';
}

// The line after a third version's header, before any event.
static bool ReadRules(const char* text, std::size_t size, std::size_t& position, TextLine& line,
                      MatchRules& rules, RecordingError& error)
{
    static const char* const expected = "cannot read the line as rules rounds=1|3|5 "
                                        "shots=unlimited|3..10";
    if (!NextLine(text, size, position, line))
    {
        return Fail(error, line.number + 1, "the rules line is missing");
    }
    const std::string words(line.start, line.length);
    const std::size_t length = std::strlen(rulesWord);
    if (words.compare(0, length, rulesWord) != 0 || !ParseRules(words.substr(length), rules))
    {
        return Fail(error, line.number, expected);
    }
    return true;
}

bool ParseRecording(const char* text, std::size_t size, Recording& recording, RecordingError& error)
{
    recording.events.clear();
    recording.cutLine = 0;
    std::size_t position = 0;
    TextLine line = {text, 0, 0};
    if (!NextLine(text, size, position, line))
    {
        return Fail(error, 0, "not a recording: the file is empty");
    }
    recording.rules = MatchRules();
    bool firstVersion = false;
    bool namesRules = false;
    if (!ReadHeader(line, firstVersion, namesRules, error))
    {
        return false;
    }
    if (namesRules && !ReadRules(text, size, position, line, recording.rules, error))
    {
        return false;
    }
    while (NextLine(text, size, position, line))
    {
        if (IsIgnored(line))
        {
            continue;
        }
        // Only the last line can lack its line end.
        if (position == size && text[size - 1] != '\n')
        {
            recording.cutLine = line.number;
            break;
        }
        KeyEvent event = {};
        if (!ReadEvent(line, firstVersion, event, error))
        {
            return false;
        }
        if (!recording.events.empty() && event.frame < recording.events.back().frame)
        {
            return Fail(error, line.number,
                        "frames go backwards: frame " + std::to_string(event.frame) +
                            " after frame " + std::to_string(recording.events.back().frame));
        }
        recording.events.push_back(event);
    }
    return true;
}

static bool FailWithErrno(RecordingError& error, const char* what)
{
    return Fail(error, 0, std::string(what) + ": " + std::strerror(errno));
}

bool ReadRecording(const char* path, Recording& recording, RecordingError& error)
{
    recording.events.clear();
    recording.cutLine = 0;
    // Only regular files: a pipe or a device could block or never end.
    std::vector<char> bytes;
    const FileRead read = ReadRegularFile(path, maxRecordingBytes, bytes);
    switch (read.fault)
    {
    case FileFault::None:
        break;
    case FileFault::TooLarge:
        return Fail(error, 0,
                    "too large: a recording is at most " +
                        std::to_string(maxRecordingBytes / (1024 * 1024)) + " MiB");
    case FileFault::Unreadable:
        return Fail(error, 0, "cannot read: " + read.Problem());
    case FileFault::Missing:
    case FileFault::NotRegular:
        return Fail(error, 0, "cannot open: " + read.Problem());
    }
    return ParseRecording(bytes.data(), bytes.size(), recording, error);
}

static bool IsFolder(const char* path)
{
    struct stat status = {};
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

RecordingWriter::~RecordingWriter()
{
    if (File >= 0)
    {
        close(File);
    }
}

static std::string RecordingHeader(const MatchRules& rules)
{
    return IsDefaultRules(rules)
               ? std::string(recordingHeader) + "\n"
               : std::string(rulesRecordingHeader) + "\n" + rulesWord + FormatRules(rules) + "\n";
}

bool RecordingWriter::Open(const char* path, RecordingError& error, const MatchRules& rules)
{
    // O_EXCL: the open itself fails on an existing file, so nothing between a check and the open
    // can lead to an overwrite.
    File = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (File < 0)
    {
        if ((errno == EEXIST || errno == EISDIR) && IsFolder(path))
        {
            return Fail(error, 0, "is a folder; a recording is written to a file of its own");
        }
        if (errno == EEXIST)
        {
            return Fail(error, 0, "exists already; a recording never overwrites a file");
        }
        return FailWithErrno(error, "cannot create");
    }
    if (!Put(RecordingHeader(rules)))
    {
        const int writeErrno = errno;
        unlink(path);
        errno = writeErrno;
        return FailWithErrno(error, "cannot write");
    }
    HeaderEnd = Written;
    Rules = rules;
    return true;
}

bool RecordingWriter::Restate(const MatchRules& rules)
{
    if (SameRules(rules, Rules))
    {
        return File >= 0;
    }
    if (File < 0 || HoldsEvents())
    {
        return false;
    }
    if (ftruncate(File, 0) != 0 || lseek(File, 0, SEEK_SET) != 0)
    {
        return false;
    }
    Written = 0;
    if (!Put(RecordingHeader(rules)))
    {
        return false;
    }
    HeaderEnd = Written;
    Rules = rules;
    return true;
}

bool RecordingWriter::Write(const KeyEvent& event)
{
    return File >= 0 && Put(FormatKeyEvent(event));
}

bool RecordingWriter::Put(const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size())
    {
        // The whole line at once; only a write the disk could take part of needs a second.
        const ssize_t wrote = write(File, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
        {
            continue;
        }
        if (wrote <= 0)
        {
            const int writeErrno = wrote < 0 ? errno : ENOSPC;
            // What the disk took of the line would replay as a line of its own, or as another
            // event: the file goes back to its last whole line. Should even that fail, the
            // reader still leaves the cut line out.
            const bool cut = ftruncate(File, static_cast<off_t>(Written)) == 0;
            static_cast<void>(cut);
            close(File);
            File = -1;
            errno = writeErrno;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    Written += static_cast<long long>(text.size());
    return true;
}
