#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class PlatformKind { Desktop, Web, Headless };

// What the game asks of the program it runs in: which kind of platform it is, the player's
// language, closing the program and opening a web address. The platform backend sets the kind and
// installs the handlers; without a backend (tests, `sim`) the requests are only recorded.
class Application {
public:
    static Application& Get();

    PlatformKind platform() const { return platform_; }
    void SetPlatform(PlatformKind kind) { platform_ = kind; }
    // A device played with fingers (a phone or a tablet in a browser): the level then shows its
    // on-screen joysticks and buttons. The platform says so; a desktop never is one.
    bool touchScreen() const { return touchScreen_; }
    void SetTouchScreen(bool touch) { touchScreen_ = touch; }

    // The system language as a lower-case code ("ru", "en", "de"): the one chosen on the command
    // line when there is one, else the first set of LC_ALL, LC_MESSAGES and LANG. Empty when none
    // names a language ("C" and "POSIX" do not).
    std::string systemLanguage() const;
    void SetLanguageOverride(std::optional<std::string> code) { languageOverride_ = std::move(code); }
    bool languageOverridden() const { return languageOverride_.has_value(); }

    // A browser page cannot close itself, so on the web this does nothing.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // Opens a web page in the player's browser. Only http and https addresses are opened; any
    // other text (a file, a program, an address with spaces or control characters) is refused
    // with a warning, so an address from data can never start anything else.
    void OpenURL(const std::string& url);
    const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }
    static bool IsWebAddress(const std::string& url);

    // The whole screen or a window. The platform installs the handler that does it and reports
    // what the window is (the player may switch with F11); without a platform only the wish is
    // kept.
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);
    void NoteFullScreen(bool on) { fullScreen_ = on; }

    // Whether the program runs on iOS, where the advert network has its own unit ids. No platform
    // of ours is iOS, so only a test says so.
    bool isIos() const { return ios_; }
    void SetIos(bool ios) { ios_ = ios; }

    // Whether the player is signed in to the platform's game services. No platform of ours has
    // them, so only a test signs in.
    bool gameServicesSignedIn() const { return gameServicesSignedIn_; }
    void SetGameServicesSignedIn(bool signedIn) { gameServicesSignedIn_ = signedIn; }

    // A level that cannot run on its data (a broken wave table) reports here as well as on screen,
    // so that `holdout sim` can stop with the same message instead of simulating a dead level.
    void ReportFatalLevelError(std::string message) { fatalLevelError_ = std::move(message); }
    const std::optional<std::string>& fatalLevelError() const { return fatalLevelError_; }
    void ClearFatalLevelError() { fatalLevelError_.reset(); }

    using QuitHandler = std::function<void()>;
    using UrlHandler = std::function<void(const std::string&)>;
    void SetQuitHandler(QuitHandler handler) { quitHandler_ = std::move(handler); }
    void SetUrlHandler(UrlHandler handler) { urlHandler_ = std::move(handler); }
    using FullScreenHandler = std::function<void(bool)>;
    void SetFullScreenHandler(FullScreenHandler handler) { fullScreenHandler_ = std::move(handler); }

    // The language code of a locale name such as "ru_RU.UTF-8"; empty for "C", "POSIX" or "".
    static std::string LanguageOfLocale(const std::string& locale);

private:
    Application();

    PlatformKind platform_;
    bool touchScreen_ = false;
    std::optional<std::string> languageOverride_;
    bool quitRequested_ = false;
    bool gameServicesSignedIn_ = false;
    bool ios_ = false;
    std::string lastOpenedUrl_;
    std::optional<std::string> fatalLevelError_;
    QuitHandler quitHandler_;
    UrlHandler urlHandler_;
    bool fullScreen_ = false;
    FullScreenHandler fullScreenHandler_;
};

} // namespace engine
