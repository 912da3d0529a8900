#pragma once
// The remote configuration: gift codes, the follow offer and its reward, the levels per free
// spin, rating texts and links. Until a download has replaced it, readers get the built-in
// record below. Members are matched by name without regard to case (platform::ReadRecord with
// caseInsensitive).

#include <map>
#include <string>

#include "platform/JsonRecord.h"

namespace game {

struct configsetting {
    std::map<std::string, int> giftcode;
    std::string ratetext = "به بازی چند ستاره میدی؟";
    std::string ratelinkcafe = "https://cafebazaar.ir/app/ir.mirel.zelbar";
    std::string ratelinkplay = "https://play.google.com/store/apps/details?id=ir.mirel.zelbar";
    std::string ratelinkmyket = "https://myket.ir/app/ir.mirel.zelbar";
    std::string followtext =
        "صفحه اينستاگرام ما را دنبال کن $ تا 100 سکه جايزه بگيري!$ (و کلی جایزه دیگه در استوری ها)"
        "|Follow our Instagram page $ and win 100 coins!$ (and many more prizes in the stories)";
    std::string followlink = "https://instagram.com/mirel.studio";
    int followreward = 100;
    int spinnercycle = 30;

    void VisitFields(platform::RecordVisitor& v) {
        v.Field("giftcode", giftcode);
        v.Field("ratetext", ratetext);
        v.Field("ratelinkcafe", ratelinkcafe);
        v.Field("ratelinkplay", ratelinkplay);
        v.Field("ratelinkmyket", ratelinkmyket);
        v.Field("followtext", followtext);
        v.Field("followlink", followlink);
        v.Field("followreward", followreward);
        v.Field("spinnercycle", spinnercycle);
    }
};

}  // namespace game
