/*
 * Checks that the content database password follows the settings: empty until written, then the
 * stored text. The previous settings are put back at the end.
 */
#include "library_fixture.h"

#include "library/content_password.h"
#include "platform/settings/settings_store.h"

namespace {

TEST_F(LibraryTest, ContentPasswordIsASetting)
{
    auto previous = SetSettings(std::make_unique<CSettingsStore>(Scratch("settings.ini"), Scratch("machine.ini")));
    EXPECT_EQ(ContentDbPassword(), "");
    Settings().WriteProfileString("Options", "ContentDbPassword", "abc");
    EXPECT_EQ(ContentDbPassword(), "abc");
    SetSettings(std::move(previous));
}

} // namespace
