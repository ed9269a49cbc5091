/*
 * Writes and parses the text datagrams of the local game search; the reader checks prefix,
 * service, name and token in turn and gives up at the first mismatch.
 */
#include "engine/platform/enet/LanSearch.h"

namespace engine {

namespace {
constexpr std::string_view kAsk = "HOLDOUT?";
constexpr std::string_view kAnswer = "HOLDOUT!";
constexpr size_t kLongestName = 64;
constexpr size_t kLongestToken = 40;

bool Printable(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}
} // namespace

std::string SearchRequest(std::string_view service) {
    return std::string(kAsk).append(service);
}

std::string WriteSearchAnswer(std::string_view service, const SearchAnswer& answer) {
    return std::string(kAnswer)
        .append(service)
        .append("\n")
        .append(answer.name)
        .append("\n")
        .append(answer.token);
}

std::optional<SearchAnswer> ReadSearchAnswer(std::string_view datagram, std::string_view service) {
    if (!datagram.starts_with(kAnswer)) return std::nullopt;
    datagram.remove_prefix(kAnswer.size());
    // The line break must follow directly, so service "game" does not accept an answer for
    // "game2".
    if (!datagram.starts_with(service) || datagram.substr(service.size(), 1) != "\n") return std::nullopt;
    std::string_view name = datagram.substr(service.size() + 1), token;
    // With no second line break the token stays empty, which is accepted.
    if (const size_t line = name.find('\n'); line != std::string_view::npos)
        token = name.substr(line + 1), name = name.substr(0, line);
    if (name.empty() || name.size() > kLongestName || !Printable(name)) return std::nullopt;
    if (token.size() > kLongestToken || !Printable(token)) return std::nullopt;
    return SearchAnswer{std::string(name), std::string(token)};
}

} // namespace engine
