// Where the program finds the shipped Data and Help folders.

#include <gtest/gtest.h>

#include "TempHome.h"
#include "DataFolders.h"

using namespace qv;
namespace fs = std::filesystem;

TEST(DataFolders, AnInstalledTreeFindsItsDataWhereverItWasMoved) {
    test::TempHome prefix;  // stands for a prefix that was moved after the install
    prefix.write("share/quorvanta/Data/english.lng", "x");
    fs::create_directories(prefix.path() / "bin");
    EXPECT_EQ(shippedDataFolder(prefix.path() / "bin" / "quorvanta-cli"),
              (prefix.path() / "share" / "quorvanta").lexically_normal());
}

TEST(DataFolders, TheBuildTreeUsesTheSourcesData) {
    const fs::path inBuild = fs::path(QUORVANTA_BUILD_TREE) / "cli" / "quorvanta-cli";
    EXPECT_EQ(shippedDataFolder(inBuild), fs::path(QUORVANTA_SOURCE_DATA));
}
