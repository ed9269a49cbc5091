/*
 * Holds settings as one JSON object of whole numbers and texts. The file is read on construction
 * and whenever SetFile changes it; setters touch only memory until Save writes everything out. A
 * file that cannot be used as a whole is renamed aside and defaults apply, while a single value of
 * the wrong type is dropped when it is read, with a copy of the file kept. Save goes through a
 * temporary file and a rename, so the old settings stay in place until the new ones are complete.
 */
#include "engine/data/SettingsStore.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A signal may interrupt the call before anything is written, which is no error. A short
        // write is normal too: the loop goes on from the bytes done so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the directory, so the directory needs its own sync to survive a power
// loss. This is best effort: a failure is ignored, as the new file is already in place.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

SettingsStore& SettingsStore::Get() {
    static SettingsStore store(DataPaths::UserDataDir() / "settings.json");
    return store;
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    Load();
}

void SettingsStore::SetFile(fs::path file) {
    file_ = std::move(file);
    // Load leaves the values alone when the new file is missing or bad, so the old file's values
    // must be cleared first.
    values_ = Json::object();
    setAside_.reset();
    Load();
}

void SettingsStore::Load() {
    std::error_code ec;
    // No file is the normal state of a first start and is not logged.
    if (!fs::exists(file_, ec)) return;
    auto text = ReadFileText(file_);
    std::string problem;
    if (!text) {
        problem = "cannot be read";
    } else {
        try {
            Json parsed = ParseJsonText(*text);
            if (!parsed.is_object())
                problem = "does not hold an object of keys";
            else {
                // One unsuitable value rejects the whole file: with {"a": 5, "b": 1.5} the 5 is
                // not taken either. The values are moved in only after every entry has passed.
                for (auto it = parsed.begin(); it != parsed.end(); ++it)
                    if (!it.value().is_number_integer() && !it.value().is_string()) {
                        problem =
                            "holds a value for '" + it.key() + "' that is neither a whole number nor a text";
                        break;
                    }
                if (problem.empty()) values_ = std::move(parsed);
            }
        } catch (const std::exception& e) {
            problem = std::string("is damaged (") + e.what() + ")";
        }
    }
    if (problem.empty()) return;
    fs::path aside = AsidePath();
    // Moved rather than copied, so the next Save cannot overwrite the damaged content.
    fs::rename(file_, aside, ec);
    if (!ec) setAside_ = aside;
    Log::Error("settings file " + file_.string() + " " + problem + "; " +
               (ec ? std::string("it could not be moved aside") : "it was kept as " + aside.string()) +
               " and the game starts from its defaults");
}

fs::path SettingsStore::AsidePath() const {
    // The time in seconds keeps files set aside at different times apart; two within the same
    // second get the same name.
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = file_;
    aside += ".damaged-" + std::to_string(stamp);
    return aside;
}

void SettingsStore::Misread(const std::string& key, const char* wanted) const {
    // Dropping the key makes later reads return their default without logging again. It also
    // invalidates the caller's iterator, so the getters must not use theirs after this call.
    values_.erase(key);
    std::error_code ec;
    // Copied, not moved, because the other values are still in use. One kept file is enough until
    // SetFile resets the record.
    if (!setAside_ && fs::exists(file_, ec)) {
        fs::path aside = AsidePath();
        fs::copy_file(file_, aside, fs::copy_options::overwrite_existing, ec);
        if (!ec) setAside_ = aside;
    }
    Log::Error("settings file " + file_.string() + " holds a value for '" + key + "' that is not " + wanted +
               "; " +
               (setAside_ ? "the file was kept as " + setAside_->string() : "it could not be kept aside") +
               " and '" + key + "' starts from its default");
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->is_number_integer()) {
        long long v = it->get<long long>();
        // A whole number that does not fit counts as misread: 3000000000 is above the limit of
        // 2147483647, so the default is returned.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    }
    Misread(key, "a whole number");
    return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->is_string()) return it->get<std::string>();
    Misread(key, "a text");
    return defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
bool SettingsStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}
void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}
void SettingsStore::DeleteAll() {
    values_ = Json::object();
}

bool SettingsStore::Save() {
    std::error_code ec;
    fs::path dir = file_.parent_path();
    // A failure here is not checked, since opening the temporary file then fails and is reported
    // below.
    if (!dir.empty()) fs::create_directories(dir, ec);
    fs::path temp = file_;
    temp += ".tmp";
    std::string data = values_.dump(2) + "\n";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The content must reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    bool ok = fd >= 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    // The close comes first in the expression so that it runs even after a failed write, and its
    // own failure also prevents the rename.
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        Log::Error("cannot save the settings to " + file_.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(dir);
    // Runs only after a successful save, when the file already has its new content.
    if (savedHandler_) savedHandler_();
    return true;
}

} // namespace engine
