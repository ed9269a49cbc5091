/*
 * Passes web addresses, other schemes, paths and malformed text to OpenURL and counts what reaches
 * the handler, so no browser is started.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

namespace {

TEST(Application, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/holdout/rate?from=game", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://", false},
        {"", false},
    };
    auto& app = engine::Application::Get();
    std::vector<std::string> opened;
    app.SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    for (const Case& c : cases) {
        opened.clear();
        app.OpenURL(c.url);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
    }
    // The Application outlives this test, while the handler refers to the local list, so it has to
    // be taken out before the list goes.
    app.SetUrlHandler(nullptr);
}

} // namespace
