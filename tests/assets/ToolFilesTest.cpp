/*
 * Runs a Python script once for the whole suite, then compares the game's readers with the answers
 * the script saved beside its files. SetUpTestSuite makes a temporary folder and loads the
 * script's manifest into Cases, which both tests filter by kind through Of. Textures are compared
 * pixel by pixel and models corner by corner. Folder and Cases are static because the suite's
 * set-up, tests and clean-up share them.
 */
#include "assets/DxfReader.h"
#include "assets/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Textures and models made at test time by the tools players use (tests/assets/tool_files.py),
// read by the game and compared with what the tools themselves decode from the same files.
namespace
{

struct ToolCase
{
    std::string Kind;
    std::string Name;
    std::string File;
    // Path of the file holding the answer: for a texture, a text line with width and height
    // followed by raw RGB bytes; for a model, corner values as text or the word binary.
    std::string Expected;
};

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToolFiles : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const char* root = std::getenv("ZARNOK_ROOT");
        std::string pattern = testing::TempDir() + "zk_tools_XXXXXX";
        // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable
        // buffer, and the result is read back from pattern.
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        Folder = pattern;
        const std::string command = std::string(ZARNOK_PYTHON) + " " + root +
                                    "/tests/assets/tool_files.py " + root + " " + Folder;
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        std::istringstream manifest(Contents(Folder + "/manifest.tsv"));
        std::string line;
        while (std::getline(manifest, line))
        {
            // One case per line, its tab-separated fields in the order kind, name, file, expected.
            std::istringstream fields(line);
            ToolCase c;
            std::getline(fields, c.Kind, '\t');
            std::getline(fields, c.Name, '\t');
            std::getline(fields, c.File, '\t');
            std::getline(fields, c.Expected, '\t');
            Cases.push_back(c);
        }
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(Folder); }

    static std::vector<ToolCase> Of(const std::string& kind)
    {
        std::vector<ToolCase> found;
        for (const ToolCase& c : Cases)
        {
            if (c.Kind == kind)
            {
                found.push_back(c);
            }
        }
        // Without this, a kind missing from the manifest would let its test pass with no case
        // checked.
        EXPECT_FALSE(found.empty()) << "the script made no " << kind << " files";
        return found;
    }

    static std::string Folder;
    static std::vector<ToolCase> Cases;
};

std::string ToolFiles::Folder;
std::vector<ToolCase> ToolFiles::Cases;

TEST_F(ToolFiles, TexturesReadAsTheToolsDecodeThem)
{
    for (const ToolCase& c : Of("bmp"))
    {
        SCOPED_TRACE(c.Name);
        const std::string decoded = Contents(c.Expected);
        std::istringstream header(decoded);
        int width = 0;
        int height = 0;
        header >> width >> height;
        // Cuts after the first newline only, since pixel bytes may themselves look like newlines
        // or spaces.
        const std::string rgb = decoded.substr(decoded.find('\n') + 1);
        // Keeps the pixel reads below inside the buffer: a 2 by 2 picture needs 12 bytes.
        ASSERT_EQ(size_t(width) * height * 3, rgb.size());

        Image image;
        testing::internal::CaptureStdout();
        const bool loaded = image.LoadBmp(c.File.c_str());
        // LoadBmp reports its size on stdout, rows first. The capture ends before the assertions
        // that can leave the test, so it is not left open.
        EXPECT_EQ("numRows,numCols = " + std::to_string(height) + "," + std::to_string(width) +
                      "\n",
                  testing::internal::GetCapturedStdout());
        ASSERT_TRUE(loaded);
        ASSERT_EQ(height, image.numRows);
        ASSERT_EQ(width, image.numCols);
        // The tools give the top row first; the game keeps the bottom row first.
        int wrong = 0;
        std::string first;
        for (int y = 0; y < height; y++)
        {
            for (int x = 0; x < width; x++)
            {
                // In a picture 4 rows high, the tool's row 0 is the game's row 3.
                const Rgb& game = image.Pixels[(height - 1 - y) * width + x];
                const unsigned char* tool =
                    reinterpret_cast<const unsigned char*>(rgb.data()) + (y * width + x) * 3;
                if (game.r != tool[0] || game.g != tool[1] || game.b != tool[2])
                {
                    // Counts every differing pixel but describes just the first, so a wholly wrong
                    // picture gives one short message.
                    if (wrong++ == 0)
                    {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                " from the top) is " + std::to_string(game.r) + "," +
                                std::to_string(game.g) + "," + std::to_string(game.b) +
                                ", the tool has " + std::to_string(tool[0]) + "," +
                                std::to_string(tool[1]) + "," + std::to_string(tool[2]);
                    }
                }
            }
        }
        EXPECT_EQ(0, wrong) << "pixels differ; the first, " << first;
    }
}

TEST_F(ToolFiles, ModelsReadAsEzdxfReadsThem)
{
    for (const ToolCase& c : Of("dxf"))
    {
        SCOPED_TRACE(c.Name);
        const std::string expected = Contents(c.Expected);
        DxfModelData model;
        ASSERT_TRUE(ReadDxfModel(c.File.c_str(), model));
        // For a binary DXF the read must succeed, set the Binary flag and yield no corners.
        if (expected == "binary\n")
        {
            EXPECT_TRUE(model.Binary);
            EXPECT_TRUE(model.FaceCorners.empty());
            continue;
        }
        std::vector<double> corners;
        std::istringstream values(expected);
        for (std::string value; values >> value;)
        {
            corners.push_back(std::strtod(value.c_str(), nullptr));
        }
        EXPECT_FALSE(model.Binary);
        EXPECT_FALSE(model.Textured);
        EXPECT_FALSE(model.HasGamePlane);
        // Compares count, order and exact values, with no tolerance: both sides must arrive at the
        // same doubles.
        EXPECT_EQ(corners, model.FaceCorners);
    }
}

} // namespace
