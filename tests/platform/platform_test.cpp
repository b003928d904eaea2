#include "platform/system.h"

#include <QGuiApplication>
#include <QScreen>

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

// The screen is asked through Qt's properties; it must be the one Qt Gui
// reports (the test program runs on the offscreen platform's screen).
TEST(System, ScreenSizeIsThePrimaryScreens)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(ScreenSize(), QGuiApplication::primaryScreen()->size());
}
