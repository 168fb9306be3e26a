/*
 * Checks which folder HandOverFolder picks for a program folder, using a temporary tree in which
 * only usr/bin has share/gait-suite/obj beside it.
 */
#include "uikit/hand_over_folder.h"

#include "support/temp_dir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace gait {
namespace {

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

TEST(HandOverFolder, BesideTheProgramsUnlessTheyAreInstalled)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir / "build/bin");
    std::filesystem::create_directories(dir / "usr/bin");
    std::filesystem::create_directories(dir / "usr/share/gait-suite/obj");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Q(dir / "home-data").toLocal8Bit());

    EXPECT_EQ(HandOverFolder(Q(dir / "build/bin")), Q(dir / "build/bin"));
    EXPECT_EQ(HandOverFolder(Q(dir / "usr/bin")), Q(dir / "home-data/gait-suite"));

    // The variable belongs to the whole test process; a null value means it was unset before,
    // unlike an empty one.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

} // namespace
} // namespace gait
