#pragma once
// Builds a JSON document from records, one member per visited field.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace services {

class JsonRecordWriter final : public platform::RecordVisitor {
public:
    // Fields are written as members of `root`, which must outlive the writer.
    explicit JsonRecordWriter(nlohmann::json& root);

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

    nlohmann::json& Member(std::string_view name);

    std::vector<nlohmann::json*> nodes_;  // the object (or array) being written is last
};

}  // namespace services
