// A settings file that is a symbolic link, on POSIX: saved through the link,
// the file it ends at replaced in its own folder, unless a link in a shared
// sticky folder belongs to neither the user nor the folder's owner.
// SPDX-License-Identifier: MIT
#include "settings/safefilewrite.h"

#include "casename.h"
#include "savetexts.h"
#include "tempfolder.h"
#include "writerfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using kelvra::test::NewText;
using kelvra::test::OldText;
using kelvra::test::ReadBytes;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;
namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

struct Link {
    const char* path; // under the test's folder
    const char* text; // what it points at; one starting with "/" is made absolute under the test's folder
};

struct LinkCase {
    const char* name;
    std::vector<Link> links;          // the first is settings/Kelvra.ini
    unsigned folderMode;              // of the folder "settings" that holds the link
    std::optional<uid_t> folderOwner; // nothing: the user running the test
    std::optional<uid_t> linkOwner;   // of settings/Kelvra.ini; nothing: the user
    const char* savedTo;              // the file that gets the new text; nullptr: the save fails
    int error;                        // what a failed save reports
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

// Every name under `root`, with the text of each regular file and the target
// of each link; links are never followed.
void AddTree(const fs::path& root, const fs::path& folder, std::vector<std::string>& tree)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string line = entry.path().lexically_relative(root).string();
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status))
            line += " -> " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status))
            line += ": " + ReadBytes(entry.path());
        else if (fs::is_directory(status))
            AddTree(root, entry.path(), tree);
        tree.push_back(line);
    }
}

std::vector<std::string> Tree(const fs::path& root)
{
    std::vector<std::string> tree;
    AddTree(root, root, tree);
    std::sort(tree.begin(), tree.end());
    return tree;
}

ino_t InodeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

class LinkedSettingsFile : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkedSettingsFile, IsSavedThroughTheLinkOrLeftAlone)
{
    const LinkCase& c = GetParam();
    if ((c.folderOwner || c.linkOwner) && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder or a link to another user";
    TempFolder folder;
    const fs::path root = folder.Path();
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    fs::create_directory(root / "settings");
    fs::create_directory(root / "real");
    WriteBytes(root / "real" / "Kelvra.ini", OldText);
    for (const Link& link : c.links) {
        const std::string text = link.text[0] == '/' ? root.string() + link.text : link.text;
        fs::create_symlink(text, root / link.path);
    }
    const fs::path file = root / "settings" / "Kelvra.ini";
    if (c.linkOwner) {
        ASSERT_EQ(::lchown(file.c_str(), *c.linkOwner, *c.linkOwner), 0);
    }
    if (c.folderOwner) {
        ASSERT_EQ(::chown((root / "settings").c_str(), *c.folderOwner, *c.folderOwner), 0);
    }
    ASSERT_EQ(::chmod((root / "settings").c_str(), c.folderMode), 0);
    const std::vector<std::string> before = Tree(root);
    const ino_t oldTarget = InodeOf(root / "real" / "Kelvra.ini");

    std::optional<std::error_code> failure;
    try {
        kelvra::ReplaceFileSafely(file.string(), NewText);
    } catch (const std::system_error& error) {
        failure = error.code();
    }

    if (c.savedTo == nullptr) {
        EXPECT_EQ(failure, std::error_code(c.error, std::generic_category()));
        EXPECT_EQ(Tree(root), before) << "something was written";
        return;
    }
    EXPECT_FALSE(failure) << failure->message();
    const fs::path saved = root / c.savedTo;
    EXPECT_EQ(ReadBytes(saved), NewText);
    if (saved == root / "real" / "Kelvra.ini") {
        EXPECT_NE(InodeOf(saved), oldTarget) << "written in place, not replaced";
    }
    EXPECT_EQ(ReadBytes(file), NewText) << "not what the link shows";
    for (const Link& link : c.links)
        EXPECT_TRUE(fs::is_symlink(root / link.path)) << link.path << " is no longer a link";
    // Only the file the links end at changed.
    std::vector<std::string> expected = before;
    const std::string savedName = saved.lexically_relative(root).string();
    std::erase(expected, savedName + ": " + OldText);
    expected.push_back(savedName + ": " + NewText);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Tree(root), expected);
}

INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, LinkedSettingsFile,
    ::testing::Values(
        LinkCase{"RelativeLink",
                 {{"settings/Kelvra.ini", "../real/Kelvra.ini"}},
                 0755,
                 {},
                 {},
                 "real/Kelvra.ini",
                 0},
        LinkCase{"AbsoluteLink",
                 {{"settings/Kelvra.ini", "/real/Kelvra.ini"}},
                 0755,
                 {},
                 {},
                 "real/Kelvra.ini",
                 0},
        LinkCase{"ChainOfLinks",
                 {{"settings/Kelvra.ini", "middle.ini"},
                  {"settings/middle.ini", "/real/last.ini"},
                  {"real/last.ini", "Kelvra.ini"}},
                 0755,
                 {},
                 {},
                 "real/Kelvra.ini",
                 0},
        LinkCase{"LinkToMissingFileCreatesIt",
                 {{"settings/Kelvra.ini", "../real/new.ini"}},
                 0755,
                 {},
                 {},
                 "real/new.ini",
                 0},
        LinkCase{"DanglingLinkIntoMissingFolder",
                 {{"settings/Kelvra.ini", "../gone/Kelvra.ini"}},
                 0755,
                 {},
                 {},
                 nullptr,
                 ENOENT},
        LinkCase{"LinkLoop",
                 {{"settings/Kelvra.ini", "loop.ini"}, {"settings/loop.ini", "Kelvra.ini"}},
                 0755,
                 {},
                 {},
                 nullptr,
                 ELOOP},
        LinkCase{"LinkToItself", {{"settings/Kelvra.ini", "Kelvra.ini"}}, 0755, {}, {}, nullptr, ELOOP},
        LinkCase{"LinkToAFolder", {{"settings/Kelvra.ini", "../real"}}, 0755, {}, {}, nullptr, EISDIR},
        LinkCase{"AnotherUsersLinkInStickySharedFolderRefused",
                 {{"settings/Kelvra.ini", "../real/Kelvra.ini"}},
                 01777,
                 {},
                 Nobody,
                 nullptr,
                 EACCES},
        LinkCase{"OwnLinkInStickySharedFolderOfAnotherUser",
                 {{"settings/Kelvra.ini", "../real/Kelvra.ini"}},
                 01777,
                 Nobody,
                 {},
                 "real/Kelvra.ini",
                 0},
        LinkCase{"FolderOwnersLinkInStickySharedFolder",
                 {{"settings/Kelvra.ini", "../real/Kelvra.ini"}},
                 01777,
                 Nobody,
                 Nobody,
                 "real/Kelvra.ini",
                 0},
        LinkCase{"AnotherUsersLinkInStickyFolderOthersMayNotWrite",
                 {{"settings/Kelvra.ini", "../real/Kelvra.ini"}},
                 01775,
                 {},
                 Nobody,
                 "real/Kelvra.ini",
                 0},
        LinkCase{"AnotherUsersLinkInSharedFolderNotSticky",
                 {{"settings/Kelvra.ini", "../real/Kelvra.ini"}},
                 0777,
                 {},
                 Nobody,
                 "real/Kelvra.ini",
                 0}),
    kelvra::test::CaseName());

// The last link of a chain in a sticky shared folder is judged as the first.
TEST(SafeFileWrite, AnotherUsersLinkFurtherAlongTheChainIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user";
    TempFolder folder;
    const fs::path root = folder.Path();
    fs::create_directory(root / "settings");
    fs::create_directory(root / "shared");
    WriteBytes(root / "real.ini", OldText);
    fs::create_symlink(root / "shared" / "theirs.ini", root / "settings" / "Kelvra.ini");
    fs::create_symlink(root / "real.ini", root / "shared" / "theirs.ini");
    ASSERT_EQ(::lchown((root / "shared" / "theirs.ini").c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod((root / "shared").c_str(), 01777), 0);
    try {
        kelvra::ReplaceFileSafely((root / "settings" / "Kelvra.ini").string(), NewText);
        ADD_FAILURE() << "saved";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::error_code(EACCES, std::generic_category()));
    }
    EXPECT_EQ(ReadBytes(root / "real.ini"), OldText);
}

// Where the folder of the file the link ends at may not be written, that
// file is written in place, as a file without a link would be.
TEST(SafeFileWrite, LinkedFileInAFolderThatMayNotBeWrittenIsWrittenInPlace)
{
    TempFolder folder;
    const fs::path link = folder.SettingsFile();
    const fs::path target = folder.Path() / "real" / "Kelvra.ini";
    fs::create_directory(folder.Path() / "real");
    WriteBytes(target, OldText);
    fs::create_symlink("real/Kelvra.ini", link);
    // A save without faults first: its first open creates the temporary file.
    std::ptrdiff_t create = -1;
    {
        kelvra::test::RecordingCalls probe;
        const kelvra::FileSystemCallsOverride use(probe);
        kelvra::ReplaceFileSafely(link.string(), OldText);
        create = std::find(probe.steps.begin(), probe.steps.end(), "open") - probe.steps.begin();
    }
    const ino_t inode = InodeOf(target);
    kelvra::test::RecordingCalls calls;
    calls.failAt = create;
    calls.failError = EACCES; // as in a folder the user may not write
    {
        const kelvra::FileSystemCallsOverride use(calls);
        kelvra::ReplaceFileSafely(link.string(), NewText);
    }
    ASSERT_LT(static_cast<std::size_t>(create), calls.steps.size());
    EXPECT_EQ(calls.steps[static_cast<std::size_t>(create)], "open");
    EXPECT_EQ(ReadBytes(target), NewText);
    EXPECT_EQ(InodeOf(target), inode) << "replaced, not written in place";
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(kelvra::test::FolderEntries(folder.Path() / "real"), std::vector<std::string>{"Kelvra.ini"});
}

} // namespace
