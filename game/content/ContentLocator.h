#pragma once
// Finds the game's content folder when the command line names none. In this order:
// 1. installed: <the executable's folder>/../share/heft/content (bin/heft of an install,
//    cmake/Install.cmake);
// 2. up from the folder of the running executable (/proc/self/exe), at most five levels: the
//    first `content` folder holding data/game_data.json (build/bin/heft → ../../content;
//    build/dev/tests/<test> → ../../../content);
// 3. $HEFT_SOURCE/content (set by the test runner to the source tree);
// 4. ./content.

#include <string>

class ContentLocator {
public:
    // The folder, or empty when none of the places holds the content.
    static std::string Find();
    // The places Find looks at, for the error line.
    static std::string Searched();
};
