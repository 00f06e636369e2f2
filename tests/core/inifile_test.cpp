// The settings file read and written through real files and reference files.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "settings/inifile.h"
#include "settings/initext.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using kelvra::IniFile;
using kelvra::IniFileError;
using kelvra::test::FolderEntries;
using kelvra::test::ReadBytes;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;

// Folder of the reference files that each WriteCase names, its path taken from the
// KELVRA_SETTINGS_FIXTURES build definition; every .before.ini and .after.ini is resolved against
// it.
const fs::path FixtureFolder = KELVRA_SETTINGS_FIXTURES;

// --- The number rule through the file, for both keys -----------------------

struct ReadCase {
    // operator<< prints this name, so a failing case shows up in gtest messages by it.
    const char* name;
    std::string text; // written in quotes, so that every blank reaches the rule
    // Empty when the text fails the number rule; then both reads must give back whichever default
    // they were called with.
    std::optional<std::int32_t> number;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

// The same text is read once as an integer through Indul and twice as a flag through KellKiszallo.
// The flag is read with default true and then default false, so a rejected text shows as the
// default each time, while an accepted number gives a fixed answer: true for any nonzero value,
// false for 0.
TEST_P(SettingsRead, BothKeysFollowNumberRule)
{
    const ReadCase& c = GetParam();
    TempFolder folder;
    // LF line ends and quotes around both values, e.g. Indul="  501", so leading and trailing
    // blanks reach the number rule instead of being trimmed by the line parser.
    WriteBytes(folder.SettingsFile(), "[Def]\nIndul=\"" + c.text + "\"\nKellKiszallo=\"" + c.text + "\"\n");
    const IniFile ini(folder.SettingsFile().string());
    // For "501 " the trailing blank makes the text fail, so 501 comes back as the default; for
    // "-0x10" the result is -16.
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), c.number.value_or(501));
    // "2" reads as true under both defaults, so any nonzero number counts as true, not only 1.
    EXPECT_EQ(ini.ReadBool("Def", "KellKiszallo", true), c.number ? *c.number != 0 : true);
    EXPECT_EQ(ini.ReadBool("Def", "KellKiszallo", false), c.number ? *c.number != 0 : false);
}

// Leading blanks, a plus sign and the 0x, x and $ hex prefixes are accepted. A trailing blank,
// nine hex digits, digits past the int32 maximum, a decimal point and words are refused.
// "0XFFFFFFFF" gives -1, so eight hex digits fill all 32 bits rather than being range-checked as
// 4294967295.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, SettingsRead,
    ::testing::Values(ReadCase{"Plain", "501", 501}, ReadCase{"LeadingSpaces", "  501", 501},
                      ReadCase{"TrailingSpace", "501 ", std::nullopt}, ReadCase{"PlusSign", "+501", 501},
                      ReadCase{"Negative", "-20", -20}, ReadCase{"HexWith0x", "0x1F5", 501},
                      ReadCase{"HexWithDollar", "$1F5", 501}, ReadCase{"HexWithLowerX", "x1f5", 501},
                      ReadCase{"HexAllOnes", "0XFFFFFFFF", -1}, ReadCase{"NegativeHex", "-0x10", -16},
                      ReadCase{"NineHexDigits", "$FFFFFFFFF", std::nullopt},
                      ReadCase{"HexDigitsWithoutPrefix", "FFFFFFFFF", std::nullopt},
                      ReadCase{"AboveInt32Max", "2147483648", std::nullopt},
                      ReadCase{"DigitsThenWord", "12abc", std::nullopt},
                      ReadCase{"DecimalPoint", "5.0", std::nullopt}, ReadCase{"Empty", "", std::nullopt},
                      ReadCase{"WordFalse", "false", std::nullopt}, ReadCase{"Zero", "0", 0},
                      ReadCase{"Two", "2", 2}, ReadCase{"MinusOne", "-1", -1}),
    kelvra::test::CaseName());

// Without quotes, blanks and tabs around both the key and the value are dropped, unlike the quoted
// TrailingSpace case, which is refused.
TEST(SettingsFile, BlanksAroundUnquotedValueAreIgnored)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), "[Def]\r\n Indul = 701 \r\nKellKiszallo =\t0\r\n");
    const IniFile ini(folder.SettingsFile().string());
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), 701);
    EXPECT_FALSE(ini.ReadBool("Def", "KellKiszallo", true));
}

// Three kinds of absence each give the caller's default: no file, no parent folder, and a file
// whose [Def] lacks the keys.
TEST(SettingsFile, MissingFileFolderSectionOrKeyGiveDefaults)
{
    TempFolder folder;
    const IniFile missingFile(folder.SettingsFile().string());
    EXPECT_EQ(missingFile.ReadInteger("Def", "Indul", 501), 501);
    EXPECT_TRUE(missingFile.ReadBool("Def", "KellKiszallo", true));

    // The Kelvra subfolder is never created, so the path's parent does not exist.
    const IniFile missingFolder((folder.Path() / "Kelvra" / "Kelvra.ini").string());
    EXPECT_EQ(missingFolder.ReadInteger("Def", "Indul", 501), 501);
    EXPECT_TRUE(missingFolder.ReadBool("Def", "KellKiszallo", true));

    // Indul sits only under [Other], and reads under [Def] must not find it.
    WriteBytes(folder.SettingsFile(), "[Other]\nIndul=7\n[Def]\nX=1\n");
    const IniFile ini(folder.SettingsFile().string());
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), 501);
    EXPECT_FALSE(ini.ReadBool("Def", "KellKiszallo", false));
    // Reading creates nothing; only the file written above is in the folder.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// --- The writer against reference files ------------------------------------

struct WriteCase {
    const char* name;
    const char* fixture;      // <fixture>.before.ini (absent: no file yet) and <fixture>.after.ini
    // Read with default 501, so 501 may mean either a missing key or a stored 501.
    std::int32_t startBefore; // what the old file reads as
    // Read with default true.
    bool checkoutBefore;
    std::int32_t start; // what is saved
    bool checkout;
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c) { return out << c.name; }

class SettingsWrite : public ::testing::TestWithParam<WriteCase> {};

// The fixture is copied into two folders. One gets two single-key writes, the other one
// WriteStrings batch, and both results must equal the .after reference byte for byte. The IniFile
// that wrote must then read back the new values.
TEST_P(SettingsWrite, MatchesReferenceFile)
{
    const WriteCase& c = GetParam();
    TempFolder folder;
    const fs::path before = FixtureFolder / (std::string(c.fixture) + ".before.ini");
    std::string expected = ReadBytes(FixtureFolder / (std::string(c.fixture) + ".after.ini"));
    // Stops the case before comparing against an empty expectation.
    ASSERT_FALSE(expected.empty());
    if (fs::exists(before))
        fs::copy_file(before, folder.SettingsFile());
    const std::string beforeBytes = fs::exists(before) ? ReadBytes(before) : std::string();
    // Example: a new or empty file has neither CR nor LF, so each LF in the reference becomes
    // PlatformLineEnd before the comparison. A file that already has line ends is compared against
    // the reference as it is.
    if (beforeBytes.find_first_of("\r\n") == std::string::npos) {
        // A file in which no line has ended yet (new, empty, or NULs only)
        // gets the platform's line ends; the reference holds LF.
        std::string platform;
        for (const char ch : expected)
            platform += ch == '\n' ? std::string(kelvra::PlatformLineEnd) : std::string(1, ch);
        expected = platform;
    }

    // Today's two writes one after the other, and the one batch a save makes,
    // give the same bytes.
    TempFolder batchFolder;
    // The batch folder starts from the same bytes, so the two ways of writing are compared on
    // equal terms.
    if (fs::exists(before))
        fs::copy_file(before, batchFolder.SettingsFile());

    IniFile ini(folder.SettingsFile().string());
    // Checks that the fixture reads as the case says before anything is written.
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), c.startBefore);
    EXPECT_EQ(ini.ReadBool("Def", "KellKiszallo", true), c.checkoutBefore);
    // Two separate saves; the second must start from the file as the first one left it.
    ini.WriteInteger("Def", "Indul", c.start);
    ini.WriteBool("Def", "KellKiszallo", c.checkout);

    IniFile batch(batchFolder.SettingsFile().string());
    // The batch takes its texts from IntegerText and BoolText. Its bytes can equal the reference
    // only if these are the texts the two single-key writes put in the file.
    batch.WriteStrings({{"Def", "Indul", IniFile::IntegerText(c.start)},
                        {"Def", "KellKiszallo", IniFile::BoolText(c.checkout)}});

    EXPECT_EQ(ReadBytes(folder.SettingsFile()), expected);
    EXPECT_EQ(ReadBytes(batchFolder.SettingsFile()), expected) << "one batch write";
    // Default !c.checkout makes a key that was not written fail the check instead of passing by
    // chance.
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), c.start);
    EXPECT_EQ(ini.ReadBool("Def", "KellKiszallo", !c.checkout), c.checkout);
    // Each save leaves behind no temporary or backup file beside the settings file.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"})
        << "no temporary file left";
    EXPECT_EQ(FolderEntries(batchFolder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// KeyInOtherLetterCase reads false with default true, so a key spelled in another letter case is
// found and rewritten. The Utf16 cases have a byte-order mark and are written back in UTF-16 with
// their other lines kept.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, SettingsWrite,
    ::testing::Values(
        WriteCase{"NewFileWithDefaults", "new_file", 501, true, 501, true},
        WriteCase{"EmptyFile", "empty_file", 501, true, 701, false},
        WriteCase{"OtherSectionsCommentsAndCrlfKept", "crlf_other_sections", 301, true, 701, false},
        WriteCase{"KeyInOtherLetterCase", "key_letter_case", 501, false, 501, true},
        WriteCase{"SectionMissing", "section_missing", 501, true, 501, true},
        WriteCase{"KeyMissing", "key_missing", 501, true, 501, true},
        WriteCase{"ValuesInQuotes", "quoted_values", 701, false, 501, true},
        WriteCase{"LoneCrLineEnds", "cr_line_ends", 301, false, 701, true},
        WriteCase{"KeyAddedWithFileCr", "cr_key_missing", 301, true, 501, true},
        WriteCase{"Utf16LeKeyAddedOtherLinesKept", "utf16le_key_missing", 301, true, 701, false},
        WriteCase{"Utf16BeSectionAdded", "utf16be_section_missing", 501, true, 501, true},
        WriteCase{"Utf16BeKeysReplaced", "utf16be_keys_replaced", 301, false, 301, true},
        // As the platform's profile functions write it: a 31-byte file, three
        // NUL bytes on its first line and a comment before an empty [Def],
        // becomes 59 bytes, the NULs kept and both keys added under [Def].
        WriteCase{"NulBytesBeforeFirstSectionKept", "nul_bytes_before_section", 501, true, 1001, true},
        // What a save written in place and cut short by a crash can leave:
        // NUL bytes only, or NUL bytes after the lines. Both are written again,
        // every NUL kept.
        WriteCase{"NulBytesOnlyKept", "nul_bytes_only", 501, true, 701, false},
        WriteCase{"NulBytesAfterTheLinesKept", "nul_bytes_after_lines", 301, true, 701, false}),
    kelvra::test::CaseName());

// --- Writes that must fail and leave everything as it was ------------------

TEST(SettingsFile, MissingFolderIsNotCreated)
{
    // Both write paths must throw for a missing folder rather than create it.
    TempFolder folder;
    const fs::path missing = folder.Path() / "Kelvra";
    IniFile ini((missing / "Kelvra.ini").string());
    EXPECT_THROW(ini.WriteInteger("Def", "Indul", 501), IniFileError);
    EXPECT_THROW(ini.WriteBool("Def", "KellKiszallo", true), IniFileError);
    // Even a failed attempt must leave nothing behind in the parent.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

TEST(SettingsFile, ReadOnlyFileIsLeftAlone)
{
    // Judged by the file's permissions, so the result is the same for root.
    TempFolder folder;
    const std::string old = "[Def]\r\nIndul=301\r\n";
    WriteBytes(folder.SettingsFile(), old);
    // r--r--r--: no write bit for anyone.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(folder.SettingsFile(), readOnly);
    IniFile ini(folder.SettingsFile().string());
    EXPECT_THROW(ini.WriteInteger("Def", "Indul", 501), IniFileError);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), old);
    // The failed write must not have turned the owner's write bit back on.
    EXPECT_EQ(fs::status(folder.SettingsFile()).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
    // After the refused write, the object still reads the old file's 301.
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), 301);
}

TEST(SettingsFile, FolderInPlaceOfFileIsNeitherReadNorReplaced)
{
    TempFolder folder;
    // A directory with the settings file's name takes the file's place.
    fs::create_directory(folder.SettingsFile());
    IniFile ini(folder.SettingsFile().string());
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), 501);
    EXPECT_FALSE(ini.ReadBool("Def", "KellKiszallo", false));
    EXPECT_THROW(ini.WriteInteger("Def", "Indul", 501), IniFileError);
    // The directory is neither removed nor replaced by a new file.
    EXPECT_TRUE(fs::is_directory(folder.SettingsFile()));
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// Files that could not be written back in their own encoding are read as far
// as they can be, and never written.
struct UnwritableCase {
    const char* name;
    // Written to disk exactly as they are, including byte-order marks and NULs.
    std::string bytes;
    std::int32_t start; // what reading gives
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) { return out << c.name; }

class UnwritableEncoding : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableEncoding, IsReadButNeverWritten)
{
    const UnwritableCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), c.bytes);
    IniFile ini(folder.SettingsFile().string());
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), c.start);
    // Both the batch and the single-key write are refused, so both paths check the encoding.
    EXPECT_THROW(ini.WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "0"}}), IniFileError);
    EXPECT_THROW(ini.WriteInteger("Def", "Indul", 701), IniFileError);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), c.bytes);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// Each value becomes one byte, so 0xFF gives the byte 0xFF and 0 gives a NUL that a string literal
// would end on.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// ASCII text as UTF-16 without a byte-order mark.
std::string Utf16WithoutMark(std::string_view ascii, bool bigEndian)
{
    // Example: "[" becomes '[',0 in little-endian and 0,'[' in big-endian.
    std::string bytes;
    for (const char ch : ascii)
        bytes += bigEndian ? std::string{'\0', ch} : std::string{ch, '\0'};
    return bytes;
}

// The UTF-32 files are not read at all and give the default 501. The odd-length UTF-16 file still
// reads Indul=7 from its complete code units.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, UnwritableEncoding,
    ::testing::Values(
        // "[Def]\nIndul=7\n" in UTF-32 LE: not read, not written.
        UnwritableCase{"Utf32Le", Bytes({0xFF, 0xFE, 0, 0, '[', 0, 0, 0, 'D', 0, 0, 0,
                                         'e',  0,    0, 0, 'f', 0, 0, 0, ']', 0, 0, 0}),
                       501},
        UnwritableCase{"Utf32Be", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, '[', 0, 0, 0, ']'}), 501},
        // UTF-16 without a mark: NULs in most odd (or even) offsets and other
        // bytes in most of the rest, which an 8-bit edit would break.
        UnwritableCase{"Utf16LeWithoutMark", Bytes({'[', 0, 'D', 0, 'e', 0, 'f', 0, ']', 0, '\n', 0}), 501},
        UnwritableCase{"Utf16BeWithoutMark", Bytes({0, '[', 0, 'D', 0, 'e', 0, 'f', 0, ']', 0, '\n'}), 501},
        UnwritableCase{"Utf16LeLinesWithoutMark", Utf16WithoutMark("[Def]\r\nIndul=301\r\n", false), 501},
        UnwritableCase{"Utf16BeLinesWithoutMark", Utf16WithoutMark("[Def]\r\nIndul=301\r\n", true), 501},
        // A half code unit at the end: the rest reads, nothing is written.
        UnwritableCase{"Utf16OfOddLength",
                       Bytes({0xFF, 0xFE, '[', 0, 'D', 0, 'e', 0, 'f', 0, ']', 0, '\n', 0, 'I', 0,
                              'n',  0,    'd', 0, 'u', 0, 'l', 0, '=', 0, '7', 0, '\n', 0, 'x'}),
                       7}),
    kelvra::test::CaseName());

// Other NUL bytes in 8-bit text stay where they are, and the keys are written.
struct NulCase {
    const char* name;
    // Written as the file's first contents.
    std::string before;
    // What ReadInteger gives with default 501 before saving.
    std::int32_t startBefore;
    std::string after; // after saving 701 and the option off
};

std::ostream& operator<<(std::ostream& out, const NulCase& c) { return out << c.name; }

class NulBytes : public ::testing::TestWithParam<NulCase> {};

// The batch writes Indul=701 and KellKiszallo=0. The file must match c.after exactly, and the same
// object must read the new values back.
TEST_P(NulBytes, AreKeptAndTheKeysWritten)
{
    const NulCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), c.before);
    IniFile ini(folder.SettingsFile().string());
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), c.startBefore);
    ini.WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "0"}});
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), c.after);
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), 701);
    EXPECT_FALSE(ini.ReadBool("Def", "KellKiszallo", true));
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// The length arguments are needed because the literals contain NULs. "[Def]\nIndul=7\n;\0\n" is
// 6+8+3 = 17 bytes. In the last case the 11-byte file has NULs at two of its five odd offsets (1,
// 3, 5, 7, 9), not most of them, so it is taken as 8-bit text.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, NulBytes,
    ::testing::Values(NulCase{"NulInComment", std::string("[Def]\nIndul=7\n;\0\n", 17), 7,
                              std::string("[Def]\nIndul=701\n;\0\nKellKiszallo=0\n", 34)},
                      NulCase{"NulInOtherSectionsValue", std::string("[A]\nx=\0\0\n[Def]\nIndul=7\n", 23), 7,
                              std::string("[A]\nx=\0\0\n[Def]\nIndul=701\nKellKiszallo=0\n", 40)},
                      NulCase{"NulInKeyValueReplaced", std::string("[Def]\nIndul=\0\n", 14), 501,
                              "[Def]\nIndul=701\nKellKiszallo=0\n"},
                      NulCase{"NulsInTwoOfFiveOddOffsets", std::string("a\0b\0\n[Def]\n", 11), 501,
                              std::string("a\0b\0\n[Def]\nIndul=701\nKellKiszallo=0\n", 36)}),
    kelvra::test::CaseName());

// The file is UTF-16 with a byte-order mark, and the key holds the lone byte 0xE9, which is not
// valid UTF-8 and cannot be converted.
TEST(SettingsFile, NonUtf8NameIsNotWrittenIntoUtf16File)
{
    TempFolder folder;
    const std::string old = Bytes({0xFF, 0xFE, '[', 0, 'A', 0, ']', 0, '\n', 0});
    WriteBytes(folder.SettingsFile(), old);
    IniFile ini(folder.SettingsFile().string());
    // Refused with the file left byte for byte as it was.
    EXPECT_THROW(ini.WriteStrings({{"Def", "N\xE9v", "1"}}), IniFileError);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), old);
}

// One bad entry, an '=' in a key or a CR in a value, refuses the whole batch, including the valid
// Indul entry before it.
TEST(SettingsFile, BatchWithAnInvalidKeyWritesNothing)
{
    TempFolder folder;
    const std::string old = "[Def]\nIndul=301\n";
    WriteBytes(folder.SettingsFile(), old);
    IniFile ini(folder.SettingsFile().string());
    EXPECT_THROW(ini.WriteStrings({{"Def", "Indul", "701"}, {"Def", "Kell=Kiszallo", "0"}}), IniFileError);
    EXPECT_THROW(ini.WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "0\r"}}), IniFileError);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), old);
}

// A line break in a key name or brackets in a section name are refused before any file is created.
TEST(SettingsFile, InvalidKeyNameIsRefused)
{
    TempFolder folder;
    IniFile ini(folder.SettingsFile().string());
    EXPECT_THROW(ini.WriteInteger("Def", "In\ndul", 1), IniFileError);
    // Refused before any file is created.
    EXPECT_THROW(ini.WriteBool("[Def]", "Indul", true), IniFileError);
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

#ifndef _WIN32
// Permission bits, the umask, folder rights and links as POSIX has them.

unsigned PermissionBits(const fs::path& path)
{
    // lstat reports on a link itself rather than what it names. The mask 07777 keeps the
    // permission, setuid, setgid and sticky bits and drops the file-type bits.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(SettingsFile, WriteKeepsPermissions)
{
    TempFolder folder;
    // The same file is rewritten under each mode, and each save must keep that exact mode.
    for (const unsigned mode : {0600U, 0640U, 0664U}) {
        WriteBytes(folder.SettingsFile(), "[Def]\nIndul=1\n");
        ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), mode), 0);
        IniFile ini(folder.SettingsFile().string());
        ini.WriteInteger("Def", "Indul", 2);
        EXPECT_EQ(PermissionBits(folder.SettingsFile()), mode);
        EXPECT_EQ(ini.ReadInteger("Def", "Indul", 0), 2);
    }
}

TEST(SettingsFile, NewFileGetsUsualPermissions)
{
    TempFolder folder;
    // A known umask makes the expected mode fixed. The old mask is put back before the assertion,
    // so a failure cannot leave it changed.
    const mode_t mask = ::umask(022);
    IniFile ini(folder.SettingsFile().string());
    ini.WriteBool("Def", "KellKiszallo", false);
    ::umask(mask);
    // 0644 is 0666 with the group and other write bits that the 022 mask clears.
    EXPECT_EQ(PermissionBits(folder.SettingsFile()), 0644U);
}

TEST(SettingsFile, FolderWithoutWriteRightIsLeftAlone)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder, so a folder without write right cannot be shown";
    TempFolder folder;
    // 0555 allows reading and entering the folder but not creating files in it.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    IniFile ini(folder.SettingsFile().string());
    EXPECT_THROW(ini.WriteInteger("Def", "Indul", 501), IniFileError);
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

// Saving through a symlink rewrites the file it names and leaves the link in place.
TEST(SettingsFile, LinkIsSavedThroughToTheFileItNames)
{
    TempFolder folder;
    const fs::path target = folder.Path() / "elsewhere.ini";
    const std::string old = "[Def]\nIndul=301\n";
    WriteBytes(target, old);
    // Kelvra.ini becomes a link to elsewhere.ini in the same folder.
    fs::create_symlink(target, folder.SettingsFile());
    IniFile ini(folder.SettingsFile().string());
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), 301) << "reading follows the link";
    ini.WriteInteger("Def", "Indul", 701);
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), 701);
    // The save did not replace the link with a regular file.
    EXPECT_TRUE(fs::is_symlink(folder.SettingsFile()));
    EXPECT_EQ(ReadBytes(target), "[Def]\nIndul=701\n");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Kelvra.ini", "elsewhere.ini"}));
}
#endif

} // namespace
