#include "assets/DxfReader.h"

#include "assets/FileBytes.h"
#include "assets/ObjList.h"
#include "assets/Texture.h"

#include <GL/gl.h>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

static const int texCoordCount = 8;
// Group code 0, SECTION, group code 2, ENTITIES, group code 0; the sixth line names the entity.
static const int linesBeforeFirstEntity = 5;
// Group codes and values of one face, up to the group code 0 that starts the next entity.
static const int entityNumberCount = 27;
static const int cornerNumberCount = entityNumberCount - 1;
static const int valuesPerFace = 12;
// A number is read whole within this many bytes; no drawing program writes a longer one.
static const size_t numberLookahead = 64 * 1024;
static const size_t scanChunk = 64 * 1024;
// A group code line holds a few digits, and the values of a drawing are far shorter than this;
// a longer line is damage, and reading it whole would cost as much memory as the line.
static const size_t groupCodeLineLimit = 64;
static const size_t groupValueLineLimit = 4096;
// Millions of faces, far beyond any model the game can draw at its frame rate. Whatever a file
// holds past this reads as its end, so no file takes long or much memory to read.
static const uint64_t modelReadLimit = uint64_t(256) << 20;

static const std::string_view texturedHeader = "TEXTURED";
static const std::string_view faceEntity = "3DFACE";
static const std::string_view gamePlaneEntity = "GAMEPLANE";
static const std::string_view sectionStart = "SECTION";
static const std::string_view sectionEnd = "ENDSEC";
static const std::string_view entitiesSection = "ENTITIES";
static const std::string_view drawingEnd = "EOF";
static const int entityCode = 0;
static const int nameCode = 2;
static const int commentCode = 999;

static bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static bool IsNumberStart(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

// Only plain decimal notation counts: nan, inf and values beyond a double fail. Returns the end of
// the number, or null.
static const char* ParseDecimal(const char* text, const char* end, double& value)
{
    // from_chars takes no plus sign, and its own spellings of nan and inf are no numbers.
    const char* start = text;
    const char* digits = text;
    if (digits != end && *digits == '+')
    {
        start++;
        digits++;
    }
    else if (digits != end && *digits == '-')
    {
        digits++;
    }
    if (digits == end || !IsNumberStart(*digits))
    {
        return nullptr;
    }
    const std::from_chars_result result =
        std::from_chars(start, end, value, std::chars_format::general);
    return result.ec == std::errc() ? result.ptr : nullptr;
}

static std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

// Reads lines and numbers from one position in the file. The first number or line that cannot be
// read stops everything after it, so damaged content ends the model instead of misplacing values.
class DxfCursor
{
public:
    explicit DxfCursor(FileBytes& in) : In(in), Failed(false) {}

    // A line longer than the limit is cut; its remainder is what the next read sees.
    std::string_view ReadLine(size_t limit)
    {
        std::string_view line;
        bool cut = false;
        TakeLine(limit, line, cut);
        return line;
    }

    // A line longer than the limit is damage: false, and nothing more is read.
    bool ReadWholeLine(size_t limit, std::string_view& line)
    {
        bool cut = false;
        if (!TakeLine(limit, line, cut) || cut)
        {
            Failed = true;
            return false;
        }
        return true;
    }

    void SkipRestOfLine()
    {
        while (!Failed)
        {
            size_t available = 0;
            const char* text = In.Window(scanChunk, available);
            if (available == 0)
            {
                return;
            }
            const void* found = std::memchr(text, '\n', available);
            if (found != nullptr)
            {
                In.Advance(static_cast<size_t>(static_cast<const char*>(found) - text) + 1);
                return;
            }
            In.Advance(available);
        }
    }

    bool ReadNumber(double& value)
    {
        if (Failed || !SkipSpaces())
        {
            Failed = true;
            return false;
        }
        size_t available = 0;
        const char* text = In.Window(numberLookahead, available);
        const char* end = ParseDecimal(text, text + available, value);
        // A number that runs to the end of a full window may go on beyond it.
        if (end == nullptr || (end == text + available && available >= numberLookahead))
        {
            Failed = true;
            return false;
        }
        In.Advance(static_cast<size_t>(end - text));
        return true;
    }

private:
    // The next line, or its first `limit` characters when it is longer (`cut`). False at the end
    // of the file or after a failure.
    bool TakeLine(size_t limit, std::string_view& line, bool& cut)
    {
        line = std::string_view();
        cut = false;
        if (Failed)
        {
            return false;
        }
        size_t available = 0;
        const char* text = In.Window(limit + 2, available);
        if (available == 0)
        {
            Failed = true;
            return false;
        }
        // Two bytes past the limit tell a line that fits, with its CR LF, from a longer one.
        const size_t searched = std::min(available, limit + 2);
        const void* found = std::memchr(text, '\n', searched);
        const size_t lineBytes = found != nullptr
                                     ? static_cast<size_t>(static_cast<const char*>(found) - text)
                                     : searched;
        size_t length = lineBytes;
        if (length > 0 && text[length - 1] == '\r')
        {
            length--;
        }
        if (length > limit)
        {
            line = std::string_view(text, limit);
            cut = true;
            In.Advance(limit);
            return true;
        }
        line = std::string_view(text, length);
        In.Advance(found != nullptr ? lineBytes + 1 : lineBytes);
        return true;
    }

    bool SkipSpaces()
    {
        for (;;)
        {
            size_t available = 0;
            const char* text = In.Window(scanChunk, available);
            if (available == 0)
            {
                return false;
            }
            size_t spaces = 0;
            while (spaces < available && IsSpace(text[spaces]))
            {
                spaces++;
            }
            In.Advance(spaces);
            if (spaces < available)
            {
                return true;
            }
        }
    }

    FileBytes& In;
    bool Failed;
};

// Turns a corner drawn with z up into the scene's frame, which has y up.
static void PutCorner(double* out, double x, double y, double z, bool convertFromZUp)
{
    out[0] = x;
    out[1] = convertFromZUp ? z : y;
    out[2] = convertFromZUp ? -y : z;
}

// Whether the numbers the layout skips are the group codes a drawing puts there: 8 before the
// layer, the x, y and z codes of each corner, and the 0 that starts the next entity.
static bool CodesAreInPlace(const double numbers[entityNumberCount], int numbersRead)
{
    if (numbers[0] != 8.0)
    {
        return false;
    }
    for (int corner = 0; corner < 4; corner++)
    {
        const double* codes = numbers + 2 + corner * 6;
        if (codes[0] != 10 + corner || codes[2] != 20 + corner || codes[4] != 30 + corner)
        {
            return false;
        }
    }
    return numbersRead < entityNumberCount || numbers[entityNumberCount - 1] == 0.0;
}

// A face whose corner values were not all read is dropped rather than drawn with made-up
// corners; only the trailing group code may be missing.
static bool ReadFace(DxfCursor& in, bool convertFromZUp, double corners[valuesPerFace],
                     bool& codesInPlace)
{
    double numbers[entityNumberCount] = {};
    int numbersRead = 0;
    while (numbersRead < entityNumberCount && in.ReadNumber(numbers[numbersRead]))
    {
        numbersRead++;
    }
    if (numbersRead < cornerNumberCount)
    {
        return false;
    }
    for (int corner = 0; corner < 4; corner++)
    {
        // Each corner is group code, x, group code, y, group code, z, after the layer's two.
        const double* values = numbers + 3 + corner * 6;
        PutCorner(corners + corner * 3, values[0], values[2], values[4], convertFromZUp);
    }
    codesInPlace = CodesAreInPlace(numbers, numbersRead);
    return true;
}

static void AppendFace(DxfModelData& model, const double corners[valuesPerFace])
{
    model.FaceCorners.insert(model.FaceCorners.end(), corners, corners + valuesPerFace);
}

// The game's own layout, read by counting lines and numbers: five lines, then the entities.
// True when the file is in that layout, so that this reading is the model.
static bool ReadByPosition(DxfCursor& in, DxfModelData& model)
{
    for (int i = 1; i < linesBeforeFirstEntity; i++)
    {
        in.ReadLine(dxfNameLineLimit);
    }

    double corners[valuesPerFace];
    bool codesInPlace = true;
    std::string_view name = in.ReadLine(dxfNameLineLimit);
    if (name == gamePlaneEntity)
    {
        // The game plane is its model's only face: nothing after it is read.
        if (ReadFace(in, false, corners, codesInPlace))
        {
            AppendFace(model, corners);
            model.HasGamePlane = true;
        }
        return true;
    }
    bool layoutKept = true;
    while (name == faceEntity)
    {
        if (ReadFace(in, true, corners, codesInPlace))
        {
            AppendFace(model, corners);
            layoutKept = layoutKept && codesInPlace;
        }
        in.SkipRestOfLine();
        name = in.ReadLine(dxfNameLineLimit);
    }
    return layoutKept && !model.FaceCorners.empty();
}

// One group of a drawing: a code line, then a value line. Comments are passed over.
class DxfGroups
{
public:
    explicit DxfGroups(DxfCursor& in) : In(in), Code(-1) {}

    bool Next()
    {
        do
        {
            std::string_view codeLine;
            if (!In.ReadWholeLine(groupCodeLineLimit, codeLine))
            {
                return false;
            }
            codeLine = Trimmed(codeLine);
            const char* end = codeLine.data() + codeLine.size();
            const std::from_chars_result result = std::from_chars(codeLine.data(), end, Code);
            if (codeLine.empty() || result.ec != std::errc() || result.ptr != end ||
                !In.ReadWholeLine(groupValueLineLimit, Value))
            {
                return false;
            }
        } while (Code == commentCode);
        return true;
    }

    int GetCode() const { return Code; }
    // Holds until the next call of Next.
    std::string_view GetValue() const { return Value; }

private:
    DxfCursor& In;
    int Code;
    std::string_view Value;
};

static bool ParseCoordinate(std::string_view text, double& value)
{
    text = Trimmed(text);
    const char* end = text.data() + text.size();
    return !text.empty() && ParseDecimal(text.data(), end, value) == end;
}

// The groups of one 3DFACE after its name, up to the group code 0 of the next entity, which is
// left as the current group. Corners are codes 10 to 13 (x), 20 to 23 (y) and 30 to 33 (z); every
// other group (handle, layer, colour, edge flags, extrusion) is passed over. Returns whether a
// group follows the face; `whole` says whether the face can be drawn.
static bool ReadFaceGroups(DxfGroups& groups, double corners[valuesPerFace], bool& whole)
{
    double values[3][4] = {};
    unsigned int seen = 0;
    bool more = false;
    whole = false;
    while ((more = groups.Next()) && groups.GetCode() != entityCode)
    {
        const int code = groups.GetCode();
        const int axis = code / 10 - 1;
        const int corner = code % 10;
        if (code < 10 || code > 33 || corner > 3)
        {
            continue;
        }
        if (!ParseCoordinate(groups.GetValue(), values[axis][corner]))
        {
            return false;
        }
        seen |= 1u << (axis * 4 + corner);
    }
    // x and y of the first three corners make a face; z is 0 unless given. A face cut off by the
    // end of the file may have lost any value, so it counts only with all twelve.
    const unsigned int firstThreeXY = 0x77;
    const unsigned int fourthCorner = 0x888;
    const unsigned int allCorners = 0xfff;
    if ((seen & firstThreeXY) != firstThreeXY || (!more && seen != allCorners))
    {
        return more;
    }
    if ((seen & fourthCorner) == 0)
    {
        // A triangle: the fourth corner repeats the third.
        for (int axis = 0; axis < 3; axis++)
        {
            values[axis][3] = values[axis][2];
        }
    }
    for (int corner = 0; corner < 4; corner++)
    {
        PutCorner(corners + corner * 3, values[0][corner], values[1][corner], values[2][corner],
                  true);
    }
    whole = true;
    return more;
}

// A drawing as any program writes it: sections, each entity a run of groups. Faces are taken
// from the ENTITIES section only; a damaged group ends the reading with the faces before it.
static void ReadByGroupCodes(DxfCursor& in, DxfModelData& model)
{
    DxfGroups groups(in);
    bool inEntities = false;
    bool more = groups.Next();
    while (more)
    {
        if (groups.GetCode() != entityCode)
        {
            more = groups.Next();
            continue;
        }
        const std::string_view name = groups.GetValue();
        if (name == drawingEnd)
        {
            return;
        }
        if (name == sectionStart)
        {
            more = groups.Next();
            if (more && groups.GetCode() == nameCode)
            {
                inEntities = groups.GetValue() == entitiesSection;
                more = groups.Next();
            }
            continue;
        }
        if (name == sectionEnd)
        {
            inEntities = false;
        }
        else if (inEntities && name == faceEntity)
        {
            double corners[valuesPerFace];
            bool whole = false;
            more = ReadFaceGroups(groups, corners, whole);
            if (whole)
            {
                AppendFace(model, corners);
            }
            continue;
        }
        more = groups.Next();
    }
}

// Binary drawings open with a sentinel line that ends in "Binary DXF", then CR LF SUB NUL.
static bool IsBinaryDrawing(FileBytes& in)
{
    static const char marker[] = "Binary DXF\r\n\x1a";
    static const size_t markerLength = sizeof(marker); // the NUL after SUB belongs to it
    static const size_t sentinelLength = 22;
    size_t available = 0;
    const char* text = in.Window(sentinelLength, available);
    return available >= sentinelLength &&
           std::memcmp(text + sentinelLength - markerLength, marker, markerLength) == 0;
}

void ParseDxfModel(FileBytes& bytes, DxfModelData& model)
{
    model = DxfModelData();
    if (IsBinaryDrawing(bytes))
    {
        model.Binary = true;
        return;
    }
    DxfCursor in(bytes);
    uint64_t drawingStart = 0;
    if (in.ReadLine(dxfNameLineLimit) == texturedHeader)
    {
        model.Textured = true;
        model.TextureFileName = std::string(in.ReadLine(dxfTextureNameLimit));
        for (int i = 0; i < texCoordCount; i++)
        {
            in.ReadNumber(model.TexCoords[i]);
        }
        in.SkipRestOfLine();
        drawingStart = bytes.Tell();
        in.ReadLine(dxfNameLineLimit);
    }
    if (ReadByPosition(in, model))
    {
        return;
    }
    // Not the game's own layout: read the drawing again, from its first line, by group codes.
    model.FaceCorners.clear();
    bytes.Seek(drawingStart);
    DxfCursor drawing(bytes);
    ReadByGroupCodes(drawing, model);
}

void ParseDxfModel(const char* text, size_t length, DxfModelData& model)
{
    FileBytes bytes;
    bytes.OpenMemory(text, length);
    ParseDxfModel(bytes, model);
}

bool ReadDxfModel(const char* fileName, DxfModelData& model)
{
    FileBytes bytes;
    if (!bytes.Open(fileName))
    {
        return false;
    }
    bytes.LimitTo(modelReadLimit);
    ParseDxfModel(bytes, model);
    return !bytes.ReadFailed();
}

ObjList* LoadDxfModel(const char* fileName, const Material* material)
{
    DxfModelData data;
    if (!ReadDxfModel(fileName, data))
    {
        std::fprintf(stderr, "%s : DXF Model could not be loaded.\n", fileName);
        return nullptr;
    }
    if (data.Binary)
    {
        std::fprintf(stderr, "%s : DXF Model is a binary drawing; only text DXF is read.\n",
                     fileName);
    }
    else if (data.FaceCorners.empty())
    {
        std::fprintf(stderr, "%s : DXF Model has no faces.\n", fileName);
    }

    ObjList* model = new ObjList(material);
    GLuint texture = 0;
    if (data.Textured)
    {
        // The picture is uploaded even when no face will show it.
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        LoadTexture(data.TextureFileName.c_str());
    }
    for (size_t i = 0; i + valuesPerFace <= data.FaceCorners.size(); i += valuesPerFace)
    {
        model->AddFace(&data.FaceCorners[i]);
    }
    // Without the header there is no picture for the plane, so it stays untextured.
    if (data.Textured && data.HasGamePlane)
    {
        model->SetTexture(texture, data.TexCoords);
    }
    model->Build();
    return model;
}
