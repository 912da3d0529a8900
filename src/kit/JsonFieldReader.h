#pragma once
// Reads typed members out of a parsed JSON asset and keeps the first problem it meets, phrased
// so a person can find it: the file, the scope (for instance "level 3") and the member's path
// ("movableObjects[2].angle").
//
// Each read leaves its output untouched and returns false when the member is absent or of the
// wrong type. An absent member is a problem only when it is required; a wrong type always is.
// Only the first problem is kept: the later ones are usually its consequences.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace kit {

enum class Presence { Required, Optional };

class JsonFieldReader {
public:
    explicit JsonFieldReader(std::string file) : file_(std::move(file)) {}

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& File() const { return file_; }

    // Names the part of the asset that the following reads and failures are about ("" for none).
    void SetScope(std::string scope) { scope_ = std::move(scope); }
    void Fail(std::string_view field, std::string_view problem);

    // Parses `text`, or fails with the parser's own description of where the text goes wrong.
    bool Parse(std::string_view text, nlohmann::json& out);
    // Reads the file this reader is named after and parses it.
    bool ParseFile(nlohmann::json& out);

    static std::string Join(std::string_view base, std::string_view name);
    static std::string Index(std::string_view base, std::size_t index);

    bool Int(const nlohmann::json& value, std::string_view field, std::int32_t& out);
    bool Number(const nlohmann::json& value, std::string_view field, float& out);

    // Members of `object`, whose own path is `base`.
    bool Int(const nlohmann::json& object, std::string_view base, const char* name, Presence presence,
             std::int32_t& out);
    bool Number(const nlohmann::json& object, std::string_view base, const char* name, Presence presence,
                float& out);
    bool Bool(const nlohmann::json& object, std::string_view base, const char* name, Presence presence,
              bool& out);
    bool String(const nlohmann::json& object, std::string_view base, const char* name, Presence presence,
                std::string& out);
    // An array of two integers, such as a grid size or a cell.
    bool IntPair(const nlohmann::json& object, std::string_view base, const char* name, Presence presence,
                 std::int32_t& x, std::int32_t& y);
    // The member when it is an array (or an object), else nullptr.
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view base, const char* name,
                                Presence presence);
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view base, const char* name,
                                 Presence presence);

private:
    // The member, or nullptr when it is absent (a failure when it is required).
    const nlohmann::json* Find(const nlohmann::json& object, std::string_view base, const char* name,
                               Presence presence);

    std::string file_;
    std::string scope_;
    std::string error_;
};

}  // namespace kit
