/*
 * Keeps the process-wide record of platform, language and requests, and passes requests on to the
 * handlers installed for them. Each request that is accepted is noted in a member before its
 * handler runs, so it can be read back even with no handler set.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cstdlib>

namespace engine {

Application& Application::Get() {
    static Application app;
    return app;
}

// The backend that opens a window or a page says which platform it is.
Application::Application() : platform_(PlatformKind::Headless) {}

std::string Application::LanguageOfLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // "pt_BR.UTF-8" stops at the underscore and gives "pt"; "C.UTF-8" gives "c", which counts
        // as no language.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix") return "";
    return code;
}

std::string Application::systemLanguage() const {
    if (languageOverride_) return LanguageOfLocale(*languageOverride_);
    // The order the C library itself uses to pick the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set ends the search even if it names no language: LC_ALL=C hides
        // LANG=de_DE. An empty one is passed over.
        if (value && *value) return LanguageOfLocale(value);
    }
    return "";
}

void Application::Quit() {
    if (platform_ == PlatformKind::Web) return;
    quitRequested_ = true;
    if (quitHandler_) quitHandler_();
}

bool Application::IsWebAddress(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, url.find(':')))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= scheme.size() + 3) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

void Application::SetFullScreen(bool on) {
    fullScreen_ = on;
    if (fullScreenHandler_) fullScreenHandler_(on);
}

void Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("not opening \"" + url + "\": only http and https addresses are opened");
        return;
    }
    lastOpenedUrl_ = url;
    if (urlHandler_)
        urlHandler_(url);
    else
        Log::Info("open the address " + url);
}

} // namespace engine
