#pragma once
// One entry of the house-ad catalogue (a JSON array of these, in the studio's order). The entry
// named "Parking" is this game's own control entry: its Factor says every how many levels a
// house ad replaces the level-end ad, and it is never shown.

#include <string>

#include "platform/JsonRecord.h"

namespace game {

struct InternalAds {
    int Id = 0;
    int Factor = 0;
    std::string ImageAddress;
    std::string Name;
    std::string CafeLink;
    std::string PlayLink;
    std::string CtaTitle;
    int Count = 0;
    std::string Desc;

    void VisitFields(platform::RecordVisitor& v) {
        v.Field("Id", Id);
        v.Field("Factor", Factor);
        v.Field("ImageAddress", ImageAddress);
        v.Field("Name", Name);
        v.Field("CafeLink", CafeLink);
        v.Field("PlayLink", PlayLink);
        v.Field("CtaTitle", CtaTitle);
        v.Field("Count", Count);
        v.Field("Desc", Desc);
    }
};

}  // namespace game
