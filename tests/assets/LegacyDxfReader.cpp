// The positional reader as it stood before the reader learnt group codes, kept unchanged so the
// tests can show that every model in the game's own form still reads to the same faces.

#include "LegacyDxfReader.h"

#include <charconv>
#include <cstring>
#include <gtest/gtest.h>
#include <string_view>

namespace
{

const size_t nameLineLimit = 18;
const size_t textureNameLimit = 38;
const int texCoordCount = 8;
// Group code 0, SECTION, group code 2, ENTITIES, group code 0; the sixth line names the entity.
const int linesBeforeFirstEntity = 5;
// Group codes and values of one face, up to the group code 0 that starts the next entity.
const int entityNumberCount = 27;
const int cornerNumberCount = entityNumberCount - 1;
const int valuesPerFace = 12;

const std::string_view texturedHeader = "TEXTURED";
const std::string_view faceEntity = "3DFACE";
const std::string_view gamePlaneEntity = "GAMEPLANE";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsNumberStart(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

// Reads lines and numbers from one position in the text. The first number that cannot be read
// stops everything after it, so damaged content ends the model instead of misplacing values.
class DxfCursor
{
public:
    DxfCursor(const char* text, size_t length) : Position(text), End(text + length), Failed(false)
    {
    }

    // A line longer than the limit is cut; its remainder is what the next read sees.
    std::string_view ReadLine(size_t limit)
    {
        if (Failed || Position == End)
        {
            Failed = true;
            return std::string_view();
        }
        const char* lineEnd = FindLineEnd();
        const char* textEnd = lineEnd;
        if (textEnd > Position && textEnd[-1] == '\r')
        {
            textEnd--;
        }
        const size_t length = static_cast<size_t>(textEnd - Position);
        if (length > limit)
        {
            const std::string_view line(Position, limit);
            Position += limit;
            return line;
        }
        const std::string_view line(Position, length);
        Position = lineEnd == End ? End : lineEnd + 1;
        return line;
    }

    void SkipRestOfLine()
    {
        if (Failed)
        {
            return;
        }
        const char* lineEnd = FindLineEnd();
        Position = lineEnd == End ? End : lineEnd + 1;
    }

    // Only plain decimal notation counts: nan, inf and values beyond a double fail.
    bool ReadNumber(double& value)
    {
        if (Failed)
        {
            return false;
        }
        while (Position != End && IsSpace(*Position))
        {
            Position++;
        }
        // from_chars takes no plus sign, and its own spellings of nan and inf are no numbers.
        const char* start = Position;
        const char* digits = start;
        if (digits != End && *digits == '+')
        {
            start++;
            digits++;
        }
        else if (digits != End && *digits == '-')
        {
            digits++;
        }
        if (digits == End || !IsNumberStart(*digits))
        {
            Failed = true;
            return false;
        }
        const std::from_chars_result result =
            std::from_chars(start, End, value, std::chars_format::general);
        if (result.ec != std::errc())
        {
            Failed = true;
            return false;
        }
        Position = result.ptr;
        return true;
    }

private:
    const char* FindLineEnd() const
    {
        const void* found = std::memchr(Position, '\n', static_cast<size_t>(End - Position));
        return found != nullptr ? static_cast<const char*>(found) : End;
    }

    const char* Position;
    const char* const End;
    bool Failed;
};

// A face whose corner values were not all read is dropped rather than drawn with made-up
// corners; only the trailing group code may be missing.
bool ReadFace(DxfCursor& in, bool convertFromZUp, double corners[valuesPerFace])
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
        const double x = values[0];
        const double y = values[2];
        const double z = values[4];
        double* out = corners + corner * 3;
        out[0] = x;
        // The drawings are made with z up; the scene has y up.
        out[1] = convertFromZUp ? z : y;
        out[2] = convertFromZUp ? -y : z;
    }
    return true;
}

void AppendFace(DxfModelData& model, const double corners[valuesPerFace])
{
    model.FaceCorners.insert(model.FaceCorners.end(), corners, corners + valuesPerFace);
}

} // namespace

void LegacyParseDxfModel(const char* text, size_t length, DxfModelData& model)
{
    model = DxfModelData();
    DxfCursor in(text, length);

    if (in.ReadLine(nameLineLimit) == texturedHeader)
    {
        model.Textured = true;
        model.TextureFileName = std::string(in.ReadLine(textureNameLimit));
        for (int i = 0; i < texCoordCount; i++)
        {
            in.ReadNumber(model.TexCoords[i]);
        }
        in.SkipRestOfLine();
        in.ReadLine(nameLineLimit);
    }
    for (int i = 1; i < linesBeforeFirstEntity; i++)
    {
        in.ReadLine(nameLineLimit);
    }

    double corners[valuesPerFace];
    std::string_view name = in.ReadLine(nameLineLimit);
    if (name == gamePlaneEntity)
    {
        // The game plane is its model's only face: nothing after it is read.
        if (ReadFace(in, false, corners))
        {
            AppendFace(model, corners);
            model.HasGamePlane = true;
        }
        return;
    }
    while (name == faceEntity)
    {
        if (ReadFace(in, true, corners))
        {
            AppendFace(model, corners);
        }
        in.SkipRestOfLine();
        name = in.ReadLine(nameLineLimit);
    }
}

void ExpectLegacyReading(const std::string& text)
{
    DxfModelData legacy;
    LegacyParseDxfModel(text.data(), text.size(), legacy);
    DxfModelData now;
    ParseDxfModel(text.data(), text.size(), now);
    EXPECT_EQ(legacy.FaceCorners, now.FaceCorners);
    EXPECT_EQ(legacy.Textured, now.Textured);
    EXPECT_EQ(legacy.TextureFileName, now.TextureFileName);
    EXPECT_EQ(legacy.HasGamePlane, now.HasGamePlane);
    for (int i = 0; i < 8; i++)
    {
        EXPECT_EQ(legacy.TexCoords[i], now.TexCoords[i]) << "texture coordinate " << i;
    }
}
