// Fontconfig keeps the font fallback lists Qt asks for (menus, the help
// browser) until the process ends; LeakSanitizer would report them as leaks
// of every widget test. Only that library's allocations are exempted.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
