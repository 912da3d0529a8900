#pragma once
// One segment of the prize wheel, as the studio's items list serves it (a JSON array of these, in
// the order of the wheel's segments). A missing member leaves its field empty or zero.
//
// `type` is one of "coin" (`val` coins), "cash" (an amount `val` the studio pays out), "phone" (a
// phone card or the like, named by `name`), "empty" (nothing) or "noads" (no more interstitials);
// `chance` is the segment's probability as a fraction of 1, `font` its label's size and `wintext`
// what the wheel shows when it stops there.

#include <string>

#include "platform/JsonRecord.h"

namespace game {

struct items {
    std::string name;
    float chance = 0.0f;
    int val = 0;
    std::string type;
    int font = 0;
    std::string wintext;

    void VisitFields(platform::RecordVisitor& v) {
        v.Field("name", name);
        v.Field("chance", chance);
        v.Field("val", val);
        v.Field("type", type);
        v.Field("font", font);
        v.Field("wintext", wintext);
    }
};

}  // namespace game
