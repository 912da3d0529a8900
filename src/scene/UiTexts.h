#pragma once
// The interface's texts (assets/ui/texts.json): one object from a text id to the text a label
// shows, in the bilingual form "fa|en" or plain where one text serves both languages.
//
//     const std::string& title = texts.Text("exit.title", where);

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace scene {

class UiTexts {
public:
    UiTexts() = default;
    explicit UiTexts(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}

    // A file that cannot be read or is not a table of texts is logged, and the copy built into
    // the program stands in; an entry that is not a text is logged and left out.
    static UiTexts Read(const std::string& path);
    // `file` names the text in the lines it logs; empty when the text is not a table at all.
    static std::optional<UiTexts> Parse(std::string_view text, const std::string& file);

    bool Has(const std::string& id) const { return texts_.count(id) != 0; }
    // The text of `id`. An unknown id is logged with `where` (the piece that asked) and shows
    // as the id itself, so the fault is visible on screen and the label is never empty.
    std::string Text(const std::string& id, const std::string& where) const;

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace scene
