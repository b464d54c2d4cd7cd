#include "users/settings/recent_files.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "users/settings/user_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(RecentFiles, TheLatestFourAreKept)
{
    tRecentFiles lFiles;
    for (const char* lName : {"a", "b", "c", "d", "e", "B"})
        lFiles.AddFilename(lName);
    gSettings = std::make_unique<tUserSettings>();
    lFiles.SaveToSettings(*gSettings);
    lFiles.LoadFromSettings();
    EXPECT_EQ(lFiles.FilenameList(), QStringList({"b", "e", "d", "c"}));

    gSettings->D.RecentFiles[1].clear();
    lFiles.LoadFromSettings();
    EXPECT_EQ(lFiles.FilenameList(), QStringList({"b"}));
    gSettings.reset();
}

TEST(RecentFiles, MenuItemsShowShortNames)
{
    const std::pair<QString, QString> cCaptions[] = {
        {"/music/R&B.tut", "&1 /music/R&&B.tut"},
        {"/home/teacher/courses/autumn/Rhythm 1.tut", "&1 /home/te.../Rhythm 1.tut"},
        {R"(C:\Users\teacher\courses\autumn\Rhythm 1.tut)", R"(&1 C:\Users...\Rhythm 1.tut)"},
        {"/music/Intervals for beginners.tut", "&1 Intervals for beginners.tut"}};
    tRecentFiles lFiles;
    EXPECT_FALSE(lFiles.MenuItem(1).Visible);
    for (const auto& [lPath, lCaption] : cCaptions) {
        lFiles.AddFilename(lPath);
        EXPECT_EQ(lFiles.MenuItem(1).Caption, lCaption);
        EXPECT_EQ(lFiles.MenuItem(1).Hint, lPath);
    }
    lFiles.AddFilename(WriteTestFile(TestPath("here.tut")));
    EXPECT_TRUE(lFiles.MenuItem(1).Enabled);
    EXPECT_FALSE(lFiles.MenuItem(2).Enabled);
}

}  // namespace
