#pragma once

namespace engine {

// Hands the memory the allocator holds free back to the system. After a scene change the last
// scene's pictures and objects are gone, but the allocator keeps their pages for later; a long
// session going from level to level would otherwise keep the most any level ever needed.
void ReturnFreeMemoryToSystem();

} // namespace engine
