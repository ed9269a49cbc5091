#include "engine/platform/BrowserLauncher.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

// Forked twice, so the opener is adopted by init and never lingers as our unreaped child.
bool OpenInBrowser(const std::string& url) {
    pid_t child = ::fork();
    if (child < 0) {
        Log::Warning("cannot start the browser for " + url);
        return false;
    }
    if (child == 0) {
        if (::fork() == 0) {
            char opener[] = "xdg-open";
            std::string address = url;
            char* argv[] = {opener, address.data(), nullptr};
            ::execvp(opener, argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace engine
