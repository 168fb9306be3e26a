// Preloaded into the sanitizer test run: dlclose leaves every library in place. The GL driver
// is unloaded when the display closes, before LeakSanitizer looks; its caches would then show
// as leaks of an unknown module, which no suppression can name.
extern "C" int dlclose(void*)
{
    return 0;
}
