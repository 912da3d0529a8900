#pragma once
// An address as log lines and state reports may show it: the scheme, host, port and path stay,
// while whatever may carry a secret or a player's data is masked. A user and password become
// "***@", every query value becomes "***" (the names stay, so a reader still sees what was asked)
// and a fragment is dropped.
//
//     MaskedAddress("https://a:b@host/spinner/Spin.php?phone=0912&gift=3")
//         == "https://***@host/spinner/Spin.php?phone=***&gift=***"

#include <string>
#include <string_view>

namespace platform {

std::string MaskedAddress(std::string_view address);

}  // namespace platform
