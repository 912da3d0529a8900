// The JSON side of platform/JsonRecord.h: parsing, the top-level checks, and serialisation.

#include "platform/JsonRecord.h"

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "services/JsonRecordReader.h"
#include "services/JsonRecordWriter.h"

namespace platform {

namespace {

constexpr const char* kLogSource = "JsonRecord";

}  // namespace

bool ReadJson(std::string_view json, JsonRoot root, const RecordOptions& options,
              const std::function<void(RecordVisitor&)>& visit) {
    std::string error;
    std::optional<nlohmann::json> parsed = engine::ParseJsonText(json, error);
    if (!parsed) {
        engine::Log::Error(kLogSource, "cannot read JSON: " + error);
        return false;
    }
    nlohmann::json document = std::move(*parsed);
    const bool wantArray = root == JsonRoot::RecordArray;
    if (wantArray ? !document.is_array() : !document.is_object()) {
        engine::Log::Error(kLogSource, std::string("cannot read JSON: expected ") +
                                           (wantArray ? "an array" : "an object") +
                                           " at the top level, found " + document.type_name());
        return false;
    }
    if (wantArray) {
        // The record layer visits a top-level array as a member of an enclosing object.
        nlohmann::json wrapper = nlohmann::json::object();
        wrapper[std::string(kRootArrayMember)] = std::move(document);
        document = std::move(wrapper);
    }
    services::JsonRecordReader reader(document, options);
    visit(reader);
    if (options.rejectWrongTypes && reader.WrongTypes() > 0) {
        engine::Log::Error(kLogSource, "cannot read JSON: " + std::to_string(reader.WrongTypes()) +
                                           " member(s) of the wrong type");
        return false;
    }
    return true;
}

std::string WriteJson(JsonRoot root, const std::function<void(RecordVisitor&)>& visit) {
    nlohmann::json document = nlohmann::json::object();
    services::JsonRecordWriter writer(document);
    visit(writer);
    const nlohmann::json& out =
        root == JsonRoot::RecordArray ? document[std::string(kRootArrayMember)] : document;
    // A string that is not valid UTF-8 is written with replacement characters rather than
    // failing the whole save.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
