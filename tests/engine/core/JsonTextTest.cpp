#include "engine/core/JsonText.h"

#include "engine/core/Reflection.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Nested(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

std::string ProblemOf(const std::string& text) {
    try {
        engine::ParseJsonText(text);
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return "";
}

// Every problem the JSON library meets comes out as a load error saying where, so no reader of a
// data file can be stopped by the library's own exceptions.
TEST(JsonText, EveryProblemIsALoadErrorSayingWhere) {
    struct Case {
        std::string text;
        const char* problem; // empty: the text is accepted
    };
    const Case cases[] = {
        {R"({"a": [1, 2]})", ""},
        {"{\n  \"a\": 1,\n  \"b\": }",
         "not valid JSON at line 3, column 8 (syntax error while parsing value"},
        {R"({"size": 1e309})", "not valid JSON at line 1, column 10 (number overflow parsing '1e309')"},
        {R"([-1e400])", "number overflow parsing '-1e400'"},
        {R"({"a": 1} trailing)", "not valid JSON at line 1"},
        {"", "not valid JSON at line 1, column 1"},
        {Nested(engine::kMaxJsonDepth), ""},
        {Nested(engine::kMaxJsonDepth + 1), "nested deeper than 128 levels at line 1, column 129"},
        {Nested(100000), "nested deeper than 128 levels"},
        {"{\"a\":\n" + Nested(200) + "}", "nested deeper than 128 levels at line 2, column 128"},
    };
    for (const Case& c : cases) {
        std::string problem = ProblemOf(c.text);
        if (*c.problem == 0)
            EXPECT_EQ(problem, "") << c.text.substr(0, 40);
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

} // namespace
