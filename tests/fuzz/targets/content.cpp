// The content loader over any bytes as one of its files: the first byte picks the file (the
// four tables and a map, in the order of kFiles), the rest is its text, and the other files are
// the tests' small valid content (tests/game/content/fixtures). Rules: nothing crashes or throws,
// and a refused folder gives one short line "content error: <file>: <entry>: <rule>".

#include "game/content/ContentLoader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <array>
#include <filesystem>

namespace {

using namespace heft::fuzz;

constexpr std::array<const char*, 5> kFiles = {"weights.json", "levels.json", "tuning.json", "game_data.json",
                                               "maps/a.json"};
constexpr std::size_t kLongestLine = 600; // quoted values are cut; entries are paths of short keys

struct Folder {
    Folder() {
        namespace fs = std::filesystem;
        path = ScratchFolder() + "/data";
        fs::copy(SourcePath("tests/game/content/fixtures/content/data"), path, fs::copy_options::recursive);
        for (std::size_t i = 0; i < kFiles.size(); ++i)
            originals[i] = ReadFile(path + "/" + kFiles[i]);
    }
    std::string path;
    std::array<std::string, kFiles.size()> originals;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    if (size == 0) return 0;
    const std::size_t file = data[0] % kFiles.size();
    const std::string path = folder.path + "/" + kFiles[file];
    WriteFile(path, AsText(data + 1, size - 1));
    std::string error;
    const std::optional<GameContent> content = ContentLoader::Load(folder.path, error);
    if (!content) {
        Require(error.starts_with("content error: "), "a refusal is a content error line", error);
        Require(error.size() <= kLongestLine && error.find('\n') == std::string::npos,
                "a refusal is one short line", error);
    }
    WriteFile(path, folder.originals[file]);
    return 0;
}
