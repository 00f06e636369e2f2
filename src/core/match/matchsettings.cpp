// The match's side of the settings: the start score and the exact-checkout
// option, read from Kelvra.ini when the window is made and written back when
// it closes.
// SPDX-License-Identifier: MIT
#include "match/match.h"

#include "match/matchview.h"
#include "settings/inifile.h"
#include "startup/seged.h"

#include <exception>

namespace kelvra {

namespace {

constexpr std::string_view Section = "Def";
constexpr std::string_view StartScoreKey = "Indul";
constexpr std::string_view ExactCheckoutKey = "KellKiszallo";
constexpr std::int32_t DefaultStartScore = 501;
constexpr bool DefaultExactCheckout = true;

} // namespace

std::string Match::SettingsFilePath() const { return SettingsFilePathIn(FSettingsFolder, NativePathStyle); }

void Match::LoadSettings()
{
    const IniFile settings(SettingsFilePath());
    StartScore = settings.ReadInteger(Section, StartScoreKey, DefaultStartScore);
    ExactCheckout = settings.ReadBool(Section, ExactCheckoutKey, DefaultExactCheckout);
    FView.SetCheckBox1Checked(ExactCheckout);
    FView.SetEdit1Text(VarToIntText(StartScore));
}

void Match::SaveSettings()
{
    // Closing must never fail on account of the settings: a folder that does
    // not exist or a file that cannot be written leaves the old file as it was.
    try {
        ExactCheckout = FView.CheckBox1Checked();
        StartScore = TextToInt(FView.Edit1Text());
        IniFile settings(SettingsFilePath());
        // Both keys in one replacement: a crash leaves the old settings or the new.
        settings.WriteStrings({{Section, StartScoreKey, IniFile::IntegerText(StartScore)},
                               {Section, ExactCheckoutKey, IniFile::BoolText(ExactCheckout)}});
    } catch (const std::exception&) {}
}

void Match::FormClose() { SaveSettings(); }

void Match::aBeallitExecute() { FView.SetPanel4Visible(!FView.Panel4Visible()); }

} // namespace kelvra
