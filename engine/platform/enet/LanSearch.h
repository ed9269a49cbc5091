#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The datagrams of a search for games on the local network: a request "HOLDOUT?" service, and a
// host's answer "HOLDOUT!" service "\n" name "\n" token. The token is drawn once a run, so that a
// game answering from two of its addresses (its network address and the loopback, when both
// sides are on one computer) is listed once.
struct SearchAnswer {
    std::string name;
    std::string token;
    bool operator==(const SearchAnswer&) const = default;
};

std::string SearchRequest(std::string_view service);
std::string WriteSearchAnswer(std::string_view service, const SearchAnswer& answer);
// An answer from the network is checked before it is shown: the right service, a name of at most
// 64 printable bytes and a token of at most 40. Anything else is no answer.
std::optional<SearchAnswer> ReadSearchAnswer(std::string_view datagram, std::string_view service);

} // namespace engine
