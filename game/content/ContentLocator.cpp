/*
 * Finds the content folder by building an ordered list of places and taking the first that holds
 * data/game_data.json. Find and Searched get the list from the same function, so the failure text
 * names the places a search would try.
 */
#include "game/content/ContentLocator.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLevelsUp = 5; // from the executable's folder
// Where the install puts the content beside bin/ (cmake/Install.cmake).
constexpr const char* kInstalled = "../share/heft/content";

bool HoldsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "data" / "game_data.json", ec);
}

std::vector<fs::path> Candidates() {
    std::vector<fs::path> places;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        places.push_back(exe.parent_path() / kInstalled);
        fs::path dir = exe.parent_path();
        for (int i = 0; i <= kLevelsUp && !dir.empty(); ++i, dir = dir.parent_path()) {
            places.push_back(dir / "content");
            // The root is its own parent, so without this break a shallow path such as /opt/bin
            // would add /content again until the count ran out.
            if (dir == dir.root_path()) break;
        }
    }
    if (const char* source = std::getenv("HEFT_SOURCE"); source && *source)
        places.push_back(fs::path(source) / "content");
    places.push_back(fs::current_path(ec) / "content");
    return places;
}

} // namespace

std::string ContentLocator::Find() {
    for (const fs::path& place : Candidates())
        if (HoldsContent(place)) return place.lexically_normal().string();
    // Callers must test for the empty string, which means no place qualified.
    return "";
}

std::string ContentLocator::Searched() {
    std::string text =
        "looked beside the installed executable, above it, in $HEFT_SOURCE and in the working folder:";
    for (const fs::path& place : Candidates())
        text += " " + place.string();
    return text;
}
