#include "LegacyDxfReader.h"
#include "app/KeyBindings.h"
#include "assets/DxfReader.h"
#include "assets/Image.h"
#include "match/Recording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Every input that once broke a reader, and every fuzzing seed, goes through the reader again here:
// under the sanitizer build this is where a memory fault in a reader shows up first.
namespace
{

// The saved crashes and the fuzzing seeds of a reader, and the game's own files of its kind.
std::vector<std::filesystem::path> InputsOf(const char* fuzzer, const char* extension)
{
    const char* root = std::getenv("ZARNOK_ROOT");
    const std::filesystem::path base = root != nullptr ? root : ".";
    std::vector<std::filesystem::path> files;
    for (const auto& folder :
         {base / "tests/assets/regressions" / fuzzer, base / "fuzz/corpus" / fuzzer, base / "data"})
    {
        if (!std::filesystem::is_directory(folder))
        {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (entry.is_regular_file() && entry.path().extension() == extension)
            {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

std::vector<char> Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ReaderRegressions, DxfInputsGiveWholeFaces)
{
    const auto files = InputsOf("dxf_reader_fuzzer", ".dxf");
    ASSERT_FALSE(files.empty()) << "no inputs found; is ZARNOK_ROOT set?";
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.string());
        const std::vector<char> bytes = Contents(file);
        DxfModelData model;
        ParseDxfModel(bytes.data(), bytes.size(), model);
        EXPECT_EQ(model.FaceCorners.size() % 12, 0u);
        if (model.HasGamePlane)
        {
            EXPECT_LE(model.FaceCorners.size(), 12u);
        }
        EXPECT_LE(model.TextureFileName.size(), dxfTextureNameLimit);
    }
}

// The game's own form must read as it did before the reader learnt group codes, and these inputs
// cover it from the shipped models to the damage the fuzzer found.
TEST(ReaderRegressions, DxfInputsReadAsTheyAlwaysHave)
{
    const auto files = InputsOf("dxf_reader_fuzzer", ".dxf");
    ASSERT_FALSE(files.empty()) << "no inputs found; is ZARNOK_ROOT set?";
    for (const auto& file : files)
    {
        // Seeds of drawings as drawing programs write them, which the old reading never read.
        if (file.filename().string().rfind("drawing-", 0) == 0)
        {
            continue;
        }
        SCOPED_TRACE(file.string());
        const std::vector<char> bytes = Contents(file);
        ExpectLegacyReading(std::string(bytes.begin(), bytes.end()));
    }
}

TEST(ReaderRegressions, BmpInputsGivePicturesAsBigAsTheySay)
{
    const auto files = InputsOf("bmp_reader_fuzzer", ".bmp");
    ASSERT_FALSE(files.empty()) << "no inputs found; is ZARNOK_ROOT set?";
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.string());
        const std::vector<char> bytes = Contents(file);
        Image image;
        if (!image.DecodeBmp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        {
            continue;
        }
        ASSERT_GE(image.numRows, 0);
        ASSERT_GE(image.numCols, 0);
        const size_t count =
            static_cast<size_t>(image.numRows) * static_cast<size_t>(image.numCols);
        ASSERT_TRUE(count == 0 || image.Pixels != nullptr);
        // The texture upload reads numRows * numCols pixels; reading the last one here is what lets
        // ASan see an allocation that falls short of the sides.
        if (count > 0)
        {
            volatile unsigned char red = image.Pixels[count - 1].r;
            (void)red;
        }
    }
}

TEST(ReaderRegressions, RecordingInputsReadBackAsWritten)
{
    const auto files = InputsOf("recording_reader_fuzzer", ".rec");
    ASSERT_FALSE(files.empty()) << "no inputs found; is ZARNOK_ROOT set?";
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.string());
        const std::vector<char> bytes = Contents(file);
        Recording recording;
        RecordingError error = {};
        if (!ParseRecording(bytes.data(), bytes.size(), recording, error))
        {
            continue;
        }
        // Taps are what the first version holds, presses and releases the second.
        const bool taps = !recording.events.empty() && recording.events[0].action == KeyTap;
        std::string written =
            std::string(taps ? firstVersionRecordingHeader : recordingHeader) + "\n";
        for (const KeyEvent& event : recording.events)
        {
            EXPECT_TRUE(IsRecordableKey(event.kind, event.code));
            written += FormatKeyEvent(event);
        }
        Recording again;
        ASSERT_TRUE(ParseRecording(written.data(), written.size(), again, error)) << error.fault;
        ASSERT_EQ(recording.events.size(), again.events.size());
        for (size_t i = 0; i < again.events.size(); i++)
        {
            EXPECT_EQ(recording.events[i].frame, again.events[i].frame);
            EXPECT_EQ(recording.events[i].kind, again.events[i].kind);
            EXPECT_EQ(recording.events[i].code, again.events[i].code);
            EXPECT_EQ(recording.events[i].action, again.events[i].action);
        }
    }
}

TEST(ReaderRegressions, KeysInputsLeaveEveryCommandAKeyAndTheConsoleReadable)
{
    const auto files = InputsOf("keys_file_fuzzer", ".conf");
    ASSERT_FALSE(files.empty()) << "no inputs found; is ZARNOK_ROOT set?";
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.string());
        KeyBindings bindings;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(bindings.Read(file.string(), true));
        const std::string messages = testing::internal::GetCapturedStderr();
        for (const char c : messages)
        {
            EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << static_cast<int>(c);
        }
        // Every row keeps a key, and no key drives two rows.
        for (int row = 0; row < bindingRows; row++)
        {
            EXPECT_EQ(row, bindings.RowOf(bindings.KeyOf(row))) << RowName(row);
        }
    }
}
