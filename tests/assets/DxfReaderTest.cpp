/*
 * Checks the DXF reader on text built by the fixtures, written to a temporary folder and read
 * back. Texts in the game's fixed layout mostly go through Read, which also hands them to
 * ExpectLegacyReading; drawings laid out by group codes go through ReadDrawing, which does not.
 * FaceCount and ExpectFace then look at the flat list of corner values, 12 to a face. Later tests
 * call LoadDxfModel for its error lines and ParseDxfModel to compare parsing in memory with
 * reading a file.
 */
#include "assets/DxfReader.h"
#include "AssetFixtures.h"
#include "LegacyDxfReader.h"
#include "support/TempFolder.h"

#include "assets/ObjList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// DXF corners (x, y, z) as drawn with z up.
const double dxfCorners[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The same corners in the scene's frame: (x, z, -y).
const double sceneCorners[12] = {1, 3, -2, 4, 6, -5, 7, 9, -8, 10, 12, -11};
const double otherCorners[12] = {-1, 0, 0, 1, 0, 0, 1, 0, 2, -1, 0, 2};
// Turning y = 0 gives -0.0, which compares equal to the 0 written here, both in EXPECT_EQ and in
// vector comparison.
const double otherInScene[12] = {-1, 0, 0, 1, 0, 0, 1, 2, 0, -1, 2, 0};
const double texCoords[8] = {0, 0, 4, 0, 4, 2, 0, 2};

// Every fixture here is in the game's own form, which must read as it always has.
DxfModelData Read(TempFolder& folder, const std::string& text)
{
    ExpectLegacyReading(text);
    DxfModelData model;
    EXPECT_TRUE(ReadDxfModel(folder.Write("model.dxf", text).c_str(), model));
    return model;
}

size_t FaceCount(const DxfModelData& model)
{
    // Four corners of three values make a face. A remainder would mean that part of a face was
    // stored, which the division below would hide.
    EXPECT_EQ(0u, model.FaceCorners.size() % 12);
    return model.FaceCorners.size() / 12;
}

void ExpectFace(const DxfModelData& model, size_t face, const double expected[12])
{
    // Stops before an index past the end. ASSERT leaves only this helper, so the calling test runs
    // on, and the helper has to return void.
    ASSERT_LT(face, FaceCount(model));
    for (int i = 0; i < 12; i++)
    {
        EXPECT_EQ(expected[i], model.FaceCorners[face * 12 + i]) << "value " << i;
    }
}

TEST(DxfReader, SectionWithoutEntitiesIsAnEmptyModel)
{
    TempFolder folder;
    // The conversion to std::string is needed because two character pointers cannot be added.
    const DxfModelData model = Read(folder, std::string(dxfSectionStart) + "ENDSEC\n");
    EXPECT_EQ(0u, FaceCount(model));
    EXPECT_FALSE(model.Textured);
    EXPECT_FALSE(model.HasGamePlane);
}

TEST(DxfReader, FaceCornersTurnFromZUpToYUp)
{
    TempFolder folder;
    const DxfModelData model =
        Read(folder, dxfSectionStart + DxfEntity("3DFACE", dxfCorners) + dxfSectionEnd);
    ASSERT_EQ(1u, FaceCount(model));
    ExpectFace(model, 0, sceneCorners);
    EXPECT_FALSE(model.HasGamePlane);
}

TEST(DxfReader, GamePlaneKeepsItsCornersAndTheHeader)
{
    TempFolder folder;
    // Whatever follows the plane's two closing lines is not part of the model.
    const DxfModelData model =
        Read(folder, DxfTextureHeader("data\\floor.bmp", texCoords) + dxfSectionStart +
                         DxfEntity("GAMEPLANE", dxfCorners) + "ENDSEC\n  0\n" +
                         DxfEntity("3DFACE", otherCorners) + dxfSectionEnd);
    EXPECT_TRUE(model.Textured);
    EXPECT_EQ("data\\floor.bmp", model.TextureFileName);
    for (int i = 0; i < 8; i++)
    {
        EXPECT_EQ(texCoords[i], model.TexCoords[i]);
    }
    EXPECT_TRUE(model.HasGamePlane);
    ASSERT_EQ(1u, FaceCount(model));
    // A game plane's corners come back as written, not turned to (x, z, -y) as those of a 3DFACE
    // are.
    ExpectFace(model, 0, dxfCorners);
}

TEST(DxfReader, HeaderBeforeFacesStillTurnsThem)
{
    TempFolder folder;
    // The same header as a game plane has, but with a 3DFACE: the entity name, not the header,
    // decides whether corners are turned.
    const DxfModelData model =
        Read(folder, DxfTextureHeader("wall.bmp", texCoords) + dxfSectionStart +
                         DxfEntity("3DFACE", dxfCorners) + dxfSectionEnd);
    EXPECT_TRUE(model.Textured);
    EXPECT_FALSE(model.HasGamePlane);
    ExpectFace(model, 0, sceneCorners);
}

TEST(DxfReader, FacesAreReadUntilTheFirstOtherName)
{
    TempFolder folder;
    // The third face comes after ENDSEC and must not be counted, so two faces are expected from
    // three in the text.
    const DxfModelData model =
        Read(folder, dxfSectionStart + DxfEntity("3DFACE", dxfCorners) +
                         DxfEntity("3DFACE", otherCorners) + "ENDSEC\n  0\n" +
                         DxfEntity("3DFACE", dxfCorners) + dxfSectionEnd);
    ASSERT_EQ(2u, FaceCount(model));
    ExpectFace(model, 0, sceneCorners);
    ExpectFace(model, 1, otherInScene);
}

TEST(DxfReader, LastFaceAtTheEndOfTheFileStaysIntact)
{
    const std::string face = DxfEntity("3DFACE", dxfCorners);
    // The entity text ends "\n 33\n12\n  0\n"; cut it back to its last value.
    const std::string upToLastValue = face.substr(0, face.size() - 5);
    // With the empty ending the file stops right after the digits of the last value, 12, so the
    // number has to be complete without a line end. The last ending restores the normal text.
    const char* const endings[] = {"", "\n", "\r\n", "   ", "\n  0", "\n  0\n"};
    for (const char* ending : endings)
    {
        SCOPED_TRACE(testing::Message() << "ending \"" << ending << "\"");
        TempFolder folder;
        // The other face goes first so that the face at the end of the file is the second one, and
        // a mix-up of the two would show in the values.
        const DxfModelData model = Read(
            folder, dxfSectionStart + DxfEntity("3DFACE", otherCorners) + upToLastValue + ending);
        ASSERT_EQ(2u, FaceCount(model));
        ExpectFace(model, 1, sceneCorners);
    }
}

TEST(DxfReader, EntityNamesMatchExactly)
{
    // Differences in case, blanks, length and even a trailing zero byte all make another name. The
    // explicit length 7 keeps that zero byte, which a plain C string would lose.
    const std::string names[] = {"3dface",    " 3DFACE", "3DFACE ",   "3DFACE\t",
                                 "3DFAC",     "3DFACES", "gameplane", std::string("3DFACE\0", 7),
                                 "GAMEPLANE "};
    for (const std::string& name : names)
    {
        SCOPED_TRACE("name \"" + name + "\"");
        TempFolder folder;
        // Each name is tried in both places: after a good face it must end the list at one face,
        // and as the first entity it must leave the model empty.
        const DxfModelData asSecond =
            Read(folder, dxfSectionStart + DxfEntity("3DFACE", dxfCorners) +
                             DxfEntity(name, otherCorners) + dxfSectionEnd);
        EXPECT_EQ(1u, FaceCount(asSecond));
        const DxfModelData asFirst =
            Read(folder, dxfSectionStart + DxfEntity(name, otherCorners) + dxfSectionEnd);
        EXPECT_EQ(0u, FaceCount(asFirst));
        EXPECT_FALSE(asFirst.HasGamePlane);
    }
    TempFolder folder;
    // A lower-case first line is no texture header.
    const DxfModelData lowerHeader =
        Read(folder, "textured\nfloor.bmp\n0 0 1 0 1 1 0 1\n" + std::string(dxfSectionStart) +
                         DxfEntity("3DFACE", dxfCorners));
    EXPECT_FALSE(lowerHeader.Textured);
}

TEST(DxfReader, NameLinesAreCutAfterEighteenCharacters)
{
    // The limit comes from the reader's own constant, but the case names and the 13 blanks below
    // are written for 18 and have to change with it.
    const std::string eighteen(dxfNameLineLimit, 'x');
    struct Case
    {
        const char* name;
        std::string fifthAndSixthLines;
        size_t faces;
    };
    // A line read stops after 18 characters and the next read goes on from there. With eighteen +
    // "3DFACE" the fifth read takes the x's and the sixth finds the name. With an added "y" the
    // sixth read gets only "y", so 3DFACE comes one line too late. In the last case 6 + 13 = 19
    // characters are cut to 18, which still leaves blanks after the name.
    const Case cases[] = {
        {"eighteen read whole", eighteen + "\n3DFACE\n", 1},
        {"eighteen before CR LF read whole", eighteen + "\r\n3DFACE\n", 1},
        {"remainder is the entity name", eighteen + "3DFACE\n", 1},
        {"nineteenth character is a line of its own", eighteen + "y\n3DFACE\n", 0},
        {"long entity name is cut", "  0\n3DFACE" + std::string(13, ' ') + "\n", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string face = DxfEntity("3DFACE", dxfCorners);
        // Drops the name line, since each case supplies its own as the sixth line.
        const std::string body = face.substr(face.find('\n') + 1);
        const DxfModelData model = Read(folder, "  0\nSECTION\n  2\nENTITIES\n" +
                                                    c.fifthAndSixthLines + body + "ENDSEC\n");
        EXPECT_EQ(c.faces, FaceCount(model));
    }
}

TEST(DxfReader, TextureNameIsCutAfterThirtyEightCharacters)
{
    // "data\\" is 5 characters and ".bmp" is 4, hence the 9: a limit of 38 leaves 29 p's and the
    // name fills it exactly.
    const std::string name38 = "data\\" + std::string(dxfTextureNameLimit - 9, 'p') + ".bmp";
    struct Case
    {
        const char* name;
        std::string header;
        double firstCoord;
    };
    // What follows the 38th character belongs to the coordinates: name38 + "0.25 0 1" gives 0.25
    // as the first one. In the last case "8" stands alone before the line break, and the other
    // seven follow on the next line.
    const Case cases[] = {
        {"thirty-eight read whole", "TEXTURED\n" + name38 + "\n0.5 0 1 0 1 1 0 1\n", 0.5},
        {"remainder starts the first coordinate", "TEXTURED\n" + name38 + "0.25 0 1 0 1 1 0 1\n",
         0.25},
        {"remainder before a line break", "TEXTURED\n" + name38 + "8\n 0 1 0 1 1 0 1\n", 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const DxfModelData model =
            Read(folder, c.header + dxfSectionStart + DxfEntity("GAMEPLANE", dxfCorners));
        EXPECT_EQ(name38, model.TextureFileName);
        EXPECT_EQ(c.firstCoord, model.TexCoords[0]);
        // The eighth coordinate is 1 in each case, so a value lost or gained at the cut would
        // shift the list and show here or in the section after it.
        EXPECT_EQ(1.0, model.TexCoords[7]);
        EXPECT_TRUE(model.HasGamePlane);
    }
}

TEST(DxfReader, CrLfLinesReadLikeLfLines)
{
    const std::string files[] = {
        dxfSectionStart + DxfEntity("3DFACE", dxfCorners) + DxfEntity("3DFACE", otherCorners) +
            dxfSectionEnd,
        DxfTextureHeader("floor.bmp", texCoords) + dxfSectionStart +
            DxfEntity("GAMEPLANE", dxfCorners) + dxfSectionEnd,
    };
    for (const std::string& text : files)
    {
        TempFolder folder;
        const DxfModelData lf = Read(folder, text);
        const DxfModelData crlf = Read(folder, WithCrLf(text));
        EXPECT_EQ(lf.FaceCorners, crlf.FaceCorners);
        EXPECT_EQ(lf.Textured, crlf.Textured);
        EXPECT_EQ(lf.TextureFileName, crlf.TextureFileName);
        EXPECT_EQ(lf.HasGamePlane, crlf.HasGamePlane);
        // Without this, two empty models would pass as equal.
        EXPECT_GT(lf.FaceCorners.size(), 0u);
    }
}

TEST(DxfReader, FaceCutShortIsDropped)
{
    const std::string face = DxfEntity("3DFACE", otherCorners);
    // Cut after the name, inside the second corner, and just before the last value.
    const size_t cuts[] = {7, 40, face.rfind(" 33\n") + 4};
    for (size_t cut : cuts)
    {
        SCOPED_TRACE(testing::Message() << "cut after " << cut << " characters");
        TempFolder folder;
        const DxfModelData model =
            Read(folder, dxfSectionStart + DxfEntity("3DFACE", dxfCorners) + face.substr(0, cut));
        ASSERT_EQ(1u, FaceCount(model));
        ExpectFace(model, 0, sceneCorners);
    }
    TempFolder folder;
    // 60 characters hold the name, the layer and seven of the twelve values. HasGamePlane has to
    // stay false until the plane is complete.
    const DxfModelData plane =
        Read(folder, DxfTextureHeader("floor.bmp", texCoords) + dxfSectionStart +
                         DxfEntity("GAMEPLANE", dxfCorners).substr(0, 60));
    EXPECT_EQ(0u, FaceCount(plane));
    EXPECT_FALSE(plane.HasGamePlane);
}

// Puts a token in place of the second face's corner 2 x (number 10 of the entity).
std::string WithSecondFaceValue(const std::string& token)
{
    std::string second = DxfEntity("3DFACE", otherCorners);
    // The 4 skips the line " 11\n" itself, so the replacement covers just the value up to its line
    // end.
    const size_t at = second.find(" 11\n") + 4;
    second.replace(at, second.find('\n', at) - at, token);
    // A sound third face follows, so the face count tells whether reading stopped at the token (1)
    // or went on (3).
    return dxfSectionStart + DxfEntity("3DFACE", dxfCorners) + second +
           DxfEntity("3DFACE", otherCorners) + dxfSectionEnd;
}

TEST(DxfReader, NumberThatCannotBeReadEndsTheModel)
{
    // strtod would accept nan, inf and infinity, and would turn 1e400 into infinity; here each of
    // them has to end the model like plain text does.
    const char* const tokens[] = {"abc", "nan", "inf", "-inf", "infinity", "1e400", "-1e400",
                                  "--1", "+-1", "-",   ".",    "e5",       "0x"};
    for (const char* token : tokens)
    {
        SCOPED_TRACE(testing::Message() << "token \"" << token << "\"");
        TempFolder folder;
        const DxfModelData model = Read(folder, WithSecondFaceValue(token));
        ASSERT_EQ(1u, FaceCount(model));
        ExpectFace(model, 0, sceneCorners);
    }
}

TEST(DxfReader, DecimalNumbersInEveryUsualForm)
{
    struct Case
    {
        const char* token;
        double value;
    };
    // "0012" must read as decimal 12, not as octal 10, and blanks or tabs before a number are
    // skipped.
    const Case cases[] = {{"+1.5", 1.5},  {"-2.5e1", -25}, {".5", 0.5},  {"7.", 7},
                          {"3E-2", 0.03}, {"  \t 4", 4},   {"0012", 12}, {"1.5e+2", 150}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.token);
        TempFolder folder;
        const DxfModelData model = Read(folder, WithSecondFaceValue(c.token));
        ASSERT_EQ(3u, FaceCount(model));
        // Index 12 + 3 is the x of the second face's second corner. x is the one coordinate that
        // keeps its place and sign when a face is turned.
        EXPECT_EQ(c.value, model.FaceCorners[12 + 3]);
    }
}

TEST(DxfReader, UnreadableGroupCodeAfterTheCornersKeepsTheFace)
{
    std::string first = DxfEntity("3DFACE", dxfCorners);
    // The entity ends with "  0\n", so this swaps the three characters of the last group code for
    // END and leaves the line end. The face before it is already complete and is kept; the one
    // after it is not read.
    first.replace(first.size() - 4, 3, "END");
    TempFolder folder;
    const DxfModelData model =
        Read(folder, dxfSectionStart + first + DxfEntity("3DFACE", otherCorners) + dxfSectionEnd);
    ASSERT_EQ(1u, FaceCount(model));
    ExpectFace(model, 0, sceneCorners);
}

TEST(DxfReader, ForeignBytesGiveNoFaces)
{
    std::string noise;
    // A fixed seed gives the same noise on each run. The top byte is used because the low bits of
    // such a generator repeat after short periods.
    unsigned int state = 12345;
    for (int i = 0; i < 4096; i++)
    {
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 24);
    }
    const std::string files[] = {std::string(),
                                 std::string(300, '\0'),
                                 std::string(5000, '\n'),
                                 std::string(100000, 'x'),
                                 noise,
                                 "TEXTURED"};
    for (const std::string& text : files)
    {
        TempFolder folder;
        const DxfModelData model = Read(folder, text);
        EXPECT_EQ(0u, FaceCount(model));
    }
}

TEST(DxfReader, ParsingInMemoryMatchesReadingTheFile)
{
    const std::string text = DxfTextureHeader("floor.bmp", texCoords) + dxfSectionStart +
                             DxfEntity("GAMEPLANE", dxfCorners) + dxfSectionEnd;
    TempFolder folder;
    const DxfModelData fromFile = Read(folder, text);
    DxfModelData fromMemory;
    // Five stale values, not even a whole face, go in first; parsing has to clear them or the
    // comparison below fails.
    fromMemory.FaceCorners.assign(5, 9.0);
    ParseDxfModel(text.data(), text.size(), fromMemory);
    EXPECT_EQ(fromFile.FaceCorners, fromMemory.FaceCorners);
    EXPECT_EQ(fromFile.TextureFileName, fromMemory.TextureFileName);
    EXPECT_TRUE(fromMemory.HasGamePlane);
}

TEST(DxfReader, MissingFileIsReportedOnceAndGivesNoModel)
{
    TempFolder folder;
    const std::string missing = folder.Path("missing.dxf");
    DxfModelData model;
    EXPECT_FALSE(ReadDxfModel(missing.c_str(), model));

    // A pipe with no writer would block the open, and a device would never end.
    const std::string pipe = folder.Path("pipe.dxf");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const std::string names[] = {missing, "data\\no such model.dxf", folder.Path(""), pipe,
                                 "/dev/zero"};
    for (const std::string& name : names)
    {
        testing::internal::CaptureStderr();
        EXPECT_EQ(nullptr, LoadDxfModel(name.c_str(), nullptr));
        // The whole of stderr is compared, so a second report or a differently written name fails
        // too.
        EXPECT_EQ(name + " : DXF Model could not be loaded.\n",
                  testing::internal::GetCapturedStderr());
    }
    unlink(pipe.c_str());
}

// Drawings as drawing programs write them are not in the game's own form: read by group codes.
DxfModelData ReadDrawing(TempFolder& folder, const std::string& text)
{
    DxfModelData model;
    EXPECT_TRUE(ReadDxfModel(folder.Write("drawing.dxf", text).c_str(), model));
    return model;
}

std::vector<double> Faces(std::initializer_list<const double*> faces)
{
    // Sized once and filled in place: g++ 12 at -O3 takes growing inserts for an overflow.
    std::vector<double> values(faces.size() * 12);
    double* at = values.data();
    for (const double* face : faces)
    {
        at = std::copy(face, face + 12, at);
    }
    return values;
}

// The game's layout with one more group put in after the given group code's value.
std::string FaceWithGroupAfter(const std::string& code, const std::string& group)
{
    std::string face = DxfEntity("3DFACE", dxfCorners);
    // The inner find locates the code's line, the sum steps past it to the value, and the outer
    // find ends that value. For "  8" the code is at 7, the value at 11, its line end at 12, and
    // the group goes in at 13. The code must be passed with its leading blanks and be present in
    // the face.
    const size_t at = face.find('\n', face.find(code + "\n") + code.size() + 1) + 1;
    return face.insert(at, group);
}

TEST(DxfReader, DrawingsAreReadByTheirGroupCodes)
{
    // A triangle repeats its third corner as the fourth, so it still fills 12 values.
    const double sceneTriangle[12] = {1, 3, -2, 4, 6, -5, 7, 9, -8, 7, 9, -8};
    // A LINE uses group codes 10 to 31 as a face does, so its points must not end up in the
    // corners of a neighbouring face.
    const std::string line = "  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 30\n3\n 11\n4\n 21\n5\n 31\n6\n";
    const std::string entitiesOnly = "  0\nSECTION\n  2\nENTITIES\n";
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<double> faces;
    };
    // The two cases in the game's layout have one group too many for its fixed order of lines, so
    // they can only be read by group codes. The last case expects no faces, although Drawing puts
    // one in its block.
    const Case cases[] = {
        {"whole drawing, other entities between the faces",
         Drawing(DrawingFace(dxfCorners) + line + DrawingFace(otherCorners)),
         Faces({sceneCorners, otherInScene})},
        {"triangle", Drawing(DrawingFace(dxfCorners, true)), Faces({sceneTriangle})},
        {"entities section alone, named layer",
         entitiesOnly + DrawingFace(dxfCorners) + "  0\nENDSEC\n  0\nEOF\n", Faces({sceneCorners})},
        {"the game's layout with a colour",
         dxfSectionStart + FaceWithGroupAfter("  8", " 62\n1\n") + dxfSectionEnd,
         Faces({sceneCorners})},
        {"the game's layout with edge flags after the corners",
         dxfSectionStart + FaceWithGroupAfter(" 33", " 70\n1\n") + dxfSectionEnd,
         Faces({sceneCorners})},
        {"CR LF line ends", WithCrLf(Drawing(DrawingFace(otherCorners))), Faces({otherInScene})},
        {"no EOF at the end", entitiesOnly + DrawingFace(dxfCorners), Faces({sceneCorners})},
        {"only a block holds a face", Drawing(line), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const DxfModelData model = ReadDrawing(folder, c.text);
        EXPECT_EQ(c.faces, model.FaceCorners);
        EXPECT_FALSE(model.Textured);
        EXPECT_FALSE(model.HasGamePlane);
    }

    // The texture header goes with any drawing; its picture is uploaded, its faces untextured.
    TempFolder folder;
    const DxfModelData headed = ReadDrawing(folder, DxfTextureHeader("wall.bmp", texCoords) +
                                                        Drawing(DrawingFace(dxfCorners)));
    EXPECT_TRUE(headed.Textured);
    EXPECT_EQ("wall.bmp", headed.TextureFileName);
    EXPECT_EQ(Faces({sceneCorners}), headed.FaceCorners);
}

TEST(DxfReader, DamagedDrawingKeepsTheFacesBeforeTheDamage)
{
    const std::string first = DrawingFace(dxfCorners);
    const std::string second = DrawingFace(otherCorners);
    // Ends just before the last group code, so only the fourth corner's z is lacking.
    const std::string cutAt = second.substr(0, second.find("33\n"));
    struct Case
    {
        const char* name;
        std::string damaged;
    };
    // Each piece opens a face and then breaks it in a different place: a value, its range, a group
    // code, a line's length or the end of the file.
    const Case cases[] = {
        {"a corner that is no number", "  0\n3DFACE\n 10\n1\n 20\nabc\n 11\n1\n"},
        {"a corner beyond a double", "  0\n3DFACE\n 10\n1e400\n"},
        {"a group code that is no number", "  0\n3DFACE\n  8\n0\nten\n1\n"},
        {"a group code with a fraction", "  0\n3DFACE\n 10.5\n1\n"},
        {"a value line of 5000 characters", "  0\n3DFACE\n  8\n" + std::string(5000, 'L') + "\n"},
        {"a face cut off by the end of the file", cutAt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string text = Drawing(first + c.damaged + second);
        // Keeps the text up to the end of the damage, then adds a sound face that must not be
        // read. The cut-off case gets nothing after it, since there the damage is the end of the
        // file itself.
        const DxfModelData model =
            ReadDrawing(folder, text.substr(0, text.find(c.damaged) + c.damaged.size()) +
                                    (c.damaged == cutAt ? "" : second + "  0\nENDSEC\n"));
        EXPECT_EQ(Faces({sceneCorners}), model.FaceCorners);
    }
}

TEST(DxfReader, BinaryAndFacelessFilesAreReportedOnceAndGiveEmptyModels)
{
    struct Case
    {
        const char* name;
        std::string text;
        // What stderr should hold after the path. An empty string stands for no report and a model
        // with one face.
        const char* line;
    };
    const Case cases[] = {
        {"binary drawing", std::string("Drawing Binary DXF\r\n\x1a\0", 22) + "\x00\x00SECTION",
         " : DXF Model is a binary drawing; only text DXF is read.\n"},
        {"empty file", "", " : DXF Model has no faces.\n"},
        {"empty entities section", dxfSectionStart + std::string("ENDSEC\n"),
         " : DXF Model has no faces.\n"},
        {"drawing without faces", Drawing(""), " : DXF Model has no faces.\n"},
        {"drawing with a face", Drawing(DrawingFace(dxfCorners)), ""},
        {"game plane",
         DxfTextureHeader("floor.bmp", texCoords) + dxfSectionStart +
             DxfEntity("GAMEPLANE", dxfCorners),
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Write("model.dxf", c.text);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        ObjList* model = LoadDxfModel(path.c_str(), nullptr);
        // Ends the capture started above and drops the text, as only stderr is checked.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.line[0] == '\0' ? "" : path + c.line, testing::internal::GetCapturedStderr());
        ASSERT_NE(nullptr, model);
        // One face gives four vertices. A file that is reported still gives a model, with none,
        // and the test has to delete it as well.
        EXPECT_EQ(*c.line != '\0' ? 0 : 4, model->GetVertexCount());
        delete model;
    }
}

// Files far larger than the reader's window read just as the same bytes do in memory.
TEST(DxfReader, LargeFilesReadLikeTheSameBytesInMemory)
{
    std::string game = dxfSectionStart;
    std::string drawn;
    for (int i = 0; i < 8000; i++)
    {
        game += DxfEntity("3DFACE", i % 2 == 0 ? dxfCorners : otherCorners);
        // The steps of 3 and 5 mix both sets of corners with both triangles and four-cornered
        // faces.
        drawn += DrawingFace(i % 3 == 0 ? dxfCorners : otherCorners, i % 5 == 0);
    }
    const std::string files[] = {game + dxfSectionEnd, WithCrLf(game), Drawing(drawn),
                                 WithCrLf(Drawing(drawn))};
    for (const std::string& text : files)
    {
        ASSERT_GT(text.size(), 512u * 1024u);
        TempFolder folder;
        // ReadDrawing also takes the files in the game's layout here, so ExpectLegacyReading is
        // not run on them.
        const DxfModelData fromFile = ReadDrawing(folder, text);
        DxfModelData fromMemory;
        ParseDxfModel(text.data(), text.size(), fromMemory);
        // Comparing the two results alone would not notice if both stopped early at the same face.
        EXPECT_EQ(8000u, FaceCount(fromFile));
        EXPECT_EQ(fromMemory.FaceCorners, fromFile.FaceCorners);
    }
}

} // namespace
