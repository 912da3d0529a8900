#pragma once
// Fills records from a parsed JSON document, member by member (see platform/JsonRecord.h for the
// rules: unknown members ignored, missing ones kept, wrongly typed ones emptied with a warning).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace services {

class JsonRecordReader final : public platform::RecordVisitor {
public:
    // `root` must be an object and must outlive the reader.
    JsonRecordReader(const nlohmann::json& root, platform::RecordOptions options);

    // Members, elements and entries of the wrong type met so far.
    int WrongTypes() const { return wrongTypes_; }

private:
    void Value(std::string_view name, int& value) override;
    void Value(std::string_view name, float& value) override;
    void Value(std::string_view name, bool& value) override;
    void Value(std::string_view name, std::string& value) override;
    void Value(std::string_view name, std::vector<int>& values) override;
    void Value(std::string_view name, std::vector<float>& values) override;
    void Value(std::string_view name, std::vector<bool>& values) override;
    void Value(std::string_view name, std::vector<std::string>& values) override;
    void Value(std::string_view name, std::map<std::string, int>& values) override;
    void Value(std::string_view name, std::map<std::string, float>& values) override;
    void Value(std::string_view name, std::map<std::string, bool>& values) override;
    void Value(std::string_view name, std::map<std::string, std::string>& values) override;

    Nested BeginRecord(std::string_view name) override;
    void EndRecord() override;
    Nested BeginRecordArray(std::string_view name, std::size_t& count) override;
    bool BeginElement(std::size_t index) override;
    void EndElement() override;
    void EndRecordArray() override;

    template <class T>
    void ReadScalar(std::string_view name, T& value);
    template <class T>
    void ReadArray(std::string_view name, std::vector<T>& values);
    template <class T>
    void ReadMap(std::string_view name, std::map<std::string, T>& values);

    // The member `name` of the current object, or nullptr.
    const nlohmann::json* Find(std::string_view name) const;
    // Where `name` sits in the document, for log lines: "items[2].Name".
    std::string PathOf(std::string_view name) const;
    void WarnWrongType(const std::string& path, const nlohmann::json& node, const char* expected);
    void Enter(const nlohmann::json& node, std::string path);
    void Leave();

    platform::RecordOptions options_;
    int wrongTypes_ = 0;
    std::vector<const nlohmann::json*> nodes_;  // the current object (or array) is last
    std::vector<std::string> path_;             // the full path of each entered node but the root
};

}  // namespace services
