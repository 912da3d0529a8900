/*
 * Reads JSON skin files into two lists, car skins and environment skins. Each file gets its own
 * JsonFieldReader, whose failure state steers the whole path: AddParsed picks a reader by the
 * "type" member, the reader fills a local skin, and the skin joins its list only if nothing failed
 * and its id is free there. LoadFolder does this for a whole folder and ends with Finish.
 * AddFromJson adds a single skin and does not call Finish.
 */
#include "kit/SkinFiles.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AssetPath.h"
#include "kit/JsonFieldReader.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "SkinFiles";

using Json = nlohmann::json;

// The result is a view into `text`, so it must not outlive it. Text of nothing but whitespace
// gives an empty view.
std::string_view TrimmedSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // For " ab " the first kept character is at 1 and the last at 2, so the length is 2 - 1 + 1 =
    // 2.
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
    // The English part ends at a second bar if there is one: "A|B|C" is tested with "B".
    const std::string_view english = TrimmedSpaces(afterBar.substr(0, afterBar.find('|')));
    // Equal means both parts are filled or both are empty. "A|B" comes back untouched, bar
    // included, while "|" becomes an empty name, which ReadProductFields then refuses.
    if (persian.empty() == english.empty()) {
        return persian.empty() ? std::string() : name;
    }
    const std::string_view kept = persian.empty() ? english : persian;
    engine::Log::Warning(kLogSource, origin + ": the name \"" + name + "\" has no " +
                                         (persian.empty() ? "Persian" : "English") + " part; \"" +
                                         std::string(kept) + "\" is shown in both languages");
    // The bar is gone from the result, so "|Classic" turns into the plain name "Classic", which
    // counts for both languages.
    return std::string(kept);
}

// Far above any balance a player earns, and far from the ends of an int.
constexpr std::int32_t kMaxPrice = 1'000'000;

// The id, name and price every skin file has.
template <class Skin>
void ReadProductFields(JsonFieldReader& fields, const Json& root, Skin& skin) {
    if (fields.Int(root, "", "id", Presence::Required, skin.id) && skin.id < 0) {
        fields.Fail("id", "must not be negative");
    }
    if (fields.String(root, "", "name", Presence::Required, skin.name)) {
        skin.name = ReadableName(skin.name, fields.File());
        if (skin.name.empty()) {
            fields.Fail("name", "must not be empty");
        }
    }
    // Prices from 0 to kMaxPrice are accepted, both ends included. A file without a price keeps
    // the struct's 0, which passes.
    if (fields.Int(root, "", "price", Presence::Optional, skin.price) && skin.price < 0) {
        fields.Fail("price", "must not be negative");
    } else if (skin.price > kMaxPrice) {
        fields.Fail("price", "must be at most " + std::to_string(kMaxPrice) + " coins");
    }
}

// Calls `read(entry, path)` for each entry of the required, non-empty array `name` of `object`
// while nothing has failed.
template <class Read>
void ReadEntries(JsonFieldReader& fields, const Json& object, std::string_view base, const char* name,
                 Read read) {
    const Json* entries = fields.Array(object, base, name, Presence::Required);
    const std::string path = JsonFieldReader::Join(base, name);
    if (entries != nullptr && entries->empty()) {
        fields.Fail(path, "needs at least one entry");
    }
    // Ok() is tested before each entry, so reading stops at the first bad one and later entries
    // are not looked at.
    for (std::size_t i = 0; entries != nullptr && i < entries->size() && fields.Ok(); ++i) {
        read((*entries)[i], JsonFieldReader::Index(path, i));
    }
}

bool ReadColor(JsonFieldReader& fields, const Json& value, const std::string& field, glm::vec3& out) {
    if (!value.is_string()) {
        fields.Fail(field, "must be a \"#rrggbb\" colour, found " + std::string(value.type_name()));
        return false;
    }
    const std::string text = value.get<std::string>();
    // Exactly six hex digits must follow the '#', so the short form "#fff" is refused. This check
    // is also what keeps stoul below from throwing, as the text is then a number that fits in 24
    // bits.
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        fields.Fail(field, "\"" + text + "\" is not a #rrggbb colour");
        return false;
    }
    // "#ff8000" is read as 0xff8000; the shifts split it into 255, 128 and 0, and the division
    // makes that about (1, 0.5, 0).
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    out = glm::vec3(static_cast<float>((rgb >> 16) & 0xff), static_cast<float>((rgb >> 8) & 0xff),
                    static_cast<float>(rgb & 0xff)) /
          255.0f;
    return true;
}

// An optional colour member: absent keeps `out`, present must be valid.
void OptionalColor(JsonFieldReader& fields, const Json& object, std::string_view base, const char* name,
                   glm::vec3& out) {
    // A member set to null still counts as present, so it fails in ReadColor as not being a
    // string.
    const auto found = object.find(name);
    if (found != object.end()) {
        ReadColor(fields, *found, JsonFieldReader::Join(base, name), out);
    }
}

void ReadFootprint(JsonFieldReader& fields, const Json& object, std::string_view base, glm::ivec2& out) {
    // Reading into a local pair leaves `out` at its earlier value unless both numbers are in
    // range. [1, 3] means one cell across and three along; [0, 2] fails.
    glm::ivec2 cells{0, 0};
    if (!fields.IntPair(object, base, "footprint", Presence::Required, cells.x, cells.y)) {
        return;
    }
    if (cells.x < 1 || cells.y < 1 || cells.x > 8 || cells.y > 8) {
        fields.Fail(JsonFieldReader::Join(base, "footprint"),
                    "must be [across, along] in whole cells from 1 to 8");
        return;
    }
    out = cells;
}

// The spellings the files use for each choice.
template <class Enum>
using Spellings = std::pair<const char*, Enum>;

// Spellings are matched exactly, case included. A new enum value needs a row in its table before a
// skin file can choose it.
constexpr Spellings<CarStyle> kCarStyles[] = {{"sedan", CarStyle::Sedan}, {"hatchback", CarStyle::Hatchback},
                                              {"taxi", CarStyle::Taxi},   {"pickup", CarStyle::Pickup},
                                              {"van", CarStyle::Van},     {"police", CarStyle::Police},
                                              {"sport", CarStyle::Sport}};
constexpr Spellings<ObstacleKind> kObstacleKinds[] = {{"cone", ObstacleKind::Cone},
                                                      {"barrier", ObstacleKind::Barrier},
                                                      {"planter", ObstacleKind::Planter},
                                                      {"bollard", ObstacleKind::Bollard},
                                                      {"rotating-barrier", ObstacleKind::RotatingBarrier},
                                                      {"walker", ObstacleKind::Walker}};
constexpr Spellings<PropKind> kPropKinds[] = {
    {"trees", PropKind::Trees}, {"palms", PropKind::Palms}, {"pines", PropKind::Pines}};

// Callers name Enum explicitly, because the compiler cannot deduce a span's element type from a
// plain array.
template <class Enum>
void ReadChoice(JsonFieldReader& fields, const Json& object, std::string_view base, const char* name,
                Presence presence, std::span<const Spellings<Enum>> names, Enum& out) {
    std::string text;
    // An optional choice that is absent ends here too, and `out` keeps its default.
    if (!fields.String(object, base, name, presence, text)) {
        return;
    }
    std::string known;
    for (const auto& [spelling, value] : names) {
        if (text == spelling) {
            out = value;
            return;
        }
        // The list of spellings grows while searching and is used only if nothing matches; for
        // props the message then ends in "trees, palms, pines".
        known += (known.empty() ? "" : ", ") + std::string(spelling);
    }
    fields.Fail(JsonFieldReader::Join(base, name), "\"" + text + "\" is not one of " + known);
}

bool ReadCar(JsonFieldReader& fields, const Json& root, CarSkinFile& car) {
    ReadProductFields(fields, root, car);
    // With a bad id, name or price the skin is already lost, so its models are not read and the
    // first problem is the one reported.
    if (!fields.Ok()) {
        return false;
    }
    ReadEntries(fields, root, "", "models", [&](const Json& entry, const std::string& base) {
        CarModelLook look;
        ReadChoice<CarStyle>(fields, entry, base, "style", Presence::Required, kCarStyles, look.style);
        ReadFootprint(fields, entry, base, look.footprint);
        // A new look starts with one default body colour. Without this clear, that colour would
        // stay as an extra variant ahead of the file's own.
        look.body.clear();
        ReadEntries(fields, entry, base, "body", [&](const Json& value, const std::string& path) {
            glm::vec3 color;
            if (ReadColor(fields, value, path, color)) {
                look.body.push_back(color);
            }
        });
        OptionalColor(fields, entry, base, "trim", look.trim);
        OptionalColor(fields, entry, base, "glass", look.glass);
        OptionalColor(fields, entry, base, "accent", look.accent);
        // File order is kept because a look's place in the list is its model's index in the level
        // database. A look with a failed field is added too, but ReadCar then returns false and
        // the whole car is dropped.
        car.models.push_back(look);
    });
    return fields.Ok();
}

void ReadEnvironmentColors(JsonFieldReader& fields, const Json& root, EnvironmentColors& colors) {
    // Without a "colors" object the whole default palette stands; within one, each colour left out
    // keeps its own default.
    const Json* given = fields.Object(root, "", "colors", Presence::Optional);
    if (given == nullptr) {
        return;
    }
    OptionalColor(fields, *given, "colors", "background", colors.background);
    OptionalColor(fields, *given, "colors", "ground", colors.ground);
    OptionalColor(fields, *given, "colors", "lot", colors.lot);
    OptionalColor(fields, *given, "colors", "lines", colors.lines);
    OptionalColor(fields, *given, "colors", "road", colors.road);
    OptionalColor(fields, *given, "colors", "roadMarks", colors.roadMarks);
    OptionalColor(fields, *given, "colors", "curb", colors.curb);
    OptionalColor(fields, *given, "colors", "foliage", colors.foliage);
    OptionalColor(fields, *given, "colors", "trunk", colors.trunk);
}

bool ReadEnvironment(JsonFieldReader& fields, const Json& root, EnvironmentSkinFile& environment) {
    ReadProductFields(fields, root, environment);
    if (!fields.Ok()) {
        return false;
    }
    ReadEnvironmentColors(fields, root, environment.colors);
    // A file without "props" keeps the default, trees.
    ReadChoice<PropKind>(fields, root, "", "props", Presence::Optional, kPropKinds, environment.props);
    ReadEntries(fields, root, "", "obstacles", [&](const Json& entry, const std::string& base) {
        ObstacleLook look;
        ReadChoice<ObstacleKind>(fields, entry, base, "kind", Presence::Required, kObstacleKinds, look.kind);
        ReadFootprint(fields, entry, base, look.footprint);
        OptionalColor(fields, entry, base, "color", look.color);
        OptionalColor(fields, entry, base, "accent", look.accent);
        // As with car models, the position in the list is the obstacle model's index, so the
        // file's order matters.
        environment.obstacles.push_back(look);
    });
    return fields.Ok();
}

template <class Skin>
void AddUnlessIdTaken(JsonFieldReader& fields, std::vector<Skin>& skins, Skin skin, std::string_view kind) {
    // Ids need to be unique within one list only: a car skin and an environment skin may share a
    // number. When two of a kind clash, the one added first stays.
    const bool taken =
        std::any_of(skins.begin(), skins.end(), [&skin](const Skin& other) { return other.id == skin.id; });
    if (taken) {
        fields.Fail("id", std::string(kind) + " skin id " + std::to_string(skin.id) + " is used twice");
        return;
    }
    skins.push_back(std::move(skin));
}

// Adds what a parsed file describes, or logs the first problem `fields` met, parsing included.
bool AddParsed(SkinFiles& files, JsonFieldReader& fields, const Json& root) {
    // The object check runs only while nothing has failed, so a parse error keeps its own message.
    // After a failure the steps below are skipped down to the log.
    if (fields.Ok() && !root.is_object()) {
        fields.Fail("", "not a JSON object");
    }
    std::string type;
    if (fields.Ok()) {
        fields.String(root, "", "type", Presence::Required, type);
    }
    if (fields.Ok() && type == "car") {
        CarSkinFile car;
        if (ReadCar(fields, root, car)) {
            AddUnlessIdTaken(fields, files.carSkins, std::move(car), "car");
        }
    } else if (fields.Ok() && type == "environment") {
        EnvironmentSkinFile environment;
        if (ReadEnvironment(fields, root, environment)) {
            AddUnlessIdTaken(fields, files.environmentSkins, std::move(environment), "environment");
        }
    } else if (fields.Ok()) {
        fields.Fail("type", "must be \"car\" or \"environment\", not \"" + type + "\"");
    }
    // An id clash also lands here, as AddUnlessIdTaken reports it through `fields`. The result is
    // therefore true only when the skin was really added.
    if (!fields.Ok()) {
        engine::Log::Error(kLogSource, fields.Error() + "; skin left out");
    }
    return fields.Ok();
}

}  // namespace

SkinFiles SkinFiles::LoadFolder(const std::string& folder) {
    SkinFiles skins;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty range and not an
    // exception. Loading then goes on with no files and still reaches Finish.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Subfolders are not entered, and the extension must be exactly ".json" in lower case.
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            engine::StaysInsideOrLog(entry.path(), folder, kLogSource)) {
            files.push_back(entry.path());
        }
    }
    if (error) {
        engine::Log::Error(kLogSource, folder + ": cannot list the skin folder (" + error.message() + ")");
    }
    // The order also settles which of two files with the same id is kept: the one whose path sorts
    // first.
    std::sort(files.begin(), files.end());  // the same log order on every file system
    for (const std::filesystem::path& file : files) {
        // A fresh reader for each file keeps one file's failure from affecting the next.
        JsonFieldReader fields(file.string());
        Json root;
        // The outcome is not tested here because `fields` remembers a failure and AddParsed checks
        // it.
        fields.ParseFile(root);
        AddParsed(skins, fields, root);
    }
    skins.Finish();
    return skins;
}

bool SkinFiles::AddFromJson(std::string_view text, const std::string& origin) {
    JsonFieldReader fields(origin);
    Json root;
    fields.Parse(text, root);
    return AddParsed(*this, fields, root);
}

void SkinFiles::Finish() {
    // What is passed is the function that makes the built-in skin, not a finished skin.
    StandInAndSortById(carSkins, &BuiltInCarSkin, "car");
    StandInAndSortById(environmentSkins, &BuiltInEnvironmentSkin, "environment");
}

// A short car and a long one, a cone and a barrier: the models of the built-in levels.
CarSkinFile SkinFiles::BuiltInCarSkin() {
    // Fields not named here take the struct's defaults, so the list holds a 1 x 2 sedan at index 0
    // and this 1 x 3 van at index 1. Id and price are left out below as well and stay 0.
    const CarModelLook van{.style = CarStyle::Van, .footprint = {1, 3}, .body = {{0.2f, 0.45f, 0.8f}}};
    return {.name = "کلاسیک|Classic", .models = {CarModelLook{}, van}};
}

EnvironmentSkinFile SkinFiles::BuiltInEnvironmentSkin() {
    // Index 0 is the default 1 x 1 cone and index 1 this 1 x 2 barrier. The order has to match the
    // obstacle models of the built-in levels.
    const ObstacleLook barrier{.kind = ObstacleKind::Barrier, .footprint = {1, 2}};
    return {.name = "مرکز شهر|Downtown", .obstacles = {ObstacleLook{}, barrier}};
}

}  // namespace kit
