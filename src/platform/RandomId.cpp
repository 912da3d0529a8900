/*
 * Each of the 32 characters is a separate draw from 0 to 15 that indexes the digit table.
 */
#include "platform/RandomId.h"

#include <random>

namespace platform {

std::string RandomId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id) {
        c = kDigits[digit(source)];
    }
    return id;
}

}  // namespace platform
