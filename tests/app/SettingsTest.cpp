/*
 * Checks that settings survive a round trip through a file, and that bad lines, an absent file and
 * an unwritable path are handled without losing good values. Reads go through ReadWithErrors,
 * which fills a Settings object and returns what was printed to stderr, so values and messages can
 * be checked together. Each test makes its own TempFolder and starts from a fresh Settings, whose
 * defaults show which fields a read left alone.
 */
#include "app/Settings.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// An empty result means the read printed nothing. Googletest allows one stderr capture at a time,
// so a caller must not have its own open.
std::string ReadWithErrors(const std::string& path, Settings& settings)
{
    testing::internal::CaptureStderr();
    ReadSettings(path, settings);
    return testing::internal::GetCapturedStderr();
}

TEST(Settings, WrittenSettingsReadBackTheSame)
{
    TempFolder folder;
    Settings written;
    // Join, sound off and full screen on all differ from the defaults, so a field lost on the way
    // would show.
    written.mode = PlayMode::Join;
    written.computerLevel = ComputerLevel::Hard;
    written.joinAddress = "example.org:5000";
    written.hostPort = 4000;
    written.sound = false;
    written.fullScreen = true;
    written.rules = MatchRules{5, 3};
    // Its folder is made as it is written.
    const std::string path = folder.MakeFolder("zarnok") + "/settings.conf";
    // Fatal, because a missing file reads silently and the checks below would then fail for a
    // misleading reason.
    ASSERT_TRUE(WriteSettings(path, written));
    Settings read;
    EXPECT_EQ("", ReadWithErrors(path, read));
    EXPECT_EQ(PlayMode::Join, read.mode);
    EXPECT_EQ(ComputerLevel::Hard, read.computerLevel);
    EXPECT_EQ("example.org:5000", read.joinAddress);
    EXPECT_EQ(4000, read.hostPort);
    EXPECT_FALSE(read.sound);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_EQ(5, read.rules.rounds);
    EXPECT_EQ(3, read.rules.shots);
    std::remove(path.c_str());
}

// Each bad line is named with its number and changes nothing; the good lines around it still
// count.
TEST(Settings, BadLinesAreReportedAndLeaveTheirSetting)
{
    TempFolder folder;
    const std::string path = folder.Write("settings.conf", "# mine\n"
                                                           "mode = computer\n"
                                                           "mode = tournament\n"
                                                           "computer-level = impossible\n"
                                                           "host-port = 70000\n"
                                                           "join-address = example.org:0\n"
                                                           "sound = loud\n"
                                                           "colour = blue\n"
                                                           "full-screen\n"
                                                           "rounds = 2\n"
                                                           "shots = 11\n"
                                                           "host-port = 5000   # the office's\n" +
                                                               std::string(300, 'x') + "\n");
    Settings settings;
    const std::string errors = ReadWithErrors(path, settings);
    EXPECT_EQ(PlayMode::Computer, settings.mode);
    EXPECT_EQ(defaultComputerLevel, settings.computerLevel);
    EXPECT_EQ(5000, settings.hostPort);
    EXPECT_EQ("", settings.joinAddress);
    EXPECT_TRUE(settings.sound);
    EXPECT_FALSE(settings.fullScreen);
    EXPECT_TRUE(IsDefaultRules(settings.rules));
    for (int line : {3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
    {
        EXPECT_NE(std::string::npos, errors.find(path + ":" + std::to_string(line) + ": "))
            << "line " << line << " in:\n"
            << errors;
    }
    EXPECT_EQ(std::string::npos, errors.find(path + ":12:"));
}

TEST(Settings, AMissingFileIsNoFault)
{
    TempFolder folder;
    Settings settings;
    EXPECT_EQ("", ReadWithErrors(folder.Path("none.conf"), settings));
    EXPECT_EQ(PlayMode::TwoPlayers, settings.mode);
}

// A settings file that cannot be written costs one line and leaves whatever was there.
TEST(Settings, AFileThatCannotBeWrittenCostsOneLine)
{
    TempFolder folder;
    // A plain file holds the folder's name, so nothing can be created beneath it, whatever the
    // user's permissions.
    const std::string blocked = folder.Write("zarnok", "a file where the folder should be");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteSettings(blocked + "/settings.conf", Settings()));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, errors.find("cannot write the settings"));
    EXPECT_EQ(1, std::count(errors.begin(), errors.end(), '\n'));
}

} // namespace
