// The start score and the exact-checkout option between runs: loaded into the
// settings panel when the window is made, saved from it when the window closes.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "match/match.h"
#include "settings/initext.h"

#include "fakematchview.h"
#include "matchtestaccess.h"
#include "tempfolder.h"
#include "writerfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using kelvra::Match;
using kelvra::test::FakeMatchView;
using kelvra::test::ReadBytes;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;

// The lines of a file, each ended with the platform's line end.
std::string Lines(std::initializer_list<std::string_view> lines)
{
    // The built text ends every line, the last one included, with the platform line end, so
    // Lines({"[Def]", "Indul=501"}) yields "[Def]", end, "Indul=501", end. An empty list yields an
    // empty string.
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += kelvra::PlatformLineEnd;
    }
    return text;
}

// One run of the program: the window is made (settings loaded), then closed.
struct ProgramRun {
    // The view field is declared before the match field, so it is constructed first and the match
    // receives a reference to a built view; swapping the two field declarations would hand the
    // match an unconstructed view.
    explicit ProgramRun(const TempFolder& folder) : match(view, folder.Path().string())
    {
        // Settings are loaded in the constructor, so every test sees the loaded values and the
        // refreshed board as soon as the run exists.
        match.FormCreate();
    }
    FakeMatchView view;
    Match match;
};

struct LoadCase {
    const char* name;
    // When a case has a file, its text is written byte for byte before the run starts.
    std::optional<std::string> file; // nothing: no settings file at all
    std::int32_t startScore;
    bool exactCheckout;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.name; }

class SettingsLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoad, FillsThePanelAndTheBoard)
{
    const LoadCase& c = GetParam();
    TempFolder folder;
    if (c.file)
        WriteBytes(folder.SettingsFile(), *c.file);
    ProgramRun run(folder);
    // Checks that one loaded start score reaches the model, the edit box, both remaining scores
    // and both board labels, and that the option reaches both the model and the check box.
    EXPECT_EQ(run.match.GetStartScore(), c.startScore);
    EXPECT_EQ(run.match.GetExactCheckout(), c.exactCheckout);
    EXPECT_EQ(run.view.checkBox1, c.exactCheckout);
    EXPECT_EQ(run.view.edit1, std::to_string(c.startScore));
    EXPECT_EQ(run.match.Remaining1(), c.startScore);
    EXPECT_EQ(run.match.Remaining2(), c.startScore);
    EXPECT_EQ(run.view.label1, std::to_string(c.startScore));
    EXPECT_EQ(run.view.label2, std::to_string(c.startScore));
}

// Malformed or non-numeric start scores ("5.0", an empty value) fall back to 501, while a leading
// number followed by text keeps the number. Any nonzero option value counts as on, and words like
// false or no leave the default of on. Keys under a section other than [Def] are ignored. A stored
// 0 is kept rather than replaced by the default.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsLoad,
    ::testing::Values(LoadCase{"FirstRunDefaults", std::nullopt, 501, true},
                      LoadCase{"StoredValues", "[Def]\nIndul=301\nKellKiszallo=0\n", 301, false},
                      LoadCase{"HexStartScore", "[Def]\nIndul=0x2BD\n", 701, true},
                      LoadCase{"NumberFollowedByWord", "[Def]\nIndul=501 pont\n", 501, true},
                      LoadCase{"DecimalPoint", "[Def]\nIndul=5.0\n", 501, true},
                      LoadCase{"EmptyValue", "[Def]\nIndul=\n", 501, true},
                      LoadCase{"OptionTwoIsOn", "[Def]\nKellKiszallo=2\n", 501, true},
                      LoadCase{"OptionMinusOneIsOn", "[Def]\nKellKiszallo=-1\n", 501, true},
                      LoadCase{"OptionFalseWordIsDefault", "[Def]\nKellKiszallo=false\n", 501, true},
                      LoadCase{"OptionNoWordIsDefault", "[Def]\nKellKiszallo=no\n", 501, true},
                      LoadCase{"OtherSectionIgnored", "[Other]\nIndul=99\nKellKiszallo=0\n", 501, true},
                      LoadCase{"ZeroStartScore", "[Def]\nIndul=0\n", 0, true}),
    kelvra::test::CaseName());

struct SaveCase {
    const char* name;
    // The raw text left in the start score box at close, not yet parsed.
    std::string startScoreBox;
    bool checkBox;
    // The exact bytes expected in the file. No file exists beforehand, so a fresh file uses the
    // platform line end.
    std::string saved;
};

std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.name; }

class SettingsSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SettingsSave, WritesThePanelAtClose)
{
    const SaveCase& c = GetParam();
    TempFolder folder;
    ProgramRun run(folder);
    run.view.edit1 = c.startScoreBox;
    run.view.checkBox1 = c.checkBox;
    // Closing with no settings file present creates one from the panel values set just above.
    run.match.FormClose();
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), c.saved);
}

// Box text without digits saves 0, blanks around the number are dropped, and a negative value is
// written as it stands.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsSave,
    ::testing::Values(
        SaveCase{"DefaultsMakeThreeLines", "501", true, Lines({"[Def]", "Indul=501", "KellKiszallo=1"})},
        SaveCase{"EmptyBoxSavesZero", "", true, Lines({"[Def]", "Indul=0", "KellKiszallo=1"})},
        SaveCase{"NoDigitSavesZero", "sok", true, Lines({"[Def]", "Indul=0", "KellKiszallo=1"})},
        SaveCase{"BlanksAroundNumber", "  701  ", true, Lines({"[Def]", "Indul=701", "KellKiszallo=1"})},
        SaveCase{"OptionOff", "501", false, Lines({"[Def]", "Indul=501", "KellKiszallo=0"})},
        SaveCase{"NegativeStartScore", "-20", true, Lines({"[Def]", "Indul=-20", "KellKiszallo=1"})}),
    kelvra::test::CaseName());

// A value read as hex (0x2BD, which is 701) is written back in decimal. The file's own "\n"
// endings are kept rather than replaced by the platform line end.
TEST(SettingsRoundTrip, HexStartScoreIsSavedBackInDecimal)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), "[Def]\nIndul=0x2BD\nKellKiszallo=1\n");
    ProgramRun(folder).match.FormClose();
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), "[Def]\nIndul=701\nKellKiszallo=1\n");
}

// A comment line, unrelated keys and other sections keep their place and their "\r\n" endings. The
// missing option key is added at the end of the [Def] section, before the next section starts.
TEST(SettingsRoundTrip, OtherLinesOfTheFileSurviveTheSave)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), "; by hand\r\n[Def]\r\nIndul=301\r\nNev=Kelvra\r\n[Egyeb]\r\nx=1\r\n");
    ProgramRun(folder).match.FormClose();
    EXPECT_EQ(ReadBytes(folder.SettingsFile()),
              "; by hand\r\n[Def]\r\nIndul=301\r\nNev=Kelvra\r\nKellKiszallo=1\r\n[Egyeb]\r\nx=1\r\n");
}

TEST(SettingsRoundTrip, StartScoreTakesEffectAtTheNextStartOnly)
{
    TempFolder folder;
    {
        ProgramRun first(folder);
        first.view.edit1 = "301";
        // Starting a new game while the box holds 301 still starts from 501, so the box is not
        // applied until the next run loads the saved value.
        first.match.aUjExecute();
        EXPECT_EQ(first.match.Remaining1(), 501);
        EXPECT_EQ(first.match.Remaining2(), 501);
        first.view.entryText = "60";
        first.match.EnterVisit();
        // The 60 lands in the first row of the score table, showing the game in progress is still
        // live after the new-game action.
        EXPECT_EQ(first.match.Table().Value(0, kelvra::ScoreField::a2), 60);
        first.match.FormClose();
    }
    ProgramRun second(folder);
    EXPECT_EQ(second.match.Remaining1(), 301);
    EXPECT_EQ(second.view.edit1, "301");
}

TEST(SettingsRoundTrip, UntickedOptionActsAtOnceAndIsSaved)
{
    TempFolder folder;
    ProgramRun run(folder);
    // With the remaining score at 40, a visit of 60 gives 40 - 60 = -20.
    kelvra::MatchTestAccess::StartFrom(run.match, 501, 40);
    run.view.checkBox1 = false;
    run.view.entryText = "60";
    run.match.EnterVisit();
    // With the option off, the visit that goes below zero is accepted and the entry colour stays
    // at clWindow. The check box is read when the visit is entered, not only when it is saved.
    EXPECT_EQ(run.match.Remaining1(), -20);
    EXPECT_EQ(run.view.entryColor, kelvra::Color::clWindow);
    run.match.FormClose();
    ProgramRun next(folder);
    EXPECT_FALSE(next.view.checkBox1);
}

#ifndef _WIN32
// A crash between two replacements would leave the new start score with the
// old option: a save replaces the file once, holding both keys.
TEST(SettingsRoundTrip, SaveReplacesTheFileOnceWithBothKeys)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), "[Def]\nIndul=301\nKellKiszallo=0\n");
    ProgramRun run(folder);
    run.view.edit1 = "701";
    run.view.checkBox1 = true;
    // The override sits in its own block, so the recorded calls cover only the close and not the
    // load.
    kelvra::test::RecordingCalls calls;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        run.match.FormClose();
    }
    // Exactly one rename and one file creation mean both keys reach disk in a single replacement.
    EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "rename"), 1);
    EXPECT_EQ(calls.createModes.size(), 1U);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), "[Def]\nIndul=701\nKellKiszallo=1\n");
}

TEST(SettingsSaveFailure, FailedReplacementKeepsBothOldKeysAndCloseGoesOn)
{
    TempFolder folder;
    const std::string before = "[Def]\nIndul=301\nKellKiszallo=0\n";
    WriteBytes(folder.SettingsFile(), before);
    ProgramRun run(folder);
    run.view.edit1 = "701";
    run.view.checkBox1 = true;
    kelvra::test::RecordingCalls calls;
    calls.failAt = 0; // the first step of the writer
    {
        const kelvra::FileSystemCallsOverride use(calls);
        // A failing write is swallowed, so closing the window still finishes.
        EXPECT_NO_THROW(run.match.FormClose());
    }
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), before);
}
#endif

TEST(SettingsSaveFailure, MissingFolderIsNotCreatedAndCloseGoesOn)
{
    TempFolder parent;
    const auto missing = parent.Path() / "Kelvra";
    FakeMatchView view;
    // The folder is never created, so the load finds nothing and uses the defaults.
    Match match(view, missing.string());
    match.FormCreate();
    EXPECT_EQ(match.GetStartScore(), 501);
    EXPECT_NO_THROW(match.FormClose());
    // Saving does not create the missing folder and leaves nothing behind in its parent.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(kelvra::test::FolderEntries(parent.Path()).empty());
}

#ifndef _WIN32
TEST(SettingsSaveFailure, ReadOnlyFileIsLeftAsItWas)
{
    TempFolder folder;
    const std::string before = "[Def]\nIndul=301\nKellKiszallo=0\n";
    WriteBytes(folder.SettingsFile(), before);
    // The file is made read-only before the run, so the save at close cannot replace it.
    ASSERT_EQ(chmod(folder.SettingsFile().c_str(), 0444), 0);
    ProgramRun run(folder);
    run.view.edit1 = "701";
    run.view.checkBox1 = true;
    EXPECT_NO_THROW(run.match.FormClose());
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), before);
    // Only the settings file remains afterwards, with no leftover file from the failed write.
    EXPECT_EQ(kelvra::test::FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}
#endif

TEST(SettingsPanel, ToggleShowsAndHidesIt)
{
    TempFolder folder;
    ProgramRun run(folder);
    // The settings panel starts hidden. Each call of aBeallitExecute flips it.
    EXPECT_FALSE(run.view.panel4);
    run.match.aBeallitExecute();
    EXPECT_TRUE(run.view.panel4);
    run.match.aBeallitExecute();
    EXPECT_FALSE(run.view.panel4);
    // Toggling reads, applies and saves nothing.
    EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile()));
}

} // namespace
