/*
 * Starts touch through CQtLauncher with a file name full of shell characters and waits for that
 * exact file, then expects false for a program the test never created.
 */
#include "markora/ui/qt_launcher.h"
#include "support/temp_dir.h"

#include <QTest>
#include <gtest/gtest.h>

namespace markora {
namespace {

TEST(QtLauncher, StartsTheProgramDetachedWithItsArgumentsAsTheyAre)
{
    gait::test::TempDir dir;
    const auto target = dir / "a b;c $(x)";
    CQtLauncher launcher;
    ASSERT_TRUE(launcher.Start("/usr/bin/touch", {target.string()}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(target); }, 5000));
    EXPECT_FALSE(launcher.Start(dir / "analyser", {"1"}));
}

} // namespace
} // namespace markora
