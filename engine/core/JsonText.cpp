#include "engine/core/JsonText.h"

#include "engine/core/Reflection.h"

#include <algorithm>

namespace engine {

namespace {
// The library's own document builder, told to stop (instead of throwing without a position) at
// the first problem, and to refuse nesting past the limit.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit BoundedBuilder(Json& result) : json_sax_dom_parser(result, false) {}

    bool start_object(std::size_t elements) { return Enter() && json_sax_dom_parser::start_object(elements); }
    bool start_array(std::size_t elements) { return Enter() && json_sax_dom_parser::start_array(elements); }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // The reader counts a character beyond the one it stopped at, except after a number: a syntax
        // error is placed where reading stopped, a number out of range at its start.
        const bool syntax = dynamic_cast<const nlohmann::detail::parse_error*>(&e) != nullptr;
        errorAt_ = syntax ? position : position + 1 - std::min(position + 1, token.size());
        // The library's "[json.exception.parse_error.101] parse error at line 1, column 5: "
        // says where in its own terms; the message keeps only what went wrong.
        std::string what = e.what();
        auto tag = what.find("] ");
        if (tag != std::string::npos) what.erase(0, tag + 2);
        auto where = what.find(": ");
        if (syntax && where != std::string::npos) what.erase(0, where + 2);
        problem_ = what;
        return false;
    }

    // The message for a parse that stopped, naming where in `text`.
    std::string Problem(const std::string& text, size_t stoppedAt) const {
        if (tooDeep_)
            return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " +
                   LineAndColumn(text, stoppedAt);
        return "not valid JSON at " + LineAndColumn(text, errorAt_ ? errorAt_ - 1 : 0) + " (" + problem_ +
               ")";
    }
    bool tooDeep() const { return tooDeep_; }

private:
    bool Enter() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }

    int depth_ = 0;
    bool tooDeep_ = false;
    size_t errorAt_ = 0;
    std::string problem_;
};

// Where the nesting went past the limit: the opening bracket that did it.
size_t DeepestOpening(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return 0;
}
} // namespace

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Json ParseJsonText(const std::string& text) {
    Json result;
    BoundedBuilder builder(result);
    if (Json::sax_parse(text, &builder)) return result;
    throw LoadError(builder.Problem(text, builder.tooDeep() ? DeepestOpening(text) : 0));
}

} // namespace engine
