#pragma once

#include <string>

namespace engine {

// Hands a web address to the desktop's opener (xdg-open) as a single argument, without a shell,
// so no character of the address is ever read as a command. The opener runs detached: the game
// does not wait for the browser. False when it could not be started.
bool OpenInBrowser(const std::string& url);

} // namespace engine
