#include "render/skins/SkinCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace render {
namespace {

constexpr const char* kSource = "SkinCatalog";

using Json = nlohmann::json;

// A member's text, or "" when it is missing or not a string.
std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Reading stops at the first problem: `error` holds what was wrong, the caller logs it.
struct Reader {
    std::string error;

    bool Fail(const std::string& text) {
        if (error.empty()) {
            error = text;
        }
        return false;
    }

    std::optional<glm::vec3> Color(const Json& value, const std::string& what) {
        if (!value.is_string()) {
            Fail(what + " is not a colour string");
            return std::nullopt;
        }
        const std::string text = value.get<std::string>();
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(what + " \"" + text + "\" is not a #rrggbb colour");
            return std::nullopt;
        }
        const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
        return glm::vec3(static_cast<float>((rgb >> 16) & 0xff), static_cast<float>((rgb >> 8) & 0xff),
                         static_cast<float>(rgb & 0xff)) /
               255.0f;
    }

    // An optional colour member: absent keeps `target`, present must be valid.
    void OptionalColor(const Json& object, const char* key, glm::vec3& target) {
        if (object.contains(key)) {
            if (auto color = Color(object[key], key)) {
                target = *color;
            }
        }
    }

    glm::ivec2 Footprint(const Json& object) {
        const Json& value = object.value("footprint", Json());
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
            !value[1].is_number_integer() || value[0].get<int>() < 1 || value[1].get<int>() < 1 ||
            value[0].get<int>() > 8 || value[1].get<int>() > 8) {
            Fail("footprint must be [across, along] in whole cells from 1 to 8");
            return {1, 1};
        }
        return {value[0].get<int>(), value[1].get<int>()};
    }

    template <typename Enum>
    Enum Choice(const Json& object, const char* key,
                std::initializer_list<std::pair<const char*, Enum>> names) {
        const std::string text = Text(object, key);
        for (const auto& [name, value] : names) {
            if (text == name) {
                return value;
            }
        }
        Fail(std::string(key) + " \"" + text + "\" is not known");
        return names.begin()->second;
    }

    // id, name and price, shared by both kinds.
    void Product(const Json& root, int& id, std::string& name, int& price) {
        if (!root.contains("id") || !root["id"].is_number_integer() || root["id"].get<int>() < 0) {
            Fail("id must be a whole number of at least 0");
            return;
        }
        id = root["id"].get<int>();
        if (!root.contains("name") || !root["name"].is_string() || root["name"].get<std::string>().empty()) {
            Fail("name must be a text");
            return;
        }
        name = root["name"].get<std::string>();
        const Json& priceValue = root.value("price", Json(0));
        if (!priceValue.is_number_integer() || priceValue.get<int>() < 0) {
            Fail("price must be a whole number of coins, at least 0");
            return;
        }
        price = priceValue.get<int>();
    }

    CarSkin Car(const Json& root) {
        CarSkin skin;
        Product(root, skin.id, skin.name, skin.price);
        const Json& models = root.value("models", Json());
        if (!models.is_array() || models.empty()) {
            Fail("models must list one look per car model");
            return skin;
        }
        for (const Json& entry : models) {
            if (!entry.is_object()) {
                Fail("a model entry is not an object");
                break;
            }
            CarModelLook look;
            look.style = Choice<CarStyle>(entry, "style",
                                          {{"sedan", CarStyle::Sedan},
                                           {"hatchback", CarStyle::Hatchback},
                                           {"taxi", CarStyle::Taxi},
                                           {"pickup", CarStyle::Pickup},
                                           {"van", CarStyle::Van},
                                           {"police", CarStyle::Police},
                                           {"sport", CarStyle::Sport}});
            look.footprint = Footprint(entry);
            const Json& body = entry.value("body", Json());
            if (!body.is_array() || body.empty()) {
                Fail("body must list at least one colour");
                break;
            }
            look.body.clear();
            for (const Json& color : body) {
                if (auto parsed = Color(color, "body")) {
                    look.body.push_back(*parsed);
                }
            }
            OptionalColor(entry, "trim", look.trim);
            OptionalColor(entry, "glass", look.glass);
            OptionalColor(entry, "accent", look.accent);
            skin.models.push_back(look);
        }
        return skin;
    }

    EnvironmentSkin Environment(const Json& root) {
        EnvironmentSkin skin;
        Product(root, skin.id, skin.name, skin.price);
        const Json& colors = root.value("colors", Json::object());
        if (!colors.is_object()) {
            Fail("colors must be an object");
            return skin;
        }
        EnvironmentColors& c = skin.colors;
        OptionalColor(colors, "background", c.background);
        OptionalColor(colors, "ground", c.ground);
        OptionalColor(colors, "lot", c.lot);
        OptionalColor(colors, "lines", c.lines);
        OptionalColor(colors, "road", c.road);
        OptionalColor(colors, "roadMarks", c.roadMarks);
        OptionalColor(colors, "curb", c.curb);
        OptionalColor(colors, "foliage", c.foliage);
        OptionalColor(colors, "trunk", c.trunk);
        if (root.contains("props")) {
            skin.props = Choice<PropKind>(
                root, "props",
                {{"trees", PropKind::Trees}, {"palms", PropKind::Palms}, {"pines", PropKind::Pines}});
        }
        const Json& obstacles = root.value("obstacles", Json());
        if (!obstacles.is_array() || obstacles.empty()) {
            Fail("obstacles must list one look per obstacle model");
            return skin;
        }
        for (const Json& entry : obstacles) {
            if (!entry.is_object()) {
                Fail("an obstacle entry is not an object");
                break;
            }
            ObstacleLook look;
            look.kind = Choice<ObstacleKind>(entry, "kind",
                                             {{"cone", ObstacleKind::Cone},
                                              {"barrier", ObstacleKind::Barrier},
                                              {"planter", ObstacleKind::Planter},
                                              {"bollard", ObstacleKind::Bollard},
                                              {"rotating-barrier", ObstacleKind::RotatingBarrier},
                                              {"walker", ObstacleKind::Walker}});
            look.footprint = Footprint(entry);
            OptionalColor(entry, "color", look.color);
            OptionalColor(entry, "accent", look.accent);
            skin.obstacles.push_back(look);
        }
        return skin;
    }
};

CarSkin DefaultCarSkin() {
    CarSkin skin;
    skin.name = "کلاسیک|Classic";
    CarModelLook shortCar;
    CarModelLook longCar;
    longCar.style = CarStyle::Van;
    longCar.footprint = {1, 3};
    longCar.body = {{0.2f, 0.45f, 0.8f}};
    skin.models = {shortCar, longCar};
    return skin;
}

EnvironmentSkin DefaultEnvironmentSkin() {
    EnvironmentSkin skin;
    skin.name = "مرکز شهر|Downtown";
    ObstacleLook cone;
    ObstacleLook barrier;
    barrier.kind = ObstacleKind::Barrier;
    barrier.footprint = {1, 2};
    skin.obstacles = {cone, barrier};
    return skin;
}

}  // namespace

SkinCatalog SkinCatalog::LoadFolder(const std::string& folder) {
    SkinCatalog catalog;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        engine::Log::Error(kSource, "cannot read the skin folder " + folder + ": " + error.message());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            engine::Log::Error(kSource, "cannot read " + path.string());
            continue;
        }
        catalog.AddFromJson(text.str(), path.string());
    }
    // The store lists skins by id, whatever the files are called.
    std::sort(catalog.carSkins_.begin(), catalog.carSkins_.end(),
              [](const CarSkin& a, const CarSkin& b) { return a.id < b.id; });
    std::sort(catalog.environmentSkins_.begin(), catalog.environmentSkins_.end(),
              [](const EnvironmentSkin& a, const EnvironmentSkin& b) { return a.id < b.id; });
    catalog.EnsureDefaults();
    return catalog;
}

bool SkinCatalog::AddFromJson(std::string_view text, std::string_view origin) {
    const std::string where(origin);
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(kSource, where + ": not a JSON object; skin left out");
        return false;
    }
    Reader reader;
    const std::string type = Text(root, "type");
    if (type == "car") {
        CarSkin skin = reader.Car(root);
        if (reader.error.empty() && FindCarSkin(skin.id) != nullptr) {
            reader.Fail("car skin id " + std::to_string(skin.id) + " is used twice");
        }
        if (reader.error.empty()) {
            carSkins_.push_back(std::move(skin));
            return true;
        }
    } else if (type == "environment") {
        EnvironmentSkin skin = reader.Environment(root);
        if (reader.error.empty() && FindEnvironmentSkin(skin.id) != nullptr) {
            reader.Fail("environment skin id " + std::to_string(skin.id) + " is used twice");
        }
        if (reader.error.empty()) {
            environmentSkins_.push_back(std::move(skin));
            return true;
        }
    } else {
        reader.Fail("type must be \"car\" or \"environment\"");
    }
    engine::Log::Error(kSource, where + ": " + reader.error + "; skin left out");
    return false;
}

void SkinCatalog::EnsureDefaults() {
    if (carSkins_.empty()) {
        engine::Log::Warning(kSource, "no car skin found; using the built-in one");
        carSkins_.push_back(DefaultCarSkin());
    }
    if (environmentSkins_.empty()) {
        engine::Log::Warning(kSource, "no environment skin found; using the built-in one");
        environmentSkins_.push_back(DefaultEnvironmentSkin());
    }
}

const CarSkin* SkinCatalog::FindCarSkin(int id) const {
    for (const CarSkin& skin : carSkins_) {
        if (skin.id == id) {
            return &skin;
        }
    }
    return nullptr;
}

const EnvironmentSkin* SkinCatalog::FindEnvironmentSkin(int id) const {
    for (const EnvironmentSkin& skin : environmentSkins_) {
        if (skin.id == id) {
            return &skin;
        }
    }
    return nullptr;
}

}  // namespace render
