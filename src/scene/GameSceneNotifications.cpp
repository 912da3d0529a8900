// The reminder notifications of the "Game" scene: the helper and its messages, whose titles and
// bodies come from the texts table in both languages ("fa|en", split at the bar: the system
// draws them as stored), and whose delays and icons are the scene's settings here.

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/engagement/NotificationHelper.h"
#include "scene/GameSceneParts.h"
#include "scene/UiLibrary.h"
#include "scene/UiTexts.h"

namespace scene {

namespace {

struct Reminder {
    const char* texts;  // "notif.<name>": its ".title" and ".text"
    int days;
    platform::NotificationIcon icon;
};

constexpr Reminder kReminders[] = {
    {"notif.waiting", 1, platform::NotificationIcon::Message},
    {"notif.level", 3, platform::NotificationIcon::Star},
    {"notif.miss", 7, platform::NotificationIcon::Heart},
};

// The Persian and the English part of a stored "fa|en" text; a text without a bar is both.
void Split(const std::string& stored, std::string& persian, std::string& english) {
    const std::size_t bar = stored.find('|');
    persian = stored.substr(0, bar);
    english = bar == std::string::npos ? stored : stored.substr(bar + 1);
}

}  // namespace

void AddNotificationHelper(SceneParts& parts) {
    auto& helper =
        parts.scene.CreateGameObject("NotificationHelper").AddComponent<game::NotificationHelper>();
    const UiTexts& texts = UiLibraryOf(parts).texts();
    for (const Reminder& reminder : kReminders) {
        game::NotifMessage message;
        const std::string id = reminder.texts;
        Split(texts.Text(id + ".title", "NotificationHelper"), message.Title, message.EnTitle);
        Split(texts.Text(id + ".text", "NotificationHelper"), message.Text, message.EnText);
        message.NotifyAfterNDays = reminder.days;
        message.SmallIcon = reminder.icon;
        helper.Messages.push_back(std::move(message));
    }
}

}  // namespace scene
