// The stored profile as the game reads it: any bytes as prefs.json go through the store's
// reading and the game's checks of its keys (ProfileCheck, as DataManager runs it at start).
// Rules: nothing crashes or throws; what the store then saves is a file that loads again with
// no error line and the same values (a bad file is mended once, never broken further).

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/ContentLoader.h"
#include "game/core/ProfileCheck.h"
#include "tests/fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

namespace {

using namespace heft::fuzz;

const GameContent& ShippedContent() {
    static const GameContent content = [] {
        std::string error;
        std::optional<GameContent> loaded = ContentLoader::Load(SourcePath("content/data"), error);
        Require(loaded.has_value(), "the shipped content loads", error);
        return std::move(*loaded);
    }();
    return content;
}

// The store's values as its dump shows them, leaving out those no kind could hold: the store
// never writes them back (the copy of the file kept aside holds them).
nlohmann::json Values(const heft::PrefStore& prefs) {
    nlohmann::json root;
    prefs.Dump(root);
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : root["profile"].items())
        if (!value.is_null()) values[key] = value;
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (heft::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const GameContent& content = ShippedContent();
    const std::string& folder = ScratchFolder();
    WriteFile(folder + "/prefs.json", AsText(data, size));
    nlohmann::json values;
    {
        heft::PrefStore prefs(folder);
        ProfileCheck::Run(prefs, content.dataGame, content.listLevel.size());
        values = Values(prefs);
        Require(prefs.Save(), "the checked profile saves");
    }
    {
        heft::LogCapture log;
        const heft::PrefStore again(folder);
        Require(log.ErrorCount() == 0, "the saved profile loads without an error line",
                log.Lines().empty() ? "" : log.Lines().front());
        Require(Values(again) == values, "the saved profile loads the same values",
                values.dump() + " became " + Values(again).dump());
    }
    EmptyFolder(folder);
    return 0;
}
