#include "engine/window/sdl/graphics_driver.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace scurry {

namespace {

/// Mesa's drivers: "swrast_dri.so", "iris_dri.so", ... and, in newer releases, "libgallium-24.2.so".
bool isGraphicsDriver(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name.ends_with("_dri.so") || name.starts_with("libgallium");
}

}  // namespace

void keepGraphicsDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && isGraphicsDriver(info->dlpi_name)) {
                // RTLD_NOLOAD: only a module already loaded; RTLD_NODELETE: it stays when its users close
                // it. The handle itself is never closed, on purpose.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace scurry
