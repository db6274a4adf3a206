// What the browser backend tells the page's test mode (web/test_state.cpp)
// beyond the platform interface. Game code never includes this.
#pragma once

#include <string>
#include <vector>

namespace plat::web {

struct ShownMessage {
    std::string caption;
    std::string text;
};
// Every message box shown since the page started the game, in order.
std::vector<ShownMessage> ShownMessages();

}  // namespace plat::web
