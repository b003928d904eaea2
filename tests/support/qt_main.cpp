// main() for tests that need a QApplication: widgets, fonts, images.
#include <QApplication>
#include <gtest/gtest.h>

// Qt 6.4's QFontEngineMultiFontConfig::getMatchPatternForFallback never
// frees the fontconfig patterns it matches for fallback fonts (menus, the
// help browser, any text with characters outside the primary face).
// LeakSanitizer's fast unwinder stops inside fontconfig, which has no frame
// pointers, so the exemption has to name the library; nothing of ours
// allocates there. It lives beside main() so every Qt test links it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
