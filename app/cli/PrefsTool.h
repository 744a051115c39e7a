#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace sniper {
// `sniper prefs list|get KEY|set KEY TYPE VALUE|delete KEY` on the save in `dataDir`.
int prefsTool(const std::filesystem::path& dataDir, const std::vector<std::string>& args);
}  // namespace sniper
