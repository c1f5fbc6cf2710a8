// Any bytes as settings.json. The store reads them, the level is read and changed, and a second store
// reading the file written must see the change: whatever a damaged file held, a write still lands.

#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scurry;
    static const fuzz::ScratchFolder scratch("settings");
    fuzz::emptyFolder(scratch.path());
    fuzz::writeFile(scratch.path() / "settings.json", fuzz::asText(data, size));

    Log log;
    log.setEcho(false);
    SettingsStore store(scratch.path(), log);
    // Differs from whatever was stored, INT_MIN and INT_MAX included.
    const int level = ~store.getInt("level");
    if (!store.setInt("level", level)) {
        __builtin_trap();
    }
    const SettingsStore reread(scratch.path(), log);
    if (reread.getInt("level") != level) {
        __builtin_trap();
    }
    return 0;
}
