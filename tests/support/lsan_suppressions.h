#pragma once
// Included by exactly one file of each program that draws text with Qt.
//
// Qt 6.4's QFontEngineMultiFontConfig::getMatchPatternForFallback never
// frees the fontconfig patterns it matches for fallback fonts (menus, the
// help browser, any text with characters outside the primary face).
// LeakSanitizer's fast unwinder stops inside fontconfig, which has no frame
// pointers, so the exemption has to name the library; nothing of ours
// allocates there.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
