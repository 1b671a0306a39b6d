/*
 * Checks the bitmap reader from both of its entries, bytes in memory and a file on disk, by three
 * things: the result, the exact console text and the state of the Image. Most tests build a
 * picture with the fixture helpers, decode it under a stdout capture and then compare pixels or
 * expect an empty image. Console text is compared whole, so the wording and order of the reader's
 * lines are part of what is tested. A capture has to be fetched before the next one starts,
 * because gtest allows one stdout capture at a time.
 */
#include "assets/Image.h"
#include "AssetFixtures.h"
#include "assets/DxfReader.h"
#include "support/TempFolder.h"

#include <climits>
#include <dirent.h>
#include <gtest/gtest.h>

namespace
{

// Passes the length separately, so zero bytes within the string reach the decoder like any others.
bool Decode(Image& image, const std::string& bytes)
{
    return image.DecodeBmp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

void ExpectPixel(const Rgb& expected, const Rgb& actual)
{
    EXPECT_EQ(expected.r, actual.r);
    EXPECT_EQ(expected.g, actual.g);
    EXPECT_EQ(expected.b, actual.b);
}

// A refused picture must leave neither pixels nor a size behind, so that code looking only at the
// counts sees nothing to read.
void ExpectEmpty(const Image& image)
{
    EXPECT_EQ(nullptr, image.Pixels);
    EXPECT_EQ(0, image.numRows);
    EXPECT_EQ(0, image.numCols);
}

// A file the reader must refuse, and the console lines it says so with.
struct RefusedFile
{
    const char* name;
    std::string bytes;
    const char* console;
};

// Decodes each file into a fresh Image, so no case can pass on what an earlier one left. The whole
// output is compared, which makes an extra line fail just as a missing one does.
void ExpectRefused(const std::vector<RefusedFile>& files)
{
    for (const RefusedFile& file : files)
    {
        SCOPED_TRACE(file.name);
        Image image;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Decode(image, file.bytes));
        EXPECT_EQ(file.console, testing::internal::GetCapturedStdout());
        ExpectEmpty(image);
    }
}

TEST(Image, TwoByTwoRowsBottomUpFromBgr)
{
    // Bottom row first in the file; each row six pixel bytes and two of padding.
    const unsigned char file[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0,
                                  0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  // bottom-left blue 1 green 2 red 3, bottom-right 4 5 6, padding
                                  1, 2, 3, 4, 5, 6, 0xee, 0xee,
                                  // top-left, top-right, padding
                                  7, 8, 9, 10, 11, 12, 0xee, 0xee};
    Image image;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(image.DecodeBmp(file, sizeof(file)));
    EXPECT_EQ("numRows,numCols = 2,2\n", testing::internal::GetCapturedStdout());
    ASSERT_EQ(2, image.numRows);
    ASSERT_EQ(2, image.numCols);
    // Pixels keeps the file's row order, bottom row first, while each triple is turned from blue,
    // green, red to red, green, blue: file bytes 1, 2, 3 become {3, 2, 1}.
    const Rgb expected[] = {{3, 2, 1}, {6, 5, 4}, {9, 8, 7}, {12, 11, 10}};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        ExpectPixel(expected[i], image.Pixels[i]);
    }
}

TEST(Image, RowPaddingIsSkippedForEveryWidth)
{
    struct Case
    {
        int width;
        int padding;
    };
    // Rows are filled up to a multiple of four bytes. Width 1 has 3 bytes and needs 1 more, width
    // 3 has 9 and needs 3, and width 4 has 12 and needs none, which catches a reader that always
    // skips something.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 1}};
    // Padding that looks like text must be skipped all the same.
    const unsigned char padValues[] = {0x20, 0x0a};
    // With three rows, a wrong skip after the first row shifts all the pixels that follow it.
    const int height = 3;
    for (const Case& c : cases)
    {
        for (unsigned char padValue : padValues)
        {
            SCOPED_TRACE(testing::Message() << "width " << c.width << " pad " << int(padValue));
            std::vector<Rgb> pixels;
            for (int i = 0; i < c.width * height; i++)
            {
                // The largest index is 14, for 5 by 3, so the channels stay within 10 to 24, 100
                // to 114 and 200 to 214. Nothing overflows a byte, and the separate ranges expose
                // swapped channels.
                pixels.push_back({static_cast<unsigned char>(10 + i),
                                  static_cast<unsigned char>(100 + i),
                                  static_cast<unsigned char>(200 + i)});
            }
            const std::string bytes = BmpFile(c.width, height, pixels, c.padding, padValue);
            TempFolder folder;
            const std::string path = folder.Write("picture.bmp", bytes);
            Image fromMemory;
            Image fromFile;
            testing::internal::CaptureStdout();
            ASSERT_TRUE(Decode(fromMemory, bytes));
            ASSERT_TRUE(fromFile.LoadBmp(path.c_str()));
            // Ends the capture and drops its text; the size lines are checked in other tests.
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(height, fromFile.numRows);
            ASSERT_EQ(c.width, fromFile.numCols);
            for (size_t i = 0; i < pixels.size(); i++)
            {
                SCOPED_TRACE(i);
                ExpectPixel(pixels[i], fromMemory.Pixels[i]);
                ExpectPixel(pixels[i], fromFile.Pixels[i]);
            }
        }
    }
}

TEST(Image, OnlyTwentyFourBitsPerPixel)
{
    // The last depth is 280, whose low byte is 24. It is refused only if both bytes of the field
    // are read.
    const int depths[] = {0, 1, 8, 16, 32, 24 + 256};
    for (int bits : depths)
    {
        SCOPED_TRACE(bits);
        // Sixteen bytes are enough for two 24-bit rows of 8, so missing pixel data can't be the
        // reason for the refusal.
        std::string bytes = BmpHeader(2, 2, bits) + std::string(16, '\x7f');
        // A paletted file points past its palette; the depth test comes first.
        bytes[10] = static_cast<char>(1078 & 0xff);
        // 1078 is 4 * 256 + 54, so byte 10 gets 54 and byte 11 gets 4. That offset is past the end
        // of this 70-byte file, yet only the depth line is expected.
        bytes[11] = static_cast<char>(1078 >> 8);
        Image image;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Decode(image, bytes));
        EXPECT_EQ("not a 24 bit/pixelimage!\n", testing::internal::GetCapturedStdout());
        ExpectEmpty(image);
    }
}

TEST(Image, HeaderCutShortReadsAsZeros)
{
    // The depth sits in bytes 28 and 29. Keeping 28 bytes makes it read as 0, while keeping 30
    // leaves it whole and lets the reader get as far as the missing pixels. The height starts at
    // byte 22, so a cut to 23 bytes keeps only its low byte, and the lost depth then decides the
    // outcome.
    const std::string header = BmpHeader(3, 1, 24);
    const std::vector<RefusedFile> cases = {
        {"empty file", "", "not a 24 bit/pixelimage!\n"},
        {"signature only", "BM", "not a 24 bit/pixelimage!\n"},
        {"cut before the depth", header.substr(0, 28), "not a 24 bit/pixelimage!\n"},
        {"cut after the depth", header.substr(0, 30),
         "numRows,numCols = 1,3\nBMP image is shorter than its pixel rows, not read!\n"},
        {"height cut to its low byte", BmpHeader(2, 0x0101, 24).substr(0, 23),
         "not a 24 bit/pixelimage!\n"},
    };
    ExpectRefused(cases);
}

TEST(Image, FileShorterThanItsRowsIsRefused)
{
    const std::vector<Rgb> pixels = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    const std::string bytes = BmpFile(2, 2, pixels, 2, 0xee);
    struct Case
    {
        size_t keptPixelBytes;
        bool loaded;
    };
    // Rows of 6 pixel bytes and 2 of padding; the last row's padding may be left out.
    const Case cases[] = {{0, false}, {5, false}, {8, false}, {13, false}, {14, true}, {16, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keptPixelBytes);
        Image image;
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.loaded, Decode(image, bytes.substr(0, 54 + c.keptPixelBytes)));
        EXPECT_EQ(c.loaded ? "numRows,numCols = 2,2\n"
                           : "numRows,numCols = 2,2\n"
                             "BMP image is shorter than its pixel rows, not read!\n",
                  testing::internal::GetCapturedStdout());
        if (!c.loaded)
        {
            ExpectEmpty(image);
            continue;
        }
        for (int i = 0; i < 4; i++)
        {
            SCOPED_TRACE(i);
            ExpectPixel(pixels[i], image.Pixels[i]);
        }
    }
}

TEST(Image, SizesThatCannotBeAPictureAreRejected)
{
    struct Case
    {
        int width;
        int height;
    };
    // Zero sides, a negative width and INT_MIN, which has no positive counterpart in an int, are
    // all refused. 65536 * 65536 is 2^32 and would wrap to 0 in 32 bits. The pixel limit lies at
    // 16384 * 16384 = 268435456: 16385 by 16384 is over it, and 268435457 by 1 exceeds it by a
    // single pixel.
    const Case cases[] = {{0, 4},
                          {4, 0},
                          {0, 0},
                          {-1, 4},
                          {4, INT_MIN},
                          {INT_MIN, 1},
                          {INT_MAX, INT_MAX},
                          {INT_MAX, 2},
                          {16385, 16384},
                          {65536, 65536},
                          {268435457, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
        Image image;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Decode(image, BmpHeader(c.width, c.height, 24) + std::string(64, '\x55')));
        // The size is printed as the header gives it, sign included and rows first, and no second
        // line follows. The large sizes also lack pixel data, so the absence of the "shorter" line
        // shows that the size is judged before the length.
        EXPECT_EQ("numRows,numCols = " + std::to_string(c.height) + "," + std::to_string(c.width) +
                      "\n",
                  testing::internal::GetCapturedStdout());
        ExpectEmpty(image);
    }
}

// The pixels of a 3 by 2 picture, bottom row first, and the same picture in every layout the
// reader takes: each information header, a gap before the pixels, rows stored top down.
TEST(Image, EveryLayoutGivesThePictureBottomRowFirst)
{
    const std::vector<Rgb> pixels = {{1, 2, 3},    {4, 5, 6},    {7, 8, 9},
                                     {10, 11, 12}, {13, 14, 15}, {16, 17, 18}};
    struct Case
    {
        const char* name;
        BmpLayout layout;
    };
    // The layout values are the information header's length, the gap after it, whether rows are
    // stored top down, and the compression. All layouts share one expected pixel list, so top-down
    // rows must come out reversed.
    const Case cases[] = {
        {"40-byte header", {40, 0, false, 0}},
        {"52-byte header", {52, 0, false, 0}},
        {"56-byte header", {56, 0, false, 0}},
        {"108-byte header", {108, 0, false, 0}},
        {"124-byte header", {124, 0, false, 0}},
        {"gap of 1 byte", {40, 1, false, 0}},
        {"gap of 84 bytes", {124, 84, false, 0}},
        {"top down", {40, 0, true, 0}},
        {"top down, 124-byte header and a gap", {124, 3, true, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image image;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(Decode(image, LaidOutBmpFile(3, 2, pixels, c.layout)));
        // The row count is positive for top-down files too, although the format marks them with a
        // negative height.
        EXPECT_EQ("numRows,numCols = 2,3\n", testing::internal::GetCapturedStdout());
        for (size_t i = 0; i < pixels.size(); i++)
        {
            SCOPED_TRACE(i);
            ExpectPixel(pixels[i], image.Pixels[i]);
        }
    }
}

TEST(Image, FormsOutsideTheSubsetAreRefusedWithTheirOwnLine)
{
    const std::vector<Rgb> pixels(4);
    std::string offsetInHeader = LaidOutBmpFile(2, 2, pixels, {40, 0, false, 0});
    // The pixels normally start at 14 + 40 = 54, so 53 is the nearest offset that still falls
    // inside the header.
    offsetInHeader[10] = 53;
    // The expected lines also fix the order of the checks: compression and header length are
    // refused before the size is printed, offset and file length after it. The last case claims
    // 16384 * 3 * 16384 bytes, about 805 million, from a file of 54.
    const std::vector<RefusedFile> cases = {
        {"run-length compressed", LaidOutBmpFile(2, 2, pixels, {40, 0, false, 1}),
         "BMP image is compressed, not read!\n"},
        {"bit fields", LaidOutBmpFile(2, 2, pixels, {124, 0, false, 3}),
         "BMP image is compressed, not read!\n"},
        {"embedded JPEG", LaidOutBmpFile(2, 2, pixels, {108, 0, false, 4}),
         "BMP image is compressed, not read!\n"},
        {"12-byte header", LaidOutBmpFile(2, 2, pixels, {12, 28, false, 0}),
         "BMP image has an information header of 12 bytes, not read!\n"},
        {"64-byte header", LaidOutBmpFile(2, 2, pixels, {64, 0, false, 0}),
         "BMP image has an information header of 64 bytes, not read!\n"},
        {"pixels inside the header", offsetInHeader,
         "numRows,numCols = 2,2\nBMP image has its pixels at byte 53, inside its header, not "
         "read!\n"},
        {"54-byte file claiming 16384 by 16384", BmpHeader(16384, 16384, 24),
         "numRows,numCols = 16384,16384\nBMP image is shorter than its pixel rows, not read!\n"},
    };
    ExpectRefused(cases);
}

TEST(Image, MissingFileThenAGoodOne)
{
    TempFolder folder;
    const std::string missing = folder.Path("missing.bmp");
    const std::string good = folder.Write("good.bmp", BmpFile(1, 1, {{9, 8, 7}}, 1));
    const std::string other = folder.Write("other.bmp", BmpFile(2, 1, {{1, 1, 1}, {2, 2, 2}}, 2));
    Image image;

    testing::internal::CaptureStdout();
    EXPECT_FALSE(image.LoadBmp(missing.c_str()));
    // An empty name gives the path of the folder itself, which exists but can't be read as a file;
    // it must be reported like a missing one.
    EXPECT_FALSE(image.LoadBmp(folder.Path("").c_str()));
    EXPECT_EQ(" can't open file: " + missing + "\n can't open file: " + folder.Path("") + "\n",
              testing::internal::GetCapturedStdout());
    ExpectEmpty(image);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(image.LoadBmp(good.c_str()));
    ExpectPixel({9, 8, 7}, image.Pixels[0]);
    // A second picture in the same image replaces the first.
    ASSERT_TRUE(image.LoadBmp(other.c_str()));
    EXPECT_EQ("numRows,numCols = 1,1\nnumRows,numCols = 1,2\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(2, image.numCols);
    // Index 1 exists only in the second picture, as the first has a single pixel.
    ExpectPixel({2, 2, 2}, image.Pixels[1]);
}

// Counts the entries of /proc/self/fd. The total includes the two dot entries and the descriptor
// that opendir holds, a constant surplus that cancels out when two counts are compared. Returns -1
// if the folder can't be opened.
int OpenFileCount()
{
    int count = 0;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
    {
        return -1;
    }
    while (readdir(folder) != nullptr)
    {
        count++;
    }
    closedir(folder);
    return count;
}

TEST(Image, ReadersLeaveNoFileOpen)
{
    TempFolder folder;
    // One file for each way out of the bitmap reader: failure to open, success, refused depth and
    // refused size.
    const std::string names[] = {
        folder.Path("missing.bmp"),
        folder.Write("good.bmp", BmpFile(1, 1, {{9, 8, 7}}, 1)),
        folder.Write("eight.bmp", BmpHeader(1, 1, 8)),
        folder.Write("empty.bmp", BmpHeader(0, 0, 24)),
    };
    // Taken before the capture starts, because a capture holds a descriptor of its own; for the
    // same reason the second count waits until the capture has been fetched.
    const int before = OpenFileCount();
    testing::internal::CaptureStdout();
    for (const std::string& name : names)
    {
        Image image;
        image.LoadBmp(name.c_str());
        DxfModelData model;
        // The model reader gets the same bitmap files. Whatever it makes of them is ignored, since
        // only the descriptors matter here.
        ReadDxfModel(name.c_str(), model);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, OpenFileCount());
}

} // namespace
