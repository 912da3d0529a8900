#include "kit/SkinProducts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "kit/JsonFieldReader.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "SkinProducts";

std::string_view TrimmedSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Names are "Persian|English" (or one plain text for both languages). A bilingual name with one
// part left empty would show an empty card in that language: the other part then stands for
// both, with a warning naming the file.
std::string ReadableName(const std::string& name, const std::string& origin) {
    const std::size_t bar = name.find('|');
    if (bar == std::string::npos) {
        return name;
    }
    const std::string_view whole(name);
    const std::string_view afterBar = whole.substr(bar + 1);
    const std::string_view persian = TrimmedSpaces(whole.substr(0, bar));
    const std::string_view english = TrimmedSpaces(afterBar.substr(0, afterBar.find('|')));
    if (persian.empty() == english.empty()) {
        return persian.empty() ? std::string() : name;
    }
    const std::string_view kept = persian.empty() ? english : persian;
    engine::Log::Warning(kLogSource, origin + ": the name \"" + name + "\" has no " +
                                         (persian.empty() ? "Persian" : "English") + " part; \"" +
                                         std::string(kept) + "\" is shown in both languages");
    return std::string(kept);
}

// The id, name and price every skin file has.
template <class Product>
bool ReadProductFields(JsonFieldReader& fields, const nlohmann::json& root, Product& product,
                       const std::string& origin) {
    if (fields.Int(root, "", "id", Presence::Required, product.id) && product.id < 0) {
        fields.Fail("id", "must not be negative");
    }
    if (fields.String(root, "", "name", Presence::Required, product.name)) {
        product.name = ReadableName(product.name, origin);
        if (product.name.empty()) {
            fields.Fail("name", "must not be empty");
        }
    }
    if (fields.Int(root, "", "price", Presence::Optional, product.price) && product.price < 0) {
        fields.Fail("price", "must not be negative");
    }
    return fields.Ok();
}

const nlohmann::json* NonEmptyArray(JsonFieldReader& fields, const nlohmann::json& root, const char* name) {
    const nlohmann::json* array = fields.Array(root, "", name, Presence::Required);
    if (array != nullptr && (!array->is_array() || array->empty())) {
        fields.Fail(name, "needs at least one entry");
        return nullptr;
    }
    return array;
}

bool ReadCar(JsonFieldReader& fields, const nlohmann::json& root, CarSkinProduct& car,
             const std::string& origin) {
    if (!ReadProductFields(fields, root, car, origin)) {
        return false;
    }
    const nlohmann::json* models = NonEmptyArray(fields, root, "models");
    for (std::size_t i = 0; models != nullptr && i < models->size() && fields.Ok(); ++i) {
        const std::string base = JsonFieldReader::Index("models", i);
        const nlohmann::json* body = fields.Array((*models)[i], base, "body", Presence::Required);
        if (body != nullptr && (!body->is_array() || body->empty())) {
            fields.Fail(JsonFieldReader::Join(base, "body"), "needs at least one colour");
        }
        if (fields.Ok()) {
            CarPrefab prefab;
            prefab.meshId = "car:" + std::to_string(car.id) + ":" + std::to_string(i);
            prefab.colorVariants = static_cast<int>(body->size());
            car.movableGameObjects.push_back(prefab);
        }
    }
    return fields.Ok();
}

ObstacleMotion MotionOfKind(const std::string& kind) {
    if (kind == "rotating-barrier") {
        return ObstacleMotion::Spin;
    }
    if (kind == "walker") {
        return ObstacleMotion::Pace;
    }
    return ObstacleMotion::None;
}

bool ReadEnvironment(JsonFieldReader& fields, const nlohmann::json& root, EnvironmentSkinProduct& environment,
                     const std::string& origin) {
    if (!ReadProductFields(fields, root, environment, origin)) {
        return false;
    }
    const nlohmann::json* obstacles = NonEmptyArray(fields, root, "obstacles");
    for (std::size_t i = 0; obstacles != nullptr && i < obstacles->size() && fields.Ok(); ++i) {
        std::string kind;
        if (fields.String((*obstacles)[i], JsonFieldReader::Index("obstacles", i), "kind", Presence::Required,
                          kind)) {
            environment.obstacleModels.push_back(
                {"obstacle:" + std::to_string(environment.id) + ":" + std::to_string(i)});
            environment.obstacleMotions.push_back(MotionOfKind(kind));
        }
    }
    return fields.Ok();
}

template <class Product>
bool HasId(const std::vector<Product>& products, int id) {
    return std::any_of(products.begin(), products.end(), [id](const Product& p) { return p.id == id; });
}

template <class Product>
void SortById(std::vector<Product>& products) {
    std::sort(products.begin(), products.end(),
              [](const Product& a, const Product& b) { return a.id < b.id; });
}

}  // namespace

SkinProducts SkinProducts::LoadFolder(const std::string& folder) {
    SkinProducts products;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        engine::Log::Error(kLogSource, folder + ": cannot list the skin folder (" + error.message() + ")");
    }
    std::sort(files.begin(), files.end());  // the same log order on every file system
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            engine::Log::Error(kLogSource, file.string() + ": cannot be read; skin left out of the store");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        products.AddFromJson(text.str(), file.string());
    }
    products.Finish();
    return products;
}

bool SkinProducts::AddFromJson(std::string_view text, const std::string& origin) {
    JsonFieldReader fields(origin);
    nlohmann::json root;
    std::string type;
    if (fields.Parse(text, root) && !root.is_object()) {
        fields.Fail("", "not a JSON object");
    }
    if (fields.Ok()) {
        fields.String(root, "", "type", Presence::Required, type);
    }
    if (fields.Ok() && type == "car") {
        CarSkinProduct car;
        if (ReadCar(fields, root, car, origin) && HasId(carSkins, car.id)) {
            fields.Fail("id", "car skin id " + std::to_string(car.id) + " is used twice");
        }
        if (fields.Ok()) {
            carSkins.push_back(std::move(car));
        }
    } else if (fields.Ok() && type == "environment") {
        EnvironmentSkinProduct environment;
        if (ReadEnvironment(fields, root, environment, origin) && HasId(environmentSkins, environment.id)) {
            fields.Fail("id", "environment skin id " + std::to_string(environment.id) + " is used twice");
        }
        if (fields.Ok()) {
            environmentSkins.push_back(std::move(environment));
        }
    } else if (fields.Ok()) {
        fields.Fail("type", "must be \"car\" or \"environment\", not \"" + type + "\"");
    }
    if (!fields.Ok()) {
        engine::Log::Error(kLogSource, fields.Error() + "; skin left out of the store");
    }
    return fields.Ok();
}

void SkinProducts::Finish() {
    if (carSkins.empty()) {
        engine::Log::Warning(kLogSource, "no car skin found; the store sells the built-in one");
        carSkins.push_back(BuiltInCarSkin());
    }
    if (environmentSkins.empty()) {
        engine::Log::Warning(kLogSource, "no environment skin found; the store sells the built-in one");
        environmentSkins.push_back(BuiltInEnvironmentSkin());
    }
    SortById(carSkins);
    SortById(environmentSkins);
}

// The renderer's built-in skins have the same ids and model counts, so the meshes exist.
CarSkinProduct SkinProducts::BuiltInCarSkin() {
    CarSkinProduct car;
    car.name = "کلاسیک|Classic";
    car.movableGameObjects = {{"car:0:0", 1}, {"car:0:1", 1}};
    return car;
}

EnvironmentSkinProduct SkinProducts::BuiltInEnvironmentSkin() {
    EnvironmentSkinProduct environment;
    environment.name = "مرکز شهر|Downtown";
    environment.obstacleModels = {{"obstacle:0:0"}, {"obstacle:0:1"}};
    environment.obstacleMotions = {ObstacleMotion::None, ObstacleMotion::None};
    return environment;
}

}  // namespace kit
