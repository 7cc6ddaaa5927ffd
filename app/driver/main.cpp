// quillow-driver: the app headless on a virtual clock, scripted line by line
// from standard input; every answer is one JSON object a line.

#include "app/driver/DriverCommandLine.h"
#include "app/driver/DriverSession.h"
#include "core/Version.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace quillow;
    driver::DriverCommandLine line = driver::parseDriverCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << "quillow-driver: " << line.error << "\n\n" << driver::kDriverUsage;
        return 2;
    }
    if (line.help) {
        std::cout << driver::kDriverUsage;
        return 0;
    }
    if (line.version) {
        std::cout << "quillow-driver " << core::kVersionText << '\n';
        return 0;
    }

    driver::DriverSession session(std::move(line.options));
    std::ios::sync_with_stdio(false);
    const auto print = [](const std::string& text) { std::cout << text << '\n' << std::flush; };
    for (std::string text; std::getline(std::cin, text);) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!session.execute(text, print)) break;
    }
    return 0;
}
