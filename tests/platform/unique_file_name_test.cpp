/*
 * Checks that platform::UniqueFileName returns the name unchanged while no file has it, and
 * otherwise puts the first free _N before the last extension, or at the end when there is none.
 */
#include "platform/unique_file_name.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates an empty file at path; a failed open ends only this helper, not the calling test.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(UniqueFileName, TheFirstFreeNumberBeforeTheLastExtension)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString base = home.filePath("qs201601.bmp");
    EXPECT_EQ(platform::UniqueFileName(base), base);
    Touch(base);
    Touch(home.filePath("qs201601_1.bmp"));
    EXPECT_EQ(platform::UniqueFileName(base), home.filePath("qs201601_2.bmp"));

    const QString plain = home.filePath("noext");
    Touch(plain);
    EXPECT_EQ(platform::UniqueFileName(plain), home.filePath("noext_1"));
    const QString dotted = home.filePath("a.b.c");
    Touch(dotted);
    EXPECT_EQ(platform::UniqueFileName(dotted), home.filePath("a.b_1.c"));
}

}  // namespace
