#pragma once
// A new, empty folder under the system's temporary folder that no other test process shares.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

inline std::filesystem::path makeTempDir(std::string_view prefix) {
    std::string path = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(path.data())) ADD_FAILURE() << "cannot make a folder like " << path;
    return path;
}

}  // namespace testsupport
