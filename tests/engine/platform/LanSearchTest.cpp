/*
 * Checks the text datagrams of the network search: a request carries the service name, and an
 * answer adds a game's name and a token on lines of their own. Reading yields an answer only when
 * the service matches exactly and both texts are acceptable.
 */
#include "engine/platform/enet/LanSearch.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LanSearch, AnAnswerReadsBackAsWritten) {
    const SearchAnswer answer{"Den's game", "12345"};
    EXPECT_EQ(ReadSearchAnswer(WriteSearchAnswer("svc", answer), "svc"), answer);
    EXPECT_EQ(SearchRequest("svc"), "HOLDOUT?svc");
}

// A datagram that must be refused, and the reason printed if it is accepted.
struct Refused {
    const char* datagram;
    const char* why;
};

// What another program, another service or a damaged datagram sends is no answer at all.
TEST(LanSearch, AnswersThatAreNotForThisSearchOrNotFitToShowAreRefused) {
    const Refused cases[] = {
        {"HOLDOUT?svc\nDen\n1", "a request, not an answer"},
        {"HOLDOUT!svcx\nDen\n1", "another service that starts with this one's name"},
        {"HOLDOUT!sv\nDen\n1", "a shorter service"},
        {"HOLDOUT!svc", "no name"},
        {"HOLDOUT!svc\n\n1", "an empty name"},
        {"HOLDOUT!svc\nDe\x01n\n1", "a control character in the name"},
        {"HOLDOUT!svc\nDen\n1\x7f", "a control character in the token"},
    };
    for (const Refused& c : cases) EXPECT_FALSE(ReadSearchAnswer(c.datagram, "svc")) << c.why;
    EXPECT_FALSE(ReadSearchAnswer("HOLDOUT!svc\n" + std::string(65, 'n') + "\n1", "svc")) << "a long name";
    EXPECT_FALSE(ReadSearchAnswer("HOLDOUT!svc\nDen\n" + std::string(41, '7'), "svc")) << "a long token";
    // Only the name is required: a missing token line reads as an empty token, while a missing
    // name is refused above.
    EXPECT_EQ(ReadSearchAnswer("HOLDOUT!svc\nDen", "svc"), (SearchAnswer{"Den", ""}))
        << "an answer without a token";
}

} // namespace
} // namespace engine
