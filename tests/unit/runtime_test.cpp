#include "actions/companions.h"
#include "catalogue/catalogue.h"
#include "menu/menu_state.h"
#include "runtime/entry.h"
#include "test_support.h"

namespace {

class RuntimeTest : public GameTest {};

TEST_F(RuntimeTest, LoadBuildsTheCatalogueAndPostsTheCount) {
    LoadPlugin();
    RunFrames(1);
    EXPECT_EQ(FeedTexts(), std::vector<std::string>{"Skin menu: ~g~8 ~s~skins/patches"});
    ASSERT_EQ(SkinCount(), 8);
    EXPECT_EQ(world().waits, 1);
}

}  // namespace
