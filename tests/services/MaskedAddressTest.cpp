#include <gtest/gtest.h>

#include "platform/MaskedAddress.h"

namespace platform {
namespace {

TEST(MaskedAddress, HidesQueryValuesCredentialsAndFragmentsButKeepsWhereItWent) {
    const struct {
        const char* address;
        const char* masked;
    } cases[] = {
        {"https://cdn.test/mirel/wall/InternalAds.json", "https://cdn.test/mirel/wall/InternalAds.json"},
        {"https://p.test/spinner/Spin.php?phone=0912&gift=3&game=parking",
         "https://p.test/spinner/Spin.php?phone=***&gift=***&game=***"},
        {"http://web.test/ipcheck.php?p=country", "http://web.test/ipcheck.php?p=***"},
        {"http://h.test/a?flag&key=", "http://h.test/a?flag&key=***"},
        {"https://user:pa55@h.test:8443/x?k=v#frag", "https://***@h.test:8443/x?k=***"},
        {"https://h.test?k=v", "https://h.test?k=***"},
        {"not an address ?secret=1", "not an address ?secret=***"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaskedAddress(c.address), c.masked) << c.address;
    }
}

}  // namespace
}  // namespace platform
