#include "platform/system.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(System, TodayCanBeFixedAndReleased)
{
    SetToday(QDate(2016, 1, 5));
    EXPECT_EQ(Today(), QDate(2016, 1, 5));
    SetToday(QDate());
    EXPECT_EQ(Today(), QDate::currentDate());
}

TEST(System, FoldersHaveNoTrailingSeparator)
{
    EXPECT_FALSE(DocumentsFolder().isEmpty());
    EXPECT_FALSE(DocumentsFolder().endsWith('/'));
    EXPECT_TRUE(AppDataFolder().endsWith("/pelto"));
    EXPECT_FALSE(ExecutableFolder().isEmpty());
    EXPECT_GT(ScreenSize().width(), 0);
}
