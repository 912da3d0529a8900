/*
 * Turns JSON text into canvases and panels with their element trees, keeping as much of a faulty
 * file as it can. ParseUiDescriptions refuses text that is not an object with "panels"; past that,
 * a Reader walks the arrays. The code that reads a piece throws json::MemberError, and ForEach
 * catches it, logs it with the path and drops the entry. Elements nest through the same ForEach,
 * so a fault costs the innermost array entry around it. Canvases are read before panels because a
 * panel's canvas is looked up among those already kept.
 */
#include "scene/UiDescriptionReader.h"

#include "engine/Log.h"
#include "scene/BuiltInUi.h"
#include "scene/JsonMembers.h"
#include "scene/ReadOrBuiltIn.h"

namespace scene {

namespace {

using json::Json;

constexpr const char* kLogSource = "UiDescriptions";

struct Kind {
    const char* name;
    UiElementKind kind;
};
// The spellings "type" may have, compared exactly, so "Label" is refused. A new kind needs a row
// here and its word in the message ElementKind throws.
constexpr Kind kKinds[] = {{"group", UiElementKind::Group},   {"panel", UiElementKind::Panel},
                           {"label", UiElementKind::Label},   {"icon", UiElementKind::Icon},
                           {"button", UiElementKind::Button}, {"field", UiElementKind::Field}};

// "panels[2] (LoseObject)": the piece by position, and by name once it has one.
std::string Path(const std::string& parent, const char* member, std::size_t index, const Json& object) {
    // The index counts entries of the JSON array from 0, so it still points at the right one when
    // earlier entries were left out. Parent "canvases[0] (Hud)" with member "elements" gives
    // "canvases[0] (Hud).elements[1]".
    std::string path = parent + (parent.empty() ? "" : ".") + member + "[" + std::to_string(index) + "]";
    // ForEach asks for the path before it checks the entry's type, so a number or a string can
    // arrive here too; it gets no name.
    const auto name = object.is_object() ? object.find("name") : object.end();
    if (object.is_object() && name != object.end() && name->is_string()) {
        path += " (" + name->get<std::string>() + ")";
    }
    return path;
}

// Warns without throwing, so the piece is still read. A misspelled optional member shows up here
// while its default takes effect. Each caller's list has to grow with the members it reads, or a
// valid one is reported.
void WarnUnknown(const std::string& where, const Json& object,
                 std::initializer_list<std::string_view> known) {
    const std::string unknown = json::UnknownMembers(object, known);
    if (!unknown.empty()) {
        engine::Log::Warning(kLogSource, where + ": unknown member " + unknown + " left unread");
    }
}

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    UiDescriptions Read(const Json& root) {
        UiDescriptions descriptions;
        ForEach(root, "canvases", "", [&](const Json& object, const std::string& path) {
            descriptions.canvases.push_back(Canvas(object, path));
        });
        ForEach(root, "panels", "", [&](const Json& object, const std::string& path) {
            UiPanel panel = Panel(object, path);
            // Thrown inside ForEach's try, so this panel alone is left out. A canvas dropped for a
            // fault of its own is not found either, and its panels go with it.
            if (panel.described() && descriptions.FindCanvas(panel.canvas) == nullptr) {
                throw json::MemberError("member \"canvas\" names no canvas of the file (\"" + panel.canvas +
                                        "\")");
            }
            descriptions.panels.push_back(std::move(panel));
        });
        return descriptions;
    }

private:
    // Reads each object of the array `member`; a fault leaves that one out, with one line.
    template <class ReadOne>
    void ForEach(const Json& parent, const char* member, const std::string& parentPath, ReadOne readOne) {
        // A pointer, since a reference could not be declared here and bound inside the try.
        const Json* array = nullptr;
        try {
            array = &json::OptionalArray(parent, member);
        } catch (const json::MemberError& error) {
            // A fault in the array as a whole counts as no entries; the parent that holds it is
            // kept.
            Error(parentPath, error.what());
            return;
        }
        for (std::size_t i = 0; i < array->size(); ++i) {
            const Json& object = (*array)[i];
            const std::string path = Path(parentPath, member, i, object);
            try {
                if (!object.is_object()) {
                    throw json::MemberError("must be an object");
                }
                // The callbacks append only once their object is complete, so a throw midway
                // leaves no half-read piece in the result.
                readOne(object, path);
            } catch (const json::MemberError& error) {
                Error(path, std::string(error.what()) + "; left out");
            }
        }
    }

    UiCanvas Canvas(const Json& object, const std::string& path) {
        WarnUnknown(Where(path), object, {"name", "sortingOrder", "enabled", "elements"});
        UiCanvas canvas;
        canvas.name = json::RequiredString(object, "name");
        canvas.sortingOrder = json::OptionalInt(object, "sortingOrder", 0);
        canvas.enabled = json::OptionalBool(object, "enabled", true);
        canvas.where = Where(path);
        // Member faults inside the elements are caught one level down, so the canvas is kept with
        // fewer elements, or none.
        canvas.elements = Elements(object, path, "elements");
        return canvas;
    }

    UiPanel Panel(const Json& object, const std::string& path) {
        WarnUnknown(Where(path), object,
                    {"name", "canvas", "size", "title", "titleFromTop", "answer", "elements"});
        UiPanel panel;
        panel.name = json::RequiredString(object, "name");
        panel.canvas = json::OptionalString(object, "canvas");
        // Needs `canvas` to be read first, as described() tests it. A panel made by code keeps the
        // zero size, and a "size" given for it is neither read nor warned about.
        if (panel.described()) {
            panel.size = json::RequiredVector(object, "size");
        }
        panel.title = json::OptionalString(object, "title");
        // The field's own initial value is the fallback, so the default (50) stays written in the
        // struct alone.
        panel.titleFromTop = json::OptionalFloat(object, "titleFromTop", panel.titleFromTop);
        panel.answer = Answer(object);
        panel.where = Where(path);
        panel.elements = Elements(object, path, "elements");
        return panel;
    }

    // A button's name, or one per language: {"fa": ..., "en": ...}.
    static UiAnswer Answer(const Json& object) {
        const auto found = object.find("answer");
        if (found == object.end()) {
            return {};
        }
        // One name serves both languages: "Close" becomes {"Close", "Close"}.
        if (found->is_string()) {
            return {found->get<std::string>(), found->get<std::string>()};
        }
        // Both languages are required here; an object with "fa" alone costs the whole panel.
        if (found->is_object()) {
            return {json::RequiredString(*found, "fa"), json::RequiredString(*found, "en")};
        }
        throw json::MemberError("member \"answer\" must be a button's name or {\"fa\": ..., \"en\": ...}");
    }

    // Recurses with Element, which calls this again for "children", so the depth follows the
    // file's nesting.
    std::vector<UiElement> Elements(const Json& parent, const std::string& parentPath, const char* member) {
        std::vector<UiElement> elements;
        ForEach(parent, member, parentPath, [&](const Json& object, const std::string& path) {
            elements.push_back(Element(object, path));
        });
        return elements;
    }

    UiElement Element(const Json& object, const std::string& path) {
        WarnUnknown(Where(path), object,
                    {"type", "name", "anchor", "anchorMax", "pivot", "position", "size", "wide", "mirror",
                     "color", "text", "fontSize", "bold", "icon", "handler", "children"});
        UiElement element;
        element.kind = ElementKind(json::RequiredString(object, "type"));
        element.name = json::RequiredString(object, "name");
        element.anchor = json::OptionalVector(object, "anchor", element.anchor);
        element.position = json::OptionalVector(object, "position", element.position);
        element.size = json::RequiredVector(object, "size");
        // Absence has a meaning of its own (the element does not span its parent), so no default
        // is filled in and the optional stays empty.
        if (object.contains("anchorMax")) {
            element.anchorMax = json::RequiredVector(object, "anchorMax");
        }
        element.pivot = json::OptionalVector(object, "pivot", element.pivot);
        // The test also guards object["wide"], which on a const Json must name an existing member.
        // A faulty "wide" leaves out the whole element, not just this placement.
        if (object.contains("wide")) {
            element.wide = Wide(object["wide"], path);
        }
        element.mirror = json::OptionalBool(object, "mirror", false);
        element.color = json::OptionalString(object, "color");
        element.text = json::OptionalString(object, "text");
        element.fontSize = json::OptionalInt(object, "fontSize", element.fontSize);
        element.bold = json::OptionalBool(object, "bold", false);
        // Demanded of icons only; on another kind the member counts as known and is passed over in
        // silence. "handler" works the same way for buttons.
        if (element.kind == UiElementKind::Icon) {
            element.icon = json::RequiredString(object, "icon");
        }
        if (element.kind == UiElementKind::Button) {
            element.handler = json::RequiredString(object, "handler");
        }
        element.where = Where(path);
        // Read last: an element that fails on its own members is dropped before its children are
        // looked at, so their faults are not logged.
        element.children = Elements(object, path, "children");
        return element;
    }

    UiPlacement Wide(const Json& object, const std::string& path) const {
        if (!object.is_object()) {
            throw json::MemberError("member \"wide\" must be an object with \"anchor\" and \"position\"");
        }
        WarnUnknown(Where(path) + ".wide", object, {"anchor", "position"});
        return {json::RequiredVector(object, "anchor"), json::RequiredVector(object, "position")};
    }

    static UiElementKind ElementKind(const std::string& type) {
        for (const Kind& kind : kKinds) {
            if (type == kind.name) {
                return kind.kind;
            }
        }
        throw json::MemberError("member \"type\" is \"" + type +
                                "\", none of group, panel, label, icon, button, field");
    }

    std::string Where(const std::string& path) const { return file_ + ": " + path; }
    void Error(const std::string& path, const std::string& problem) const {
        engine::Log::Error(kLogSource, Where(path) + ": " + problem);
    }

    std::string file_;
};

}  // namespace

std::optional<UiDescriptions> ParseUiDescriptions(std::string_view text, const std::string& file) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Error(kLogSource, file + ": not valid JSON");
        return std::nullopt;
    }
    // "canvases" may be absent, "panels" may not. Only its presence is tested here; what it holds
    // is judged in ForEach.
    if (!root.is_object() || !root.contains("panels")) {
        engine::Log::Error(kLogSource, file + ": must be an object with a \"panels\" member");
        return std::nullopt;
    }
    WarnUnknown(file, root, {"canvases", "panels"});
    return Reader(file).Read(root);
}

UiDescriptions ReadUiDescriptions(const std::string& path) {
    return ReadOrBuiltIn<UiDescriptions>(path, BuiltInUiDescriptions(), kLogSource, ParseUiDescriptions);
}

}  // namespace scene
