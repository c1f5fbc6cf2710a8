#pragma once

namespace scurry {

/// Keeps the OpenGL driver that the current context loaded in memory until the process ends.
///
/// The driver allocates state for the life of the process and is unloaded when the last context goes,
/// which leaves that state pointed at by nothing. Kept loaded, its data stays in place, so the address
/// sanitizer's leak check sees the state as still reachable and reports only leaks of our own. Nothing
/// else changes: the driver would be unloaded only moments before the process ends anyway.
void keepGraphicsDriverLoaded();

}  // namespace scurry
