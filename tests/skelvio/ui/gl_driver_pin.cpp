// Mesa keeps caches until exit and its driver is unloaded before the leak checker runs, so the
// checker cannot name (or the suppressions match) the driver's allocations. After the last
// test the loaded OpenGL driver modules are pinned, so they stay mapped and are named.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace {

class PinGlDriver : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::vector<std::string> modules;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                const std::string name = info->dlpi_name ? info->dlpi_name : "";
                for (const char* part : {"_dri.so", "libGLX_mesa", "libglapi", "libLLVM", "glx-integration"})
                    if (name.find(part) != std::string::npos)
                        static_cast<std::vector<std::string>*>(out)->push_back(name);
                return 0;
            },
            &modules);
        for (const std::string& name : modules)
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
};

const auto* const pinned = ::testing::AddGlobalTestEnvironment(new PinGlDriver);

} // namespace
